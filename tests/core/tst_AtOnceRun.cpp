/*
 * Tests an AtOnceRun that copies a source list to the checked drives in batches. A Fixture wires
 * the run's hooks the way the main window does and records what each hook receives. Each case
 * fills the source and drive lists, rebuilds the plan, and calls PushButton2_Click with a batch
 * size. It then checks the files on disk, the order of the outcomes, the dialog messages, the
 * status lines and the timers. batchSize and doneMessage are static, so they are checked on their
 * own.
 */
#include "core/AtOnceRun.h"
#include "core/CopyPlan.h"
#include "drives/DriveList.h"
#include "sources/SourceList.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "core/PathHelpers.h"

#include <QtTest>

namespace {
// One main window's worth of lists, with a run wired to them as the window wires it.
struct Fixture {
    SourceList sources;
    DriveList drives;
    CopyPlan plan;
    ScriptedDialogs dialogs;
    QStringList statusLines;
    QList<CopyOutcome> outcomes;
    // The row the run reports as current at the moment of each outcome, so a test can see which
    // drive the animation sat on during that copy.
    QList<int> animatedRowAtCopy;
    // Counts of setBusy(true) and setBusy(false) calls; a run that refuses to start must leave
    // busyOn at zero.
    int busyOn = 0;
    int busyOff = 0;
    std::unique_ptr<AtOnceRun> run;
    // An optional extra reaction to each outcome, called after the outcome is recorded, so a test
    // can change the lists while the run is going.
    std::function<void(const CopyOutcome&)> onOutcome;

    Fixture() {
        AtOnceRun::Hooks hooks;
        hooks.setStatusLine = [this](const QString& s) { statusLines.append(s); };
        // The run rebuilds the plan through the same wrapper call that rebuild() uses, so the
        // fixture and the run work from one plan.
        hooks.rebuildPlan = [this] { CorrelateListviewsWrapper(sources, drives, plan, 0); };
        hooks.setBusy = [this](bool b) { (b ? busyOn : busyOff)++; };
        // Runs queued events, so anything the run waits for through the event loop can go forward
        // between its steps.
        hooks.pump = [] { QCoreApplication::processEvents(); };
        hooks.outcome = [this](const CopyOutcome& o) {
            outcomes.append(o);
            // run is already set here, because outcomes only come from inside PushButton2_Click,
            // which is called after construction.
            animatedRowAtCopy.append(run->CurrentDriveRow());
            if (onOutcome)
                onOutcome(o);
        };
        run = std::make_unique<AtOnceRun>(sources, drives, plan, dialogs, hooks);
    }
    void addDrive(const QString& root, bool checked = true) {
        // The two middle members of the drive entry are left empty; the last flag says whether the
        // drive is checked in the list.
        drives.append({root, {}, {}, checked});
    }
    void rebuild() { CorrelateListviewsWrapper(sources, drives, plan, 0); }
    // Gives the destination of each outcome in the order the outcomes arrived, which is the copy
    // order that the ordering case compares.
    QStringList destinations() const {
        QStringList out;
        for (const CopyOutcome& o : outcomes)
            out.append(o.destination);
        return out;
    }
};
} // namespace

class TestAtOnceRun : public QObject {
    Q_OBJECT
private slots:
    // Most cases use plain folders as drives; the mount-point rule has its own case.
    void initTestCase() { setPlainFoldersCountAsDrives(true); }
    void batchSize_data();
    void batchSize();
    void emptyPlanRefuses();
    void sameOrderForEveryBatchSize_data();
    void sameOrderForEveryBatchSize();
    void animationSitsOnLastDriveOfBatch();
    void readOnlyDestinationReplaced();
    void folderEntryMergedIntoEachRoot();
    void vanishedSourceListedAndOldFileKept();
    void fullDriveListedWhileOtherDriveGetsEverything();
    void driveCheckedLaterOrGoneIsNotWritten();
    void doneMessageListsAtMostTwenty();
};

// option is the chosen radio choice from 1 to 4, or 0 for none; only option 4 reads the custom
// text. The rows show 2.5 rounding to 2, and zero, negative or non-numeric text giving 1. They
// also show 300 being capped at 255.
void TestAtOnceRun::batchSize_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<int>("size");
    QTest::newRow("option 1") << 1 << "9" << 1;
    QTest::newRow("option 2") << 2 << "9" << 3;
    QTest::newRow("option 3") << 3 << "9" << 5;
    QTest::newRow("custom 7") << 4 << "7" << 7;
    QTest::newRow("custom 2.5 to even") << 4 << "2.5" << 2;
    QTest::newRow("custom 0 counts as 1") << 4 << "0" << 1;
    QTest::newRow("custom letters count as 1") << 4 << "abc" << 1;
    QTest::newRow("custom negative counts as 1") << 4 << "-3" << 1;
    QTest::newRow("custom above 255") << 4 << "300" << 255;
    QTest::newRow("nothing selected") << 0 << "9" << 1;
}

void TestAtOnceRun::batchSize() {
    QFETCH(int, option);
    QFETCH(QString, custom);
    QFETCH(int, size);
    // Each flag is true only when option equals its number, so option 0 passes all four flags as
    // false.
    QCOMPARE(AtOnceRun::batchSize(option == 1, option == 2, option == 3, option == 4, custom), size);
}

// The only drive is unchecked, so the rebuilt plan is empty. The run must show the message, never
// go busy, and write nothing.
void TestAtOnceRun::emptyPlanRefuses() {
    QTemporaryDir drive;
    Fixture f;
    f.addDrive(drive.path() + "/", false);
    f.sources.append(TestTree::writeFile(QDir::tempPath() + "/quorvel-a.txt", "a"));
    f.rebuild();
    f.run->PushButton2_Click(1);
    QCOMPARE(f.dialogs.messageTexts(), QStringList{"No files added."});
    QVERIFY(f.outcomes.isEmpty());
    QCOMPARE(f.busyOn, 0);
    QCOMPARE(TestTree::listTree(drive.path()), QStringList());
}

void TestAtOnceRun::sameOrderForEveryBatchSize_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("5") << 5;
}

// Three files from one nested folder go to two drives. For every batch size, the outcomes
// alternate drive by drive for each file in turn, and the deep/er folders are not recreated under
// the drive roots.
void TestAtOnceRun::sameOrderForEveryBatchSize() {
    QFETCH(int, size);
    QTemporaryDir src, d1, d2;
    Fixture f;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        f.sources.append(TestTree::writeFile(src.filePath(QString("deep/er/") + name), name));
    f.addDrive(d1.path() + "/");
    f.addDrive(d2.path() + "/");
    f.rebuild();
    f.run->PushButton2_Click(size);
    const QString r1 = d1.path() + "/", r2 = d2.path() + "/";
    QCOMPARE(f.destinations(), (QStringList{r1 + "a.txt", r2 + "a.txt", r1 + "b.txt", r2 + "b.txt",
                                            r1 + "c.txt", r2 + "c.txt"}));
    for (const QString& d : {d1.path(), d2.path()}) {
        QCOMPARE(TestTree::listTree(d), (QStringList{"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(TestTree::readFile(d + "/b.txt"), QByteArray("b.txt"));
    }
    // A clean run ends with a bare Done message, Ready on the status line and on both drives, both
    // timers stopped, and busy cleared at least once.
    QCOMPARE(f.dialogs.messageTexts(), QStringList{"Done."});
    QCOMPARE(f.statusLines.last(), QString("Status: Ready"));
    QCOMPARE(f.drives.at(0).status, QString("Ready"));
    QCOMPARE(f.drives.at(1).status, QString("Ready"));
    QVERIFY(!f.run->Timer1()->isActive());
    QVERIFY(!f.run->Timer2()->isActive());
    QVERIFY(f.busyOff >= 1);
}

// Five drives in batches of 3: during each copy, the current row is the last row of its batch.
// Rows 0 to 2 report 2, and rows 3 and 4 report 4.
void TestAtOnceRun::animationSitsOnLastDriveOfBatch() {
    QTemporaryDir src;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    for (int i = 0; i < 5; ++i) {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        f.addDrive(dirs.back()->path() + "/");
    }
    f.rebuild();
    f.run->PushButton2_Click(3);
    QCOMPARE(f.animatedRowAtCopy, (QList<int>{2, 2, 2, 4, 4}));
}

// The existing destination file is made readable by its owner only; the run still replaces its
// content and reports no failure.
void TestAtOnceRun::readOnlyDestinationReplaced() {
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.jpg"), "new"));
    const QString old = TestTree::writeFile(drive.filePath("a.jpg"), "old");
    QFile::setPermissions(old, QFileDevice::ReadOwner);
    f.addDrive(drive.path() + "/");
    f.rebuild();
    f.run->PushButton2_Click(1);
    QCOMPARE(TestTree::readFile(old), QByteArray("new"));
    QCOMPARE(f.dialogs.messageTexts(), QStringList{"Done."});
}

// A source entry ending in a separator is a folder, and its contents land in each drive root. On
// d1 they merge with the existing files, keep keep.txt, and overwrite x.jpg.
void TestAtOnceRun::folderEntryMergedIntoEachRoot() {
    QTemporaryDir src, d1, d2;
    Fixture f;
    TestTree::writeFile(src.filePath("photos/x.jpg"), "x");
    TestTree::writeFile(src.filePath("photos/sub/y.jpg"), "y");
    TestTree::writeFile(d1.filePath("x.jpg"), "old x");
    TestTree::writeFile(d1.filePath("keep.txt"), "keep");
    f.sources.append(src.filePath("photos") + "/");
    f.addDrive(d1.path() + "/");
    f.addDrive(d2.path() + "/");
    f.rebuild();
    f.run->PushButton2_Click(1);
    QCOMPARE(TestTree::listTree(d1.path()), (QStringList{"keep.txt", "sub/", "sub/y.jpg", "x.jpg"}));
    QCOMPARE(TestTree::listTree(d2.path()), (QStringList{"sub/", "sub/y.jpg", "x.jpg"}));
    QCOMPARE(TestTree::readFile(d1.filePath("x.jpg")), QByteArray("x"));
    // The folder entry gives one outcome per drive, and its subject is the folder path without the
    // trailing separator.
    QCOMPARE(f.outcomes.size(), 2);
    QCOMPARE(f.outcomes[0].subject, src.filePath("photos"));
}

// The source is deleted after the plan is built, so its copy fails. The drive keeps its old file,
// and the failure line "source to destination: reason" follows Done after a blank line.
void TestAtOnceRun::vanishedSourceListedAndOldFileKept() {
    QTemporaryDir src, drive;
    Fixture f;
    const QString gone = TestTree::writeFile(src.filePath("gone.txt"), "x");
    f.sources.append(gone);
    TestTree::writeFile(drive.filePath("gone.txt"), "old");
    f.addDrive(drive.path() + "/");
    f.rebuild();
    QFile::remove(gone);
    f.run->PushButton2_Click(1);
    QCOMPARE(TestTree::readFile(drive.filePath("gone.txt")), QByteArray("old"));
    QCOMPARE(f.dialogs.messageTexts(),
             QStringList{"Done.\r\n\r\n" + gone + " to " + drive.filePath("gone.txt") +
                         ": No such file or directory"});
}

// Uses real mounts: a 256 KiB tmpfs and an 8 MiB tmpfs, with a 1 MiB source file. The small drive
// fails on the large file but still gets the small one, and the big drive gets both.
void TestAtOnceRun::fullDriveListedWhileOtherDriveGetsEverything() {
    QUORVEL_REQUIRE_MOUNTS();
    auto small = ScopedMount::tmpfs(256 * 1024);
    auto big = ScopedMount::tmpfs(8 << 20);
    QVERIFY(small && big);
    QTemporaryDir src;
    Fixture f;
    const QString large = TestTree::writeSizedFile(src.filePath("large.bin"), 1 << 20);
    const QString little = TestTree::writeFile(src.filePath("little.txt"), "little");
    f.sources.append(QStringList{large, little});
    f.addDrive(small->root());
    f.addDrive(big->root());
    f.rebuild();
    f.run->PushButton2_Click(1);
    QCOMPARE(TestTree::listTree(big->path()), (QStringList{"large.bin", "little.txt"}));
    QCOMPARE(TestTree::readFile(big->path() + "/large.bin"), TestTree::readFile(large));
    // The full drive got what fitted, no partial file and no temporary file.
    QCOMPARE(TestTree::listTree(small->path()), QStringList{"little.txt"});
    const QString message = f.dialogs.messageTexts().value(0);
    QVERIFY2(message.startsWith("Done.\r\n\r\n" + large + " to " + small->root() + "large.bin: "),
             qPrintable(message));
    QVERIFY(message.endsWith("No space left on device"));
}

// The onOutcome hook swaps the drive list after the first copy. The run must not write to the
// drive that was unchecked when it began, and must report the first drive as one that cannot be
// written.
void TestAtOnceRun::driveCheckedLaterOrGoneIsNotWritten() {
    QTemporaryDir src, d1, d2;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.sources.append(TestTree::writeFile(src.filePath("b.txt"), "b"));
    f.addDrive(d1.path() + "/");
    f.addDrive(d2.path() + "/", false);
    f.rebuild();
    // After the first copy the drive list is re-listed: the second drive comes back
    // checked and the first is gone from the list and from the system.
    f.onOutcome = [&](const CopyOutcome&) {
        // Once the list holds only d2, the swap has already happened; returning here keeps it from
        // running again on later outcomes.
        if (f.drives.at(0).root == d2.path() + "/")
            return;
        f.drives.clear();
        f.drives.append({d2.path() + "/", {}, {}, true});
        QDir(d1.path()).removeRecursively();
    };
    f.run->PushButton2_Click(1);
    QVERIFY(TestTree::listTree(d2.path()).isEmpty());
    // Only the copy to d1 before the swap produced an outcome; b.txt was never written anywhere.
    QCOMPARE(f.outcomes.size(), 1);
    const QString message = f.dialogs.messageTexts().value(0);
    QVERIFY2(message.startsWith("Done.\r\n\r\n" + d1.path() + "/ cannot be written: "),
             qPrintable(message));
}

// With 23 failures, the message lists the first 20, one per line, and ends with the count of the
// other 3. With no failures it is just Done.
void TestAtOnceRun::doneMessageListsAtMostTwenty() {
    QStringList failures;
    for (int i = 1; i <= 23; ++i)
        failures.append(QString("f%1").arg(i));
    const QString text = AtOnceRun::doneMessage(failures);
    QVERIFY(text.startsWith("Done.\r\n\r\nf1\r\nf2\r\n"));
    QVERIFY(text.endsWith("f20\r\nand 3 more"));
    QCOMPARE(AtOnceRun::doneMessage({}), QString("Done."));
}

QTEST_GUILESS_MAIN(TestAtOnceRun)
#include "tst_AtOnceRun.moc"
