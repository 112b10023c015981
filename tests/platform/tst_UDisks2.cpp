// SPDX-License-Identifier: GPL-3.0-or-later

// Mounting and ejecting through UDisks2, against a mock UDisks2 on a bus this test starts
// and stops itself; and without the service, as on a machine that does not run it.
#include "platform/UDisks2.h"
#include "support/MockUDisks2.h"

#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {
// What UDisks2 answers about the sticks that are not mounted; the call itself returns at
// once, before the answer.
QList<UnmountedVolume> unmountedNow(const UDisks2& udisks) {
    // An optional tells "no answer yet" apart from an answer that is an empty list.
    std::optional<QList<UnmountedVolume>> answer;
    QObject context;
    udisks.unmountedVolumes(&context,
                            [&](const QList<UnmountedVolume>& volumes) { answer = volumes; });
    // An answer delivered during the call breaks the promise that it comes later, so the whole run
    // stops.
    if (answer)
        qFatal("the list of sticks to mount was answered inside the call");
    // qWaitFor keeps the event loop running until the answer arrives or 30 seconds pass.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 30000))
        qFatal("UDisks2 did not answer which sticks are not mounted");
    return *answer;
}
} // namespace

class TestUDisks2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listsOnlyUnmountedRemovableFileSystems();
    void mountReturnsTheMountPoint();
    void ejectUnmountsThenPowersOff_data();
    void ejectUnmountsThenPowersOff();
    void withoutTheServiceNothingIsListedAndActionsSaySo();

private:
    QTemporaryDir m_dir;
    MockUDisks2 m_mock;
    // Holds why the mock could not be started; it is empty when the mock runs.
    QString m_noMock;
};

void TestUDisks2::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_noMock = m_mock.start(m_dir.path());
}

void TestUDisks2::init() {
    const QString test = QString::fromLatin1(QTest::currentTestFunction());
    // Without the mock, every test except those whose name begins with "without" is skipped, and
    // the skip shows the reason.
    if (!m_noMock.isEmpty() && !test.startsWith(QLatin1String("without")))
        QSKIP(qPrintable(QStringLiteral("no mock UDisks2: ") + m_noMock));
}

void TestUDisks2::listsOnlyUnmountedRemovableFileSystems() {
    // An empty mount point adds the stick unmounted; it is the only one expected in the list. sdc
    // is mounted, and the fourth argument false marks the nvme device as not removable.
    const QString stick = m_mock.addStick(QStringLiteral("sdb"), QStringLiteral("KURS 2026"), {});
    m_mock.addStick(QStringLiteral("sdc"), QStringLiteral("MOUNTED"),
                    QStringLiteral("/media/quorvel/MOUNTED"));
    m_mock.addStick(QStringLiteral("nvme0n1p"), QStringLiteral("DATA"), {}, false);

    const QList<UnmountedVolume> volumes = unmountedNow(UDisks2(m_mock.connection()));
    QCOMPARE(volumes.size(), 1);
    QCOMPARE(volumes.first().objectPath, stick);
    // The device, label and file system are those the mock reports for the stick added as "sdb".
    QCOMPARE(volumes.first().device, QStringLiteral("/dev/sdb1"));
    QCOMPARE(volumes.first().label, QStringLiteral("KURS 2026"));
    QCOMPARE(volumes.first().fileSystem, QStringLiteral("vfat"));
}

void TestUDisks2::mountReturnsTheMountPoint() {
    const QString stick = m_mock.addStick(QStringLiteral("sdd"), QStringLiteral("FRESH"), {});
    const UDisks2 udisks(m_mock.connection());

    std::optional<Result<QString>> answer;
    QObject context;
    udisks.mount(stick, &context, [&](const Result<QString>& r) { answer = r; });
    // Nothing may be answered during the call itself; the result comes later through the event
    // loop.
    QVERIFY(!answer);
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 30000);
    const Result<QString> mounted = *answer;
    QVERIFY2(mounted.ok(), qPrintable(mounted.error()));
    QCOMPARE(mounted.value(), QStringLiteral("/media/quorvel/FRESH"));
    // The block got exactly one Mount call.
    QCOMPARE(m_mock.calls(stick), QStringList{QStringLiteral("Mount")});
    // Once mounted, the stick no longer appears among the sticks to mount.
    for (const UnmountedVolume& volume : unmountedNow(udisks))
        QVERIFY(volume.objectPath != stick);
}

// Eject accepts a mount point with or without a trailing slash, and then powers the drive off. A
// busy stick fails with a message and no power-off. An unknown path fails and leaves the drive
// alone.
void TestUDisks2::ejectUnmountsThenPowersOff_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("ejected");
    QTest::addColumn<QStringList>("driveCalls");
    QTest::addColumn<QString>("message");
    const QStringList powerOff{QStringLiteral("PowerOff")};
    QTest::newRow("drive root") << "sde"
                                << "/media/quorvel/E1/" << false << true << powerOff << QString();
    QTest::newRow("mount point") << "sdf"
                                 << "/media/quorvel/F1" << false << true << powerOff << QString();
    QTest::newRow("busy") << "sdg"
                          << "/media/quorvel/G1/" << true << false << QStringList()
                          << "The drive at /media/quorvel/G1 is in use";
    QTest::newRow("unknown") << "sdh"
                             << "/media/quorvel/ELSEWHERE/" << false << false << QStringList()
                             << "is not known to the UDisks2 service";
}

void TestUDisks2::ejectUnmountsThenPowersOff() {
    QFETCH(QString, name);
    QFETCH(QString, given);
    QFETCH(bool, busy);
    QFETCH(bool, ejected);
    QFETCH(QStringList, driveCalls);
    QFETCH(QString, message);
    // The mount point uses the name's third letter in upper case plus "1", so "sde" gives
    // "/media/quorvel/E1".
    const QString mountPoint =
        QStringLiteral("/media/quorvel/%1").arg(name.at(2).toUpper()) + QStringLiteral("1");
    const QString stick = m_mock.addStick(name, name.toUpper(), mountPoint, /*usb=*/true, busy);
    const UDisks2 udisks(m_mock.connection());

    std::optional<Status> answer;
    QObject context;
    udisks.eject(given, &context, [&](const Status& s) { answer = s; });
    QVERIFY(!answer);
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 30000);
    const Status status = *answer;
    QCOMPARE(status.ok(), ejected);
    if (!message.isEmpty())
        QVERIFY2(status.error().contains(message), qPrintable(status.error()));
    // The drive's object path is built from the same name the stick was added under.
    const QString drive = QStringLiteral("/org/freedesktop/UDisks2/drives/") + name;
    QCOMPARE(m_mock.calls(drive), driveCalls);
    // Unmount is expected only when the given path lies under the stick's own mount point; the
    // "unknown" row's path does not.
    const bool asked = given.startsWith(mountPoint);
    QCOMPARE(m_mock.calls(stick).contains(QStringLiteral("Unmount")), asked);
    // A busy stick stays mounted and is not listed as a stick to mount.
    bool listed = false;
    for (const UnmountedVolume& volume : unmountedNow(udisks))
        listed = listed || volume.objectPath == stick;
    // The stick shows up as unmounted only after a successful eject. A busy or unknown one stays
    // mounted and is not listed.
    QCOMPARE(listed, ejected);
}

void TestUDisks2::withoutTheServiceNothingIsListedAndActionsSaySo() {
    // The test's environment points the system bus at a socket where nothing listens.
    const UDisks2 udisks(QDBusConnection::connectToBus(QStringLiteral("unix:path=") + m_dir.path() +
                                                           QStringLiteral("/no-bus"),
                                                       QStringLiteral("nothing")));
    // With no service at all, the list is empty rather than an error.
    QVERIFY(unmountedNow(udisks).isEmpty());

    // The calls answer later all the same, each with its reason, and never inside the call.
    QObject context;
    QStringList answers;
    // Each callback appends its error text, so the order of answers can be checked against the
    // order of calls.
    udisks.listFileSystems(&context, [&](const Result<QList<UDisks2Block>>& blocks) {
        answers.append(blocks.error());
    });
    udisks.format(QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdb1"),
                  QStringLiteral("vfat"), QStringLiteral("KURS"), &context,
                  [&](const Status& formatted) { answers.append(formatted.error()); });
    udisks.mount(QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdb1"), &context,
                 [&](const Result<QString>& mounted) { answers.append(mounted.error()); });
    udisks.eject(QStringLiteral("/media/quorvel/KURS/"), &context,
                 [&](const Status& ejected) { answers.append(ejected.error()); });
    // None of the four calls answers during the call itself.
    QVERIFY(answers.isEmpty());
    // QTRY_COMPARE waits for all four answers. Listing and formatting report that formatting is
    // not available, while mounting and ejecting report that the service is not available.
    QTRY_COMPARE(answers, (QStringList{UDisks2::formattingNotAvailableText(),
                                       UDisks2::formattingNotAvailableText(),
                                       UDisks2::notAvailableText(), UDisks2::notAvailableText()}));
}

QTEST_GUILESS_MAIN(TestUDisks2)
#include "tst_UDisks2.moc"
