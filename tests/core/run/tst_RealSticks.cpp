// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/CopyRun.h"
#include "platform/FileCopy.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The sticks people carry: FAT32, exFAT and NTFS beside ext4, each a real file system on a
// loop device (FAT32, exFAT and NTFS through their user-space drivers), written by a real
// run and then checked by the file system's own checker.
namespace {

// Two minutes in milliseconds. runToEnd ends the whole test binary with qFatal when a run takes
// longer, because a run that never emits ended would otherwise leave the wait with no outcome to
// report.
constexpr int kRunTimeoutMs = 120000;

// Maps a row's name to the enum that QUORVEL_REQUIRE_MOUNT_OF checks. Any name other than the
// three compared here, "ext4" included, yields Ext4.
ScopedMount::FileSystem kindOf(const QString& fileSystem) {
    if (fileSystem == QLatin1String("FAT32"))
        return ScopedMount::FileSystem::Fat32;
    if (fileSystem == QLatin1String("exFAT"))
        return ScopedMount::FileSystem::ExFat;
    if (fileSystem == QLatin1String("NTFS"))
        return ScopedMount::FileSystem::Ntfs;
    return ScopedMount::FileSystem::Ext4;
}

// Builds a 64 MiB stick (64 << 20 = 67108864 bytes) labelled STICK of the row's file system,
// falling back to ext4 like kindOf. A null result makes MAKE_ROW_STICK fail with
// ScopedMount::lastError().
std::unique_ptr<ScopedMount> stickOf(const QString& fileSystem) {
    constexpr qint64 kSize = 64 << 20;
    if (fileSystem == QLatin1String("FAT32"))
        return ScopedMount::fatImage(kSize, QStringLiteral("STICK"));
    if (fileSystem == QLatin1String("exFAT"))
        return ScopedMount::exfatImage(kSize, QStringLiteral("STICK"));
    if (fileSystem == QLatin1String("NTFS"))
        return ScopedMount::ntfsImage(kSize, QStringLiteral("STICK"));
    return ScopedMount::ext4Image(kSize, false, QStringLiteral("STICK"));
}

// Declares `stick`, a stick of the row's file system, or skips where it cannot be made.
#define MAKE_ROW_STICK(stick, fileSystem)                                                          \
    QUORVEL_REQUIRE_MOUNT_OF(kindOf(fileSystem));                                                  \
    const std::unique_ptr<ScopedMount> stick = stickOf(fileSystem);                                \
    QVERIFY2(stick, qPrintable(ScopedMount::lastError()))

// The files whose copy started, through the copy routine's fault seam.
class StartedFiles {
public:
    // The options of a run it watches; the run must not outlive it.
    RunOptions options() {
        // A fresh RunOptions with only the copyFault hook set, so every other option keeps its
        // default.
        RunOptions watched;
        // Records a file's name only when the hook reports chunk 1, so a file of many chunks is
        // listed once. The hook returns 0 for every chunk and only watches.
        watched.copyFault = [this](int, const QByteArray& name, int chunk) {
            // names() can be called while the run is still calling this hook, so both sides take
            // m_mutex.
            QMutexLocker lock(&m_mutex);
            if (chunk == 1)
                m_names.append(QFile::decodeName(name));
            return 0;
        };
        return watched;
    }
    // Returns a copy taken under the lock, a snapshot that later hook calls do not change.
    QStringList names() const {
        QMutexLocker lock(&m_mutex);
        return m_names;
    }

private:
    // mutable so that the const names() can lock it.
    mutable QMutex m_mutex;
    QStringList m_names;
};

// Connects to ended before start, so a report emitted early is not missed. The lambda writes to
// locals by reference, which stay alive because the function either returns after the wait or ends
// the process. The context object &run drops the connection when the run is destroyed.
RunReport runToEnd(CopyRun& run, const QStringList& entries, const ScopedMount& stick) {
    RunReport report;
    bool ended = false;
    QObject::connect(&run, &CopyRun::ended, &run, [&](const RunReport& r) {
        report = r;
        ended = true;
    });
    run.start(entries, {{stick.root(), QStringLiteral("STICK")}}, 1);
    // qWaitFor keeps the event loop turning, which is what lets the ended signal reach the lambda
    // while the test thread waits.
    if (!QTest::qWaitFor([&] { return ended; }, kRunTimeoutMs))
        qFatal("the run did not end");
    return report;
}

// Every test slot with a _data twin runs four times, once per row, and the row's tag doubles as
// the file-system name.
void addFileSystemRows() {
    QTest::addColumn<QString>("fileSystem");
    for (const char* fs : {"ext4", "FAT32", "exFAT", "NTFS"})
        QTest::newRow(fs) << QString::fromLatin1(fs);
}

// Every row but ext4 (FAT32, exFAT, NTFS) is treated as matching names without regard to case.
bool foldsCase(const QString& fileSystem) {
    return fileSystem != QLatin1String("ext4");
}

} // namespace

// Each test slot pairs with a _data slot that adds the same four file-system rows, and each test
// builds and mounts its own stick.
class TestRealSticks : public QObject {
    Q_OBJECT
private slots:
    void setLandsWhole_data() { addFileSystemRows(); }
    void setLandsWhole();
    void namesDifferingOnlyInCase_data() { addFileSystemRows(); }
    void namesDifferingOnlyInCase();
    void namesTheDriveRefuses_data() { addFileSystemRows(); }
    void namesTheDriveRefuses();
    void olderCopiesAreReplaced_data() { addFileSystemRows(); }
    void olderCopiesAreReplaced();
    void masterStickKeepsItsFiles_data() { addFileSystemRows(); }
    void masterStickKeepsItsFiles();
};

void TestRealSticks::setLandsWhole() {
    // Modes and owners that FAT and exFAT cannot keep never fail a copy.
    QFETCH(QString, fileSystem);
    // Skips the row where this file system cannot be mounted, and fails if the image cannot be
    // made.
    MAKE_ROW_STICK(stick, fileSystem);
    QTemporaryDir src;
    TestTree::writeSizedFile(src.filePath("Kurs/video/lecture.mp4"), 9 << 20);
    // fusefat, the FAT driver these tests can have without the kernel's, refuses letters
    // beyond ASCII (EPERM), which the kernel's FAT takes.
    const QString exercise = fileSystem == QLatin1String("FAT32") ? QStringLiteral("Uebung 1.txt")
                                                                  : QStringLiteral("Übung 1.txt");
    TestTree::writeFile(src.filePath("Kurs/" + exercise), "Aufgabe");
    const QString readOnly = TestTree::writeFile(src.filePath("Kurs/read-only.pdf"), "pdf");
    // A read-only source must still be read and copied. Its mode may not survive on FAT or exFAT,
    // and that must not count as a failure.
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));
    TestTree::writeFile(src.filePath("Kurs/empty.txt"), "");
    // The empty folder has no file in it, yet the tree comparison below expects it on the stick.
    TestTree::makeDir(src.filePath("Kurs/empty folder"));

    CopyRun run;
    run.setVerify(true);
    // The trailing "/" copies Kurs's contents to the stick root rather than a Kurs folder, which
    // is why the stick's tree is compared with the tree under Kurs.
    const RunReport report = runToEnd(run, {src.filePath("Kurs") + "/"}, *stick);

    QVERIFY2(report.allComplete(), qPrintable(report.failureLines().join('\n')));
    const LaneOutcome& outcome = report.lanes.first().outcome;
    // Four files: lecture.mp4, the exercise, read-only.pdf and empty.txt. The empty folder adds
    // none.
    QCOMPARE(outcome.filesCopied, 4);
    // Verified, or saying plainly why it could not be.
    QVERIFY2(outcome.verified || !outcome.notVerifiedReason.isEmpty(),
             qPrintable(RunReport::statusText(outcome)));
    QStringList onStick = TestTree::listTree(stick->path());
    // fusefat shows the volume label as an empty file at the root.
    if (fileSystem == QLatin1String("FAT32"))
        onStick.removeOne(QStringLiteral("STICK"));
    QCOMPARE(onStick, TestTree::listTree(src.filePath("Kurs")));
    for (const QString& file :
         QStringList{"video/lecture.mp4", exercise, "read-only.pdf", "empty.txt"})
        QCOMPARE(TestTree::readFile(stick->path() + "/" + file),
                 TestTree::readFile(src.filePath("Kurs/") + file));
    // Any temporary file left behind would be an interrupted copy, so the stick must hold none.
    QVERIFY(TestTree::temporaryFiles(stick->path()).isEmpty());
    QString check;
    // The checker runs last, after every write, so the run's whole effect on the volume is
    // checked.
    QVERIFY2(stick->checkFileSystem(&check), qPrintable(check));
}

void TestRealSticks::namesDifferingOnlyInCase() {
    QFETCH(QString, fileSystem);
    MAKE_ROW_STICK(stick, fileSystem);
    QTemporaryDir src;
    TestTree::writeFile(src.filePath("set/A.txt"), "upper");
    TestTree::writeFile(src.filePath("set/a.txt"), "lower");
    TestTree::writeFile(src.filePath("set/b.txt"), "bravo");

    const std::atomic<int> goOn{0};
    const Manifest manifest = buildManifest({src.filePath("set") + "/"}, goOn);
    // The preview is computed on its own before the run, and its result is compared with what the
    // run then does.
    const PreflightReport check = checkDrives(manifest, {{stick->root(), "STICK"}}, goOn);
    StartedFiles started;
    CopyRun run;
    // The watcher proves a.txt was refused before any chunk of it was written, not removed
    // afterwards.
    run.setOptions(started.options());
    const RunReport report = runToEnd(run, {src.filePath("set") + "/"}, *stick);

    const LaneOutcome& outcome = report.lanes.first().outcome;
    // ext4 keeps both names, so both files land and a.txt keeps its own content.
    if (!foldsCase(fileSystem)) {
        QVERIFY(report.allComplete());
        QVERIFY(!check.needsAsking());
        QCOMPARE(TestTree::readFile(stick->path() + "/a.txt"), QByteArray("lower"));
        return;
    }
    // A.txt takes the name first and only a.txt is reported as its twin. b.txt is unaffected.
    QCOMPARE(check.drives.first().caseTwins, QStringList{"a.txt"});
    QVERIFY(check.question().contains("1 name differing only in case from another (a.txt)"));
    // Exactly one file is not copied, of kind CaseTwin. The failure line below carries the drive
    // label, source path, reason and file system in parentheses.
    QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{FailureKind::CaseTwin, 1}}));
    QCOMPARE(outcome.failures.first().item, src.filePath("set/a.txt"));
    QVERIFY(report.failureLines().contains(
        "STICK: " + src.filePath("set/a.txt") +
        ": another entry has this name on this drive (names differ only in case) (" + fileSystem +
        ")"));
    // Decided before writing: the earlier file is whole and the later never started.
    QCOMPARE(TestTree::readFile(stick->path() + "/A.txt"), QByteArray("upper"));
    QVERIFY(!started.names().contains("a.txt"));
    QString fsck;
    QVERIFY2(stick->checkFileSystem(&fsck), qPrintable(fsck));
}

void TestRealSticks::namesTheDriveRefuses() {
    QFETCH(QString, fileSystem);
    MAKE_ROW_STICK(stick, fileSystem);
    QTemporaryDir src;
    // A colon, a question mark and a trailing dot, each refused on the three non-ext4 file systems
    // and accepted by ext4.
    const QStringList refused{"a:b", "q?.txt", "trailing."};
    for (const QString& name : refused)
        TestTree::writeSizedFile(src.filePath("set/" + name), 1 << 20);
    TestTree::writeFile(src.filePath("set/fine.txt"), "fine");

    const std::atomic<int> goOn{0};
    const Manifest manifest = buildManifest({src.filePath("set") + "/"}, goOn);
    const PreflightReport check = checkDrives(manifest, {{stick->root(), "STICK"}}, goOn);
    StartedFiles started;
    CopyRun run;
    run.setOptions(started.options());
    const RunReport report = runToEnd(run, {src.filePath("set") + "/"}, *stick);

    QCOMPARE(TestTree::readFile(stick->path() + "/fine.txt"), QByteArray("fine"));
    if (fileSystem == QLatin1String("ext4")) {
        QVERIFY(report.allComplete());
        return;
    }
    // The preview's order is not what is tested, so both lists are sorted before comparing.
    QStringList sorted = check.drives.first().namesNotAllowed;
    sorted.sort();
    QStringList expected = refused;
    expected.sort();
    QCOMPARE(sorted, expected);
    QVERIFY(check.question().contains("On STICK (" + fileSystem + "): 3 names not allowed"));
    const LaneOutcome& outcome = report.lanes.first().outcome;
    // The three refusals count once each under NameNotAllowed, and fine.txt is not among them.
    QCOMPARE(outcome.notCopied, (QMap<FailureKind, int>{{FailureKind::NameNotAllowed, 3}}));
    for (const QString& name : refused) {
        QVERIFY(report.failureLines().contains("STICK: " + src.filePath("set/" + name) +
                                               ": name not allowed on this drive (" + fileSystem +
                                               ")"));
        QVERIFY(!started.names().contains(name));
    }
    // Only fine.txt ever reached its first chunk, so the refusals were settled before writing.
    QCOMPARE(started.names(), QStringList{"fine.txt"});
    QVERIFY(TestTree::temporaryFiles(stick->path()).isEmpty());
    QString fsck;
    QVERIFY2(stick->checkFileSystem(&fsck), qPrintable(fsck));
}

void TestRealSticks::olderCopiesAreReplaced() {
    // Last term's sticks: every file already there, some of them read-only.
    QFETCH(QString, fileSystem);
    MAKE_ROW_STICK(stick, fileSystem);
    QTemporaryDir src;
    TestTree::writeSizedFile(src.filePath("set/large.bin"), 9 << 20);
    TestTree::writeFile(src.filePath("set/notes.txt"), "this term");
    // The old large.bin holds 9 bytes against the source's 9 MiB, so the replacement has to grow
    // it.
    TestTree::writeFile(stick->path() + "/large.bin", "last term");
    const QString notes = TestTree::writeFile(stick->path() + "/notes.txt", "last term");
    // The read-only old copy must still be replaced. The result of setPermissions is not checked.
    QFile::setPermissions(notes, QFile::ReadOwner | QFile::ReadGroup);

    CopyRun run;
    run.setVerify(true);
    const RunReport report = runToEnd(run, {src.filePath("set") + "/"}, *stick);

    QVERIFY2(report.allComplete(), qPrintable(report.failureLines().join('\n')));
    QCOMPARE(TestTree::readFile(stick->path() + "/notes.txt"), QByteArray("this term"));
    QCOMPARE(TestTree::readFile(stick->path() + "/large.bin"),
             TestTree::readFile(src.filePath("set/large.bin")));
    QVERIFY(TestTree::temporaryFiles(stick->path()).isEmpty());
    QString fsck;
    QVERIFY2(stick->checkFileSystem(&fsck), qPrintable(fsck));
}

void TestRealSticks::masterStickKeepsItsFiles() {
    // The set lives on a nearly full stick that is ticked with the others.
    QFETCH(QString, fileSystem);
    MAKE_ROW_STICK(stick, fileSystem);
    const QString f0 = stick->path() + "/f0.bin";
    // 8 MiB source kept on the stick itself, which is also a destination of the same run.
    TestTree::writeSizedFile(f0, 8 << 20);
    {
        QFile filler(stick->path() + "/filler.bin");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, 'f');
        // Appends 1 MiB blocks until a write or flush comes up short, leaving the stick nearly
        // full. The block scope closes the filler before the run starts.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    // Snapshot of the source's bytes, so the check below shows that using the stick as a
    // destination left it unchanged.
    const QByteArray before = TestTree::readFile(f0);
    QTemporaryDir other;

    CopyRun run;
    RunReport report;
    bool ended = false;
    QObject::connect(&run, &CopyRun::ended, &run, [&](const RunReport& r) {
        report = r;
        ended = true;
    });
    // The second drive is a plain folder.
    RunOptions options;
    // Lets the temporary folder `other` count as drive B next to the mounted stick M.
    options.plainFoldersCountAsDrives = true;
    run.setOptions(options);
    // Two drives. The single entry f0 lies on drive M, so copying it to M lands on itself.
    run.start({f0}, {{stick->root(), "M"}, {other.path() + "/", "B"}}, 2);
    QVERIFY(QTest::qWaitFor([&] { return ended; }, kRunTimeoutMs));

    QVERIFY2(report.allComplete(),
             qPrintable((report.shortfallLines() + report.failureLines() +
                         QStringList{RunReport::statusText(report.lanes.first().outcome)})
                            .join('\n')));
    QCOMPARE(TestTree::readFile(f0), before);
    QCOMPARE(TestTree::readFile(other.filePath("f0.bin")), before);
    // The filler is removed before the file system's checker runs.
    QFile::remove(stick->path() + "/filler.bin");
    QString fsck;
    QVERIFY2(stick->checkFileSystem(&fsck), qPrintable(fsck));
}

QTEST_GUILESS_MAIN(TestRealSticks)
#include "tst_RealSticks.moc"
