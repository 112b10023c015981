// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/run/OneAtATimeRun.h"
#include "core/sources/SourceList.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include "core/plan/PathHelpers.h"
#include "platform/FileCopy.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>

#include <atomic>
#include <thread>

#include <QtTest>

namespace {
// The last row of a series that ends normally. A stopped series must not log it.
const QString kEndRow = "Please insert the next drive in the same slot or press 'Finished' button";
const QString kFinished = "Finished copying. Please insert the next drive in the same slot.";

// Records everything one OneAtATimeRun reports while it runs over the fixture's own sources and
// drive list.
struct Fixture {
    SourceList sources;
    DriveList drives;
    QStringList rows;
    // The drive each row is about, by name ("" for a row of the series), and its serial.
    QStringList rowDrives;
    QStringList rowSerials;
    QString statusLine;
    int rebuilds = 0;
    bool busy = false;
    std::function<void(const QString&)> onRow;
    std::unique_ptr<OneAtATimeRun> run;

    Fixture() {
        // slotDrive() is static and shared by every case. It is cleared so that a slot left by an
        // earlier case cannot start or steer this one.
        OneAtATimeRun::slotDrive().clear();
        run = std::make_unique<OneAtATimeRun>(sources, drives);
        // onRow runs after the row is recorded, so a case's hook sees the row already in rows and
        // can act on it, for example by stopping the run or adding a drive.
        QObject::connect(run.get(), &OneAtATimeRun::logItem,
                         [this](const QString& r, const RunDrive& drive) {
                             rows.append(r);
                             rowDrives.append(drive.name);
                             rowSerials.append(drive.stick.serial);
                             if (onRow)
                                 onRow(r);
                         });
        QObject::connect(run.get(), &OneAtATimeRun::statusLineChanged,
                         [this](const QString& s) { statusLine = s; });
        QObject::connect(run.get(), &OneAtATimeRun::busyChanged, [this](bool b) { busy = b; });
        QObject::connect(run.get(), &OneAtATimeRun::rebuildPlanRequested, [this] { ++rebuilds; });
        // Counts the runs that have ended. WAIT_ENDED polls this count.
        QObject::connect(run.get(), &OneAtATimeRun::ended, [this] { ++ended; });
        // Lets temporary folders count as drives. Without it, only mount points would be filled.
        options.plainFoldersCountAsDrives = true;
        run->setRunOptions(options);
    }
    // Most cases use plain folders as drives; the mount-point rule has its own case.
    RunOptions options;
    // Keeps the fixture's copy equal to what the run holds, so a case can copy f.options, change
    // one field and pass it back.
    void setOptions(const RunOptions& changed) {
        options = changed;
        run->setRunOptions(options);
    }
    int ended = 0;
};

const QString kNothingToFill = "Insert a drive, or tick drives in the source window";

// The rows with the time a drive took left out of its closing row ("in 0:00" becomes
// "in T"), which depends on the machine.
QStringList untimed(const QStringList& rows) {
    // Matches the time in a closing row, either " in m:ss, " or " in h:mm:ss, ". For example, " in
    // 0:03, " becomes " in T, ".
    static const QRegularExpression time(QStringLiteral(" in \\d+:\\d\\d(:\\d\\d)?, "));
    QStringList out;
    for (const QString& row : rows)
        out.append(QString(row).replace(time, QStringLiteral(" in T, ")));
    return out;
}

// Waits for the n-th run of a fixture to end.
#define WAIT_ENDED(f, n) QTRY_COMPARE_WITH_TIMEOUT((f).ended, n, 60000)
} // namespace

class TestOneAtATimeRun : public QObject {
    Q_OBJECT
private slots:
    // Most cases use plain folders as drives; the mount-point rule has its own case.
    void nothingCheckedAndEmptySlotDoesNothing();
    void threeFilesToOneDrive();
    void twoCheckedDrivesInFirstRun();
    void folderEntryAndDriveRootRows();
    void failedAndVanishedAreNotLoggedAsCopied();
    void driveThatCannotBeWritten();
    void pulledStickFolderIsNotWritten();
    void slotRunAfterArrivalWithNothingChecked();
    void arrivalFillsOnlyTheArrivedDrive();
    void arrivalDuringRunGetsALaneOfItsOwn();
    void stopDuringRunEndsBeforeNextEntry();
    void removalWritesStatusOnly();
    void driveRow_data();
    void driveRow();
    void filesAlreadyOnTheStick_data();
    void filesAlreadyOnTheStick();
};

void TestOneAtATimeRun::filesAlreadyOnTheStick_data() {
    QTest::addColumn<bool>("keepExisting");
    QTest::addColumn<bool>("verify");
    QTest::newRow("replaced") << false << false;
    QTest::newRow("skipped") << true << false;
    QTest::newRow("skipped, verified") << true << true;
}

// The answer the source window had for the series holds for every stick: the files a stick
// already has under the set's names are replaced, or kept as they are; the rest is written.
void TestOneAtATimeRun::filesAlreadyOnTheStick() {
    QFETCH(bool, keepExisting);
    QFETCH(bool, verify);
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("old.txt"), "the set's"));
    f.sources.append(TestTree::writeFile(src.filePath("new.txt"), "new"));
    TestTree::writeFile(drive.filePath("old.txt"), "the stick's own");
    // The last field ticks the drive. The nothing-checked case passes false in the same place.
    f.drives.append({drive.path() + "/", {}, {}, true});
    OneAtATimeRun::Parameters parameters;
    parameters.choices.keepExisting = keepExisting;
    parameters.verify = verify;
    f.run->startSeries(parameters);
    WAIT_ENDED(f, 1);
    QCOMPARE(TestTree::readFile(drive.filePath("old.txt")),
             QByteArray(keepExisting ? "the stick's own" : "the set's"));
    QCOMPARE(TestTree::readFile(drive.filePath("new.txt")), QByteArray("new"));
    QVERIFY2(f.rows.filter(" all copied").size() + f.rows.filter(" unchanged").size() >= 1,
             qPrintable(f.rows.join('\n')));
    QVERIFY(f.rows.filter("not copied").isEmpty());
}

void TestOneAtATimeRun::nothingCheckedAndEmptySlotDoesNothing() {
    QTemporaryDir d;
    Fixture f;
    f.sources.append(TestTree::writeFile(d.filePath("a.txt"), "a"));
    // The drive is listed but left unticked, and the slot is empty, so the series has no drive to
    // fill.
    f.drives.append({d.path() + "/", {}, {}, false});
    f.run->startSeries();
    // Nothing is written; one row says what the window waits for.
    QCOMPARE(f.rows, QStringList{kNothingToFill});
    QCOMPARE(f.statusLine, "Status: " + kNothingToFill);
    // No drive was filled, so numbering has not moved past 1.
    QCOMPARE(f.run->nextDriveNumber, 1);
    QVERIFY(!f.busy);
}

void TestOneAtATimeRun::threeFilesToOneDrive() {
    QTemporaryDir src, drive;
    Fixture f;
    for (const char* n : {"1.txt", "2.txt", "3.txt"})
        f.sources.append(TestTree::writeFile(src.filePath(n), n));
    f.drives.append({drive.path() + "/", {}, {}, true});
    f.run->startSeries();
    WAIT_ENDED(f, 1);
    // Each file's content is its own name, five bytes long, so the closing row reports 3 × 5 = 15
    // bytes.
    QCOMPARE(untimed(f.rows),
             (QStringList{"Copy multiple drives started with Drive #1",
                          src.filePath("1.txt") + " copied", src.filePath("2.txt") + " copied",
                          src.filePath("3.txt") + " copied",
                          drive.path() + "/: 3 files, 15 bytes in T, all copied", kEndRow}));
    QCOMPARE(f.statusLine, kFinished);
    QCOMPARE(TestTree::listTree(drive.path()), (QStringList{"1.txt", "2.txt", "3.txt"}));
    // The run asks for the plan to be rebuilt once after the drive is done.
    QCOMPARE(f.rebuilds, 1);
    QVERIFY(!f.busy);
    QCOMPARE(f.run->nextDriveNumber, 2);
}

void TestOneAtATimeRun::twoCheckedDrivesInFirstRun() {
    QTemporaryDir src, d1, d2;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    DriveRow one{d1.path() + "/", "ONE", {}, true};
    // Only ONE has a stick identity, so only its closing row names vendor, model and serial, and
    // only its rows carry a serial.
    one.stick = StickIdentity{"SanDisk", "Cruzer Blade", "4C530001", 16'000'000'000};
    f.drives.append(one);
    f.drives.append({d2.path() + "/", "TWO", {}, true});
    f.run->startSeries();
    WAIT_ENDED(f, 1);
    // Both drives are filled side by side; each row names its drive.
    QCOMPARE(f.rows.size(), 7);
    // Every row but the series' last is about one drive, and carries which stick it is.
    for (int i = 0; i < f.rows.size(); ++i) {
        // The series start row names Drive #1, which is ONE, so it counts as ONE's row.
        const bool aboutOne = f.rows.at(i).startsWith("ONE") ||
                              f.rows.at(i).startsWith("Copy multiple drives started");
        QCOMPARE(f.rowDrives.at(i), f.rows.at(i) == kEndRow ? "" : aboutOne ? "ONE" : "TWO");
        QCOMPARE(f.rowSerials.at(i), QString(aboutOne ? "4C530001" : ""));
    }
    QVERIFY(untimed(f.rows).contains(
        "ONE (SanDisk Cruzer Blade, serial 4C530001): 1 file, 1 byte in T, all copied"));
    QVERIFY(untimed(f.rows).contains("TWO: 1 file, 1 byte in T, all copied"));
    QCOMPARE(f.rows.first(), QString("Copy multiple drives started with Drive #1"));
    QVERIFY(f.rows.contains("Drive #2 inserted"));
    QVERIFY(f.rows.contains("ONE: " + src.filePath("a.txt") + " copied"));
    QVERIFY(f.rows.contains("TWO: " + src.filePath("a.txt") + " copied"));
    QCOMPARE(f.rows.last(), kEndRow);
    QCOMPARE(f.run->nextDriveNumber, 3);
    QCOMPARE(TestTree::listTree(d2.path()), QStringList{"a.txt"});
}

void TestOneAtATimeRun::folderEntryAndDriveRootRows() {
    QTemporaryDir src, drive;
    Fixture f;
    TestTree::writeFile(src.filePath("photos/x.jpg"), "x");
    TestTree::writeFile(src.filePath("photos/sub/y.jpg"), "y");
    // The trailing '/' makes this a folder entry. Its row names the folder without the '/', and
    // its contents are expected at the drive root.
    f.sources.append(src.filePath("photos") + "/");
    f.drives.append({drive.path() + "/", {}, {}, true});
    f.run->startSeries();
    WAIT_ENDED(f, 1);
    QCOMPARE(f.rows.value(1), src.filePath("photos") + " copied");
    QCOMPARE(TestTree::listTree(drive.path()), (QStringList{"sub/", "sub/y.jpg", "x.jpg"}));
}

void TestOneAtATimeRun::failedAndVanishedAreNotLoggedAsCopied() {
    QUORVEL_REQUIRE_MOUNTS();
    // A 256 KiB tmpfs cannot hold the 1 MiB file, which produces the no-space failure.
    auto small = ScopedMount::tmpfs(256 * 1024);
    QVERIFY(small);
    QTemporaryDir src;
    Fixture f;
    const QString large = TestTree::writeSizedFile(src.filePath("large.bin"), 1 << 20);
    const QString gone = TestTree::writeFile(src.filePath("gone.txt"), "g");
    const QString fine = TestTree::writeFile(src.filePath("fine.txt"), "f");
    f.sources.append(QStringList{large, gone, fine});
    TestTree::writeFile(small->path() + "/gone.txt", "old");
    // gone.txt is removed after it has been added to the sources, so its copy fails as missing.
    // The stick's older gone.txt must be left as "old".
    QFile::remove(gone);
    f.drives.append({small->root(), "SMALL", {}, true});
    f.run->startSeries();
    WAIT_ENDED(f, 1);
    QCOMPARE(untimed(f.rows),
             (QStringList{"Copy multiple drives started with Drive #1",
                          large + " not copied: no space left on the drive (No space left "
                                  "on device)",
                          gone + " not copied: the source is missing (No such file or "
                                 "directory)",
                          fine + " copied", "SMALL: 1 of 3 files, 1 byte in T, 2 not copied",
                          "SMALL: 2 of 3 files not copied (no space left on the drive)", kEndRow}));
    QCOMPARE(TestTree::readFile(small->path() + "/gone.txt"), QByteArray("old"));
    // The failed large.bin must leave nothing behind on the stick.
    QCOMPARE(TestTree::listTree(small->path()), (QStringList{"fine.txt", "gone.txt"}));
}

void TestOneAtATimeRun::driveThatCannotBeWritten() {
    QUORVEL_REQUIRE_MOUNTS();
    // The second argument mounts the tmpfs read-only, so the drive is refused before any file is
    // tried.
    auto ro = ScopedMount::tmpfs(1 << 20, true);
    QVERIFY(ro);
    QTemporaryDir src;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.drives.append({ro->root(), {}, {}, true});
    f.run->startSeries();
    WAIT_ENDED(f, 1);
    QCOMPARE(f.rows, (QStringList{"Copy multiple drives started with Drive #1",
                                  ro->root() + ": cannot be written: the drive is read-only "
                                               "(Read-only file system)",
                                  kEndRow}));
    QCOMPARE(f.statusLine, kFinished);
    QCOMPARE(f.run->nextDriveNumber, 2);
}

void TestOneAtATimeRun::pulledStickFolderIsNotWritten() {
    QUORVEL_REQUIRE_MOUNTS();
    auto stick = ScopedMount::tmpfs(1 << 20);
    QVERIFY(stick);
    const QString root = stick->root();
    // After the lazy unmount, root is an empty folder on the system disk rather than a drive.
    stick->lazyUnmount(); // the empty mount point stays behind, on the system disk
    QTemporaryDir src;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    OneAtATimeRun::slotDrive() = root;
    // Default options turn plainFoldersCountAsDrives off, so the slot is checked for a mount. root
    // is no longer one, so nothing is written there.
    f.setOptions(RunOptions());
    f.run->startSeries();
    WAIT_ENDED(f, 1);
    QCOMPARE(
        f.rows,
        (QStringList{"Copy multiple drives started with Drive #1",
                     root + ": cannot be written: The drive is no longer mounted there", kEndRow}));
    QVERIFY(TestTree::listTree(stick->path()).isEmpty());
}

void TestOneAtATimeRun::slotRunAfterArrivalWithNothingChecked() {
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.run->startSeries();
    QCOMPARE(f.rows, QStringList{kNothingToFill});
    // With no ticked drive, the arrival becomes the slot drive and starts the run on it.
    f.run->volumeArrived(drive.path() + "/");
    QCOMPARE(OneAtATimeRun::slotDrive(), drive.path() + "/");
    WAIT_ENDED(f, 1);
    QCOMPARE(untimed(f.rows),
             (QStringList{kNothingToFill, "Copy multiple drives started with Drive #1",
                          src.filePath("a.txt") + " copied",
                          drive.path() + "/: 1 file, 1 byte in T, all copied", kEndRow}));
    QCOMPARE(f.run->nextDriveNumber, 2);
    // The same path arriving again is counted as the next drive. Its "Drive #2 inserted" row comes
    // after the five rows of the first run.
    f.run->volumeArrived(drive.path() + "/");
    WAIT_ENDED(f, 2);
    QCOMPARE(f.rows.value(5), QString("Drive #2 inserted"));
}

void TestOneAtATimeRun::arrivalFillsOnlyTheArrivedDrive() {
    QTemporaryDir src, checked, slot;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.drives.append({checked.path() + "/", {}, {}, true});
    f.run->startSeries();
    WAIT_ENDED(f, 1);
    // A finished stick is never written again because another one arrived.
    TestTree::writeFile(checked.filePath("a.txt"), "handed out");
    f.run->volumeArrived(slot.path() + "/");
    WAIT_ENDED(f, 2);
    QCOMPARE(TestTree::readFile(checked.filePath("a.txt")), QByteArray("handed out"));
    QCOMPARE(TestTree::listTree(slot.path()), QStringList{"a.txt"});
}

void TestOneAtATimeRun::arrivalDuringRunGetsALaneOfItsOwn() {
    QTemporaryDir src, d1, d2;
    Fixture f;
    const QString a = TestTree::writeFile(src.filePath("a.txt"), "a");
    const QString b = TestTree::writeFile(src.filePath("b.txt"), "b");
    f.sources.append(QStringList{a, b});
    // The first drive's copy of b waits until the second drive has arrived.
    std::atomic<bool> secondArrived{false};
    const QByteArray d1Path = QFile::encodeName(d1.path());
    RunOptions options = f.options;
    // Maps the folder descriptor to its path through /proc/self/fd. Only d1's copy of b.txt is
    // held back, and only until d2 has arrived. The 60-second deadline returns ETIMEDOUT rather
    // than blocking the test forever.
    options.copyFault = [&](int folder, const QByteArray& name, int) {
        char link[4096];
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(folder);
        const ssize_t length = ::readlink(self.constData(), link, sizeof link);
        // readlink does not add a terminator, so only its returned length is used. A failure
        // yields an empty path, which matches nothing.
        const QByteArray folderPath(link, length > 0 ? length : 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (name == "b.txt" && d1Path == folderPath && !secondArrived.load()) {
            if (std::chrono::steady_clock::now() > deadline)
                return ETIMEDOUT;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    };
    f.setOptions(options);
    f.onRow = [&](const QString& row) {
        // The arrival is issued before secondArrived is set, so d1 keeps waiting until d2 is
        // already known to the run. The flag also keeps a later "a.txt copied" row, d2's own, from
        // adding d2 a second time.
        if (row.endsWith("a.txt copied") && !secondArrived.load()) {
            f.run->volumeArrived(d2.path() + "/");
            secondArrived.store(true);
        }
    };
    f.run->volumeArrived(d1.path() + "/");
    WAIT_ENDED(f, 1);
    // Both drives belong to one series, so it ends once, with a single end row.
    QCOMPARE(f.rows.count(kEndRow), 1);
    QCOMPARE(f.rows.last(), kEndRow);
    QVERIFY(f.rows.contains("Drive #2 inserted"));
    QCOMPARE(TestTree::listTree(d1.path()), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(TestTree::listTree(d2.path()), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(f.run->nextDriveNumber, 3);
}

void TestOneAtATimeRun::stopDuringRunEndsBeforeNextEntry() {
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.sources.append(TestTree::writeFile(src.filePath("b.txt"), "b"));
    f.drives.append({drive.path() + "/", {}, {}, true});
    std::atomic<bool> stopped{false};
    RunOptions options = f.options;
    // Holds the copy of b.txt until stop() has been called. The run then ends before b.txt is
    // written.
    options.copyFault = [&](int, const QByteArray& name, int) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (name == "b.txt" && !stopped.load()) {
            if (std::chrono::steady_clock::now() > deadline)
                return ETIMEDOUT;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    };
    f.setOptions(options);
    f.onRow = [&](const QString& row) {
        // stop() is called before the hook is released, so b.txt's copy only continues once the
        // stop is already requested.
        if (row.endsWith("a.txt copied")) {
            f.run->stop();
            stopped.store(true);
        }
    };
    f.run->startSeries();
    WAIT_ENDED(f, 1);
    QCOMPARE(TestTree::listTree(drive.path()), QStringList{"a.txt"});
    QVERIFY(!f.rows.contains(kEndRow));
    QVERIFY(!f.busy);
    QVERIFY(!f.run->isRunning());
}

void TestOneAtATimeRun::removalWritesStatusOnly() {
    QTemporaryDir drive;
    Fixture f;
    OneAtATimeRun::slotDrive() = drive.path() + "/";
    // Removing the slot drive clears the slot and changes only the status line; no row is logged.
    f.run->volumeRemoved(drive.path() + "/");
    QVERIFY(OneAtATimeRun::slotDrive().isEmpty());
    QCOMPARE(f.statusLine,
             QString("Drive removed. Please insert the next drive in the same slot."));
    QVERIFY(f.rows.isEmpty());
}

void TestOneAtATimeRun::driveRow_data() {
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("row");
    // Only the first drive opens the series; each later one is reported as inserted. 12 checks a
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
