// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/PathHelpers.h"
#include "core/run/CopyRun.h"
#include "platform/FileCopy.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kMiB = 1 << 20;
// Generous: a run here copies a few MiB, but a loaded machine may be slow.
constexpr int kRunTimeoutMs = 120000;

// What a folder holds, one line a path: a file with its mode, time and content, a link
// with its target, a folder with its mode. Two trees with the same lines are the same copy.
QStringList treeSignature(const QString& root) {
    // Each entry yields exactly one line, even one that cannot be read, so a missing or unreadable
    // entry shows up as a difference rather than being dropped.
    QStringList lines;
    for (const QString& relative : TestTree::listTree(root)) {
        const QByteArray path = QFile::encodeName(root + QLatin1Char('/') + relative);
        // lstat, not stat, so a link is described as a link with its own target rather than
        // followed into whatever it points at.
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0) {
            lines.append(relative + QStringLiteral(" unreadable"));
        } else if (S_ISLNK(info.st_mode)) {
            // readlink adds no terminating NUL and returns a byte count, so the text is built from
            // exactly n bytes; a failure (-1) gives an empty target instead of a negative length.
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            lines.append(relative + QStringLiteral(" -> ") +
                         QFile::decodeName(QByteArray(target, n < 0 ? 0 : n)));
        } else if (S_ISDIR(info.st_mode)) {
            // A folder's line holds only its permission bits in octal, e.g. "b 755", with no time
            // or content.
            lines.append(relative + QStringLiteral(" %1").arg(info.st_mode & 07777, 0, 8));
        } else {
            // Content is compared through its SHA-1, so a 9 MiB file becomes a 40-digit hex field
            // instead of its bytes.
            const QByteArray hash = QCryptographicHash::hash(
                TestTree::readFile(QFile::decodeName(path)), QCryptographicHash::Sha1);
            // The time is printed as seconds, a dot, then nanoseconds without zero padding, so
            // 1000 s and 5 ns gives "1000.5"; two trees match only if every copied file kept its
            // exact modification time as well as its mode and content.
            lines.append(relative + QStringLiteral(" %1 %2.%3 %4")
                                        .arg(info.st_mode & 07777, 0, 8)
                                        .arg(info.st_mtim.tv_sec)
                                        .arg(info.st_mtim.tv_nsec)
                                        .arg(QString::fromLatin1(hash.toHex())));
        }
    }
    // Sorted so that two signatures compare equal whatever order the listing gave, and so that two
    // signatures can be joined and sorted again into one.
    lines.sort();
    return lines;
}

// Resolves links and "." or ".." parts; Qt returns an empty string when the path does not exist.
// Paths recovered from the kernel are already resolved, so expected paths go through here before
// they are compared with them.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// Watches the copy routine through its fault seam: notes every file whose copy starts (its
// full path) and lets a test fail or act on any chunk. The rule runs on the lanes' threads,
// one call at a time.
class ChunkWatch {
public:
    using Rule = std::function<int(const QString& path, int chunk)>;

    // With no rule the hook answers 0 for every chunk, and the watch only records which files
    // started.
    explicit ChunkWatch(Rule rule = {}) : m_rule(std::move(rule)) {}

    // The seam a run's options carry to the copy routine; it must not outlive the watch.
    CopyFaultHook hook() {
        // The hook gets a folder's descriptor, the file's name in bytes and a chunk number counted
        // from 1. It answers 0 to let the chunk go on; the tests answer an errno such as EIO or
        // ENOSPC and expect the run to report the matching failure kind.
        return [this](int folder, const QByteArray& name, int chunk) {
            // The folder's path comes from its descriptor through /proc, so it is a resolved path,
            // which is why tests compare it with canonical() paths.
            const QString path = folderPath(folder) + QLatin1Char('/') + QFile::decodeName(name);
            // The lock is held while the rule runs as well, so rules never overlap even when lanes
            // copy in parallel; a rule that blocks keeps the lock, and any other lane's chunk
            // waits for it.
            QMutexLocker lock(&m_mutex);
            // Only the first chunk is noted, so a file appears once however many chunks it takes,
            // in the order the copies began.
            if (chunk == 1)
                m_started.append(path);
            return m_rule ? m_rule(path, chunk) : 0;
        };
    }

    // The files whose copy started below `root`, relative to it, in the order they started.
    QStringList startedBelow(const QString& root) const {
        // The trailing slash keeps a sibling such as ".../AB/x" from counting as below ".../A".
        const QString prefix = canonical(root) + QLatin1Char('/');
        QMutexLocker lock(&m_mutex);
        QStringList found;
        for (const QString& path : m_started)
            if (path.startsWith(prefix))
                found.append(path.mid(prefix.size()));
        return found;
    }

private:
    // Reads the link /proc/self/fd/N that the kernel keeps for an open descriptor; this only works
    // on Linux, and a failed read yields an empty path.
    static QString folderPath(int fd) {
        const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
        char target[4096];
        const ssize_t n = ::readlink(link.constData(), target, sizeof target);
        return QFile::decodeName(QByteArray(target, n < 0 ? 0 : n));
    }

    // Mutable so that the const startedBelow can still take the lock.
    mutable QMutex m_mutex;
    QStringList m_started;
    Rule m_rule;
};

// The runs' options here: plain folders stand in for drives, and `watch`, when given,
// sees every chunk of every copy.
RunOptions plainFolders(ChunkWatch* watch = nullptr) {
    // Plain folders count as drives here, so the test can use ordinary temporary folders as
    // destinations.
    RunOptions options;
    options.plainFoldersCountAsDrives = true;
    // The hook holds a pointer to the watch, so the watch must outlive every run that uses these
    // options.
    if (watch)
        options.copyFault = watch->hook();
    return options;
}

// Everything a run told, as the window would hear it.
struct RunRecord {
    // "start NAME" and "end NAME", in the order they came.
    QStringList lanes;
    // Keyed by drive name; each group's log line, in the order the groups finished.
    QMap<QString, QStringList> groups;
    QMap<QString, QList<ItemFailure>> failures;
    // Only the latest snapshot per drive is kept, so the tests check where progress ended, not how
    // it got there.
    QMap<QString, LaneProgress> lastProgress;
    // -1 until prepared arrives, so a test can tell a signal that never came from an empty
    // listing.
    int preparedFiles = -1;
    qint64 preparedBytes = -1;
    // Filled by ended; whether it holds a value is what runToEnd waits on.
    std::optional<RunReport> report;

    // Finds a lane by drive name. It needs report to be set and aborts the test process when no
    // lane has that name, because it has no reference it could return.
    const LaneOutcome& outcome(const QString& name) const {
        for (const RunReport::DriveResult& lane : report->lanes)
            if (lane.drive.name == name)
                return lane.outcome;
        // qFatal does not return.
        qFatal("no lane %s", qPrintable(name));
    }
};

// Starts `run` and returns once it has ended, with what it told in `record`.
bool runToEnd(CopyRun& run, RunRecord& record, const QStringList& entries,
              const QList<RunDrive>& drives, int lanesAtOnce) {
    // Every connection is made before start, so no early signal is missed; the receiver is the
    // run, so the lambdas go with it, while record must stay alive as long as the run can still
    // send signals.
    QObject::connect(&run, &CopyRun::prepared, &run, [&record](int files, qint64 bytes) {
        record.preparedFiles = files;
        record.preparedBytes = bytes;
    });
    QObject::connect(&run, &CopyRun::laneStarted, &run, [&record](const RunDrive& drive) {
        record.lanes.append(QStringLiteral("start ") + drive.name);
    });
    QObject::connect(&run, &CopyRun::laneEnded, &run,
                     [&record](const RunDrive& drive, const LaneOutcome&) {
                         record.lanes.append(QStringLiteral("end ") + drive.name);
                     });
    QObject::connect(&run, &CopyRun::groupDone, &run,
                     [&record](const RunDrive& drive, const GroupResult& result) {
                         // result.logText() is the one line of text kept per group, e.g. "<folder>
                         // copied".
                         record.groups[drive.name].append(result.logText());
                     });
    QObject::connect(&run, &CopyRun::itemFailed, &run,
                     [&record](const RunDrive& drive, const ItemFailure& failure) {
                         record.failures[drive.name].append(failure);
                     });
    QObject::connect(&run, &CopyRun::progress, &run,
                     [&record](const RunDrive& drive, const LaneProgress& snapshot) {
                         record.lastProgress[drive.name] = snapshot;
                     });
    QObject::connect(&run, &CopyRun::ended, &run,
                     [&record](const RunReport& report) { record.report = report; });
    // start returns at once; the work and its signals arrive later through the event loop.
    run.start(entries, drives, lanesAtOnce);
    // qWaitFor keeps the event loop turning, so the lanes' queued signals are delivered while it
    // waits; it gives false once kRunTimeoutMs passes without an ended signal.
    return QTest::qWaitFor([&record] { return record.report.has_value(); }, kRunTimeoutMs);
}

// The most lanes that were writing at the same time.
int mostAtOnce(const QStringList& lanes) {
    // Walks the start and end events as a running count: "start A, start B, end A, start C, end B,
    // end C" counts 1, 2, 1, 2, 1, 0, so the most is 2.
    int now = 0;
    int most = 0;
    for (const QString& event : lanes) {
        now += event.startsWith(QLatin1String("start")) ? 1 : -1;
        most = std::max(most, now);
    }
    return most;
}

// The line RunReport gives for a lane that fell short, e.g. "BAD: 2 of 5 files not copied ("
// followed by the failure kind's sentence and ")".
QString shortfall(const QString& drive, int missing, int planned, FailureKind kind) {
    return QStringLiteral("%1: %2 of %3 files not copied (%4)")
        .arg(drive)
        .arg(missing)
        .arg(planned)
        .arg(failureSentence(kind));
}

} // namespace

// Runs CopyRun on temporary folders and small mounts, watching each chunk through the fault hook,
// and checks what each drive ends up holding and what the run reports.
class TestCopyRun : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so every case starts from an empty
    // temporary folder.
    void init();
    void everyDriveReceivesTheSource_data();
    void everyDriveReceivesTheSource();
    void missingSourceFailsOnEveryDrive();
    void failureOnOneDrive_data();
    void failureOnOneDrive();
    void fullDriveGoesOnWithTheNextFiles_data();
    void fullDriveGoesOnWithTheNextFiles();
    void driveRemovedMidLane_data();
    void driveRemovedMidLane();
    void stopWhileListing();
    void driveThatArrivesGetsALane();
    void runAwaitingDrivesEndsWhenToldNoMoreCome();
    void stopMidFile_data();
    void stopMidFile();
    void linkOrMountOnDriveLeadsNowhere_data();
    void linkOrMountOnDriveLeadsNowhere();
    void existingNameIsReplaced_data();
    void existingNameIsReplaced();
    void masterStickIsAlsoADestination();
    void sourceChangingDuringARun();
    void readOnlyFileKeepsItsModeWhenItsReplacementFails();
    void statusCountsEveryShortfall_data();
    void statusCountsEveryShortfall();

private:
    RunDrive plainDrive(const QString& name) const;
    QString src(const QString& relative = QString()) const;

    // Replacing the pointer deletes the previous QTemporaryDir, which removes that folder and
    // everything written in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_base;
};

void TestCopyRun::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Kept in resolved form so that paths built from it match those recovered by the chunk watch.
    m_base = canonical(m_dir->path());
}

// The root ends in '/', so drive.root + "a.txt" is a path on the drive; the name is also the
// folder's name.
RunDrive TestCopyRun::plainDrive(const QString& name) const {
    return {TestTree::makeDir(m_base + QLatin1Char('/') + name) + QLatin1Char('/'), name};
}

// With no argument this is the source folder itself, ".../src/".
QString TestCopyRun::src(const QString& relative) const {
    return m_base + QStringLiteral("/src/") + relative;
}

void TestCopyRun::everyDriveReceivesTheSource_data() {
    // Three drives in every row, so 3 lets all lanes run at once and 1 runs them one after
    // another.
    QTest::addColumn<int>("lanesAtOnce");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("two at once") << 2;
    QTest::newRow("all at once") << 3;
}

void TestCopyRun::everyDriveReceivesTheSource() {
    QFETCH(int, lanesAtOnce);
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    TestTree::writeSizedFile(src(QStringLiteral("b/c.bin")), 9 * kMiB);
    TestTree::writeFile(src(QStringLiteral("b/d/e.txt")), "echo");
    TestTree::makeDir(src(QStringLiteral("empty")));
    TestTree::writeFile(src(QStringLiteral("f.txt")), "foxtrot");
    // A relative link; its copy must still read "a.txt", not a resolved path.
    QVERIFY(QFile::link(QStringLiteral("a.txt"), src(QStringLiteral("link"))));
    const QString more = m_base + QStringLiteral("/more");
    TestTree::writeFile(more + QStringLiteral("/extra.txt"), "extra");
    const QList<RunDrive> drives{plainDrive(QStringLiteral("A")), plainDrive(QStringLiteral("B")),
                                 plainDrive(QStringLiteral("C"))};

    ChunkWatch watch;
    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders(&watch));
    // Two entries: a folder, whose contents go to each drive's root, and a single file from
    // elsewhere.
    QVERIFY(
        runToEnd(run, record, {src(), more + QStringLiteral("/extra.txt")}, drives, lanesAtOnce));

    // alpha 5 + c.bin 9 437 184 + echo 4 + foxtrot 7 + extra 5 = 9 437 205 bytes; the link and the
    // empty folder add nothing.
    const qint64 bytes = 5 + 9 * kMiB + 4 + 7 + 5;
    // Six files: the five regular files and the link; the empty folder is not counted.
    QCOMPARE(record.preparedFiles, 6);
    QCOMPARE(record.preparedBytes, bytes);
    // The limit on lanes is both reached and never exceeded.
    QCOMPARE(mostAtOnce(record.lanes), lanesAtOnce);
    // Only with one lane at a time is the order of lane events fixed.
    if (lanesAtOnce == 1)
        QCOMPARE(record.lanes,
                 QStringList({"start A", "end A", "start B", "end B", "start C", "end C"}));
    QVERIFY(record.report->allComplete());
    QVERIFY(record.report->shortfallLines().isEmpty());
    QVERIFY(record.report->failureLines().isEmpty());

    // Both source trees merged into one sorted signature: each drive's root must hold src's
    // contents and extra.txt side by side, with modes, times and content kept.
    QStringList expected = treeSignature(src()) + treeSignature(more);
    expected.sort();
    for (const RunDrive& drive : drives) {
        QCOMPARE(treeSignature(drive.root), expected);
        // Files are written in the manifest's order: entries in list order, a folder's
        // contents in name order.
        QCOMPARE(watch.startedBelow(drive.root),
                 QStringList({"a.txt", "b/c.bin", "b/d/e.txt", "f.txt", "extra.txt"}));
        // One group per entry, in entry order, each logged under the entry's own path.
        QCOMPARE(record.groups.value(drive.name),
                 QStringList({m_base + "/src copied", more + "/extra.txt copied"}));
        const LaneOutcome& outcome = record.outcome(drive.name);
        QCOMPARE(outcome.result, LaneOutcome::Result::Complete);
        QCOMPARE(outcome.filesCopied, 6);
        QCOMPARE(outcome.filesPlanned, 6);
        // The last progress must count every file and byte, so that the lane reports 100%.
        const LaneProgress last = record.lastProgress.value(drive.name);
        QCOMPARE(last.filesDone, 6);
        QCOMPARE(last.bytesDone, bytes);
        QCOMPARE(last.percent(), 100);
    }
    QCOMPARE(run.state(), CopyRun::State::Ended);
}

void TestCopyRun::missingSourceFailsOnEveryDrive() {
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    TestTree::writeFile(src(QStringLiteral("f.txt")), "foxtrot");
    TestTree::writeFile(src(QStringLiteral("g.txt")), "golf");
    const QList<RunDrive> drives{plainDrive(QStringLiteral("A")), plainDrive(QStringLiteral("B"))};
    const QString missing = m_base + QStringLiteral("/missing.txt");
    const QString gone = m_base + QStringLiteral("/gone");

    // f.txt is there when the run lists it and gone when the first lane starts writing.
    ChunkWatch watch([this](const QString&, int) {
        // The rule runs on every chunk; at the first one, which is a.txt on drive A, f.txt is
        // removed, and later calls change nothing. So f.txt was in the listing and is gone for
        // both lanes.
        QFile::remove(src(QStringLiteral("f.txt")));
        return 0;
    });
    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders(&watch));
    // One lane at a time; the folder entry "gone/" is given with a trailing slash.
    QVERIFY(runToEnd(run, record, {src(), missing, gone + QLatin1Char('/')}, drives, 1));

    QVERIFY(!record.report->allComplete());
    // Failures are told in manifest order, and the folder that does not exist is named without its
    // trailing slash.
    const QStringList failed{src(QStringLiteral("f.txt")), missing, gone};
    QStringList lines;
    for (const RunDrive& drive : drives) {
        QStringList items;
        for (const ItemFailure& failure : record.failures.value(drive.name)) {
            items.append(failure.item);
            QCOMPARE(failure.kind, FailureKind::SourceMissing);
        }
        QCOMPARE(items, failed);
        const LaneOutcome& outcome = record.outcome(drive.name);
        QCOMPARE(outcome.result, LaneOutcome::Result::CompleteWithFailures);
        // Three of five planned items fail: a.txt, f.txt and g.txt from the listing, plus the two
        // entries that were never there.
        QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{FailureKind::SourceMissing, 3}}));
        QCOMPARE(TestTree::listTree(drive.root), QStringList({"a.txt", "g.txt"}));
        // 5 planned is a, f and g plus the two missing entries.
        lines.append(shortfall(drive.name, 3, 5, FailureKind::SourceMissing));
        // Group 1 is the missing file's entry, and its line ends with the system's own text for
        // ENOENT.
        QCOMPARE(record.groups.value(drive.name).value(1),
                 missing + QStringLiteral(" not copied: ") +
                     failureSentence(FailureKind::SourceMissing) +
                     QStringLiteral(" (No such file or directory)"));
    }
    QCOMPARE(record.report->shortfallLines(), lines);
}

void TestCopyRun::failureOnOneDrive_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("tried");
    QTest::addColumn<int>("notCopied");

    const QStringList all{"a.txt", "b.bin", "c.txt", "d.txt", "e.txt"};
    // Rows made by this helper fail b.bin and d.txt while all five files are tried, so 2 are not
    // copied.
    const auto row = [&all](const char* name, int error, int chunk, FailureKind kind) {
        QTest::newRow(name) << error << chunk << static_cast<int>(kind)
                            << static_cast<int>(LaneOutcome::Result::CompleteWithFailures) << all
                            << 2;
    };
    // The kind column is unused in this row; the test returns before reading it.
    QTest::newRow("no fault") << 0 << 1 << 0 << static_cast<int>(LaneOutcome::Result::Complete)
                              << all << 0;
    // Failed at chunk 2, so b.bin has already been partly written when the error comes.
    row("input/output error mid-file", EIO, 2, FailureKind::WriteFailed);
    row("no space", ENOSPC, 1, FailureKind::NoSpace);
    row("read-only", EROFS, 1, FailureKind::ReadOnly);
    row("name not allowed", EINVAL, 1, FailureKind::NameNotAllowed);
    row("file too large mid-file", EFBIG, 2, FailureKind::FileTooLarge);
    // A lost device ends the lane at b.bin whichever chunk fails: only a.txt and b.bin ever start,
    // and b.bin plus the three files after it count as not copied (4).
    for (const int chunk : {1, 2})
        QTest::addRow("device gone at chunk %d", chunk)
            << ENODEV << chunk << static_cast<int>(FailureKind::DriveRemoved)
            << static_cast<int>(LaneOutcome::Result::Removed) << QStringList{"a.txt", "b.bin"} << 4;
}

void TestCopyRun::failureOnOneDrive() {
    QFETCH(int, error);
    QFETCH(int, chunk);
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(QStringList, tried);
    QFETCH(int, notCopied);
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    TestTree::writeSizedFile(src(QStringLiteral("b.bin")), 9 * kMiB);
    TestTree::writeFile(src(QStringLiteral("c.txt")), "charlie");
    TestTree::writeFile(src(QStringLiteral("d.txt")), "delta");
    TestTree::writeFile(src(QStringLiteral("e.txt")), "echo");
    const RunDrive good = plainDrive(QStringLiteral("GOOD"));
    const RunDrive bad = plainDrive(QStringLiteral("BAD"));

    // On BAD, b.bin fails at the row's chunk and d.txt at its first.
    const QString badFolder = canonical(bad.root) + QLatin1Char('/');
    // Faults only below BAD's folder, so GOOD copies in full on the same hook at the same time.
    ChunkWatch watch([&](const QString& path, int at) {
        if (!path.startsWith(badFolder))
            return 0;
        const QString name = path.mid(badFolder.size());
        return (name == QLatin1String("b.bin") && at == chunk) ||
                       (name == QLatin1String("d.txt") && at == 1)
                   ? error
                   : 0;
    });
    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders(&watch));
    // Both lanes run at once.
    QVERIFY(runToEnd(run, record, {src()}, {good, bad}, 2));

    QCOMPARE(treeSignature(good.root), treeSignature(src()));
    QCOMPARE(record.outcome(QStringLiteral("GOOD")).result, LaneOutcome::Result::Complete);
    QVERIFY(!record.failures.contains(QStringLiteral("GOOD")));

    const LaneOutcome& outcome = record.outcome(QStringLiteral("BAD"));
    QCOMPARE(static_cast<int>(outcome.result), result);
    // Which files on BAD were started shows whether the lane went on after a failure or ended
    // there.
    QCOMPARE(watch.startedBelow(bad.root), tried);
    QCOMPARE(outcome.filesCopied, 5 - notCopied);
    QCOMPARE(outcome.filesNotCopied(), notCopied);
    // Whatever failed left nothing behind: no part of a file, no temporary file.
    QStringList written;
    for (const QString& name : TestTree::listTree(bad.root)) {
        QCOMPARE(TestTree::readFile(bad.root + name), TestTree::readFile(src(name)));
        written.append(name);
    }
    QCOMPARE(written.size(), 5 - notCopied);
    // No unfinished copy files are left beside the finished ones.
    QVERIFY(TestTree::copiesInProgress(bad.root).isEmpty());

    if (error == 0) {
        QVERIFY(record.report->allComplete());
        QVERIFY(record.report->shortfallLines().isEmpty());
        return;
    }
    const auto failureKind = static_cast<FailureKind>(kind);
    QVERIFY(!record.report->allComplete());
    QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{failureKind, notCopied}}));
    QCOMPARE(record.report->shortfallLines(),
             QStringList{shortfall(QStringLiteral("BAD"), notCopied, 5, failureKind)});
    // BAD's single group is the src folder, and its line starts with the counts, e.g. "<src>: 3 of
    // 5 copied; 2 not copied: ..." followed by the kind's sentence.
    QCOMPARE(record.groups.value(QStringLiteral("BAD")).size(), 1);
    QVERIFY2(record.groups.value(QStringLiteral("BAD"))
                 .first()
                 .startsWith(QStringLiteral("%1: %2 of 5 copied; %3 not copied: %4")
                                 .arg(m_base + QStringLiteral("/src"))
                                 .arg(5 - notCopied)
                                 .arg(notCopied)
                                 .arg(failureSentence(failureKind))),
             qPrintable(record.groups.value(QStringLiteral("BAD")).first()));

    // A drive that is gone is one event, not a failure for each file it did not get.
    QList<ItemFailure> expected;
    // For every other kind, one failure per file, in order, each with the errno's system text.
    if (failureKind != FailureKind::DriveRemoved) {
        expected = {ItemFailure{src(QStringLiteral("b.bin")), failureKind, systemErrorText(error)},
                    ItemFailure{src(QStringLiteral("d.txt")), failureKind, systemErrorText(error)}};
    }
    const QList<ItemFailure> told = record.failures.value(QStringLiteral("BAD"));
    QCOMPARE(told.size(), expected.size());
    QCOMPARE(outcome.failures.size(), expected.size());
    // The failures told through signals and those kept in the outcome must agree in order and in
    // text.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(told.at(i).text(), expected.at(i).text());
        QCOMPARE(outcome.failures.at(i).text(), expected.at(i).text());
    }
}

void TestCopyRun::fullDriveGoesOnWithTheNextFiles_data() {
    QTest::addColumn<bool>("ext4");
    QTest::newRow("tmpfs") << false;
    QTest::newRow("ext4") << true;
}

void TestCopyRun::fullDriveGoesOnWithTheNextFiles() {
    QUORVEL_REQUIRE_MOUNTS();
    QFETCH(bool, ext4);
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    TestTree::writeSizedFile(src(QStringLiteral("big.bin")), 9 * kMiB);
    TestTree::writeFile(src(QStringLiteral("c.txt")), "charlie");
    std::unique_ptr<ScopedMount> stick =
        ext4 ? ScopedMount::ext4Image(4 * kMiB) : ScopedMount::tmpfs(4 * kMiB);
    QVERIFY(stick);

    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders());
    QVERIFY(runToEnd(run, record, {src()}, {{stick->root(), QStringLiteral("SMALL")}}, 1));

    const LaneOutcome& outcome = record.outcome(QStringLiteral("SMALL"));
    QCOMPARE(outcome.result, LaneOutcome::Result::CompleteWithFailures);
    // Only big.bin fails, and it fails as no space, not as a write error.
    QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{FailureKind::NoSpace, 1}}));
    QCOMPARE(outcome.failures.size(), 1);
    QCOMPARE(outcome.failures.first().item, src(QStringLiteral("big.bin")));
    // Nothing of the file that did not fit stays on the drive, and the next file was written.
    QCOMPARE(TestTree::listTree(stick->path()), QStringList({"a.txt", "c.txt"}));
    QCOMPARE(TestTree::readFile(stick->root() + QStringLiteral("c.txt")), QByteArray("charlie"));
    QCOMPARE(record.report->shortfallLines(),
             QStringList{shortfall(QStringLiteral("SMALL"), 1, 3, FailureKind::NoSpace)});
}

// errorAfter is what the hook answers after unmounting b.txt's drive: 0 lets that chunk go on, EIO
// fails it.
void TestCopyRun::driveRemovedMidLane_data() {
    QTest::addColumn<bool>("ext4");
    QTest::addColumn<int>("errorAfter");
    QTest::addColumn<int>("notCopied");
    // A file whose data still reached the detached drive counts as copied; one whose write
    // failed does not.
    QTest::newRow("tmpfs, the file being written still lands") << false << 0 << 2;
    // With EIO, b.txt is counted too: 3 of the 4 files.
    QTest::newRow("tmpfs, the file being written fails") << false << EIO << 3;
    QTest::newRow("ext4, the file being written fails") << true << EIO << 3;
}

void TestCopyRun::driveRemovedMidLane() {
    QUORVEL_REQUIRE_MOUNTS();
    QFETCH(bool, ext4);
    QFETCH(int, errorAfter);
    QFETCH(int, notCopied);
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    TestTree::writeFile(src(QStringLiteral("b.txt")), "bravo");
    TestTree::writeFile(src(QStringLiteral("c.txt")), "charlie");
    TestTree::writeFile(src(QStringLiteral("sub/d.txt")), "delta");
    std::unique_ptr<ScopedMount> stick =
        ext4 ? ScopedMount::ext4Image(16 * kMiB) : ScopedMount::tmpfs(16 * kMiB);
    QVERIFY(stick);
    const RunDrive usb{stick->root(), QStringLiteral("USB")};
    const RunDrive other = plainDrive(QStringLiteral("OTHER"));

    // The stick is pulled as its second file starts.
    const QString onStick = canonical(stick->path()) + QStringLiteral("/b.txt");
    // Lazily unmounting detaches the mount at once while open files on it stay usable, which is
    // how the first row's write can still land.
    ChunkWatch watch([&](const QString& path, int) {
        if (path != onStick)
            return 0;
        stick->lazyUnmount();
        return errorAfter;
    });
    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders(&watch));
    // Two lanes at once, so OTHER runs while the stick is pulled.
    QVERIFY(runToEnd(run, record, {src()}, {usb, other}, 2));

    const LaneOutcome& outcome = record.outcome(QStringLiteral("USB"));
    QCOMPARE(outcome.result, LaneOutcome::Result::Removed);
    QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{FailureKind::DriveRemoved, notCopied}}));
    // After the removal no further file on the stick is even started.
    QCOMPARE(watch.startedBelow(stick->path()), QStringList({"a.txt", "b.txt"}));
    // The mount point left behind is a folder on the computer's own disk: nothing goes there.
    QCOMPARE(TestTree::listTree(stick->path()), QStringList());
    QCOMPARE(
        record.report->shortfallLines(),
        QStringList{shortfall(QStringLiteral("USB"), notCopied, 4, FailureKind::DriveRemoved)});
    // The status reads "Removed", however many files were short.
    QCOMPARE(RunReport::statusText(outcome), QStringLiteral("Removed"));

    QCOMPARE(record.outcome(QStringLiteral("OTHER")).result, LaneOutcome::Result::Complete);
    // OTHER's copy is whole, with modes, times and content kept.
    QCOMPARE(treeSignature(other.root), treeSignature(src()));
}

void TestCopyRun::stopWhileListing() {
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    const QList<RunDrive> drives{plainDrive(QStringLiteral("A")), plainDrive(QStringLiteral("B"))};
    CopyRun run;
    RunRecord record;
    // prepared must never come once stop has been asked for during the listing.
    QObject::connect(&run, &CopyRun::prepared, &run, [&run] { QFAIL("no lane after a stop"); });
    // A zero-delay timer fires on the first turn of the event loop, which comes only inside
    // runToEnd's wait after start, while the listing is still under way.
    QTimer::singleShot(0, &run, [&run] { run.stop(); });
    run.setOptions(plainFolders());
    QVERIFY(runToEnd(run, record, {src()}, drives, 2));

    QVERIFY(record.report->stopped);
    // No lane ever started, so no drive was touched.
    QVERIFY(record.lanes.isEmpty());
    for (const RunDrive& drive : drives) {
        QCOMPARE(record.outcome(drive.name).result, LaneOutcome::Result::NotStarted);
        QCOMPARE(TestTree::listTree(drive.root), QStringList());
    }
    // A lane that never started is reported as not written, not as a count of files.
    QCOMPARE(record.report->shortfallLines(),
             QStringList(
                 {"A: not written (copying was stopped)", "B: not written (copying was stopped)"}));
    QCOMPARE(run.state(), CopyRun::State::Ended);
}

void TestCopyRun::driveThatArrivesGetsALane() {
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    TestTree::writeFile(src(QStringLiteral("b/c.txt")), "charlie");
    const RunDrive first = plainDrive(QStringLiteral("FIRST"));
    const RunDrive later = plainDrive(QStringLiteral("LATER"));
    CopyRun run;
    bool added = false;
    QObject::connect(&run, &CopyRun::laneStarted, &run, [&](const RunDrive& drive) {
        // addDrive is called on FIRST's lane start; with one lane at a time LATER waits until
        // FIRST has ended.
        if (drive.name == first.name)
            added = run.addDrive(later);
    });
    RunRecord record;
    run.setOptions(plainFolders());
    QVERIFY(runToEnd(run, record, {src()}, {first}, 1));

    QVERIFY(added);
    QCOMPARE(record.lanes, QStringList({"start FIRST", "end FIRST", "start LATER", "end LATER"}));
    QVERIFY(record.report->allComplete());
    QCOMPARE(record.report->lanes.size(), 2);
    QCOMPARE(treeSignature(later.root), treeSignature(src()));
    // Once the run has ended it takes no more drives, and the count stays at two.
    QVERIFY(!run.addDrive(plainDrive(QStringLiteral("TOO-LATE"))));
    QCOMPARE(run.drivesCount(), 2);
}

// Sticks still being formatted: a run that awaits drives ends neither before its first
// drive nor after its last lane, until it is told that no more drives come.
void TestCopyRun::runAwaitingDrivesEndsWhenToldNoMoreCome() {
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    CopyRun run;
    QSignalSpy prepared(&run, &CopyRun::prepared);
    QSignalSpy laneEnded(&run, &CopyRun::laneEnded);
    QSignalSpy ended(&run, &CopyRun::ended);
    // Set before start, so the run does not end when its list of drives is empty.
    run.setAwaitingDrives(true);
    run.setOptions(plainFolders());
    // Started with no drives at all.
    run.start(QStringList{src()}, {}, 1);
    // The listing completes with no drive to write to.
    QVERIFY(prepared.wait(kRunTimeoutMs));
    QCOMPARE(run.state(), CopyRun::State::Running);
    const RunDrive formatted = plainDrive(QStringLiteral("FORMATTED"));
    QVERIFY(run.addDrive(formatted));
    // The only lane has ended, yet the run stays Running and has not told ended.
    QVERIFY(laneEnded.wait(kRunTimeoutMs));
    QCOMPARE(run.state(), CopyRun::State::Running);
    QCOMPARE(ended.count(), 0);

    // Clearing the flag ends the run at once: ended is counted straight after the call, with no
    // wait.
    run.setAwaitingDrives(false);
    QCOMPARE(ended.count(), 1);
    // The spy keeps each signal's arguments as QVariants; the first argument of the first call is
    // the report.
    const auto report = ended.first().first().value<RunReport>();
    QCOMPARE(report.lanes.size(), 1);
    QVERIFY(report.allComplete());
    QCOMPARE(treeSignature(formatted.root), treeSignature(src()));
}

void TestCopyRun::stopMidFile_data() {
    QTest::addColumn<qint64>("driveBytes");
    QTest::addColumn<qint64>("oldBytes");
    QTest::addColumn<qint64>("newBytes");
    QTest::addColumn<bool>("keepsOld");
    // 0: a plain folder with room to spare.
    QTest::newRow("the older copy is still there: the new one is abandoned")
        << qint64(0) << 4 * kMiB << 20 * kMiB << true;
    // A 12 MiB tmpfs: old 8 MiB plus new 9 MiB is 17 MiB, more than fits, so the old copy is
    // removed to make room and the new one must be finished despite the stop.
    QTest::newRow("the older copy had to go to make room: the new one is finished")
        << 12 * kMiB << 8 * kMiB << 9 * kMiB << false;
}

void TestCopyRun::stopMidFile() {
    QFETCH(qint64, driveBytes);
    QFETCH(qint64, oldBytes);
    QFETCH(qint64, newBytes);
    QFETCH(bool, keepsOld);
    std::unique_ptr<ScopedMount> mount;
    RunDrive stick = plainDrive(QStringLiteral("STICK"));
    // Only the second row needs a mount; the first uses the plain folder made above.
    if (driveBytes > 0) {
        QUORVEL_REQUIRE_MOUNTS();
        mount = ScopedMount::tmpfs(driveBytes);
        QVERIFY(mount);
        stick.root = mount->root();
    }
    const RunDrive later = plainDrive(QStringLiteral("LATER"));
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    TestTree::writeSizedFile(src(QStringLiteral("big.bin")), newBytes);
    TestTree::writeFile(src(QStringLiteral("c.txt")), "charlie");
    // The older copy is filled with 'o' bytes, so whichever version is left can be told apart by
    // content.
    const QByteArray old(static_cast<qsizetype>(oldBytes), 'o');
    TestTree::writeFile(stick.root + QStringLiteral("big.bin"), old);

    // Stop is asked for as the second chunk of big.bin starts, and is in force before it
    // is written.
    CopyRun run;
    // In resolved form, as the chunk watch reports it.
    const QString bigOnStick = canonical(stick.root) + QStringLiteral("/big.bin");
    // A blocking queued call waits until the main thread has run stop, so the stop is in force
    // before chunk 2 is written; it relies on the hook running on a lane thread, since Qt
    // deadlocks a blocking queued call made from the receiver's own thread.
    ChunkWatch watch([&](const QString& path, int chunk) {
        if (path == bigOnStick && chunk == 2)
            QMetaObject::invokeMethod(
                &run, [&run] { run.stop(); }, Qt::BlockingQueuedConnection);
        return 0;
    });
    RunRecord record;
    run.setOptions(plainFolders(&watch));
    QVERIFY(runToEnd(run, record, {src()}, {stick, later}, 1));

    QVERIFY(record.report->stopped);
    QVERIFY(!record.report->allComplete());
    // LATER never starts after the stop.
    QCOMPARE(record.lanes, QStringList({"start STICK", "end STICK"}));
    const LaneOutcome& outcome = record.outcome(QStringLiteral("STICK"));
    QCOMPARE(outcome.result, LaneOutcome::Result::Stopped);
    QCOMPARE(record.outcome(QStringLiteral("LATER")).result, LaneOutcome::Result::NotStarted);
    QCOMPARE(TestTree::listTree(later.root), QStringList());

    const QByteArray big = TestTree::readFile(stick.root + QStringLiteral("big.bin"));
    // Either the old copy is left whole or the new one is finished; never a mix of the two.
    QVERIFY(big == (keepsOld ? old : TestTree::readFile(src(QStringLiteral("big.bin")))));
    // c.txt is never written.
    QCOMPARE(TestTree::listTree(stick.root), QStringList({"a.txt", "big.bin"}));
    QVERIFY(TestTree::copiesInProgress(stick.root).isEmpty());
    // a.txt alone, or a.txt plus the finished big.bin; the rest of the 3 count as stopped, e.g. 1
    // copied and 2 stopped in the first row.
    const int copied = keepsOld ? 1 : 2;
    QCOMPARE(outcome.filesCopied, copied);
    QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{FailureKind::Stopped, 3 - copied}}));
    QCOMPARE(record.report->shortfallLines(),
             QStringList({shortfall(QStringLiteral("STICK"), 3 - copied, 3, FailureKind::Stopped),
                          QStringLiteral("LATER: not written (copying was stopped)")}));
}

void TestCopyRun::linkOrMountOnDriveLeadsNowhere_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("failed");
    // The link stands in for the course folder itself, so the folder, its subfolder and the file
    // below all fail.
    QTest::newRow("link in place of a folder")
        << "link course" << QStringList{"course", "course/units", "course/units/a.txt"};
    QTest::newRow("link below a folder")
        << "link course/units" << QStringList{"course/units", "course/units/a.txt"};
    // A mount leaves course usable and fails from units down.
    QTest::newRow("mount below a folder")
        << "mount course" << QStringList{"course/units", "course/units/a.txt"};
}

void TestCopyRun::linkOrMountOnDriveLeadsNowhere() {
    QFETCH(QString, setup);
    QFETCH(QStringList, failed);
    TestTree::writeFile(src(QStringLiteral("a.txt")), "alpha");
    TestTree::writeFile(src(QStringLiteral("course/units/a.txt")), "unit");
    TestTree::writeFile(src(QStringLiteral("z.txt")), "zulu");
    const RunDrive drive = plainDrive(QStringLiteral("D"));
    const QString elsewhere = TestTree::makeDir(m_base + QStringLiteral("/elsewhere"));
    // The drive path after the word, e.g. "<root>course/units".
    const QString place = drive.root + setup.section(QLatin1Char(' '), 1);
    std::unique_ptr<MountAt> mount;
    if (setup.startsWith(QLatin1String("link"))) {
        // The link's parent folder must exist first.
        TestTree::makeDir(QFileInfo(place).path());
        QVERIFY(QFile::link(elsewhere, place));
    } else {
        QUORVEL_REQUIRE_MOUNTS();
        // A 1 MiB tmpfs mounted on the course folder of the drive.
        mount = std::make_unique<MountAt>(TestTree::makeDir(place), QStringLiteral("tmpfs"),
                                          QStringLiteral("size=1m"));
        QVERIFY(mount->mounted());
    }

    ChunkWatch watch;
    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders(&watch));
    QVERIFY(runToEnd(run, record, {src()}, {drive}, 1));

    // Nothing was written through the link or into the mount, and the link itself is left as it
    // was.
    QCOMPARE(TestTree::listTree(elsewhere), QStringList());
    if (mount)
        QCOMPARE(TestTree::listTree(place), QStringList());
    else
        QCOMPARE(QFileInfo(place).symLinkTarget(), elsewhere);
    // The rest of the run went on.
    QCOMPARE(TestTree::readFile(drive.root + QStringLiteral("a.txt")), QByteArray("alpha"));
    QCOMPARE(TestTree::readFile(drive.root + QStringLiteral("z.txt")), QByteArray("zulu"));
    QStringList items;
    const FailureKind kind = mount ? FailureKind::MountOnDrive : FailureKind::LinkOnDrive;
    for (const ItemFailure& failure : record.failures.value(QStringLiteral("D"))) {
        // Items are compared relative to the source folder.
        items.append(failure.item.mid(src().size()));
        QCOMPARE(failure.kind, kind);
    }
    QCOMPARE(items, failed);
    const LaneOutcome& outcome = record.outcome(QStringLiteral("D"));
    QCOMPARE(outcome.result, LaneOutcome::Result::CompleteWithFailures);
    // Only one file, course/units/a.txt, is counted as not copied; the folders are told as
    // failures but not counted.
    QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{kind, 1}}));
    QCOMPARE(record.report->shortfallLines(),
             QStringList{shortfall(QStringLiteral("D"), 1, 3, kind)});
    // The file below the link or mount never started copying.
    QCOMPARE(watch.startedBelow(drive.root), QStringList({"a.txt", "z.txt"}));
}

void TestCopyRun::existingNameIsReplaced_data() {
    QTest::addColumn<QString>("existing");
    QTest::newRow("read-only file") << "read-only";
    QTest::newRow("link to a file elsewhere") << "link outside.txt";
    QTest::newRow("link to a folder elsewhere") << "link folder";
    QTest::newRow("link to nothing") << "link nothing";
}

void TestCopyRun::existingNameIsReplaced() {
    QFETCH(QString, existing);
    TestTree::writeFile(src(QStringLiteral("a.txt")), "new content");
    const RunDrive drive = plainDrive(QStringLiteral("D"));
    const QString elsewhere = m_base + QStringLiteral("/elsewhere");
    TestTree::writeFile(elsewhere + QStringLiteral("/outside.txt"), "outside");
    TestTree::makeDir(elsewhere + QStringLiteral("/folder"));
    const QStringList before = treeSignature(elsewhere);
    const QString onDrive = drive.root + QStringLiteral("a.txt");
    // The old file gets read permission for owner and group only, so it cannot be written in
    // place.
    if (existing == QLatin1String("read-only")) {
        TestTree::writeFile(onDrive, "old content");
        QVERIFY(QFile::setPermissions(onDrive, QFile::ReadOwner | QFile::ReadGroup));
    } else {
        // The drive's a.txt is a link into elsewhere; "link nothing" points at a name that is not
        // there.
        QVERIFY(QFile::link(elsewhere + QLatin1Char('/') + existing.section(QLatin1Char(' '), 1),
                            onDrive));
    }

    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders());
    QVERIFY(runToEnd(run, record, {src()}, {drive}, 1));

    QVERIFY(record.report->allComplete());
    // a.txt is now a regular file equal to the source.
    QCOMPARE(treeSignature(drive.root), treeSignature(src()));
    // elsewhere is unchanged, so the link was replaced and never written through.
    QCOMPARE(treeSignature(elsewhere), before);
}

void TestCopyRun::masterStickIsAlsoADestination() {
    // The set is gathered on a stick that is ticked with the others; it is nearly full, so
    // no second copy of its file fits beside the first.
    QUORVEL_REQUIRE_MOUNTS();
    // A 1 MiB stick holding a 700 KiB file: a second 700 KiB copy would need 1400 KiB.
    const auto master = ScopedMount::tmpfs(1 << 20);
    QVERIFY(master);
    const QString source =
        TestTree::writeSizedFile(master->root() + QStringLiteral("f0.bin"), 700 * 1024);
    const QStringList before = treeSignature(master->path());
    const QList<RunDrive> drives{{master->root(), QStringLiteral("M")},
                                 plainDrive(QStringLiteral("B"))};

    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders());
    // The source file itself is an entry, and the stick it sits on is one of the two drives,
    // written at the same time as B.
    QVERIFY(runToEnd(run, record, {source}, drives, 2));

    QVERIFY2(record.report->allComplete(), qPrintable(record.report->failureLines().join('\n')));
    // The stick's signature is unchanged, so its file keeps its mode, time and content.
    QCOMPARE(treeSignature(master->path()), before);
    QCOMPARE(TestTree::readFile(drives.at(1).root + QStringLiteral("f0.bin")),
             TestTree::readFile(source));
}

void TestCopyRun::sourceChangingDuringARun() {
    // A lecture recording still being cut while the copy runs: what was read is not the file.
    TestTree::writeSizedFile(src(QStringLiteral("lecture.mp4")), 40 * kMiB);
    TestTree::writeFile(src(QStringLiteral("notes.txt")), "notes");
    const RunDrive drive = plainDrive(QStringLiteral("D"));
    TestTree::writeFile(drive.root + QStringLiteral("lecture.mp4"), "last term's");

    ChunkWatch watch([this](const QString& path, int chunk) {
        if (path.endsWith(QLatin1String("lecture.mp4")) && chunk == 2)
            QFile(src(QStringLiteral("lecture.mp4"))).resize(4 * kMiB);
        return 0;
    });
    CopyRun run;
    run.setOptions(plainFolders(&watch));
    // Verification is on, yet the outcome must not count as verified.
    run.setVerify(true);
    RunRecord record;
    QVERIFY(runToEnd(run, record, {src()}, {drive}, 1));

    const LaneOutcome& outcome = record.outcome(QStringLiteral("D"));
    // The changed file is counted as not copied, as its own kind.
    QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{FailureKind::SourceChanged, 1}}));
    QVERIFY(!outcome.verified);
    QCOMPARE(RunReport::statusText(outcome), QStringLiteral("Done, 1 not copied"));
    // The older copy on the drive is kept whole.
    QCOMPARE(TestTree::readFile(drive.root + QStringLiteral("lecture.mp4")),
             QByteArray("last term's"));
    QCOMPARE(TestTree::readFile(drive.root + QStringLiteral("notes.txt")), QByteArray("notes"));
    // No temporary file from the abandoned copy is left.
    QVERIFY(TestTree::temporaryFiles(drive.root).isEmpty());
}

void TestCopyRun::readOnlyFileKeepsItsModeWhenItsReplacementFails() {
    TestTree::writeSizedFile(src(QStringLiteral("a.bin")), 12 * kMiB);
    const RunDrive drive = plainDrive(QStringLiteral("D"));
    const QString onDrive = TestTree::writeFile(drive.root + QStringLiteral("a.bin"), "old");
    QVERIFY(QFile::setPermissions(onDrive, QFile::ReadOwner | QFile::ReadGroup));

    // Every file fails at its second chunk; the 12 MiB source needs more than one, so the failure
    // comes after data has been written.
    ChunkWatch watch([](const QString&, int chunk) { return chunk == 2 ? EIO : 0; });
    CopyRun run;
    RunRecord record;
    run.setOptions(plainFolders(&watch));
    QVERIFY(runToEnd(run, record, {src()}, {drive}, 1));

    QCOMPARE(record.outcome(QStringLiteral("D")).filesNotCopied(), 1);
    // The failed replacement leaves the old file's content as it was.
    QCOMPARE(TestTree::readFile(onDrive), QByteArray("old"));
    // Its owner still cannot write it: the mode is left as it was before the run.
    QCOMPARE(QFileInfo(onDrive).permissions() & QFile::WriteOwner, QFileDevice::Permissions());
}

void TestCopyRun::statusCountsEveryShortfall_data() {
    QTest::addColumn<int>("notCopied");
    QTest::addColumn<int>("differ");
    QTest::addColumn<bool>("notSynced");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("closing");
    // The status and closing line list each kind of shortfall, joined by commas, in a fixed order:
    // not copied, differ, not synced.
    QTest::newRow("not copied") << 6 << 0 << false << "Done, 6 not copied"
                                << "6 not copied";
    QTest::newRow("differ only") << 0 << 2 << false << "Verify failed: 2 files differ"
                                 << "2 differ from the source";
    QTest::newRow("everything") << 6 << 2 << true
                                << "Done, 6 not copied, 2 differ from the source, not synced"
                                << "6 not copied, 2 differ from the source, not synced";
    QTest::newRow("not synced only") << 0 << 0 << true << "Done, not synced"
                                     << "not synced";
}

void TestCopyRun::statusCountsEveryShortfall() {
    QFETCH(int, notCopied);
    QFETCH(int, differ);
    QFETCH(bool, notSynced);
    QFETCH(QString, status);
    QFETCH(QString, closing);
    // An outcome built by hand, without any run.
    LaneOutcome outcome;
    outcome.result = LaneOutcome::Result::CompleteWithFailures;
    outcome.filesPlanned = 20;
    outcome.filesCopied = 20 - notCopied;
    outcome.verifyFailed = differ;
    outcome.notSynced = notSynced;
    // The map stays empty when nothing was missed, so no zero count shows in the text.
    if (notCopied)
        outcome.notCopied[FailureKind::WriteFailed] = notCopied;

    // With differences only, the status starts "Verify failed" rather than "Done".
    QCOMPARE(RunReport::statusText(outcome), status);
    RunReport report;
    report.lanes.append({{QStringLiteral("/media/S/"), QStringLiteral("S")}, outcome});
    // The closing line ends with the same counts the status lists, without "Done, ".
    QVERIFY(report.closingLines().first().endsWith(closing));
    // The stick is named by its maker's serial where the system gives one.
    report.lanes.first().drive.stick = {"SanDisk", "Cruzer Blade", "4C530001230512117461", -1};
    QVERIFY2(report.closingLines().first().startsWith(
                 "S (SanDisk Cruzer Blade, serial 4C530001230512117461): "),
             qPrintable(report.closingLines().first()));
}

// Builds main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCopyRun)
#include "tst_CopyRun.moc"
