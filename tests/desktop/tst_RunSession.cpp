// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop services of a run, against python-dbusmock's logind and notification daemon
// on a bus this test starts and stops itself; never the machine's own buses.
#include "core/run/RunSession.h"
#include "platform/DesktopNotifier.h"
#include "platform/SleepInhibitor.h"
#include "support/PrivateBus.h"
#include "support/TestTree.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// One timeout, shared with PrivateBus, for every wait on the mock services.
constexpr int kWaitMs = PrivateBus::kWaitMs;

// A bus of the test's own with the two mock services on it. The same bus stands in for
// both the system and the session bus.
class MockDesktopBus {
public:
    // Empty when the bus and both services run; otherwise why not.
    QString start(const QString& folder) {
        // If the bus fails to start, start() returns its reason at once, and init then skips the
        // cases that need the services.
        if (const QString why = m_bus.start(folder); !why.isEmpty())
            return why;
        // The notification mock is given this file through -l and logs each call it receives
        // there; notifications() reads it back.
        m_notifyLog = folder + QStringLiteral("/notifications.log");
        for (const QStringList& args :
             {QStringList{QStringLiteral("--template"), QStringLiteral("logind")},
              QStringList{QStringLiteral("--template"), QStringLiteral("notification_daemon"),
                          QStringLiteral("-l"), m_notifyLog}})
            if (const QString why = m_bus.startMock(args); !why.isEmpty())
                return why;
        // Returns empty only once both well-known names are owned on the bus; otherwise it returns
        // waitFor's reason.
        return m_bus.waitFor({QStringLiteral("org.freedesktop.login1"),
                              QStringLiteral("org.freedesktop.Notifications")});
    }

    QDBusConnection connection() const { return m_bus.connection(); }

    // logind's inhibitors as "what|who|why|mode".
    QStringList inhibitors() const {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors"));
        // A blocking call. An error reply becomes a single "error:" line, so a comparison against
        // the expected list fails and shows the reason.
        const QDBusMessage reply = connection().call(call);
        QStringList list;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {QStringLiteral("error: ") + reply.errorMessage()};
        // The reply holds one array of (what, who, why, mode, uid, pid) structures. uid and pid
        // must be read to move past them, but they are dropped from the line.
        const QDBusArgument array = reply.arguments().at(0).value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            QString what, who, why, mode;
            uint uid = 0, pid = 0;
            array.beginStructure();
            array >> what >> who >> why >> mode >> uid >> pid;
            array.endStructure();
            list.append(QStringList{what, who, why, mode}.join(QLatin1Char('|')));
        }
        array.endArray();
        return list;
    }

    // The Notify calls the daemon received, as dbusmock logs their arguments.
    QStringList notifications() const {
        QFile log(m_notifyLog);
        QStringList calls;
        if (!log.open(QIODevice::ReadOnly))
            return calls;
        for (const QByteArray& line : log.readAll().split('\n')) {
            // A logged Notify line holds the method name and then its arguments; mid(at + 8) skips
            // the eight characters of " Notify " and keeps the arguments.
            const int at = line.indexOf(" Notify ");
            if (at >= 0)
                calls.append(QString::fromUtf8(line.mid(at + 8)));
        }
        return calls;
    }

    // Every notification sent before now, once a marker sent after them has arrived: the
    // bus keeps one connection's messages in order.
    QStringList notificationsSoFar() {
        // Each call sends a new numbered marker, so a marker left at the end of the log by an
        // earlier call cannot end this wait early.
        const QString marker = QStringLiteral("marker %1").arg(++m_markers);
        // Sent on the same connection the sessions under test use, so the ordering rule above
        // covers their notifications too.
        DesktopNotifier(connection()).notify(marker, QString());
        const QString logged = QLatin1Char('"') + marker + QLatin1Char('"');
        const auto hasMarker = [this, &logged] {
            const QStringList calls = notifications();
            // Only the last logged call is checked, because the marker is the newest message.
            return !calls.isEmpty() && calls.last().contains(logged);
        };
        if (!QTest::qWaitFor(hasMarker, kWaitMs))
            return {QStringLiteral("the marker never arrived")};
        QStringList calls = notifications();
        // Markers from this call and from earlier ones are all removed, so callers compare only
        // the notifications the sessions sent.
        calls.removeIf(
            [](const QString& call) { return call.contains(QLatin1String("\"marker ")); });
        return calls;
    }

private:
    PrivateBus m_bus{QStringLiteral("quorvel-test-bus")};
    QString m_notifyLog;
    int m_markers = 0;
};

// The line, in the format inhibitors() returns, that logind should list while a session holds its
// inhibitor.
const QString kInhibitor = QStringLiteral("sleep:idle|Quorvel|Copying to USB drives|block");

// Builds one drive's result for notice(). The root is /media/u/<name>/ and the label is the name.
// By default 3 files are planned and all 3 copied.
RunReport::DriveResult lane(const QString& name, LaneOutcome::Result result, int planned = 3,
                            int copied = 3, const QString& reason = QString()) {
    LaneOutcome outcome;
    outcome.result = result;
    outcome.filesPlanned = planned;
    outcome.filesCopied = copied;
    outcome.reason = reason;
    return {{QStringLiteral("/media/u/") + name + QLatin1Char('/'), name}, outcome};
}
} // namespace

namespace {
// The drives here are plain folders.
RunOptions onPlainFolders() {
    RunOptions options;
    options.plainFoldersCountAsDrives = true;
    return options;
}
} // namespace

class TestRunSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void inhibitorHeldFromStartToEnd();
    void activeWindowGetsNoNotification();
    void runThatWroteNothingSaysNothing();
    void inhibitorAnsweredAfterEndIsGivenBack();
    void withoutServicesTheRunGoesOn_data();
    void withoutServicesTheRunGoesOn();
    void notice_data();
    void notice();

private:
    // Starts `run` of the source to drive A with `session` told, and returns once the run
    // waits after its check, before anything is written.
    bool startWaitingRun(RunSession& session, CopyRun& run);
    // Runs `entries` to the drives A and B under the test folder with `session` told of
    // it as the windows tell it; returns the report.
    RunReport runTwoDrives(RunSession& session, bool windowActive);

    // Holds the bus's files. It is declared before m_bus, so it is destroyed after it, since
    // members are destroyed in reverse order.
    QTemporaryDir m_busFolder;
    std::unique_ptr<MockDesktopBus> m_bus;
    // The reason the mock bus could not start; empty when it runs.
    QString m_skip;
    // A fresh folder for each case, holding src/a.txt and src/b/c.txt, made in init.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRunSession::initTestCase() {
    QVERIFY(m_busFolder.isValid());
    m_bus = std::make_unique<MockDesktopBus>();
    // A failed start does not fail the test here. Its reason is kept so init can skip only the
    // cases that need the bus.
    m_skip = m_bus->start(m_busFolder.path());
}

void TestRunSession::cleanupTestCase() {
    m_bus.reset();
}

void TestRunSession::init() {
    // All but these need the mock services on the test's bus.
    static const QStringList withoutTheBus{QStringLiteral("withoutServicesTheRunGoesOn"),
                                           QStringLiteral("notice")};
    if (!m_skip.isEmpty() &&
        !withoutTheBus.contains(QString::fromLatin1(QTest::currentTestFunction())))
        QSKIP(qPrintable(m_skip));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    TestTree::writeFile(m_dir->path() + QStringLiteral("/src/a.txt"), "alpha");
    TestTree::writeFile(m_dir->path() + QStringLiteral("/src/b/c.txt"), "gamma");
}

RunReport TestRunSession::runTwoDrives(RunSession& session, bool windowActive) {
    QList<RunDrive> drives;
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")})
        drives.append(
            {TestTree::makeDir(m_dir->path() + QLatin1Char('/') + name) + QLatin1Char('/'), name});
    CopyRun run;
    run.setOptions(onPlainFolders());
    std::optional<RunReport> report;
    // The handler records the report and tells the session the run ended, as a window would,
    // passing whether the window was active.
    connect(&run, &CopyRun::ended, &run, [&](const RunReport& r) {
        report = r;
        session.runEnded(windowActive);
    });
    // The session is told of the run before the run starts.
    session.runStarted(&run);
    run.start({m_dir->path() + QStringLiteral("/src/")}, drives, 2);
    // On timeout an empty report comes back, and its lane count then fails the caller's check.
    if (!QTest::qWaitFor([&] { return report.has_value(); }, kWaitMs))
        return {};
    return *report;
}

bool TestRunSession::startWaitingRun(RunSession& session, CopyRun& run) {
    const QList<RunDrive> drives{
        {TestTree::makeDir(m_dir->path() + QStringLiteral("/A")) + QLatin1Char('/'),
         QStringLiteral("A")}};
    // With checking first, the run emits checked and then waits for proceed() or stop(). This
    // gives a moment when the run is active but nothing has been written.
    run.setCheckFirst(true);
    QSignalSpy checked(&run, &CopyRun::checked);
    session.runStarted(&run);
    run.start({m_dir->path() + QStringLiteral("/src/")}, drives, 1);
    // True only if checked arrived exactly once and the run is still active, meaning it is waiting
    // at that point.
    return QTest::qWaitFor([&checked] { return checked.count() == 1; }, kWaitMs) && run.isActive();
}

void TestRunSession::inhibitorHeldFromStartToEnd() {
    RunSession session(m_bus->connection(), m_bus->connection());
    CopyRun run;
    run.setOptions(onPlainFolders());
    QSignalSpy ended(&run, &CopyRun::ended);
    // The run waits after its check, so the inhibitor is seen while it is still going.
    QVERIFY(startWaitingRun(session, run));
    // The inhibitor's holding is only seen after logind answers, so the test waits for isHeld
    // before listing logind's inhibitors.
    QTRY_VERIFY_WITH_TIMEOUT(session.inhibitor().isHeld(), kWaitMs);
    QCOMPARE(m_bus->inhibitors(), QStringList{kInhibitor});

    run.proceed();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWaitMs);
    // Held until the window says the run is over, not a moment less.
    QVERIFY(session.inhibitor().isHeld());
    session.runEnded(false);
    QVERIFY(!session.inhibitor().isHeld());
    QTRY_COMPARE_WITH_TIMEOUT(m_bus->inhibitors(), QStringList(), kWaitMs);
    // Exactly one notice, because the window was inactive, shown with its arguments as dbusmock
    // logs them.
    QCOMPARE(m_bus->notificationsSoFar(),
             QStringList{QStringLiteral("\"Quorvel\" 0 \"quorvel\" \"Done.\" \"A received "
                                        "everything.\" [] {\"desktop-entry\": \"quorvel\"} -1")});
}

void TestRunSession::activeWindowGetsNoNotification() {
    RunSession session(m_bus->connection(), m_bus->connection());
    // Every case shares one notification log, so results are compared against what the log already
    // held.
    const QStringList before = m_bus->notificationsSoFar();
    const RunReport report = runTwoDrives(session, true);
    QCOMPARE(report.lanes.size(), 2);
    QVERIFY(report.allComplete());
    // A run that ends with the window active adds no notification.
    QCOMPARE(m_bus->notificationsSoFar(), before);
    QTRY_COMPARE_WITH_TIMEOUT(m_bus->inhibitors(), QStringList(), kWaitMs);

    // The same run with the user elsewhere is told.
    QVERIFY(runTwoDrives(session, false).allComplete());
    const QStringList after = m_bus->notificationsSoFar();
    // The earlier entries are unchanged, followed by exactly one new notice covering both drives.
    QCOMPARE(after.mid(0, before.size()), before);
    QCOMPARE(after.mid(before.size()),
             QStringList{QStringLiteral("\"Quorvel\" 0 \"quorvel\" \"Done.\" \"All 2 drives "
                                        "received everything.\" [] {\"desktop-entry\": "
                                        "\"quorvel\"} -1")});
}

void TestRunSession::runThatWroteNothingSaysNothing() {
    RunSession session(m_bus->connection(), m_bus->connection());
    const QStringList before = m_bus->notificationsSoFar();
    CopyRun run;
    run.setOptions(onPlainFolders());
    QSignalSpy ended(&run, &CopyRun::ended);
    QVERIFY(startWaitingRun(session, run));
    // Cancelled at the question: nothing was written, so there is nothing to tell.
    run.stop();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWaitMs);
    session.runEnded(false);
    QCOMPARE(m_bus->notificationsSoFar(), before);
    QTRY_COMPARE_WITH_TIMEOUT(m_bus->inhibitors(), QStringList(), kWaitMs);
}

// acquire and release happen before logind's answer is read. logind still lists the lock at first,
// then it is given back once the answer comes. heldChanged never fires, because the inhibitor
// never counted as held.
void TestRunSession::inhibitorAnsweredAfterEndIsGivenBack() {
    SleepInhibitor inhibitor(m_bus->connection());
    QSignalSpy changed(&inhibitor, &SleepInhibitor::heldChanged);
    inhibitor.acquire();
    // A run too short for logind's answer: it ends before the answer is read.
    inhibitor.release();
    QCOMPARE(m_bus->inhibitors(), QStringList{kInhibitor});
    QTRY_COMPARE_WITH_TIMEOUT(m_bus->inhibitors(), QStringList(), kWaitMs);
    QVERIFY(!inhibitor.isHeld());
    QCOMPARE(changed.count(), 0);
}

void TestRunSession::withoutServicesTheRunGoesOn_data() {
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("no bus") << false;
    QTest::newRow("a bus without the services") << true;
}

void TestRunSession::withoutServicesTheRunGoesOn() {
    QFETCH(bool, busRuns);
    QTemporaryDir folder;
    // Each data row uses its own connection name, because QDBusConnection hands back an existing
    // connection of the same name; the name is dropped again at the end.
    const QString name = QStringLiteral("bare ") + QString::fromLatin1(QTest::currentDataTag());
    // The test expects PrivateBus to listen at this address, since isConnected is compared with
    // busRuns; with no daemon, nothing listens there.
    const QString address = QStringLiteral("unix:path=") + folder.path() + QStringLiteral("/bus");
    // A bus of its own on which nobody answers for logind or notifications.
    std::unique_ptr<PrivateBus> own;
    if (busRuns) {
        own = std::make_unique<PrivateBus>(name + QStringLiteral(" (daemon)"));
        if (const QString why = own->start(folder.path()); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    {
        // Scoped so that the session and this connection handle are gone before the named
        // connection is dropped.
        const QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        QCOMPARE(bus.isConnected(), busRuns);
        RunSession session(bus, bus);
        const RunReport report = runTwoDrives(session, false);
        QCOMPARE(report.lanes.size(), 2);
        // The copies complete whether or not anything answers, and no inhibitor is left held.
        QVERIFY(report.allComplete());
        QVERIFY(!session.inhibitor().isHeld());
        QCOMPARE(TestTree::listTree(m_dir->path() + QStringLiteral("/B")),
                 QStringList({"a.txt", "b/", "b/c.txt"}));
    }
    QDBusConnection::disconnectFromBus(name);
}

void TestRunSession::notice_data() {
    using R = LaneOutcome::Result;
    QTest::addColumn<QList<RunReport::DriveResult>>("lanes");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");

    QTest::newRow("one drive") << QList<RunReport::DriveResult>{lane("STICK1", R::Complete)}
                               << false << "Done."
                               << "STICK1 received everything.";
    QTest::newRow("three drives") << QList<RunReport::DriveResult>{lane("S1", R::Complete),
                                                                   lane("S2", R::Complete),
                                                                   lane("S3", R::Complete)}
                                  << false << "Done."
                                  << "All 3 drives received everything.";
    // The expected body is built from shortfallLines of a report holding only the short lanes, so
    // a drive that received everything adds no line.
    QTest::newRow("a drive pulled")
        << QList<RunReport::DriveResult>{lane("S1", R::Complete), lane("S2", R::Removed, 3, 1)}
        << false << "Copying finished with problems."
        << RunReport{{lane("S2", R::Removed, 3, 1)}, false}.shortfallLines().join('\n');
    QTest::newRow("stopped")
        << QList<RunReport::DriveResult>{lane("S1", R::Complete), lane("S2", R::Stopped, 3, 1)}
        << true << "Copying was stopped."
        << RunReport{{lane("S2", R::Stopped, 3, 1)}, true}.shortfallLines().join('\n');

    // Many drives short: the first three, then how many more.
    QList<RunReport::DriveResult> many;
    // Six drives that could write nothing: the body has the lines for the first three drives, then
    // "and 3 more drives".
    for (int i = 1; i <= 6; ++i)
        many.append(lane(QStringLiteral("S%1").arg(i), R::CannotBeWritten, 3, 0,
                         QStringLiteral("read-only")));
    QStringList firstLines = RunReport{many.mid(0, 3), false}.shortfallLines();
    firstLines.append(QStringLiteral("and 3 more drives"));
    QTest::newRow("six drives short")
        << many << false << "Copying finished with problems." << firstLines.join('\n');
}

void TestRunSession::notice() {
    QFETCH(QList<RunReport::DriveResult>, lanes);
    QFETCH(bool, stopped);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    RunReport report;
    report.lanes = lanes;
    report.stopped = stopped;
    const RunSession::Notice notice = RunSession::notice(report);
    QCOMPARE(notice.summary, summary);
    QCOMPARE(notice.body, body);
    // Every case, including runs where all drives are complete, gets a non-empty body.
    QVERIFY(!notice.body.isEmpty());
}

QTEST_GUILESS_MAIN(TestRunSession)
#include "tst_RunSession.moc"
