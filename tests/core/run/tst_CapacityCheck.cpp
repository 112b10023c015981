// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/CapacityCheck.h"
#include "core/run/Preflight.h"
#include "support/DeviceFaults.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The capacity check on real sticks: a counterfeit one that claims twice what it stores,
// true ones written and read back at a stick's pace, a stop in the middle, and a single
// changed byte on the device, each made below the file system so that the check cannot
// pass by reading the computer's memory.
namespace {

constexpr qint64 kMiB = qint64(1) << 20;
// 15 MB/s, a plain USB 2 stick.
constexpr qint64 kStickBitsPerSecond = 120'000'000;

struct Checked {
    CapacityReport report;
    bool ended = false;
    QStringList texts;
    QList<RunDrive> checked;
};

// Starts `check` on `drives` and records what it tells.
void watch(CapacityCheck& check, Checked& c) {
    QObject::connect(&check, &CapacityCheck::progress, &check,
                     [&c](const RunDrive&, const CheckProgress& p) { c.texts.append(p.text()); });
    QObject::connect(
        &check, &CapacityCheck::driveChecked, &check,
        [&c](const RunDrive& drive, const CapacityResult&) { c.checked.append(drive); });
    QObject::connect(&check, &CapacityCheck::ended, &check, [&c](const CapacityReport& r) {
        c.report = r;
        c.ended = true;
    });
}

// Checks the drive at `root` as STICK and waits up to `timeoutMs` for the end; false when
// it did not come.
bool checkOneDrive(const QString& root, CapacityReport* report, int timeoutMs,
                   std::function<void(const QString&)> beforeReading = {}) {
    CapacityCheck check;
    check.setBeforeReadingForTests(std::move(beforeReading));
    bool ended = false;
    QObject::connect(&check, &CapacityCheck::ended, &check, [&](const CapacityReport& r) {
        *report = r;
        ended = true;
    });
    check.start({{root, QStringLiteral("STICK")}});
    return QTest::qWaitFor([&ended] { return ended; }, timeoutMs) && report->drives.size() == 1;
}

QString checkFolder(const ScopedMount& stick) {
    return stick.root() + QLatin1String(CapacityLane::kFolderName);
}

ScopedMount::StickOptions stickOptions(ScopedMount::FileSystem fileSystem, qint64 claimed) {
    ScopedMount::StickOptions options;
    options.fileSystem = fileSystem;
    options.claimedBytes = claimed;
    options.label = QStringLiteral("STICK");
    return options;
}

} // namespace

class TestCapacityCheck : public QObject {
    Q_OBJECT
private slots:
    void counterfeitStickHoldsHalf_data();
    void counterfeitStickHoldsHalf();
    void trueSticksReadBackCorrectly();
    void stopLeavesNothingBehind_data();
    void stopLeavesNothingBehind();
    void changedByteIsCountedExactly();
    void readOnlyDriveIsNotChecked();
    void killedCheckLeftoversGoFirst();
};

void TestCapacityCheck::counterfeitStickHoldsHalf_data() {
    QTest::addColumn<int>("fileSystem");
    QTest::addColumn<bool>("wrapsSeen");
    QTest::newRow("ext4") << int(ScopedMount::FileSystem::Ext4) << true;
    // The user-space drivers read the stick through the device's own cache.
    QTest::newRow("exFAT") << int(ScopedMount::FileSystem::ExFat) << true;
    // FAT32 keeps its table of clusters at the start, where the wrapped writes land: the
    // file system loses its own files, and nothing reads back whole.
    QTest::newRow("FAT32") << int(ScopedMount::FileSystem::Fat32) << false;
}

// The stick says 64 MiB and keeps 32: writes past its real size wrap around over what was
// written first. The check says so, and never that it holds more than it does.
void TestCapacityCheck::counterfeitStickHoldsHalf() {
    QFETCH(int, fileSystem);
    QFETCH(bool, wrapsSeen);
    ScopedMount::StickOptions options =
        stickOptions(ScopedMount::FileSystem(fileSystem), 64 * kMiB);
    options.fakeCapacity = true;
    QUORVEL_REQUIRE_MOUNT_OF(options);
    auto stick = ScopedMount::simulatedStick(options);
    QVERIFY2(stick, qPrintable(ScopedMount::lastError()));
    CapacityReport report;
    QVERIFY(checkOneDrive(stick->root(), &report, 300000));
    const CapacityResult& r = report.drives.first().result;
    QVERIFY2(r.verdict == CapacityResult::Verdict::HoldsLess, qPrintable(r.text()));
    QVERIFY(!report.allHoldWhatTheyClaim());
    QCOMPARE(r.claimedBytes, 64 * kMiB);
    QVERIFY2(r.usableBytes <= 32 * kMiB, qPrintable(QString::number(r.usableBytes)));
    QCOMPARE(report.lines(), QStringList{"STICK: " + r.text()});
    if (!wrapsSeen) {
        QVERIFY2(
            r.text().startsWith(
                QStringLiteral("holds %1 of the 67 MB it claims; ").arg(sizeText(r.usableBytes))),
            qPrintable(r.text()));
        // Its driver may refuse to remove files from a table it finds overwritten; the
        // verdict then says so.
        QCOMPARE(QFileInfo::exists(checkFolder(*stick)), !r.leftBehind.isEmpty());
        return;
    }
    QVERIFY(!QFileInfo::exists(checkFolder(*stick)));
    // Nearly all of what it stores reads back, and writes began to wrap where that ends,
    // less what the file system held before the check.
    QVERIFY2(r.usableBytes > 28 * kMiB, qPrintable(QString::number(r.usableBytes)));
    QVERIFY2(r.overwrittenBytes > 8 * kMiB, qPrintable(QString::number(r.overwrittenBytes)));
    QVERIFY2(r.firstWrappedOffset > 16 * kMiB && r.firstWrappedOffset <= 32 * kMiB,
             qPrintable(QString::number(r.firstWrappedOffset)));
    QCOMPARE(r.text(), QStringLiteral("holds %1 of the 67 MB it claims; data written past that "
                                      "overwrites earlier data")
                           .arg(sizeText(r.usableBytes)));
}

// Two true sticks at once, each at a stick's pace: everything reads back, the user's own
// file is left as it was, and the progress tells the phase, the speed and the time left.
void TestCapacityCheck::trueSticksReadBackCorrectly() {
    std::vector<std::unique_ptr<ScopedMount>> sticks;
    // fusefat lists the label as an empty file.
    QList<QStringList> trees;
    for (const auto fileSystem : {ScopedMount::FileSystem::Ext4, ScopedMount::FileSystem::ExFat,
                                  ScopedMount::FileSystem::Fat32}) {
        ScopedMount::StickOptions options = stickOptions(fileSystem, 64 * kMiB);
        options.bitsPerSecond = kStickBitsPerSecond;
        QUORVEL_REQUIRE_MOUNT_OF(options);
        sticks.push_back(ScopedMount::simulatedStick(options));
        QVERIFY2(sticks.back(), qPrintable(ScopedMount::lastError()));
        TestTree::writeFile(sticks.back()->path() + "/notes.txt", "the owner's notes");
        trees.append(TestTree::listTree(sticks.back()->path()));
    }
    CapacityCheck check;
    Checked c;
    watch(check, c);
    const QList<RunDrive> drives{
        {sticks[0]->root(), "EXT4"}, {sticks[1]->root(), "EXFAT"}, {sticks[2]->root(), "FAT32"}};
    check.start(drives);
    QVERIFY(check.isChecking(sticks[1]->root()));
    QTRY_VERIFY_WITH_TIMEOUT(c.ended, 300000);
    QVERIFY(c.report.allHoldWhatTheyClaim());
    QCOMPARE(c.report.drives.size(), 3);
    QCOMPARE(c.checked.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const CapacityResult& r = c.report.drives.at(i).result;
        QCOMPARE(c.report.drives.at(i).drive.root, drives.at(i).root);
        QVERIFY2(r.holdsWhatItClaims(), qPrintable(r.text()));
        QCOMPARE(r.claimedBytes, 64 * kMiB);
        QCOMPARE(r.usableBytes, r.claimedBytes);
        QCOMPARE(r.goodBytes, r.writtenBytes);
        QCOMPARE(r.firstWrappedOffset, qint64(-1));
        // The free space, but for what the file system keeps back for its own records
        // (fusefat does not tell its free space).
        const qint64 room = r.freeBytes >= 0 ? r.freeBytes : r.claimedBytes;
        QVERIFY2(r.writtenBytes > room * 9 / 10 && r.writtenBytes <= room,
                 qPrintable(QStringLiteral("%1 of %2").arg(r.writtenBytes).arg(room)));
        QCOMPARE(
            r.text(),
            QStringLiteral("all %1 free space reads back correctly").arg(sizeText(r.writtenBytes)));
        QCOMPARE(TestTree::listTree(sticks[size_t(i)]->path()), trees.at(i));
        QCOMPARE(TestTree::readFile(sticks[size_t(i)]->path() + "/notes.txt"),
                 QByteArray("the owner's notes"));
    }
    const QRegularExpression writing("^Writing \\d+% · \\d+\\.\\d MB/s · \\d+:\\d\\d left$");
    const QRegularExpression reading("^Reading \\d+% · \\d+\\.\\d MB/s · \\d+:\\d\\d left$");
    QVERIFY2(!c.texts.filter(writing).isEmpty(), qPrintable(c.texts.join('\n')));
    QVERIFY2(!c.texts.filter(reading).isEmpty(), qPrintable(c.texts.join('\n')));
}

void TestCapacityCheck::stopLeavesNothingBehind_data() {
    QTest::addColumn<int>("phase");
    QTest::newRow("while writing") << int(CapacityLane::Writing);
    QTest::newRow("while reading") << int(CapacityLane::Reading);
}

// Stopped in the middle of either half, the check removes every file it wrote, and the
// stick holds what it held before.
void TestCapacityCheck::stopLeavesNothingBehind() {
    QFETCH(int, phase);
    ScopedMount::StickOptions options = stickOptions(ScopedMount::FileSystem::Ext4, 64 * kMiB);
    options.bitsPerSecond = kStickBitsPerSecond;
    QUORVEL_REQUIRE_MOUNT_OF(options);
    auto stick = ScopedMount::simulatedStick(options);
    QVERIFY2(stick, qPrintable(ScopedMount::lastError()));
    TestTree::writeFile(stick->path() + "/notes.txt", "the owner's notes");
    CapacityCheck check;
    Checked c;
    watch(check, c);
    bool stopped = false;
    connect(&check, &CapacityCheck::progress, this, [&](const RunDrive&, const CheckProgress& p) {
        if (!stopped && p.phase == phase &&
            p.percent() >= (phase == CapacityLane::Writing ? 10 : 60)) {
            stopped = true;
            check.stop();
        }
    });
    check.start({{stick->root(), "STICK"}});
    QTRY_VERIFY_WITH_TIMEOUT(c.ended, 300000);
    QVERIFY(stopped);
    QVERIFY(c.report.stopped);
    QVERIFY(!c.report.allHoldWhatTheyClaim());
    const CapacityResult& r = c.report.drives.first().result;
    QCOMPARE(r.verdict, CapacityResult::Verdict::Stopped);
    QCOMPARE(r.text(), QString("check stopped"));
    QVERIFY(!QFileInfo::exists(checkFolder(*stick)));
    QCOMPARE(TestTree::listTree(stick->path()), QStringList{"notes.txt"});
    // What was written is gone from the stick itself, not only from sight.
    QString report;
    QVERIFY2(stick->checkFileSystem(&report), qPrintable(report));
    QCOMPARE(TestTree::listTree(stick->path()), QStringList{"notes.txt"});
}

// One byte changed on the device under the first of the check's files: exactly its block is
// lost, and nothing else.
void TestCapacityCheck::changedByteIsCountedExactly() {
    QUORVEL_REQUIRE_MOUNT_OF(ScopedMount::FileSystem::Ext4);
    auto stick = ScopedMount::ext4Image(32 * kMiB);
    QVERIFY2(stick, qPrintable(ScopedMount::lastError()));
    bool flipped = false;
    CapacityReport report;
    QVERIFY(checkOneDrive(stick->root(), &report, 120000, [&](const QString& root) {
        const qint64 offset = DeviceFaults::physicalOffset(
            root + QLatin1String(CapacityLane::kFolderName) + "/1.bin");
        flipped = offset >= 0 && DeviceFaults::flipByte(stick->device(), offset + 5 * 4096 + 100);
    }));
    QVERIFY(flipped);
    const CapacityResult& r = report.drives.first().result;
    QCOMPARE(r.verdict, CapacityResult::Verdict::HoldsLess);
    QCOMPARE(r.damagedBytes, CapacityLane::kBlockBytes);
    QCOMPARE(r.overwrittenBytes, qint64(0));
    QCOMPARE(r.goodBytes, r.writtenBytes - CapacityLane::kBlockBytes);
    QCOMPARE(r.claimedBytes, 32 * kMiB);
    QCOMPARE(r.usableBytes, 32 * kMiB - CapacityLane::kBlockBytes);
    QCOMPARE(r.firstWrappedOffset, qint64(-1));
    QCOMPARE(r.text(), QString("holds 34 MB of the 34 MB it claims; 4 KB of what was written "
                               "reads back wrong"));
    QVERIFY(!QFileInfo::exists(checkFolder(*stick)));
}

void TestCapacityCheck::readOnlyDriveIsNotChecked() {
    QUORVEL_REQUIRE_MOUNT_OF(ScopedMount::FileSystem::Ext4);
    auto stick = ScopedMount::ext4Image(16 * kMiB, true);
    QVERIFY2(stick, qPrintable(ScopedMount::lastError()));
    CapacityReport report;
    QVERIFY(checkOneDrive(stick->root(), &report, 60000));
    const CapacityResult& r = report.drives.first().result;
    QCOMPARE(r.verdict, CapacityResult::Verdict::NotChecked);
    QCOMPARE(r.text(), QString("not checked: Read-only file system"));
    QVERIFY(!report.allHoldWhatTheyClaim());
}

// A check that was killed left its folder; the next one takes its room back first, and
// leaves nothing either.
void TestCapacityCheck::killedCheckLeftoversGoFirst() {
    QUORVEL_REQUIRE_MOUNTS();
    auto stick = ScopedMount::tmpfs(8 * kMiB);
    QVERIFY(stick);
    TestTree::writeSizedFile(checkFolder(*stick) + "/1.bin", 6 * kMiB);
    CapacityReport report;
    QVERIFY(checkOneDrive(stick->root(), &report, 60000));
    const CapacityResult& r = report.drives.first().result;
    QVERIFY2(r.holdsWhatItClaims(), qPrintable(r.text()));
    QVERIFY2(r.writtenBytes > 7 * kMiB, qPrintable(QString::number(r.writtenBytes)));
    QCOMPARE(TestTree::listTree(stick->path()), QStringList());
}

QTEST_GUILESS_MAIN(TestCapacityCheck)
#include "tst_CapacityCheck.moc"
