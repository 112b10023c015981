// SPDX-License-Identifier: GPL-3.0-or-later

// Formatting sticks through UDisks2, against a mock UDisks2 on a bus this test starts and
// stops itself: what is sent, what is refused before anything is sent, sticks formatted
// side by side and mounted again, and the question that names them.
#include "core/drives/StickFormatter.h"
#include "platform/UDisks2.h"
#include "support/FakeVolumes.h"
#include "support/MockUDisks2.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// One decimal gigabyte, 10^9 bytes. For example, 16 * kGB is 16,000,000,000 bytes, which the
// question shows as 14.9 GB because it divides by 2^30. Sizes in GiB are written as shifts
// instead.
constexpr qint64 kGB = 1000 * 1000 * 1000;

QString blockOf(const QString& name) {
    // The mock's object path for a stick's first partition. For example, "fa" gives
    // ".../block_devices/fa1", which matches the device "/dev/fa1" the formatter reports.
    return QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + name + QStringLiteral("1");
}

// How a prepare() was answered, and whether the answer came inside the call.
struct Answer {
    bool prepared = false;
    bool answeredInsideTheCall = false;
    FormatRefusal refusal;
};

// The spies are attached before prepare() so an answer given during the call is counted too.
// answeredInsideTheCall is read right after the call returns, before any event is handled.
Answer prepare(StickFormatter& formatter, const StickFormatter::Request& request) {
    QSignalSpy prepared(&formatter, &StickFormatter::prepared);
    QSignalSpy refused(&formatter, &StickFormatter::refused);
    formatter.prepare(request);
    Answer answer;
    answer.answeredInsideTheCall = prepared.count() + refused.count() > 0;
    // Waits up to 20 s, handling events. Without an answer, the refusal text becomes "no answer",
    // which the callers' QVERIFY2 messages then print.
    if (!QTest::qWaitFor([&] { return prepared.count() + refused.count() > 0; }, 20000))
        answer.refusal.text = QStringLiteral("no answer");
    // Exactly one prepared signal counts as prepared. A refusal's FormatRefusal is taken from the
    // first argument of the first refused signal.
    answer.prepared = prepared.count() == 1;
    if (refused.count() == 1)
        answer.refusal = refused.first().first().value<FormatRefusal>();
    return answer;
}

// Starts the prepared formatting and returns the outcome list carried by the first ended signal.
// After 20 s without one it returns an empty list, which makes the callers' size checks fail.
QList<FormatOutcome> formatAll(StickFormatter& formatter) {
    QSignalSpy ended(&formatter, &StickFormatter::ended);
    formatter.start();
    if (!ended.wait(20000))
        return {};
    return ended.first().first().value<QList<FormatOutcome>>();
}

} // namespace

class TestStickFormatter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void formatsWithLabelThenMountsAgain_data();
    void formatsWithLabelThenMountsAgain();
    void formatsSticksSideBySide();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void busyStickFailsTheOthersGoOn();
    void questionNamesEachStick();
    void withoutUDisks2TheMenuItemSaysWhy();

private:
    // A stick of the mock, mounted in a folder of the test, listed as removable with this
    // size; returns its drive root.
    QString addStick(const QString& name, const QString& label, qint64 size, bool usb = true,
                     bool busy = false);
    std::unique_ptr<StickFormatter> formatter();
    QStringList orderOf(const QStringList& names) const;

    QTemporaryDir m_dir;
    // The mock and its bus live for the whole test case, so sticks added by earlier test functions
    // and rows stay on it. Each test therefore uses stick names of its own.
    MockUDisks2 m_mock;
    // Empty when the mock started; otherwise the reason it did not, shown when tests are skipped.
    QString m_noMock;
    // Stays null when the mock could not start. Only tests whose names start with "without" run
    // then, and they build their own UDisks2 object.
    std::unique_ptr<UDisks2> m_udisks;
    // The drive list the formatter checks roots against. init() resets it to the system disk "/"
    // alone before each test.
    FakeVolumes m_volumes;
    // Returned by the callback given to each formatter, so a test can make a copy run appear to be
    // going.
    bool m_runInProgress = false;
};

void TestStickFormatter::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_noMock = m_mock.start(m_dir.path());
    if (m_noMock.isEmpty()) {
        m_udisks = std::make_unique<UDisks2>(m_mock.connection());
        m_mock.setMountFolder(m_dir.filePath("media"));
    }
}

void TestStickFormatter::init() {
    const QString test = QString::fromLatin1(QTest::currentTestFunction());
    // Without a mock, every test except those named "without..." is skipped, with the mock's
    // reason in the message.
    if (!m_noMock.isEmpty() && !test.startsWith(QLatin1String("without")))
        QSKIP(qPrintable(QStringLiteral("no mock UDisks2: ") + m_noMock));
    m_volumes.table = {{"/", DriveType::Fixed, "System"}};
    m_runInProgress = false;
}

QString TestStickFormatter::addStick(const QString& name, const QString& label, qint64 size,
                                     bool usb, bool busy) {
    return m_mock.addMountedStick(m_volumes, m_dir.filePath("old"), name, label, size, usb, busy);
}

std::unique_ptr<StickFormatter> TestStickFormatter::formatter() {
    // The lambda reads m_runInProgress when the formatter calls it. Setting the flag after
    // prepare() therefore still reaches a later start(), as the RunStartedAfterTheQuestion row
    // needs.
    return std::make_unique<StickFormatter>(m_volumes, *m_udisks,
                                            [this] { return m_runInProgress; });
}

QStringList TestStickFormatter::orderOf(const QStringList& names) const {
    QStringList order;
    // Calls are recorded like "Format pa1" or "Mount pa1". section(' ', 1) takes the device name
    // after the first space, so only calls for the given names are kept, in their recorded order.
    for (const QString& call : m_mock.formatAndMountOrder())
        if (names.contains(call.section(' ', 1)))
            order.append(call);
    return order;
}

void TestStickFormatter::formatsWithLabelThenMountsAgain_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<QString>("label");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sent");
    // Each row its own label: the sticks of earlier rows stay mounted under theirs.
    QTest::newRow("FAT32 asked, the label made upper case") << "fa"
                                                            << "vfat"
                                                            << "kurs 2026" << 16 * kGB << "vfat"
                                                            << "KURS 2026";
    QTest::newRow("exFAT asked") << "fb"
                                 << "exfat"
                                 << "Kurs 2026" << 16 * kGB << "exfat"
                                 << "Kurs 2026";
    // With no file system asked, the size chooses. 31,004,295,168 bytes is below 32 GiB, which is
    // 34,359,738,368 bytes, so this stick gets FAT32.
    QTest::newRow("by size: a 32 GB stick gets FAT32")
        << "fc"
        << ""
        << "kurs c" << qint64(31'004'295'168) << "vfat"
        << "KURS C";
    QTest::newRow("by size: 32 GiB is still FAT32") << "fd"
                                                    << ""
                                                    << "kurs d" << (qint64(32) << 30) << "vfat"
                                                    << "KURS D";
    // 32 GiB exactly still gets FAT32; 34,359,738,369 bytes gets exFAT.
    QTest::newRow("by size: a byte more gets exFAT")
        << "fe"
        << ""
        << "Kurs e" << (qint64(32) << 30) + 1 << "exfat"
        << "Kurs e";
    QTest::newRow("by size: a 64 GB stick gets exFAT") << "ff"
                                                       << ""
                                                       << "Kurs f" << 64 * kGB << "exfat"
                                                       << "Kurs f";
    // A size of -1, unknown, falls back to FAT32.
    QTest::newRow("by size, size unknown: FAT32") << "fg"
                                                  << ""
                                                  << "kurs g" << qint64(-1) << "vfat"
                                                  << "KURS G";
    // With no label, the stick is mounted again under its partition's name, here "fh1".
    QTest::newRow("no label") << "fh"
                              << "vfat"
                              << "" << 16 * kGB << "vfat"
                              << "";
}

void TestStickFormatter::formatsWithLabelThenMountsAgain() {
    QFETCH(QString, name);
    QFETCH(QString, fileSystem);
    QFETCH(QString, label);
    QFETCH(qint64, size);
    QFETCH(QString, type);
    QFETCH(QString, sent);
    // Every stick starts labelled OLD; only the label sent with Format matters.
    const QString root = addStick(name, "OLD", size);
    const auto f = formatter();
    const Answer answer = prepare(*f, {{root}, fileSystem, label});
    QVERIFY2(answer.prepared, qPrintable(answer.refusal.text));
    // Even a successful prepare() must answer only after the call has returned.
    QVERIFY(!answer.answeredInsideTheCall);
    QCOMPARE(f->sticks().size(), 1);
    QCOMPARE(f->sticks().first().fileSystem, type);
    QCOMPARE(f->sticks().first().newLabel, sent);
    QCOMPARE(f->sticks().first().device, "/dev/" + name + "1");
    // prepare() only checks and plans: nothing reaches the mock before start().
    QCOMPARE(m_mock.calls(blockOf(name)), QStringList());

    const QList<FormatOutcome> outcomes = formatAll(*f);
    QCOMPARE(outcomes.size(), 1);
    QVERIFY2(outcomes.first().ok, qPrintable(outcomes.first().error));
    // Mounted again where UDisks2 put it, named by the new label.
    const QString newRoot = m_dir.filePath("media/") + (sent.isEmpty() ? name + "1" : sent) + "/";
    QCOMPARE(outcomes.first().newRoot, newRoot);
    QVERIFY(QFileInfo(newRoot).isDir());
    QCOMPARE(f->state(), StickFormatter::State::Ended);

    // The partition gets exactly one Format, then one Mount.
    QCOMPARE(m_mock.calls(blockOf(name)), (QStringList{"Format", "Mount"}));
    const QList<QVariantList> formats = m_mock.callArguments(blockOf(name), "Format");
    QCOMPARE(formats.size(), 1);
    QCOMPARE(formats.first().at(0).toString(), type);
    // The options map arrives from D-Bus wrapped as a QDBusArgument, and qdbus_cast turns it back
    // into a QVariantMap.
    const QVariantMap options = qdbus_cast<QVariantMap>(formats.first().at(1));
    QCOMPARE(options.value("label").toString(), sent);
    // Both the update-partition-type and tear-down options must be sent as true with Format.
    QCOMPARE(options.value("update-partition-type").toBool(), true);
    QCOMPARE(options.value("tear-down").toBool(), true);
}

// Every stick's Format reaches UDisks2 before any stick is mounted again: they are
// formatted side by side, not one after the other.
void TestStickFormatter::formatsSticksSideBySide() {
    const QString first = addStick("pa", "ONE", 16 * kGB);
    const QString second = addStick("pb", "TWO", 64 * kGB);
    const auto f = formatter();
    // No file system is asked, so size chooses. The 16 GB stick gets FAT32 and the label "SIDE";
    // the 64 GB stick gets exFAT and keeps "side".
    QVERIFY(prepare(*f, {{first, second}, {}, "side"}).prepared);
    QSignalSpy each(f.get(), &StickFormatter::stickEnded);
    const QList<FormatOutcome> outcomes = formatAll(*f);
    // stickEnded fires once per stick, in addition to the single ended signal carrying both
    // outcomes.
    QCOMPARE(each.count(), 2);
    QCOMPARE(outcomes.size(), 2);
    // Outcomes come in the order the roots were given in the request.
    QCOMPARE(outcomes.at(0).stick.root, first);
    QCOMPARE(outcomes.at(1).stick.root, second);
    QVERIFY(outcomes.at(0).ok && outcomes.at(1).ok);
    QCOMPARE(outcomes.at(0).newRoot, m_dir.filePath("media/SIDE/"));
    QCOMPARE(outcomes.at(1).newRoot, m_dir.filePath("media/side/"));
    const QStringList order = orderOf({"pa1", "pb1"});
    QCOMPARE(order.size(), 4);
    // Both Format calls come first, in request order. The Mount calls may come in either order, so
    // they are compared as a set.
    QCOMPARE(order.mid(0, 2), (QStringList{"Format pa1", "Format pb1"}));
    QCOMPARE(QSet<QString>(order.begin() + 2, order.end()),
             (QSet<QString>{"Mount pa1", "Mount pb1"}));
}

namespace {
enum class Situation {
    RunGoing,
    RunStartedAfterTheQuestion,
    SystemDisk,
    NotListed,
    NotRemovableForUDisks2,
    UnknownToUDisks2,
    LabelRefused,
    LabelRefusedBySize,
    OtherFileSystem,
    NoStick,
};
} // namespace

void TestStickFormatter::refusedBeforeAnythingIsSent_data() {
    QTest::addColumn<int>("situation");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("words");
    using Kind = FormatRefusal::Kind;
    const auto row = [](const char* name, Situation situation, Kind kind, const QString& words) {
        QTest::newRow(name) << int(situation) << int(kind) << words;
    };
    row("during a copy run", Situation::RunGoing, Kind::RunInProgress,
        "Sticks cannot be formatted while a copy run is writing.");
    row("a run started after the question", Situation::RunStartedAfterTheQuestion,
        Kind::RunInProgress, "Sticks cannot be formatted while a copy run is writing.");
    row("the system disk, shown with every drive", Situation::SystemDisk, Kind::NotAStick,
        "/ is not a removable stick, so it is not formatted");
    row("a folder the drive list does not show", Situation::NotListed, Kind::NotAStick,
        "/media/anna/NOWHERE/ is not a drive of the list");
    row("a drive UDisks2 does not take for removable", Situation::NotRemovableForUDisks2,
        Kind::NotAStick, "is not on a removable drive as the UDisks2 service sees it");
    row("a drive UDisks2 does not know", Situation::UnknownToUDisks2, Kind::NotAStick,
        "is not known to the UDisks2 service");
    row("a label FAT32 refuses", Situation::LabelRefused, Kind::Request,
        "FAT32 labels cannot hold \".\"");
    row("a label the stick's size makes exFAT refuse", Situation::LabelRefusedBySize, Kind::Request,
        "exFAT labels cannot hold \"*\" (none of \" * / : < > ? \\ |). BIG gets "
        "exFAT by its size.");
    row("a file system sticks are not formatted with", Situation::OtherFileSystem, Kind::Request,
        "Sticks are formatted as vfat (FAT32) or exfat (exFAT), not as \"ntfs\".");
    row("no stick", Situation::NoStick, Kind::Request, "No stick was chosen to format.");
}

// A refusal refuses the whole request: the good stick asked beside the bad one is not
// formatted either, and nothing at all reaches UDisks2.
void TestStickFormatter::refusedBeforeAnythingIsSent() {
    QFETCH(int, situation);
    QFETCH(int, kind);
    QFETCH(QString, words);
    // Static across data rows, so each row gets its own stick names, r1a, r2a and so on, since the
    // mock still holds the sticks of earlier rows.
    static int n = 0;
    const QString tag = QStringLiteral("r%1").arg(++n);
    const QString good = addStick(tag + "a", "GOOD", 16 * kGB);
    // Each row starts from a request that would otherwise succeed: one good stick as FAT32,
    // labelled KURS. Each case below adds the one thing that must be refused.
    StickFormatter::Request request{{good}, "vfat", "KURS"};
    switch (Situation(situation)) {
    case Situation::RunGoing:
        m_runInProgress = true;
        break;
    case Situation::RunStartedAfterTheQuestion:
        // Nothing changes before the question; the run only starts after prepare() has answered.
        break;
    case Situation::SystemDisk:
        // "/" is in m_volumes as a fixed drive, so it is listed but is not a stick.
        request.roots.append("/");
        break;
    case Situation::NotListed:
        // A root that m_volumes does not list at all.
        request.roots.append("/media/anna/NOWHERE/");
        break;
    case Situation::NotRemovableForUDisks2:
        // A stick the mock adds with usb false, which the expected text calls not removable as the
        // UDisks2 service sees it.
        request.roots.append(addStick(tag + "b", "INTERNAL", 16 * kGB, /*usb=*/false));
        break;
    case Situation::UnknownToUDisks2:
        // Listed as removable in m_volumes but never added to the mock.
        m_volumes.table.append({"/media/anna/ELSEWHERE/", DriveType::Removable, "ELSEWHERE"});
        request.roots.append("/media/anna/ELSEWHERE/");
        break;
    case Situation::LabelRefused:
        // The "." in the label is what FAT32 refuses.
        request.label = "KURS.2026";
        break;
    case Situation::LabelRefusedBySize:
        // A 64 GB stick is put first and no file system is asked, so it gets exFAT by its size.
        // Its label "Kurs*1" holds "*", and the refusal names BIG.
        request.roots.prepend(addStick(tag + "b", "BIG", 64 * kGB));
        request.fileSystem.clear();
        request.label = "Kurs*1";
        break;
    case Situation::OtherFileSystem:
        // "ntfs" is neither of the two file systems sticks are formatted with.
        request.fileSystem = "ntfs";
        break;
    case Situation::NoStick:
        request.roots.clear();
        break;
    }
    // The mock's call list grows over the whole test case, so only its growth during this row
    // counts.
    const int callsBefore = static_cast<int>(m_mock.formatAndMountOrder().size());
    const auto f = formatter();
    const Answer answer = prepare(*f, request);
    QVERIFY(!answer.answeredInsideTheCall);
    if (Situation(situation) == Situation::RunStartedAfterTheQuestion) {
        QVERIFY(answer.prepared);
        m_runInProgress = true;
        QSignalSpy refused(f.get(), &StickFormatter::refused);
        f->start();
        QVERIFY(refused.wait(20000));
        // This late refusal comes from start(). Its text must begin with the expected words, while
        // refusals from prepare() need only contain them.
        const FormatRefusal late = refused.first().first().value<FormatRefusal>();
        QCOMPARE(int(late.kind), kind);
        QVERIFY2(late.text.startsWith(words), qPrintable(late.text));
    } else {
        QVERIFY(!answer.prepared);
        QCOMPARE(int(answer.refusal.kind), kind);
        QVERIFY2(answer.refusal.text.contains(words), qPrintable(answer.refusal.text));
    }
    // Whether refused by prepare() or by start(), the formatter is back to Idle, no call reached
    // the mock, and the good stick was never formatted.
    QCOMPARE(f->state(), StickFormatter::State::Idle);
    QCOMPARE(m_mock.formatAndMountOrder().size(), callsBefore);
    QCOMPARE(m_mock.calls(blockOf(tag + "a")), QStringList());
}

// A stick with a file still open cannot be taken down: it fails with a reason, and the
// stick beside it is formatted all the same.
void TestStickFormatter::busyStickFailsTheOthersGoOn() {
    // The first stick is added with busy true. Its Format fails, while the free stick beside it
    // still goes through.
    const QString busy = addStick("ba", "BUSY", 16 * kGB, true, /*busy=*/true);
    const QString free = addStick("bb", "FREE", 16 * kGB);
    const auto f = formatter();
    QVERIFY(prepare(*f, {{busy, free}, "exfat", "Kurs"}).prepared);
    const QList<FormatOutcome> outcomes = formatAll(*f);
    QCOMPARE(outcomes.size(), 2);
    QVERIFY(!outcomes.at(0).ok);
    QVERIFY2(outcomes.at(0).error.startsWith("The stick is in use: a file on it is still open."),
             qPrintable(outcomes.at(0).error));
    // A failed stick gets no new root and, as the call list shows, no Mount either.
    QVERIFY(outcomes.at(0).newRoot.isEmpty());
    QVERIFY2(outcomes.at(1).ok, qPrintable(outcomes.at(1).error));
    QCOMPARE(m_mock.calls(blockOf("ba")), QStringList{"Format"});
    QCOMPARE(m_mock.calls(blockOf("bb")), (QStringList{"Format", "Mount"}));
}

void TestStickFormatter::questionNamesEachStick() {
    const QString named = addStick("qa", "KURS", 16 * kGB);
    // Gives the last row of m_volumes, the stick just added, a maker, model, serial and size,
    // which the question repeats.
    m_volumes.table.last().stick = {"SanDisk", "Cruzer Blade", "4C530001230512117461", 16 * kGB};
    // Added to the mock with no label and entered in m_volumes by hand. Its space of 64 GB total
    // shows as 59.6 GB (64 × 10^9 / 2^30) and gets exFAT by size.
    m_mock.addStick("qb", "", m_dir.filePath("old/qb"));
    QDir().mkpath(m_dir.filePath("old/qb"));
    const QString unnamed = m_dir.filePath("old/qb/");
    m_volumes.table.append({unnamed, DriveType::Removable, ""});
    m_volumes.table.last().space = {64 * kGB, 60 * kGB};
    const auto f = formatter();
    QVERIFY(prepare(*f, {{named, unnamed}, {}, "kurs 2026"}).prepared);
    // Two sticks give the plural wording. A labelled stick is named by its label, an unlabelled
    // one as "The stick at" its root. "kurs 2026" is upper-cased only for the FAT32 stick.
    QCOMPARE(f->question(), "Format these 2 sticks? Everything on them will be erased.\n\n"
                            "KURS at " +
                                named +
                                " (SanDisk Cruzer Blade, serial 4C530001230512117461, "
                                "14.9 GB): FAT32, labelled KURS 2026\n"
                                "The stick at " +
                                unnamed + " (59.6 GB): exFAT, labelled kurs 2026");
    // cancel() before start() returns the formatter to Idle, so the same formatter can be asked
    // again.
    f->cancel();
    QCOMPARE(f->state(), StickFormatter::State::Idle);
    QVERIFY(prepare(*f, {{named}, "exfat", ""}).prepared);
    // One stick gives the singular wording, and an empty label reads "without a label".
    QCOMPARE(f->question(), "Format this stick? Everything on it will be erased.\n\n"
                            "KURS at " +
                                named +
                                " (SanDisk Cruzer Blade, serial "
                                "4C530001230512117461, 14.9 GB): exFAT, without a label");
    f->cancel();
    // Neither the questions nor the cancels sent any call to the mock.
    QCOMPARE(m_mock.calls(blockOf("qa")), QStringList());
}

void TestStickFormatter::withoutUDisks2TheMenuItemSaysWhy() {
    // A socket where nothing listens, as on a machine without the service.
    const UDisks2 none(QDBusConnection::connectToBus("unix:path=" + m_dir.filePath("no-bus"),
                                                     QStringLiteral("nothing")));
    m_volumes.table = {{"/media/anna/KURS/", DriveType::Removable, "KURS"}};
    StickFormatter f(m_volumes, none, [] { return false; });
    const QString why = "Formatting needs the UDisks2 service, which is not running on this "
                        "computer.";
    // unavailableReason is static and takes the UDisks2 object. It gives the same text that
    // prepare() then sends as a NoUDisks2 refusal.
    QCOMPARE(StickFormatter::unavailableReason(&none), why);
    const Answer answer = prepare(f, {{"/media/anna/KURS/"}, "vfat", "KURS"});
    QVERIFY(!answer.prepared);
    QCOMPARE(answer.refusal.kind, FormatRefusal::Kind::NoUDisks2);
    QCOMPARE(answer.refusal.text, why);
}

QTEST_GUILESS_MAIN(TestStickFormatter)
#include "tst_StickFormatter.moc"
