// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/plan/CopyPlan.h"
#include "core/plan/PathHelpers.h"
#include "core/run/AtOnceRun.h"
#include "core/sources/SourceList.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Each message's first line: "Done." before the run's summary.
QStringList firstLines(const QStringList& texts) {
    QStringList out;
    for (const QString& text : texts)
        out.append(text.section(QLatin1Char('\n'), 0, 0));
    return out;
}

// One main window's worth of lists, with a run wired to them as the window wires it.
struct Fixture {
    SourceList sources;
    DriveList drives;
    CopyPlan plan;
    ScriptedDialogs dialogs;
    // Every runningChanged value in order: a full run records {true, false}, and a refused start
    // records nothing.
    QList<bool> running;
    // Counts ended signals; copy waits until it reaches 1.
    int ended = 0;
    // Used both by rebuild and as preserveDepth, so the plan and the run work at the same depth.
    double depth = 0;
    bool canEject = false;
    // Roots from every ejectRequested, appended in the order they arrive.
    QStringList ejected;
    // Drive roots in the order their lanes started and ended.
    QStringList started;
    QStringList finished;
    // Declared after the lists it refers to: members are built in declaration order and destroyed
    // in reverse, so the run goes before the lists it holds.
    std::unique_ptr<AtOnceRun> run;

    Fixture() {
        run = std::make_unique<AtOnceRun>(sources, drives, plan, dialogs);
        QObject::connect(run.get(), &AtOnceRun::runningChanged,
                         [this](bool r) { running.append(r); });
        QObject::connect(run.get(), &AtOnceRun::ended, [this] { ++ended; });
        QObject::connect(run.get(), &AtOnceRun::ejectRequested,
                         [this](const QStringList& roots) { ejected += roots; });
        // Plain folders stand in for drives here.
        RunOptions options;
        options.plainFoldersCountAsDrives = true;
        run->setRunOptions(options);
    }
    // Starts a run, or stops it, as the main window's button does.
    void startOrStop(int batchSize) {
        AtOnceRun::Parameters parameters;
        parameters.batchSize = batchSize;
        parameters.preserveDepth = depth;
        parameters.canEject = canEject;
        run->startOrStop(parameters);
    }
    void addDrive(const QString& root, bool checked = true, const QString& label = {}) {
        drives.append({root, label, {}, checked});
    }
    // The tests call this after filling sources and drives and before starting, so the plan the
    // run copies matches them.
    void rebuild() { rebuildMainWindowPlan(sources, drives, plan, depth); }
    // Starts the run and waits for its final message.
    void copy(int batchSize) {
        startOrStop(batchSize);
        // copyRun is read right after starting, and the listeners use copy as their context, so
        // they are disconnected when that CopyRun is destroyed; the if lets copy go on when there
        // is no CopyRun.
        if (CopyRun* copy = run->copyRun()) {
            QObject::connect(copy, &CopyRun::laneStarted, copy,
                             [this](const RunDrive& d) { started.append(d.root); });
            QObject::connect(
                copy, &CopyRun::laneEnded, copy,
                [this](const RunDrive& d, const LaneOutcome&) { finished.append(d.root); });
        }
        // Waits up to 60000 ms for an end or a stop, then requires exactly one ended signal.
        QTRY_VERIFY_WITH_TIMEOUT(ended > 0 || !run->isRunning(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(ended, 1, 60000);
    }
};
} // namespace

class TestAtOnceRun : public QObject {
    Q_OBJECT
private slots:
    void doneSaysWhatTheRunDid_data();
    void doneSaysWhatTheRunDid();
    void batchSize_data();
    void batchSize();
    void emptyPlanRefuses();
    void everyDriveGetsEverything_data();
    void everyDriveGetsEverything();
    void oneAtATimeFinishesEachDriveFirst();
    void readOnlyDestinationReplaced();
    void folderEntryMergedIntoEachRoot();
    void vanishedSourceNamedAndOldFileKept();
    void fullDriveNamedWhileOtherDriveGetsEverything();
    void driveUncheckedOrGoneIsNotWritten();
    void stopEndsWithReport();
    void resultsStayUntilNextRun();
    void depthPlacesEntriesAsThePreview();
    void clashingEntriesAsk_data();
    void clashingEntriesAsk();
    void checkBeforeWriting_data();
    void checkBeforeWriting();
    void questionsOpenOnceTheEngineSignalReturned();
    void finishedDrivesCanBeEjected_data();
    void finishedDrivesCanBeEjected();
};

void TestAtOnceRun::doneSaysWhatTheRunDid_data() {
    // The cache row leaves only drive B unverified, with a reason, and the expected line names B
    // in parentheses.
    QTest::addColumn<QString>("verify"); // "yes", "cache" (asked, not possible) or "off"
    QTest::addColumn<QString>("verifyLine");
    QTest::newRow("verified") << "yes"
                              << "Verified: every file read back and found equal to the source";
    QTest::newRow("not past the cache")
        << "cache"
        << "Verified: no, the drives could not be read back past their cache (B)";
    QTest::newRow("off") << "off"
                         << "Verified: no (\"Verify after copying\" is off)";
}

void TestAtOnceRun::doneSaysWhatTheRunDid() {
    QFETCH(QString, verify);
    QFETCH(QString, verifyLine);
    RunReport report;
    // A fixed UTC start keeps the time taken the same on every run.
    const QDateTime start(QDate(2026, 12, 13), QTime(10, 0, 0), Qt::UTC);
    for (const char* name : {"A", "B"}) {
        LaneOutcome o;
        o.result = LaneOutcome::Result::Complete;
        // Each drive gets 309 files and 102,000,000 bytes; two drives give 204,000,000, shown as
        // "204 MB in all", so MB here means 1,000,000 bytes.
        o.filesPlanned = o.filesCopied = 309;
        o.bytesWritten = 102'000'000;
        o.verified = verify == "yes";
        if (verify == "cache" && QString(name) == "B")
            o.notVerifiedReason = "the drive's device cannot be opened";
        // The second drive follows the first: the time taken spans both.
        o.started = start.addSecs(QString(name) == "A" ? 0 : 40);
        o.ended = o.started.addSecs(42);
        o.elapsedMs = 42'000;
        report.lanes.append({RunDrive::labelled(QString("/media/%1/").arg(name), name), o});
    }
    report.started = start;
    // The report spans 82 s, shown as "1:22". This comes from the report's start and end, not from
    // the lanes' elapsedMs, which add up to 84 s, or "1:24".
    report.ended = start.addSecs(82);
    const AtOnceRun::EndMessage message = AtOnceRun::endMessage(report);
    QVERIFY(!message.problems);
    QCOMPARE(message.text,
             "Done.\n\nDrives: 2\nFiles on each drive: 309\nWritten: 204 MB in all\n" + verifyLine +
                 "\nTime taken: 1:22");
}

// Options 1, 2 and 3 give fixed sizes 1, 3 and 5. Option 4 takes the custom value, held within
// 1..255. With no option selected the size is 1.
void TestAtOnceRun::batchSize_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("custom");
    QTest::addColumn<int>("size");
    QTest::newRow("option 1") << 1 << 9 << 1;
    QTest::newRow("option 2") << 2 << 9 << 3;
    QTest::newRow("option 3") << 3 << 9 << 5;
    QTest::newRow("custom 7") << 4 << 7 << 7;
    QTest::newRow("custom 0 counts as 1") << 4 << 0 << 1;
    QTest::newRow("custom negative counts as 1") << 4 << -3 << 1;
    QTest::newRow("custom above 255") << 4 << 300 << 255;
    QTest::newRow("nothing selected") << 0 << 9 << 1;
}

void TestAtOnceRun::batchSize() {
    QFETCH(int, option);
    QFETCH(int, custom);
    QFETCH(int, size);
    // For options 1 to 4 exactly one flag is true; for option 0 none is.
    QCOMPARE(AtOnceRun::batchSize(option == 1, option == 2, option == 3, option == 4, custom),
             size);
}

void TestAtOnceRun::emptyPlanRefuses() {
    QTemporaryDir drive;
    Fixture f;
    // The only drive is unchecked, so the plan has nothing to copy and the run must refuse it with
    // a message, send no runningChanged and write nothing.
    f.addDrive(drive.path() + "/", false);
    f.sources.append(TestTree::writeFile(QDir::tempPath() + "/quorvel-a.txt", "a"));
    f.rebuild();
    f.startOrStop(1);
    QCOMPARE(f.dialogs.messageTexts(), QStringList{"No files added."});
    QVERIFY(f.running.isEmpty());
    QVERIFY(!f.run->isRunning());
    QCOMPARE(TestTree::listTree(drive.path()), QStringList());
}

void TestAtOnceRun::everyDriveGetsEverything_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("1 at a time") << 1;
    QTest::newRow("3 at a time") << 3;
    QTest::newRow("5 at a time") << 5;
}

void TestAtOnceRun::everyDriveGetsEverything() {
    QFETCH(int, size);
    QTemporaryDir src, d1, d2, d3;
    Fixture f;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        f.sources.append(TestTree::writeFile(src.filePath(QString("deep/er/") + name), name));
    for (QTemporaryDir* d : {&d1, &d2, &d3})
        f.addDrive(d->path() + "/");
    f.rebuild();
    f.copy(size);
    for (QTemporaryDir* d : {&d1, &d2, &d3}) {
        // The files sit under "deep/er/" yet land at each drive's root: at depth 0 only the file
        // itself is placed.
        QCOMPARE(TestTree::listTree(d->path()), (QStringList{"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(TestTree::readFile(d->filePath("b.txt")), QByteArray("b.txt"));
    }
    QCOMPARE(firstLines(f.dialogs.messageTexts()), QStringList{"Done."});
    // After "Done.", what the run did: three drives of three 5-byte files.
    const QString done = f.dialogs.messageTexts().value(0);
    QVERIFY2(
        done.startsWith("Done.\n\nDrives: 3\nFiles on each drive: 3\nWritten: 45 bytes in "
                        "all\nVerified: no (\"Verify after copying\" is off)\nTime taken: 0:0"),
        qPrintable(done));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.drives.at(i).status, QString("Done"));
    // A finished run switches running on once and off once.
    QCOMPARE(f.running, (QList<bool>{true, false}));
}

void TestAtOnceRun::oneAtATimeFinishesEachDriveFirst() {
    QTemporaryDir src, d1, d2, d3;
    Fixture f;
    // 3 << 20 bytes is 3 MiB.
    f.sources.append(TestTree::writeSizedFile(src.filePath("a.bin"), 3 << 20));
    for (QTemporaryDir* d : {&d1, &d2, &d3})
        f.addDrive(d->path() + "/");
    f.rebuild();
    QStringList order;
    f.startOrStop(1);
    CopyRun* copy = f.run->copyRun();
    // The order is recorded only from here on, so the test expects that no lane has started inside
    // startOrStop.
    connect(copy, &CopyRun::laneStarted, copy,
            [&](const RunDrive& d) { order.append("start " + d.root); });
    connect(copy, &CopyRun::laneEnded, copy,
            [&](const RunDrive& d, const LaneOutcome&) { order.append("end " + d.root); });
    QTRY_COMPARE_WITH_TIMEOUT(f.ended, 1, 60000);
    const QString r1 = d1.path() + "/", r2 = d2.path() + "/", r3 = d3.path() + "/";
    // With a batch size of 1, each drive starts only after the one before it has ended.
    QCOMPARE(order, (QStringList{"start " + r1, "end " + r1, "start " + r2, "end " + r2,
                                 "start " + r3, "end " + r3}));
}

void TestAtOnceRun::readOnlyDestinationReplaced() {
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.jpg"), "new"));
    const QString old = TestTree::writeFile(drive.filePath("a.jpg"), "old");
    // The old file is left readable by its owner only, and the run must still replace its content
    // with "new".
    QFile::setPermissions(old, QFileDevice::ReadOwner);
    f.addDrive(drive.path() + "/");
    f.rebuild();
    f.copy(1);
    QCOMPARE(TestTree::readFile(old), QByteArray("new"));
    QCOMPARE(firstLines(f.dialogs.messageTexts()), QStringList{"Done."});
}

void TestAtOnceRun::folderEntryMergedIntoEachRoot() {
    QTemporaryDir src, d1, d2;
    Fixture f;
    TestTree::writeFile(src.filePath("photos/x.jpg"), "x");
    TestTree::writeFile(src.filePath("photos/sub/y.jpg"), "y");
    TestTree::writeFile(d1.filePath("x.jpg"), "old x");
    TestTree::writeFile(d1.filePath("keep.txt"), "keep");
    // With a trailing slash the folder's contents are merged into each root: d1 keeps keep.txt,
    // its x.jpg is overwritten, and no "photos" folder is made.
    f.sources.append(src.filePath("photos") + "/");
    f.addDrive(d1.path() + "/");
    f.addDrive(d2.path() + "/");
    f.rebuild();
    // A batch size of 2 writes both drives together.
    f.copy(2);
    QCOMPARE(TestTree::listTree(d1.path()),
             (QStringList{"keep.txt", "sub/", "sub/y.jpg", "x.jpg"}));
    QCOMPARE(TestTree::listTree(d2.path()), (QStringList{"sub/", "sub/y.jpg", "x.jpg"}));
    QCOMPARE(TestTree::readFile(d1.filePath("x.jpg")), QByteArray("x"));
    QCOMPARE(firstLines(f.dialogs.messageTexts()), QStringList{"Done."});
}

void TestAtOnceRun::vanishedSourceNamedAndOldFileKept() {
    QTemporaryDir src, drive;
    Fixture f;
    const QString gone = TestTree::writeFile(src.filePath("gone.txt"), "x");
    const QString here = TestTree::writeFile(src.filePath("here.txt"), "here");
    f.sources.append(QStringList{gone, here});
    TestTree::writeFile(drive.filePath("gone.txt"), "old");
    f.addDrive(drive.path() + "/", true, "STICK1");
    f.rebuild();
    // Removed after the plan was built, so the file is planned but missing when the copy reaches
    // it.
    QFile::remove(gone);
    f.copy(1);
    QCOMPARE(TestTree::readFile(drive.filePath("gone.txt")), QByteArray("old"));
    QCOMPARE(TestTree::readFile(drive.filePath("here.txt")), QByteArray("here"));
    const QList<ScriptedDialogs::Call> messages = f.dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].icon, Dialogs::Icon::Exclamation);
    // One summary line per drive, then one line per file with the system's error text in
    // parentheses.
    QCOMPARE(messages[0].text,
             QString("Copying finished with problems.\n\n"
                     "STICK1: 1 of 2 files not copied (the source is missing)\n\n"
                     "STICK1: " +
                     gone + ": the source is missing (No such file or directory)"));
    QCOMPARE(f.drives.at(0).status, QString("Done, 1 not copied"));
}

void TestAtOnceRun::fullDriveNamedWhileOtherDriveGetsEverything() {
    QUORVEL_REQUIRE_MOUNTS();
    // A 256 KiB mount cannot hold the 1 MiB file; the 8 MiB mount holds both files.
    auto small = ScopedMount::tmpfs(256 * 1024);
    auto big = ScopedMount::tmpfs(8 << 20);
    QVERIFY(small && big);
    QTemporaryDir src;
    Fixture f;
    const QString large = TestTree::writeSizedFile(src.filePath("large.bin"), 1 << 20);
    const QString little = TestTree::writeFile(src.filePath("little.txt"), "little");
    f.sources.append(QStringList{large, little});
    f.addDrive(small->root(), true, "SMALL");
    f.addDrive(big->root(), true, "BIG");
    f.rebuild();
    f.copy(2);
    QCOMPARE(TestTree::listTree(big->path()), (QStringList{"large.bin", "little.txt"}));
    QCOMPARE(TestTree::readFile(big->path() + "/large.bin"), TestTree::readFile(large));
    // The full drive got what fitted, no partial file and no temporary file.
    QCOMPARE(TestTree::listTree(small->path()), QStringList{"little.txt"});
    const QString message = f.dialogs.messageTexts().value(0);
    QVERIFY2(message.startsWith("Copying finished with problems.\n\n"
                                "SMALL: 1 of 2 files not copied (no space left on the drive)"
                                "\n\nSMALL: " +
                                large + ": no space left on the drive"),
             qPrintable(message));
    // A drive that received everything is not named in the message.
    QVERIFY(!message.contains("BIG"));
    QCOMPARE(f.drives.at(0).status, QString("Done, 1 not copied"));
    QCOMPARE(f.drives.at(1).status, QString("Done"));
}

void TestAtOnceRun::driveUncheckedOrGoneIsNotWritten() {
    QTemporaryDir src, d1, d2, d3;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.addDrive(d1.path() + "/");
    f.addDrive(d2.path() + "/", false);
    f.addDrive(d3.path() + "/");
    f.rebuild();
    // The third drive is gone before its lane starts; the unchecked one is never written,
    // even when it is checked during the run.
    QDir(d3.path()).removeRecursively();
    f.startOrStop(1);
    // Checking the second drive after the start does not get it written: it is not in this run.
    f.drives.setChecked(1, true);
    QTRY_COMPARE_WITH_TIMEOUT(f.ended, 1, 60000);
    QCOMPARE(TestTree::listTree(d1.path()), QStringList{"a.txt"});
    QVERIFY(TestTree::listTree(d2.path()).isEmpty());
    const QString message = f.dialogs.messageTexts().value(0);
    // The missing drive has no label, so it is named by its root.
    QVERIFY2(message.startsWith("Copying finished with problems.\n\n" + d3.path() +
                                "/: cannot be written: "),
             qPrintable(message));
    QVERIFY(f.drives.at(2).status.startsWith("Cannot be written: "));
}

void TestAtOnceRun::stopEndsWithReport() {
    QTemporaryDir src, d1, d2;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "new"));
    TestTree::writeFile(d1.filePath("a.txt"), "old");
    f.addDrive(d1.path() + "/", true, "ONE");
    f.addDrive(d2.path() + "/", true, "TWO");
    f.rebuild();
    f.startOrStop(1);
    QVERIFY(f.run->isRunning());
    // The same button stops the run.
    f.startOrStop(1);
    // Stopping right after starting writes nothing: d1 keeps "old", d2 stays empty, and both lanes
    // are reported as not written.
    QTRY_COMPARE_WITH_TIMEOUT(f.ended, 1, 60000);
    QCOMPARE(TestTree::readFile(d1.filePath("a.txt")), QByteArray("old"));
    QVERIFY(TestTree::listTree(d2.path()).isEmpty());
    QCOMPARE(f.dialogs.messageTexts(), QStringList{"Copying was stopped.\n\n"
                                                   "ONE: not written (copying was stopped)\n"
                                                   "TWO: not written (copying was stopped)"});
    QCOMPARE(f.drives.at(1).status, QString("Not written"));
    QCOMPARE(f.running, (QList<bool>{true, false}));
}

void TestAtOnceRun::resultsStayUntilNextRun() {
    QTemporaryDir src, d1;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.addDrive(d1.path() + "/");
    f.rebuild();
    f.copy(1);
    QCOMPARE(f.drives.at(0).status, QString("Done"));
    // A plan rebuild leaves the column to the run, which shows each result until it is
    // cleared; then a checked drive is "Ready" and an unchecked one says nothing.
    f.addDrive("/media/anna/OTHER/", false);
    f.rebuild();
    // showStatuses is called after each rebuild, and the run's results stay in the status column
    // until clearResults.
    f.run->showStatuses();
    QCOMPARE(f.drives.at(0).status, QString("Done"));
    QCOMPARE(f.drives.at(1).status, QString());
    f.run->clearResults();
    f.rebuild();
    f.run->showStatuses();
    // Once results are cleared, a checked drive shows "Ready".
    QCOMPARE(f.drives.at(0).status, QString("Ready"));
}

void TestAtOnceRun::depthPlacesEntriesAsThePreview() {
    QTemporaryDir src, drive;
    Fixture f;
    // At depth 1, ".../photos/" lands in "photos/" and ".../notes/n.txt" in "notes/n.txt".
    f.depth = 1;
    TestTree::writeFile(src.filePath("course/photos/x.jpg"), "x");
    f.sources.append(src.filePath("course/photos") + "/");
    f.sources.append(TestTree::writeFile(src.filePath("course/notes/n.txt"), "n"));
    f.addDrive(drive.path() + "/");
    f.rebuild();
    f.copy(1);
    // The preview's places: ".../photos/" at depth 1 lands in "photos/".
    const QStringList rows = f.plan.rows();
    QCOMPARE(rows.size(), 2);
    // Each row joins its parts with kPlanJoiner; section(kPlanJoiner, 1) takes everything after
    // the first joiner, which is the place on the drive.
    QCOMPARE(rows.value(0).section(kPlanJoiner, 1), drive.path() + "/photos/");
    QCOMPARE(rows.value(1).section(kPlanJoiner, 1), drive.path() + "/notes/n.txt");
    QCOMPARE(TestTree::listTree(drive.path()),
             (QStringList{"notes/", "notes/n.txt", "photos/", "photos/x.jpg"}));
    QCOMPARE(firstLines(f.dialogs.messageTexts()), QStringList{"Done."});
}

void TestAtOnceRun::clashingEntriesAsk_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("copy anyway") << true;
    QTest::newRow("no") << false;
}

void TestAtOnceRun::clashingEntriesAsk() {
    QFETCH(bool, yes);
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("s2/a/1.txt"), "first"));
    // Both files are named 1.txt, so at depth 0 they reach the same place on the drive.
    f.sources.append(TestTree::writeFile(src.filePath("s2/b/1.txt"), "second"));
    f.addDrive(drive.path() + "/");
    f.rebuild();
    // The answer is queued before the start, because startOrStop asks the question.
    f.dialogs.answerMessage(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    f.startOrStop(1);
    const QString question = "2 entries would be written to the same place on each drive; the "
                             "later one would replace the earlier. Copy anyway?";
    // With a No answer nothing starts: no runningChanged is sent and the drive stays empty.
    if (!yes) {
        QCOMPARE(f.dialogs.messageTexts(), QStringList{question});
        QVERIFY(!f.run->isRunning());
        QVERIFY(f.running.isEmpty());
        QVERIFY(TestTree::listTree(drive.path()).isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.ended, 1, 60000);
    QCOMPARE(firstLines(f.dialogs.messageTexts()), (QStringList{question, "Done."}));
    // With Yes the later entry wins, so the drive holds "second".
    QCOMPARE(TestTree::readFile(drive.filePath("1.txt")), QByteArray("second"));
}

void TestAtOnceRun::checkBeforeWriting_data() {
    // situation names the drive setup, and answer is the button picked in the pre-flight question;
    // an empty answer means no question is expected.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("answer");
    QTest::newRow("everything fits, nothing replaced") << "fits"
                                                       << "";
    QTest::newRow("a file on a drive will be replaced, copy") << "replace"
                                                              << "Copy";
    QTest::newRow("a file on a drive will be replaced, cancel") << "replace"
                                                                << "Cancel";
    QTest::newRow("a drive too small, copy") << "small"
                                             << "Copy";
    QTest::newRow("a drive too small, skip it") << "small"
                                                << "Skip drives that are too small";
    QTest::newRow("too small and replacing, copy") << "small replace"
                                                   << "Copy";
}

void TestAtOnceRun::checkBeforeWriting() {
    QFETCH(QString, situation);
    QFETCH(QString, answer);
    QTemporaryDir src, big;
    std::unique_ptr<ScopedMount> small;
    Fixture f;
    // 300 * 1000 = 300,000 bytes, which the question shows as "300 KB", so KB here means 1000
    // bytes.
    f.sources.append(TestTree::writeSizedFile(src.filePath("large.bin"), 300 * 1000));
    f.sources.append(TestTree::writeFile(src.filePath("notes.txt"), "new"));
    // When SMALL is added it comes first; in the rows without it BIG is drive 0, which the status
    // check in the Cancel case relies on.
    if (situation.contains("small")) {
        QUORVEL_REQUIRE_MOUNTS();
        // A 128 KiB mount cannot hold the 300,000-byte file.
        small = ScopedMount::tmpfs(128 * 1024);
        QVERIFY(small);
        f.addDrive(small->root(), true, "SMALL");
    }
    if (situation.contains("replace"))
        TestTree::writeFile(big.filePath("notes.txt"), "old");
    f.addDrive(big.path() + "/", true, "BIG");
    f.rebuild();
    if (!answer.isEmpty())
        f.dialogs.answerChoice(answer);
    f.startOrStop(2);
    QTRY_COMPARE_WITH_TIMEOUT(f.ended, 1, 60000);

    const QList<ScriptedDialogs::Call> asked = f.dialogs.callsOf(ScriptedDialogs::Kind::Choice);
    if (situation == "fits") {
        // When everything fits and nothing is replaced, no question is asked.
        QVERIFY(asked.isEmpty());
        QCOMPARE(firstLines(f.dialogs.messageTexts()), QStringList{"Done."});
        return;
    }
    QCOMPARE(asked.size(), 1);
    if (situation == "replace") {
        QCOMPARE(asked[0].text, QString("Copy 300 KB (2 files) to 1 drive? 1 file already on the "
                                        "drives will be replaced."));
        // filter lists the buttons offered, separated by "|".
        QCOMPARE(asked[0].filter, QString("Copy|Cancel"));
        if (answer == "Cancel") {
            // Nothing written, nothing reported, the drive as it was.
            QCOMPARE(TestTree::readFile(big.filePath("notes.txt")), QByteArray("old"));
            QCOMPARE(TestTree::listTree(big.path()), QStringList{"notes.txt"});
            QVERIFY(f.dialogs.messageTexts().isEmpty());
            QCOMPARE(f.drives.at(0).status, QString("Ready"));
            // A Cancel here still reports running on and then off, unlike a run refused before it
            // starts.
            QCOMPARE(f.running, (QList<bool>{true, false}));
        } else {
            QCOMPARE(TestTree::readFile(big.filePath("notes.txt")), QByteArray("new"));
            QCOMPARE(firstLines(f.dialogs.messageTexts()), QStringList{"Done."});
        }
        return;
    }
    // The free space on SMALL varies, so only the start and the end of the text are checked.
    QVERIFY2(asked[0].text.startsWith("Copy 300 KB (2 files) to 2 drives? SMALL has "),
             qPrintable(asked[0].text));
    QVERIFY2(asked[0].text.endsWith(situation == "small"
                                        ? QString(" KB free and needs 307 KB.")
                                        : QString(" KB free and needs 307 KB. 1 file already on "
                                                  "the drives will be replaced.")),
             qPrintable(asked[0].text));
    QCOMPARE(asked[0].filter, QString("Copy|Skip drives that are too small|Cancel"));
    // BIG gets both files whatever the answer.
    QCOMPARE(TestTree::listTree(big.path()), (QStringList{"large.bin", "notes.txt"}));
    const QString message = f.dialogs.messageTexts().value(0);
    if (answer == "Copy") {
        // Written as far as it goes, and named.
        QVERIFY2(message.contains("SMALL: 1 of 2 files not copied (no space left on the drive)"),
                 qPrintable(message));
    } else {
        // A skipped drive gets nothing, and its status gives the reason.
        QVERIFY(TestTree::listTree(small->path()).isEmpty());
        QVERIFY2(message.contains("SMALL: not written (too small for the selection)"),
                 qPrintable(message));
        QCOMPARE(f.drives.at(0).status, QString("Not written: too small for the selection"));
    }
}

// The pre-flight question and the final message open from the event loop, never inside the
// engine's own signal: a listener connected after the run sees nothing asked yet.
void TestAtOnceRun::questionsOpenOnceTheEngineSignalReturned() {
    QTemporaryDir src, drive;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("notes.txt"), "new"));
    TestTree::writeFile(drive.filePath("notes.txt"), "old");
    f.addDrive(drive.path() + "/");
    f.rebuild();
    f.dialogs.answerChoice("Copy");
    f.startOrStop(1);
    int askedWhenChecked = -1;
    int toldWhenEnded = -1;
    CopyRun* copy = f.run->copyRun();
    // This runs inside the engine's checked signal; a count of 0 shows that the question had not
    // opened yet.
    connect(copy, &CopyRun::checked, copy, [&] {
        askedWhenChecked = int(f.dialogs.callsOf(ScriptedDialogs::Kind::Choice).size());
    });
    // Likewise, no final message has been shown yet when the engine's ended signal arrives.
    connect(copy, &CopyRun::ended, copy,
            [&] { toldWhenEnded = int(f.dialogs.messageTexts().size()); });
    QTRY_COMPARE_WITH_TIMEOUT(f.ended, 1, 60000);
    QCOMPARE(askedWhenChecked, 0);
    QCOMPARE(toldWhenEnded, 0);
    QCOMPARE(f.dialogs.callsOf(ScriptedDialogs::Kind::Choice).size(), 1);
    QCOMPARE(firstLines(f.dialogs.messageTexts()), QStringList{"Done."});
    QCOMPARE(TestTree::readFile(drive.filePath("notes.txt")), QByteArray("new"));
}

void TestAtOnceRun::finishedDrivesCanBeEjected_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("eject") << "Eject Finished Drives";
    QTest::newRow("keep") << "Keep Them";
}

void TestAtOnceRun::finishedDrivesCanBeEjected() {
    QFETCH(QString, answer);
    QTemporaryDir src, one, two, gone;
    Fixture f;
    // canEject makes the run offer to eject the finished drives.
    f.canEject = true;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.addDrive(one.path() + "/");
    f.addDrive(gone.path() + "/");
    f.addDrive(two.path() + "/");
    f.rebuild();
    // The middle drive is removed after the plan is built, so its lane fails and only two drives
    // receive everything.
    QDir(gone.path()).removeRecursively();
    f.dialogs.answerChoice(answer);
    f.copy(3);
    const QList<ScriptedDialogs::Call> asked = f.dialogs.callsOf(ScriptedDialogs::Kind::Choice);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text,
             QString("2 drives are finished and can be taken out once they are ejected."));
    // Only the drives that received everything, and only when asked to.
    const QStringList expected =
        answer == "Keep Them" ? QStringList() : QStringList{one.path() + "/", two.path() + "/"};
    // Ejected roots follow the drive order and leave out the drive that failed.
    QCOMPARE(f.ejected, expected);
}

QTEST_GUILESS_MAIN(TestAtOnceRun)
#include "tst_AtOnceRun.moc"
