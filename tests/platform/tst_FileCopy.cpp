// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/Status.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Report = std::pair<qint64, qint64>;

// Copies `source` to `destination` as a lane does: into the destination's folder, opened
// first. The result is the copy's, with the system's words for its error number.
Status copyInto(const QString& source, const QString& destination, const CopyProgress& progress,
                const std::atomic<int>& cancel, bool* sourceSide = nullptr) {
    // The path is split at its last slash. For "/mnt/x/a.bin", slash is 6, the folder is "/mnt/x"
    // and the name is "a.bin". For "/a.bin", slash is 0, so the folder falls back to "/" and the
    // name is "a.bin".
    const QByteArray native = QFile::encodeName(destination);
    const qsizetype slash = native.lastIndexOf('/');
    const FileHandle folder = openFolder(slash > 0 ? native.left(slash) : QByteArray("/"));
    // When the folder cannot be opened, copyFileInto is never reached and the message carries its
    // own prefix before the system text.
    if (!folder)
        return Status::failure(QStringLiteral("cannot open the folder: ") +
                               systemErrorText(folder.error()));
    // copyFileInto gives back an error number, with 0 for success, and the line below turns any
    // nonzero number into its system wording.
    const int error = copyFileInto(folder.fd(), native.mid(slash + 1), QFile::encodeName(source),
                                   progress, cancel, sourceSide);
    return error ? Status::failure(systemErrorText(error)) : Status::success();
}

Status copyRecording(const QString& source, const QString& destination,
                     std::vector<Report>* reports, bool* sourceSide = nullptr) {
    // goOn stays 0 for the whole copy, so these copies are never cancelled; tests that cancel set
    // their own atomic to 1 from the progress callback.
    const std::atomic<int> goOn{0};
    // Each progress call is kept as a (total, written) pair, so tests can check the first, the
    // last and the order of the reports.
    return copyInto(
        source, destination,
        [reports](qint64 total, qint64 written) { reports->emplace_back(total, written); }, goOn,
        sourceSide);
}

// A drive of 64 MiB with the file system named by a test row: "tmpfs", "ext4", "vfat" (FAT32),
// "exfat" or "ntfs".
ScopedMount::FileSystem fileSystemOf(const QString& name) {
    // Any name not matched here, "tmpfs" among them, gives a tmpfs.
    if (name == QLatin1String("ext4"))
        return ScopedMount::FileSystem::Ext4;
    if (name == QLatin1String("vfat"))
        return ScopedMount::FileSystem::Fat32;
    if (name == QLatin1String("exfat"))
        return ScopedMount::FileSystem::ExFat;
    if (name == QLatin1String("ntfs"))
        return ScopedMount::FileSystem::Ntfs;
    return ScopedMount::FileSystem::Tmpfs;
}

// Each drive is 64 << 20 = 67,108,864 bytes, whatever its file system.
std::unique_ptr<ScopedMount> mountOf(ScopedMount::FileSystem fileSystem) {
    switch (fileSystem) {
    case ScopedMount::FileSystem::Tmpfs:
        return ScopedMount::tmpfs(64 << 20);
    case ScopedMount::FileSystem::Ext4:
        return ScopedMount::ext4Image(64 << 20);
    case ScopedMount::FileSystem::Fat32:
        return ScopedMount::fatImage(64 << 20);
    case ScopedMount::FileSystem::ExFat:
        return ScopedMount::exfatImage(64 << 20);
    case ScopedMount::FileSystem::Ntfs:
        return ScopedMount::ntfsImage(64 << 20);
    }
    // Reached only for a value outside the enumerators; the null pointer then fails the QVERIFY2
    // in MOUNT_ROW_DRIVE.
    return nullptr;
}

// Declares `mount`, the drive of the current row, or skips the row where this machine
// cannot make that file system.
#define MOUNT_ROW_DRIVE(mount, fileSystem)                                                         \
    QUORVEL_REQUIRE_MOUNT_OF(fileSystemOf(fileSystem));                                            \
    const std::unique_ptr<ScopedMount> mount = mountOf(fileSystemOf(fileSystem));                  \
    QVERIFY2(mount, qPrintable(ScopedMount::lastError()))

// Bytes the block device has written so far, from its statistics.
qint64 bytesWrittenTo(const QString& device) {
    // A device such as "/dev/loop3" becomes "/sys/block/loop3/stat", the kernel's counters for
    // that block device.
    QFile stat(QStringLiteral("/sys/block/%1/stat").arg(QFileInfo(device).fileName()));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    // Field 6 (zero-based) of that stat line counts sectors written, in 512-byte units. A stat
    // file that cannot be read, or one with too few fields, gives -1.
    return fields.size() > 6 ? fields.at(6).toLongLong() * 512 : -1;
}

} // namespace

class TestFileCopy : public QObject {
    Q_OBJECT
private slots:
    void copiesFile_data();
    void copiesFile();
    void replacesExisting_data();
    void replacesExisting();
    void refuses_data();
    void refuses();
    void cancelLeavesOldFile_data();
    void cancelLeavesOldFile();
    void fullDriveKeepsOldFile();
    void oldFileGoesWhenOnlyOneFits();
    void oldFileGoesAfterTheDriveProvesFull();
    void newFileIsNamedOnlyWhenComplete_data();
    void newFileIsNamedOnlyWhenComplete();
    void cancelledNewFileLeavesNothing_data() { newFileIsNamedOnlyWhenComplete_data(); }
    void cancelledNewFileLeavesNothing();
    void fileAppearingDuringTheCopy_data();
    void fileAppearingDuringTheCopy();
    void readOnlyMount();
    void sourceChangingDuringTheCopy_data();
    void sourceChangingDuringTheCopy();
    void sourceInPlaceOnANearlyFullDrive();
    void leftoversOfKilledCopiesGo();
    void progressFollowsTheMedium();

private:
    // One temporary folder serves every test of the object. Each test works in a subfolder named
    // after its test or row tag, so rows do not see each other's files.
    QTemporaryDir m_dir;
};

void TestFileCopy::copiesFile_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("otherFileSystem");
    QTest::newRow("empty") << qint64(0) << false;
    QTest::newRow("one byte") << qint64(1) << false;
    QTest::newRow("4 KiB") << qint64(4096) << false;
    // 20 MiB + 3 is 20,971,523 bytes, so the last chunk is partial; the two tmpfs rows copy across
    // file systems.
    QTest::newRow("several chunks") << qint64(20 * 1024 * 1024 + 3) << false;
    QTest::newRow("several chunks to a tmpfs") << qint64(20 * 1024 * 1024 + 3) << true;
    QTest::newRow("small to a tmpfs") << qint64(5000) << true;
}

void TestFileCopy::copiesFile() {
    QFETCH(qint64, size);
    QFETCH(bool, otherFileSystem);
    std::unique_ptr<ScopedMount> mount;
    // The data tag is part of the folder name, so each row writes into its own target.
    QString target = m_dir.path() + QStringLiteral("/out-%1").arg(QTest::currentDataTag());
    if (otherFileSystem) {
        QUORVEL_REQUIRE_MOUNTS();
        mount = ScopedMount::tmpfs(64 << 20);
        QVERIFY(mount);
        target = mount->path();
    }
    QDir().mkpath(target);
    const QString source =
        TestTree::writeSizedFile(m_dir.path() + QStringLiteral("/in/source.bin"), size);
    // An unusual mode (owner read/write, group read) lets the permission check below tell a copied
    // mode from a default one.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // A fixed stamp in the past lets the check below prove the modification time was copied rather
    // than set to now.
    const QDateTime stamp =
        QDateTime::fromString(QStringLiteral("2019-05-04T03:02:01Z"), Qt::ISODate);
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const QString destination = target + QStringLiteral("/copy.bin");

    std::vector<Report> reports;
    const Status status = copyRecording(source, destination, &reports);

    QVERIFY2(status.ok(), qPrintable(status.error()));
    QCOMPARE(TestTree::readFile(destination), TestTree::readFile(source));
    const QFileInfo copied(destination);
    QCOMPARE(copied.permissions(), QFileInfo(source).permissions());
    QCOMPARE(copied.lastModified().toUTC(), stamp);
    // No temporary file may be left in the target after a successful copy.
    QVERIFY(TestTree::temporaryFiles(target).isEmpty());
    QVERIFY(!reports.empty());
    // The first report comes before any data, as (size, 0), and the last report has every byte
    // written.
    QCOMPARE(reports.front(), Report(size, 0));
    QCOMPARE(reports.back(), Report(size, size));
    // The total never changes between reports, and the written count never goes back.
    for (size_t i = 1; i < reports.size(); ++i) {
        QCOMPARE(reports[i].first, size);
        QVERIFY(reports[i].second >= reports[i - 1].second);
    }
    // With 8 MiB chunks, 20 MiB + 3 bytes takes three chunks, and with the opening report that
    // makes at least four reports.
    if (size > (8 << 20))
        QVERIFY(reports.size() >= 4);
}

void TestFileCopy::replacesExisting_data() {
    QTest::addColumn<int>("oldMode");
    QTest::addColumn<bool>("replaced");
    // The folder stays writable in both rows; only the old file's own mode differs, and a 0444
    // file must not be replaced.
    QTest::newRow("writable") << 0644 << true;
    QTest::newRow("read-only") << 0444 << false;
}

void TestFileCopy::replacesExisting() {
    QFETCH(int, oldMode);
    QFETCH(bool, replaced);
    const QString folder =
        TestTree::makeDir(m_dir.path() + QStringLiteral("/replace-") + QTest::currentDataTag());
    const QString source = TestTree::writeFile(folder + QStringLiteral("/new.txt"), "new content");
    const QString destination = TestTree::writeFile(folder + QStringLiteral("/old.txt"), "old");
    QCOMPARE(::chmod(QFile::encodeName(destination).constData(), oldMode), 0);

    std::vector<Report> reports;
    const Status status = copyRecording(source, destination, &reports);

    QCOMPARE(status.ok(), replaced);
    // A refused replacement must give the system wording for EACCES and leave "old" in place.
    if (!replaced)
        QCOMPARE(status.error(), QStringLiteral("Permission denied"));
    QCOMPARE(TestTree::readFile(destination), replaced ? QByteArray("new content") : "old");
    QVERIFY(TestTree::temporaryFiles(folder).isEmpty());
}

void TestFileCopy::refuses_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Whether the copy says the failure was the source's rather than the drive's.
    QTest::addColumn<bool>("sourceSide");
    // The third column is the side the failure must be put on: only the folder given as
    // destination is the drive's fault.
    QTest::newRow("missing source") << "missing source"
                                    << "No such file or directory" << true;
    // A FIFO and a character device are refused with the ENOTSUP wording rather than being read.
    QTest::newRow("FIFO") << "fifo" << systemErrorText(ENOTSUP) << true;
    QTest::newRow("device") << "device" << systemErrorText(ENOTSUP) << true;
    QTest::newRow("folder as source") << "folder"
                                      << "Is a directory" << true;
    QTest::newRow("folder as destination") << "folder destination"
                                           << "Is a directory" << false;
    QTest::newRow("empty source") << "empty"
                                  << "No such file or directory" << true;
}

void TestFileCopy::refuses() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, sourceSide);
    const QString folder =
        TestTree::makeDir(m_dir.path() + QStringLiteral("/refuse-") + QTest::currentDataTag());
    QString source = TestTree::writeFile(folder + QStringLiteral("/source.txt"), "data");
    QString destination = folder + QStringLiteral("/copy.txt");
    if (kind == QLatin1String("missing source")) {
        source = folder + QStringLiteral("/nothing.txt");
    } else if (kind == QLatin1String("fifo")) {
        source = folder + QStringLiteral("/pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0644), 0);
    } else if (kind == QLatin1String("device")) {
        source = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("folder")) {
        source = folder;
    } else if (kind == QLatin1String("folder destination")) {
        destination = TestTree::makeDir(folder + QStringLiteral("/sub"));
    } else if (kind == QLatin1String("empty")) {
        source.clear();
    }

    std::vector<Report> reports;
    // saidSource starts as the opposite of the expected answer, so the check below proves the copy
    // wrote the flag rather than leaving it untouched.
    bool saidSource = !sourceSide;
    const Status status = copyRecording(source, destination, &reports, &saidSource);

    QVERIFY(!status.ok());
    QCOMPARE(status.error(), reason);
    QCOMPARE(saidSource, sourceSide);
    // A refused copy makes no progress report at all, not even the opening one.
    QVERIFY(reports.empty());
    QVERIFY(TestTree::temporaryFiles(folder).isEmpty());
    // No destination file may be created, except in the row where the destination is the folder
    // the test made itself.
    QVERIFY(kind == QLatin1String("folder destination") || !QFileInfo::exists(destination));
}

void TestFileCopy::cancelLeavesOldFile_data() {
    QTest::addColumn<int>("cancelAtReport");
    // Report 1 is the opening (size, 0) report and report 5 is the last one, after all four
    // chunks; even then the cancel must keep the old file.
    QTest::newRow("before the first chunk") << 1;
    QTest::newRow("after a chunk") << 2;
    QTest::newRow("at the last report") << 5;
}

void TestFileCopy::cancelLeavesOldFile() {
    QFETCH(int, cancelAtReport);
    const QString folder =
        TestTree::makeDir(m_dir.path() + QStringLiteral("/cancel-") + QTest::currentDataTag());
    const QString source = folder + QStringLiteral("/large.bin");
    // A sparse file gives 32 MiB of source without writing 32 MiB of data.
    TestTree::writeSparseFile(source, 32 << 20); // four chunks: five reports
    const QString destination = TestTree::writeFile(folder + QStringLiteral("/copy.bin"), "old");

    std::atomic<int> cancel{0};
    int reports = 0;
    const Status status = copyInto(
        source, destination,
        [&](qint64, qint64) {
            // The flag is set inside the callback, so the copy must look at it after the report
            // returns. The count check below shows no further report follows.
            if (++reports == cancelAtReport)
                cancel = 1;
        },
        cancel);

    QVERIFY(!status.ok());
    QCOMPARE(status.error(), QStringLiteral("Operation canceled"));
    QCOMPARE(reports, cancelAtReport);
    QCOMPARE(TestTree::readFile(destination), QByteArray("old"));
    QVERIFY(TestTree::temporaryFiles(folder).isEmpty());
}

void TestFileCopy::fullDriveKeepsOldFile() {
    QUORVEL_REQUIRE_MOUNTS();
    // The 256 KiB source is four times the whole 64 KiB drive, so it cannot fit even with the 8
    // KiB old file gone.
    const auto mount = ScopedMount::tmpfs(64 * 1024);
    QVERIFY(mount);
    const QString source =
        TestTree::writeSizedFile(m_dir.path() + QStringLiteral("/full/large.bin"), 256 * 1024);
    const QByteArray old(8 * 1024, 'o');
    const QString destination = TestTree::writeFile(mount->root() + QStringLiteral("a.bin"), old);

    std::vector<Report> reports;
    const Status status = copyRecording(source, destination, &reports);

    QVERIFY(!status.ok());
    // The failure must carry the ENOSPC wording, and both the old content and the drive (no
    // temporaries) must be as before.
    QCOMPARE(status.error(), QStringLiteral("No space left on device"));
    QCOMPARE(TestTree::readFile(destination), old);
    QVERIFY(TestTree::temporaryFiles(mount->path()).isEmpty());
}

void TestFileCopy::oldFileGoesWhenOnlyOneFits() {
    QUORVEL_REQUIRE_MOUNTS();
    // On a 128 KiB drive, 80 KiB old plus 80 KiB new is 160 KiB, more than the drive holds, yet
    // either file alone fits.
    const auto mount = ScopedMount::tmpfs(128 * 1024);
    QVERIFY(mount);
    const QString source =
        TestTree::writeSizedFile(m_dir.path() + QStringLiteral("/fits/new.bin"), 80 * 1024);
    const QString destination =
        TestTree::writeFile(mount->root() + QStringLiteral("a.bin"), QByteArray(80 * 1024, 'o'));

    std::vector<Report> reports;
    const Status status = copyRecording(source, destination, &reports);

    // Success here means the old file had to make way, and the copy must still leave no
    // temporaries behind.
    QVERIFY2(status.ok(), qPrintable(status.error()));
    QCOMPARE(TestTree::readFile(destination), TestTree::readFile(source));
    QVERIFY(TestTree::temporaryFiles(mount->path()).isEmpty());
}

void TestFileCopy::oldFileGoesAfterTheDriveProvesFull() {
    // ext4 counts blocks it keeps for itself as free, so the drive looks as if the new file
    // fits beside the old one; the copy fails for want of room, the old file goes, and the
    // second attempt must copy the source from its start again.
    QUORVEL_REQUIRE_MOUNTS();
    // A 16 MiB ext4 image holding a 1 MiB old file, filled below to the limit an ordinary write
    // reaches.
    const auto mount = ScopedMount::ext4Image(16 << 20);
    QVERIFY(mount);
    const QString destination =
        TestTree::writeFile(mount->root() + QStringLiteral("a.bin"), QByteArray(1 << 20, 'o'));
    {
        QFile filler(mount->root() + QStringLiteral("filler.bin"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // Writing stops at the first short write or failed flush, that is, once the drive refuses
        // more data.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    ::sync();
    struct statvfs fs {};
    QCOMPARE(::statvfs(QFile::encodeName(mount->path()).constData(), &fs), 0);
    // f_bfree counts free blocks including those ext4 keeps back, unlike f_bavail. For example,
    // 800 KiB looking free gives a source of 784 KiB, which seems to fit but does not.
    const qint64 lookingFree = qint64(fs.f_bfree) * qint64(fs.f_frsize);
    // Too few kept-back blocks would leave no gap between looking free and being free, so the
    // situation cannot be built.
    if (lookingFree < 64 * 1024)
        QSKIP("this ext4 keeps too few blocks back to look roomier than it is");
    const QString source = TestTree::writeSizedFile(
        m_dir.path() + QStringLiteral("/proves-full/new.bin"), lookingFree - 16 * 1024);

    std::vector<Report> reports;
    const Status status = copyRecording(source, destination, &reports);

    QVERIFY2(status.ok(), qPrintable(status.error()));
    QCOMPARE(TestTree::readFile(destination), TestTree::readFile(source));
    QVERIFY(TestTree::temporaryFiles(mount->path()).isEmpty());
}

void TestFileCopy::newFileIsNamedOnlyWhenComplete_data() {
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<bool>("unnamedWhileCopying");
    // Where the file system allows it, a new file has no name at all during the copy; on
    // FAT it has a hidden temporary one.
    QTest::newRow("tmpfs") << QStringLiteral("tmpfs") << true;
    QTest::newRow("ext4") << QStringLiteral("ext4") << true;
    QTest::newRow("FAT") << QStringLiteral("vfat") << false;
    QTest::newRow("exFAT") << QStringLiteral("exfat") << false;
    QTest::newRow("NTFS") << QStringLiteral("ntfs") << false;
}

void TestFileCopy::newFileIsNamedOnlyWhenComplete() {
    QFETCH(QString, fileSystem);
    QFETCH(bool, unnamedWhileCopying);
    // Declares `mount` for this row's file system, or skips the row.
    MOUNT_ROW_DRIVE(mount, fileSystem);
    const QString source =
        TestTree::writeSizedFile(m_dir.path() + QStringLiteral("/named/new.bin"), 20 << 20);
    const QString destination = mount->root() + QStringLiteral("new.bin");
    QStringList seenWhileCopying;
    bool looked = false;
    const std::atomic<int> goOn{0};

    const Status status = copyInto(
        source, destination,
        [&](qint64, qint64) {
            // The folder is listed only once, at the first report, while the copy is under way.
            if (!looked)
                seenWhileCopying = QDir(mount->path())
                                       .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
            looked = true;
        },
        goOn);

    QVERIFY2(status.ok(), qPrintable(status.error()));
    QVERIFY(looked);
    if (unnamedWhileCopying) {
        // On tmpfs and ext4 the folder must show nothing at all during the copy.
        QCOMPARE(seenWhileCopying, QStringList());
    } else {
        QCOMPARE(seenWhileCopying.size(), 1);
        // On FAT, exFAT and NTFS exactly one entry is expected, a hidden name with the ".quorvel-"
        // prefix.
        QVERIFY(seenWhileCopying[0].startsWith(QLatin1String(".quorvel-")));
    }
    // Once the copy is done, the only entry is the final name.
    QCOMPARE(QDir(mount->path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("new.bin")});
    QCOMPARE(TestTree::readFile(destination), TestTree::readFile(source));
}

void TestFileCopy::cancelledNewFileLeavesNothing() {
    QFETCH(QString, fileSystem);
    MOUNT_ROW_DRIVE(mount, fileSystem);
    const QString source =
        TestTree::writeSizedFile(m_dir.path() + QStringLiteral("/cancelled/new.bin"), 20 << 20);
    std::atomic<int> cancel{0};
    int reports = 0;

    const Status status = copyInto(
        source, mount->root() + QStringLiteral("new.bin"),
        [&](qint64, qint64) {
            // The cancel comes at the second report, after the first chunk of the 20 MiB source
            // has been written.
            if (++reports == 2)
                cancel = 1;
        },
        cancel);

    QCOMPARE(status.error(), QStringLiteral("Operation canceled"));
    // After the cancel, neither the final name nor a temporary may remain on the drive.
    QCOMPARE(TestTree::listTree(mount->path()), QStringList());
    // Nor does the copy keep the file open: its room goes back to the drive.
    QCOMPARE(TestTree::copiesInProgress(mount->path()), QStringList());
}

void TestFileCopy::fileAppearingDuringTheCopy_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("writable") << false;
    QTest::newRow("read-only") << true;
}

void TestFileCopy::fileAppearingDuringTheCopy() {
    // Someone puts a file of the same name on the drive while a new file is copied: it is
    // treated as it would have been had it been there from the start.
    QFETCH(bool, readOnly);
    QUORVEL_REQUIRE_MOUNTS();
    const auto mount = ScopedMount::tmpfs(64 << 20);
    QVERIFY(mount);
    const QString source =
        TestTree::writeSizedFile(m_dir.path() + QStringLiteral("/appearing/new.bin"), 20 << 20);
    const QString destination = mount->root() + QStringLiteral("new.bin");
    const std::atomic<int> goOn{0};
    bool put = false;

    const Status status = copyInto(
        source, destination,
        [&](qint64, qint64) {
            if (put)
                return;
            // The rival file is written only once, at the first report, while the new file is
            // still being copied.
            put = true;
            TestTree::writeFile(destination, "theirs");
            // The read-only row leaves the rival file with read permission only, no write bits.
            if (readOnly)
                QFile::setPermissions(destination, QFile::ReadOwner | QFile::ReadGroup);
        },
        goOn);

    // A read-only rival must make the copy fail with the EACCES wording and keep "theirs"; a
    // writable one is replaced as an old file would be.
    if (readOnly) {
        QCOMPARE(status.error(), QStringLiteral("Permission denied"));
        QCOMPARE(TestTree::readFile(destination), QByteArray("theirs"));
    } else {
        QVERIFY2(status.ok(), qPrintable(status.error()));
        QCOMPARE(TestTree::readFile(destination), TestTree::readFile(source));
    }
    // In both rows exactly one entry is left, so no temporary survives either outcome.
    QCOMPARE(TestTree::listTree(mount->path()), QStringList{QStringLiteral("new.bin")});
}

void TestFileCopy::readOnlyMount() {
    QUORVEL_REQUIRE_MOUNTS();
    // The expected EROFS wording below shows that this mount refuses all writes.
    const auto mount = ScopedMount::tmpfs(1 << 20, true);
    QVERIFY(mount);
    const QString source =
        TestTree::writeFile(m_dir.path() + QStringLiteral("/ro/a.txt"), "content");

    std::vector<Report> reports;
    const Status status = copyRecording(source, mount->root() + QStringLiteral("a.txt"), &reports);

    QVERIFY(!status.ok());
    QCOMPARE(status.error(), QStringLiteral("Read-only file system"));
    // The refused copy must leave the mount empty, with no temporary either.
    QVERIFY(TestTree::listTree(mount->path()).isEmpty());
}

void TestFileCopy::sourceChangingDuringTheCopy_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("grown") << "grown";
    QTest::newRow("rewritten in place, same size") << "rewritten";
}

void TestFileCopy::sourceChangingDuringTheCopy() {
    // What was read is no longer the file: the copy fails and the older copy stays.
    QFETCH(QString, change);
    const QString folder =
        TestTree::makeDir(m_dir.path() + QStringLiteral("/changing-") + QTest::currentDataTag());
    const QString source =
        TestTree::writeSizedFile(folder + QStringLiteral("/lecture.mp4"), 40 << 20);
    const QString destination = TestTree::writeFile(folder + QStringLiteral("/copy.mp4"), "old");
    const std::atomic<int> goOn{0};
    int reports = 0;

    const Status status = copyInto(
        source, destination,
        [&](qint64, qint64) {
            // The source is changed once, at the second report, after its first 8 MiB chunk has
            // been read.
            if (++reports != 2)
                return;
            QFile file(source);
            if (change == QLatin1String("truncated")) {
                // Cut to 4 MiB, below the data already read.
                QVERIFY(file.resize(4 << 20));
            } else if (change == QLatin1String("grown")) {
                QVERIFY(file.open(QIODevice::Append));
                file.write(QByteArray(4096, 'g'));
            } else {
                QVERIFY(file.open(QIODevice::ReadWrite));
                // 4 KiB rewritten at 30 MiB, where the copy has not read yet. The size stays 40
                // MiB, so a size change cannot be what reveals this change.
                file.seek(30 << 20);
                file.write(QByteArray(4096, 'r'));
            }
        },
        goOn);

    QVERIFY(!status.ok());
    // kSourceChanged goes through systemErrorText just as an errno value does.
    QCOMPARE(status.error(), systemErrorText(kSourceChanged));
    QCOMPARE(TestTree::readFile(destination), QByteArray("old"));
    QVERIFY(TestTree::temporaryFiles(folder).isEmpty());
}

void TestFileCopy::sourceInPlaceOnANearlyFullDrive() {
    // A master stick that is also a destination: the file in place is the source itself.
    // With no room for a second copy, removing the "older copy" to make room would remove
    // the source.
    QUORVEL_REQUIRE_MOUNTS();
    // A 700 KiB file on a 1 MiB drive leaves no room for a second copy beside it.
    const auto mount = ScopedMount::tmpfs(1 << 20);
    QVERIFY(mount);
    const QString master =
        TestTree::writeSizedFile(mount->root() + QStringLiteral("f0.bin"), 700 * 1024);
    const QByteArray content = TestTree::readFile(master);
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(master).constData(), &before), 0);

    std::vector<Report> reports;
    // Source and destination are the same path.
    const Status status = copyRecording(master, master, &reports);

    QVERIFY2(status.ok(), qPrintable(status.error()));
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(master).constData(), &after), 0);
    // An unchanged inode shows the file was not removed and written again; the same content shows
    // nothing was lost.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(TestTree::readFile(master), content);
    QVERIFY(TestTree::temporaryFiles(mount->path()).isEmpty());
}

void TestFileCopy::leftoversOfKilledCopiesGo() {
    const QString folder = TestTree::makeDir(m_dir.path() + QStringLiteral("/leftovers"));
    // Names with the ".quorvel-" prefix followed by lowercase letters or digits count as leftovers
    // of killed copies.
    const QStringList leftovers{QStringLiteral(".quorvel-k3x9a0b2"), QStringLiteral(".quorvel-1")};
    for (const QString& name : leftovers)
        TestTree::writeFile(folder + QLatin1Char('/') + name, "half a file");
    // Each of these differs from the leftover pattern: a dot in the suffix, an empty suffix,
    // uppercase letters, no leading dot, and an unrelated name.
    const QStringList kept{QStringLiteral(".quorvel-notes.txt"), QStringLiteral(".quorvel-"),
                           QStringLiteral(".quorvel-ABC"), QStringLiteral("quorvel-abc"),
                           QStringLiteral("lecture.mp4")};
    for (const QString& name : kept)
        TestTree::writeFile(folder + QLatin1Char('/') + name, "theirs");
    // A copy that is still being written holds its file.
    const QString live = TestTree::writeFile(folder + QStringLiteral("/.quorvel-live0"), "live");
    const int held = ::open(QFile::encodeName(live).constData(), O_RDONLY);
    QVERIFY(held >= 0);
    // LOCK_NB makes the test fail at once rather than wait. ".quorvel-live0" matches the leftover
    // pattern, so only this lock keeps it from removal.
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
    const int opened = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(opened >= 0);

    // The result is the number removed: the two leftovers, and neither the kept names nor the
    // locked file.
    QCOMPARE(removeLeftoverTemporaries(opened), 2);

    ::close(opened);
    ::close(held);
    // Expected survivors: every kept name plus the locked live file.
    QStringList remaining = kept;
    remaining.append(QStringLiteral(".quorvel-live0"));
    remaining.sort();
    // QDir::Hidden is needed for the dot-prefixed names to be listed.
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    found.sort();
    QCOMPARE(found, remaining);
}

void TestFileCopy::progressFollowsTheMedium() {
    // Without waiting for the write-out the whole file would sit in memory and the
    // progress would race ahead of what the drive has received.
    QUORVEL_REQUIRE_MOUNTS();
    // A 256 MiB ext4 image on a block device, whose write counter can be read during a 64 MiB
    // copy.
    const auto mount = ScopedMount::ext4Image(256 << 20);
    QVERIFY(mount);
    const QString source =
        TestTree::writeSizedFile(m_dir.path() + QStringLiteral("/medium/a.bin"), 64 << 20);
    {
        const FileHandle drive = openFolder(QFile::encodeName(mount->path()));
        QVERIFY(drive);
        // Flushing the drive first keeps writes made earlier, when the image was set up, out of
        // the baseline taken next.
        QCOMPARE(syncFileSystemOf(drive.fd()), 0);
    }
    const qint64 before = bytesWrittenTo(mount->device());
    QVERIFY(before >= 0);

    std::vector<std::pair<qint64, qint64>> seen; // reported bytes, bytes the device wrote
    const std::atomic<int> goOn{0};
    const Status status = copyInto(
        source, mount->root() + QStringLiteral("a.bin"),
        [&](qint64, qint64 written) {
            // Each report pairs the bytes the copy claims with the bytes the device has written
            // since the baseline.
            seen.emplace_back(written, bytesWrittenTo(mount->device()) - before);
        },
        goOn);

    QVERIFY2(status.ok(), qPrintable(status.error()));
    // The last report must cover the whole 64 MiB.
    QCOMPARE(seen.back().first, qint64(64 << 20));
    // At every report the device must already have received at least what was reported, so
    // progress never outruns the medium.
    for (const auto& [reported, onDevice] : seen)
        QVERIFY2(
            onDevice >= reported,
            qPrintable(QStringLiteral("reported %1, device wrote %2").arg(reported).arg(onDevice)));
}

QTEST_GUILESS_MAIN(TestFileCopy)
#include "tst_FileCopy.moc"
