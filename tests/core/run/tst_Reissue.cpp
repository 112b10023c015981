// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/CopyRun.h"
#include "core/run/Preflight.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

// Filling the same sticks again with a set that changed a little: what is already there as
// the source has it stays untouched, and a mirror removes only what the set's own folders
// hold beyond the set.
namespace {

constexpr int kRunTimeoutMs = 120000;

// Gives `path` the modification time of `like`, as a source whose time says nothing would.
void sameTimeAs(const QString& path, const QString& like) {
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(like).constData(), &info) == 0);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

// The drives here are plain folders.
RunOptions onPlainFolders() {
    RunOptions options;
    options.plainFoldersCountAsDrives = true;
    return options;
}

RunReport runToEnd(const QStringList& entries, const QString& root, const RunOptions& options) {
    CopyRun run;
    run.setOptions(options);
    RunReport report;
    bool ended = false;
    QObject::connect(&run, &CopyRun::ended, &run, [&](const RunReport& r) {
        report = r;
        ended = true;
    });
    run.start(entries, {{root, QStringLiteral("STICK")}}, 1);
    if (!QTest::qWaitFor([&] { return ended; }, kRunTimeoutMs))
        qFatal("the run did not end");
    return report;
}

} // namespace

class TestReissue : public QObject {
    Q_OBJECT
private slots:
    void init();
    void onlyWhatDiffersIsWritten_data();
    void onlyWhatDiffersIsWritten();
    void mirrorRemovesOnlyInTheSetsFolders_data();
    void mirrorRemovesOnlyInTheSetsFolders();
    void mirrorLeavesAStickThatHoldsTheSources();
    void mirrorIsAskedFirst();

private:
    std::unique_ptr<QTemporaryDir> m_src;
    std::unique_ptr<QTemporaryDir> m_drive;
    QString src(const QString& relative) const { return m_src->filePath(relative); }
    QString onDrive(const QString& relative) const { return m_drive->filePath(relative); }
    QString root() const { return m_drive->path() + QLatin1Char('/'); }
};

void TestReissue::init() {
    m_src = std::make_unique<QTemporaryDir>();
    m_drive = std::make_unique<QTemporaryDir>();
    TestTree::writeFile(src("Kurs/a.txt"), "alpha");
    TestTree::writeSizedFile(src("Kurs/video/b.bin"), 3 << 20);
    TestTree::writeFile(src("Kurs/c.txt"), "charlie");
}

void TestReissue::onlyWhatDiffersIsWritten_data() {
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("compareContent");
    // a.txt gets new content of the same size but keeps its time: only a digest sees it.
    QTest::addColumn<bool>("sameTimeSeen");
    // What the preview says beforehand.
    QTest::addColumn<QString>("tally");
    const QString byTime = "STICK: 0 new, 1 changed, 2 unchanged; 23 bytes to write";
    // Files of the source's size are only known alike once read, as the run does.
    const QString byContent =
        "STICK: 0 new, 1 changed, 0 unchanged, 2 to compare by contents; up to 3 MB to write";
    QTest::newRow("by size and time") << false << false << false << byTime;
    // Left alone by its time, a.txt is still read back against the source: verify names it.
    QTest::newRow("by size and time, verified") << true << false << false << byTime;
    QTest::newRow("by content") << false << true << true << byContent;
    QTest::newRow("by content, verified") << true << true << true << byContent;
}

void TestReissue::onlyWhatDiffersIsWritten() {
    QFETCH(bool, verify);
    QFETCH(bool, compareContent);
    QFETCH(bool, sameTimeSeen);
    QFETCH(QString, tally);
    const QStringList entries{src("Kurs") + "/"};
    QVERIFY(runToEnd(entries, root(), onPlainFolders()).allComplete());
    const quint64 videoInode = TestTree::inodeOf(onDrive("video/b.bin"));
    const quint64 aInode = TestTree::inodeOf(onDrive("a.txt"));
    // This term: c.txt is rewritten (a minute later), a.txt changed but kept its time.
    TestTree::writeFile(src("Kurs/c.txt"), "charlie, second edition");
    {
        QFile rewritten(src("Kurs/c.txt"));
        QVERIFY(rewritten.open(QIODevice::ReadWrite));
        QVERIFY(rewritten.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                      QFileDevice::FileModificationTime));
    }
    const QString before = src("a-time");
    TestTree::writeFile(before, "");
    sameTimeAs(before, src("Kurs/a.txt"));
    TestTree::writeFile(src("Kurs/a.txt"), "ALPHA");
    sameTimeAs(src("Kurs/a.txt"), before);

    RunOptions options = onPlainFolders();
    options.onlyChanged = true;
    options.compareContent = compareContent;
    options.verify = verify;
    const std::atomic<int> goOn{0};
    const PreflightReport check =
        checkDrives(buildManifest(entries, goOn), {{root(), "STICK"}}, goOn, options);
    QCOMPARE(check.drives.first().tallyText(options), tally);
    const RunReport report = runToEnd(entries, root(), options);

    const bool staleSeen = verify && !sameTimeSeen;
    QCOMPARE(report.allComplete(), !staleSeen);
    const LaneOutcome& outcome = report.lanes.first().outcome;
    QCOMPARE(outcome.filesCopied, sameTimeSeen ? 2 : 1);
    QCOMPARE(outcome.filesUnchanged, sameTimeSeen ? 1 : 2);
    QCOMPARE(outcome.verified, verify && !staleSeen);
    QCOMPARE(outcome.verifyFailed, staleSeen ? 1 : 0);
    QCOMPARE(TestTree::inodeOf(onDrive("video/b.bin")), videoInode);
    QCOMPARE(TestTree::readFile(onDrive("c.txt")), QByteArray("charlie, second edition"));
    QCOMPARE(TestTree::readFile(onDrive("a.txt")), sameTimeSeen ? "ALPHA" : "alpha");
    if (!sameTimeSeen)
        QCOMPARE(TestTree::inodeOf(onDrive("a.txt")), aInode);
    QVERIFY2(report.closingLines().first().contains(
                 QStringLiteral("3 files (%1 unchanged)").arg(outcome.filesUnchanged)),
             qPrintable(report.closingLines().first()));
    if (staleSeen)
        return;
    // The copies keep the source's time, so the next run finds them unchanged.
    const RunReport again = runToEnd(entries, root(), options);
    QCOMPARE(again.lanes.first().outcome.filesUnchanged, 3);
}

void TestReissue::mirrorRemovesOnlyInTheSetsFolders_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("kept");
    // The set in its own folder leaves the rest of the stick alone.
    QTest::newRow("set in its folder") << 1 << QStringList{"Kurs/old.pdf", "Kurs/video/old"}
                                       << QStringList{"Other/keep.txt", "top.txt", "Kurs/a.txt"};
    // Merged into the root, the set takes the whole stick but what the file system keeps.
    QTest::newRow("set merged into the root")
        << 0 << QStringList{"Other", "old.pdf", "top.txt", "video/old"}
        << QStringList{"a.txt", "lost+found"};
}

void TestReissue::mirrorRemovesOnlyInTheSetsFolders() {
    // On a stick of its own: a drive that holds the sources is never pruned.
    QFETCH(int, depth);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, kept);
    QUORVEL_REQUIRE_MOUNTS();
    const auto stick = ScopedMount::tmpfs(16 << 20);
    QVERIFY(stick);
    const auto onDrive = [&stick](const QString& relative) {
        return stick->path() + QLatin1Char('/') + relative;
    };
    const QString root = stick->root();
    const QString place = depth ? QStringLiteral("Kurs/") : QString();
    TestTree::writeFile(onDrive(place + "old.pdf"), "last term");
    TestTree::writeFile(onDrive(place + "video/old/clip.mp4"), "last term");
    TestTree::writeFile(onDrive("Other/keep.txt"), "the owner's");
    TestTree::writeFile(onDrive("top.txt"), "the owner's");
    TestTree::makeDir(onDrive("lost+found"));
    const QList<ManifestEntry> entries{{src("Kurs") + "/", double(depth)}};
    RunOptions options = onPlainFolders();
    options.mirror = true;

    const std::atomic<int> goOn{0};
    const PreflightReport check =
        checkDrives(buildManifest(entries, goOn), {{root, "STICK"}}, goOn, options);
    QStringList listed = check.drives.first().toRemove;
    listed.sort();
    QCOMPARE(listed, removed);

    CopyRun run;
    run.setOptions(options);
    RunReport report;
    bool ended = false;
    QObject::connect(&run, &CopyRun::ended, &run, [&](const RunReport& r) {
        report = r;
        ended = true;
    });
    run.start(entries, {{root, "STICK"}}, 1);
    QVERIFY(QTest::qWaitFor([&] { return ended; }, kRunTimeoutMs));

    QVERIFY2(report.allComplete(), qPrintable(report.failureLines().join('\n')));
    QCOMPARE(report.lanes.first().outcome.removed, removed.size());
    for (const QString& path : removed)
        QVERIFY2(!QFileInfo::exists(onDrive(path)), qPrintable(path));
    for (const QString& path : kept)
        QVERIFY2(QFileInfo::exists(onDrive(path)), qPrintable(path));
}

void TestReissue::mirrorLeavesAStickThatHoldsTheSources() {
    // The set gathered from the stick itself: its folder is not in the set, yet must stay.
    TestTree::writeFile(onDrive("Kurs/a.txt"), "alpha");
    TestTree::writeFile(onDrive("old.pdf"), "last term");
    RunOptions options = onPlainFolders();
    options.mirror = true;
    const RunReport report = runToEnd({onDrive("Kurs") + "/"}, root(), options);
    QCOMPARE(report.lanes.first().outcome.removed, 0);
    QVERIFY(QFileInfo::exists(onDrive("Kurs/a.txt")));
    QVERIFY(QFileInfo::exists(onDrive("old.pdf")));
    QVERIFY(report.failureLines().first().endsWith(
        "(nothing was removed from a drive that holds the sources)"));
}

void TestReissue::mirrorIsAskedFirst() {
    TestTree::writeFile(onDrive("old.pdf"), "last term");
    const std::atomic<int> goOn{0};
    RunOptions options = onPlainFolders();
    options.mirror = true;
    const Manifest manifest = buildManifest({src("Kurs") + "/"}, goOn);
    const PreflightReport check = checkDrives(manifest, {{root(), "STICK"}}, goOn, options);
    QVERIFY(check.needsAsking());
    QVERIFY2(check.question().contains(
                 "On STICK, 1 file or folder will be removed as the set does not have it "
                 "(old.pdf)."),
             qPrintable(check.question()));
    // Looking removed nothing.
    QVERIFY(QFileInfo::exists(onDrive("old.pdf")));
}

QTEST_GUILESS_MAIN(TestReissue)
#include "tst_Reissue.moc"
