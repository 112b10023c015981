/*
 * Exercises OneAtATimeRun, which copies the source entries onto one drive after another.
 * Form_Activate starts a run on the drives checked in the list, and volumeArrived and
 * volumeRemoved act on a shared slot drive. A Fixture wires the run's hooks to plain fields that
 * collect the log rows, the status line, the busy flag and the count of plan rebuilds. It also
 * pumps events, so a test can call into the run from within a row. Most drives are temporary
 * folders. Full, read-only or pulled drives use tmpfs mounts and are skipped where mounting is not
 * possible.
 */
#include "drives/DriveList.h"
#include "sources/SourceList.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"
#include "workflow/OneAtATimeRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "core/PathHelpers.h"

#include <QtTest>

namespace {
// Rows are compared verbatim, so these texts must match the run's own exactly.
const QString kEndRow = "Please insert the next drive in the same slot or press 'Finished' button";
const QString kFinished = "Finished copying. Please insert the next drive in the same slot.";

struct Fixture {
    SourceList sources;
    DriveList drives;
    ScriptedDialogs dialogs;
    QStringList rows;
    QString statusLine;
    int rebuilds = 0;
    bool busy = false;
    std::function<void(const QString&)> onRow;
    std::unique_ptr<OneAtATimeRun> run;

    Fixture() {
        // SlotDrive is static and shared by every run, so it is cleared here; otherwise a slot
        // left by an earlier case would start a run.
        OneAtATimeRun::SlotDrive().clear();
        OneAtATimeRun::Hooks hooks;
        hooks.addLogItem = [this](const QString& r) {
            rows.append(r);
            // onRow lets a test act at a given row while the run is still going.
            if (onRow)
                onRow(r);
        };
        hooks.setStatusLine = [this](const QString& s) { statusLine = s; };
        hooks.setBusy = [this](bool b) { busy = b; };
        hooks.rebuildPlan = [this] { ++rebuilds; };
        // QTEST_GUILESS_MAIN makes a QCoreApplication, which is enough for pumping events.
        hooks.pump = [] { QCoreApplication::processEvents(); };
        run = std::make_unique<OneAtATimeRun>(sources, drives, dialogs, hooks);
    }
};
} // namespace

class TestOneAtATimeRun : public QObject {
    Q_OBJECT
private slots:
    // Most cases use plain folders as drives; the mount-point rule has its own case.
    void initTestCase() { setPlainFoldersCountAsDrives(true); }
    void nothingCheckedAndEmptySlotDoesNothing();
    void threeFilesToOneDrive();
    void twoCheckedDrivesInFirstRun();
    void folderEntryAndDriveRootRows();
    void failedAndVanishedAreNotLoggedAsCopied();
    void driveThatCannotBeWritten();
    void pulledStickFolderIsNotWritten();
    void slotRunAfterArrivalWithNothingChecked();
    void checkedDrivesWinOverSlot();
    void arrivalDuringRunIsQueuedNotNested();
    void stopDuringRunEndsBeforeNextEntry();
    void removalWritesStatusOnly();
    void driveRow_data();
    void driveRow();
};

void TestOneAtATimeRun::nothingCheckedAndEmptySlotDoesNothing() {
    QTemporaryDir d;
    Fixture f;
    f.sources.append(TestTree::writeFile(d.filePath("a.txt"), "a"));
    // The last field is the checked state. Here it is false and the slot is empty, so no run
    // starts and the next drive number stays 1.
    f.drives.append({d.path() + "/", {}, {}, false});
    f.run->Form_Activate();
    QVERIFY(f.rows.isEmpty());
    QVERIFY(f.statusLine.isEmpty());
    QCOMPARE(f.run->DriveCounter, 1);
}

void TestOneAtATimeRun::threeFilesToOneDrive() {
    QTemporaryDir src, drive;
    Fixture f;
    for (const char* n : {"1.txt", "2.txt", "3.txt"})
        f.sources.append(TestTree::writeFile(src.filePath(n), n));
    f.drives.append({drive.path() + "/", {}, {}, true});
    f.run->Form_Activate();
    // A run writes a start row, one row per source entry and an end row. It rebuilds the plan
    // once, clears busy, and leaves DriveCounter at 2 for the next drive.
    QCOMPARE(f.rows, (QStringList{"Copy multiple drives started with Drive #1",
                                  src.filePath("1.txt") + " copied", src.filePath("2.txt") + " copied",
                                  src.filePath("3.txt") + " copied", kEndRow}));
    QCOMPARE(f.statusLine, kFinished);
    QCOMPARE(TestTree::listTree(drive.path()), (QStringList{"1.txt", "2.txt", "3.txt"}));
    QCOMPARE(f.rebuilds, 1);
    QVERIFY(!f.busy);
    QCOMPARE(f.run->DriveCounter, 2);
}

void TestOneAtATimeRun::twoCheckedDrivesInFirstRun() {
    QTemporaryDir src, d1, d2;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.drives.append({d1.path() + "/", {}, {}, true});
    f.drives.append({d2.path() + "/", {}, {}, true});
    f.run->Form_Activate();
    // Each further checked drive opens with an "inserted" row, so two drives leave DriveCounter at
    // 3.
    QCOMPARE(f.rows, (QStringList{"Copy multiple drives started with Drive #1",
                                  src.filePath("a.txt") + " copied", "Drive #2 inserted",
                                  src.filePath("a.txt") + " copied", kEndRow}));
    QCOMPARE(f.run->DriveCounter, 3);
}

void TestOneAtATimeRun::folderEntryAndDriveRootRows() {
    QTemporaryDir src, drive;
    Fixture f;
    TestTree::writeFile(src.filePath("photos/x.jpg"), "x");
    TestTree::writeFile(src.filePath("photos/sub/y.jpg"), "y");
    // A source folder given with a trailing '/' has its contents copied into the drive root. It is
    // logged as one row, without the '/'.
    f.sources.append(src.filePath("photos") + "/");
    f.drives.append({drive.path() + "/", {}, {}, true});
    f.run->Form_Activate();
    QCOMPARE(f.rows.value(1), src.filePath("photos") + " copied");
    QCOMPARE(TestTree::listTree(drive.path()), (QStringList{"sub/", "sub/y.jpg", "x.jpg"}));
}

void TestOneAtATimeRun::failedAndVanishedAreNotLoggedAsCopied() {
    QUORVEL_REQUIRE_MOUNTS();
    // The 1 MiB file cannot fit on a 256 KiB tmpfs.
    auto small = ScopedMount::tmpfs(256 * 1024);
    QVERIFY(small);
    QTemporaryDir src;
    Fixture f;
    const QString large = TestTree::writeSizedFile(src.filePath("large.bin"), 1 << 20);
    const QString gone = TestTree::writeFile(src.filePath("gone.txt"), "g");
    const QString fine = TestTree::writeFile(src.filePath("fine.txt"), "f");
    f.sources.append(QStringList{large, gone, fine});
    // A file of the same name is already on the drive. Removing the source makes its copy fail
    // with ENOENT, and the old file must survive.
    TestTree::writeFile(small->path() + "/gone.txt", "old");
    QFile::remove(gone);
    f.drives.append({small->root(), {}, {}, true});
    f.run->Form_Activate();
    QCOMPARE(f.rows, (QStringList{"Copy multiple drives started with Drive #1",
                                  large + " not copied: No space left on device",
                                  gone + " not copied: No such file or directory",
                                  fine + " copied", kEndRow}));
    QCOMPARE(TestTree::readFile(small->path() + "/gone.txt"), QByteArray("old"));
    // The failed large copy leaves nothing behind on the drive.
    QCOMPARE(TestTree::listTree(small->path()), (QStringList{"fine.txt", "gone.txt"}));
}

void TestOneAtATimeRun::driveThatCannotBeWritten() {
    QUORVEL_REQUIRE_MOUNTS();
    auto ro = ScopedMount::tmpfs(1 << 20, true);
    QVERIFY(ro);
    QTemporaryDir src;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.drives.append({ro->root(), {}, {}, true});
    f.run->Form_Activate();
    // A drive that cannot be written gets one row for its root instead of a row per file. The run
    // still ends and the counter still advances.
    QCOMPARE(f.rows, (QStringList{"Copy multiple drives started with Drive #1",
                                  ro->root() + " cannot be written: Read-only file system",
                                  kEndRow}));
    QCOMPARE(f.statusLine, kFinished);
    QCOMPARE(f.run->DriveCounter, 2);
}

void TestOneAtATimeRun::pulledStickFolderIsNotWritten() {
    QUORVEL_REQUIRE_MOUNTS();
    auto stick = ScopedMount::tmpfs(1 << 20);
    QVERIFY(stick);
    const QString root = stick->root();
    // After lazyUnmount, root is an empty folder on the system disk. It exists but is no longer a
    // mount point.
    stick->lazyUnmount(); // the empty mount point stays behind, on the system disk
    QTemporaryDir src;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    OneAtATimeRun::SlotDrive() = root;
    // Only mount points count as drives here. The setting is restored before any check, since a
    // failing QCOMPARE returns at once and would leave it off for the later cases.
    setPlainFoldersCountAsDrives(false);
    f.run->Form_Activate();
    setPlainFoldersCountAsDrives(true);
    QCOMPARE(f.rows, (QStringList{"Copy multiple drives started with Drive #1",
                                  root + " cannot be written: The drive is no longer mounted there",
                                  kEndRow}));
    QVERIFY(TestTree::listTree(stick->path()).isEmpty());
}

void TestOneAtATimeRun::slotRunAfterArrivalWithNothingChecked() {
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.run->Form_Activate();
    QVERIFY(f.rows.isEmpty());
    // An arrival given 3 is ignored. An arrival given 2 becomes the slot drive and starts a run. A
    // slot run does not rebuild the plan.
    f.run->volumeArrived(3, drive.path() + "/");
    QVERIFY(f.rows.isEmpty());
    f.run->volumeArrived(2, drive.path() + "/");
    QCOMPARE(OneAtATimeRun::SlotDrive(), drive.path() + "/");
    QCOMPARE(f.rows, (QStringList{"Copy multiple drives started with Drive #1",
                                  src.filePath("a.txt") + " copied", kEndRow}));
    QCOMPARE(f.rebuilds, 0);
    QCOMPARE(f.run->DriveCounter, 2);
    f.run->volumeArrived(2, drive.path() + "/");
    QCOMPARE(f.rows.value(3), QString("Drive #2 inserted"));
}

void TestOneAtATimeRun::checkedDrivesWinOverSlot() {
    QTemporaryDir src, checked, slot;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.drives.append({checked.path() + "/", {}, {}, true});
    // A checked drive takes the run, and the arriving slot drive stays empty.
    f.run->volumeArrived(2, slot.path() + "/");
    QCOMPARE(TestTree::listTree(checked.path()), QStringList{"a.txt"});
    QVERIFY(TestTree::listTree(slot.path()).isEmpty());
}

void TestOneAtATimeRun::arrivalDuringRunIsQueuedNotNested() {
    QTemporaryDir src, d1, d2;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.sources.append(TestTree::writeFile(src.filePath("b.txt"), "b"));
    // The first arrival sets the slot and writes the start row. Clearing the rows leaves only what
    // the second arrival writes, which begins with "Drive #2 inserted".
    f.run->volumeArrived(2, d1.path() + "/");
    f.rows.clear();
    bool arrived = false;
    f.onRow = [&](const QString& row) {
        // The flag makes the queued run's own "a.txt copied" row trigger nothing.
        if (!arrived && row.endsWith("a.txt copied")) {
            arrived = true;
            f.run->volumeArrived(2, d2.path() + "/");
        }
    };
    f.run->volumeArrived(2, d1.path() + "/");
    // The first run ends on the drive it started with; the arrival gets a run of its own.
    QCOMPARE(f.rows, (QStringList{"Drive #2 inserted", src.filePath("a.txt") + " copied",
                                  src.filePath("b.txt") + " copied", kEndRow, "Drive #3 inserted",
                                  src.filePath("a.txt") + " copied",
                                  src.filePath("b.txt") + " copied", kEndRow}));
    QCOMPARE(TestTree::listTree(d2.path()), (QStringList{"a.txt", "b.txt"}));
}

void TestOneAtATimeRun::stopDuringRunEndsBeforeNextEntry() {
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.sources.append(TestTree::writeFile(src.filePath("b.txt"), "b"));
    f.drives.append({drive.path() + "/", {}, {}, true});
    f.onRow = [&](const QString& row) {
        // Stopping after the first row leaves b.txt uncopied. There is no end row, and busy and
        // running are both cleared.
        if (row.endsWith("a.txt copied"))
            f.run->stop();
    };
    f.run->Form_Activate();
    QCOMPARE(TestTree::listTree(drive.path()), QStringList{"a.txt"});
    QVERIFY(!f.rows.contains(kEndRow));
    QVERIFY(!f.busy);
    QVERIFY(!f.run->isRunning());
}

void TestOneAtATimeRun::removalWritesStatusOnly() {
    QTemporaryDir drive;
    Fixture f;
    OneAtATimeRun::SlotDrive() = drive.path() + "/";
    // A removal given 3 leaves the slot alone. A removal given 2 clears it and writes only the
    // status line, with no rows.
    f.run->volumeRemoved(3, drive.path() + "/");
    QCOMPARE(OneAtATimeRun::SlotDrive(), drive.path() + "/");
    f.run->volumeRemoved(2, drive.path() + "/");
    QVERIFY(OneAtATimeRun::SlotDrive().isEmpty());
    QCOMPARE(f.statusLine, QString("Drive removed. Please insert the next drive in the same slot."));
    QVERIFY(f.rows.isEmpty());
}

void TestOneAtATimeRun::driveRow_data() {
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("row");
    // Drive 1 gets the start row and every later number gets an "inserted" row. 12 checks a
    // two-digit number.
    QTest::newRow("1") << 1 << "Copy multiple drives started with Drive #1";
    QTest::newRow("2") << 2 << "Drive #2 inserted";
    QTest::newRow("12") << 12 << "Drive #12 inserted";
}

void TestOneAtATimeRun::driveRow() {
    QFETCH(int, counter);
    QFETCH(QString, row);
    QCOMPARE(OneAtATimeRun::driveRow(counter), row);
}

QTEST_GUILESS_MAIN(TestOneAtATimeRun)
#include "tst_OneAtATimeRun.moc"
