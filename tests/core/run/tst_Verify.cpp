// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/PathHelpers.h"
#include "core/run/CopyRun.h"
#include "support/DeviceFaults.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Read back after copying: a clean copy verifies, and a stick that returns other data than
// was written (failing flash, a stick that claims more room than it has) is caught, file
// by file. The fault is made below the file system, on the stick's block device, so the
// test cannot pass by reading the computer's memory instead of the stick.
namespace {

struct Finished {
    RunReport report;
    bool ended = false;
};

} // namespace

class TestVerify : public QObject {
    Q_OBJECT
private slots:
    void cleanCopyVerifies_data();
    void cleanCopyVerifies();
    void changedByteOnTheStickIsNamed();
    void counterfeitStickFailsVerify_data();
    void counterfeitStickFailsVerify();
};

void TestVerify::cleanCopyVerifies_data() {
    QTest::addColumn<bool>("verify");
    QTest::newRow("verify on") << true;
    QTest::newRow("verify off") << false;
}

void TestVerify::cleanCopyVerifies() {
    QFETCH(bool, verify);
    QTemporaryDir src, drive;
    TestTree::writeSizedFile(src.filePath("tree/big.bin"), 3 << 20);
    TestTree::writeFile(src.filePath("tree/sub/small.txt"), "small");
    TestTree::writeFile(src.filePath("tree/empty.txt"), "");
    CopyRun run;
    // A plain folder stands in for the drive here.
    RunOptions options;
    options.plainFoldersCountAsDrives = true;
    options.verify = verify;
    run.setOptions(options);
    Finished f;
    QStringList phases;
    connect(&run, &CopyRun::progress, this, [&](const RunDrive&, const LaneProgress& p) {
        phases.append(p.text().section(QLatin1Char(' '), 0, 0));
    });
    connect(&run, &CopyRun::ended, this, [&](const RunReport& r) {
        f.report = r;
        f.ended = true;
    });
    run.start({src.filePath("tree") + "/"}, {{drive.path() + "/", "STICK"}}, 1);
    QTRY_VERIFY_WITH_TIMEOUT(f.ended, 60000);
    QVERIFY(f.report.allComplete());
    const LaneOutcome& outcome = f.report.lanes.first().outcome;
    QCOMPARE(outcome.verified, verify);
    QCOMPARE(RunReport::statusText(outcome), verify ? QString("Verified") : QString("Done"));
    QCOMPARE(TestTree::readFile(drive.filePath("big.bin")),
             TestTree::readFile(src.filePath("tree/big.bin")));
}

void TestVerify::changedByteOnTheStickIsNamed() {
    QUORVEL_REQUIRE_MOUNTS();
    auto stick = ScopedMount::ext4Image(32 << 20, false, "STICK");
    QVERIFY(stick);
    QTemporaryDir src;
    const QString good = TestTree::writeSizedFile(src.filePath("good.bin"), 256 << 10);
    const QString bad = TestTree::writeSizedFile(src.filePath("bad.bin"), 256 << 10);
    CopyRun run;
    run.setVerify(true);
    bool flipped = false;
    run.setBeforeVerifyForTests([&](const QString& root) {
        const qint64 offset = DeviceFaults::physicalOffset(root + "bad.bin");
        flipped = offset >= 0 && DeviceFaults::flipByte(stick->device(), offset + 1000);
    });
    Finished f;
    connect(&run, &CopyRun::ended, this, [&](const RunReport& r) {
        f.report = r;
        f.ended = true;
    });
    run.start({good, bad}, {{stick->root(), "STICK"}}, 1);
    QTRY_VERIFY_WITH_TIMEOUT(f.ended, 60000);
    QVERIFY(flipped);
    const LaneOutcome& outcome = f.report.lanes.first().outcome;
    QCOMPARE(outcome.verifyFailed, 1);
    QVERIFY(!outcome.verified);
    QCOMPARE(outcome.failures.size(), 1);
    QCOMPARE(outcome.failures.first().item, bad);
    QCOMPARE(outcome.failures.first().kind, FailureKind::VerifyMismatch);
    QCOMPARE(RunReport::statusText(outcome), QString("Verify failed: 1 file differs"));
    QCOMPARE(f.report.shortfallLines(),
             QStringList{"STICK: verify failed: 1 file differs from the source"});
    QVERIFY(f.report.failureLines().contains("STICK: " + bad +
                                             ": the copy on the drive differs from the source"));
}

void TestVerify::counterfeitStickFailsVerify_data() {
    QTest::addColumn<int>("fileSystem");
    QTest::newRow("ext4") << int(ScopedMount::FileSystem::Ext4);
    // The user-space drivers read the stick through the device's own cache, which
    // dropping a file's cached pages does not reach.
    QTest::newRow("exFAT") << int(ScopedMount::FileSystem::ExFat);
    QTest::newRow("FAT32") << int(ScopedMount::FileSystem::Fat32);
}

void TestVerify::counterfeitStickFailsVerify() {
    // The stick says 64 MiB and keeps 32: 36 MiB of files cannot all be on it, and the
    // copies themselves succeed, so only reading back can tell. Files of one repeating
    // pattern would hide the wrap: a block landing on another holds the same bytes.
    QFETCH(int, fileSystem);
    ScopedMount::StickOptions options;
    options.fileSystem = ScopedMount::FileSystem(fileSystem);
    options.claimedBytes = qint64(64) << 20;
    options.fakeCapacity = true;
    options.label = QStringLiteral("FAKE");
    QUORVEL_REQUIRE_MOUNT_OF(options);
    auto stick = ScopedMount::simulatedStick(options);
    QVERIFY2(stick, qPrintable(ScopedMount::lastError()));
    QTemporaryDir src;
    QStringList files;
    for (const char* name : {"one.bin", "two.bin", "three.bin"})
        files.append(TestTree::writeDistinctFile(src.filePath(name), 12 << 20));
    CopyRun run;
    run.setVerify(true);
    Finished f;
    connect(&run, &CopyRun::ended, this, [&](const RunReport& r) {
        f.report = r;
        f.ended = true;
    });
    run.start(files, {{stick->root(), "FAKE"}}, 1);
    QTRY_VERIFY_WITH_TIMEOUT(f.ended, 300000);
    const LaneOutcome& outcome = f.report.lanes.first().outcome;
    QVERIFY2(!outcome.verified, qPrintable(RunReport::statusText(outcome)));
    QVERIFY(outcome.verifyFailed >= 1);
    QVERIFY(!f.report.allComplete());
}

QTEST_GUILESS_MAIN(TestVerify)
#include "tst_Verify.moc"
