// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileSystem.h"
#include "support/TestTree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Registers FileKind with Qt's meta-type system so it can serve as a QTest data column and be read
// back with QFETCH in statPath.
Q_DECLARE_METATYPE(FileKind)

class TestFileSystem : public QObject {
    Q_OBJECT
private slots:
    void init();
    void statPath_data();
    void statPath();
    void statAtNamesTheFolderItself();
    void statCountsNamesAndRoom();
    void openFolderBeneath_data();
    void openFolderBeneath();
    void makeWritableAt_data();
    void makeWritableAt();
    void makeWritableAtLeavesLinkTarget();
    void listFolder();
    void listFolderFails_data();
    void listFolderFails();
    void readLinkReadsLongTargets();

private:
    // Turns a name relative to the temporary root into the local 8-bit bytes the platform calls
    // take; m_root already ends in a slash, so "folder" becomes "<tmp>/folder".
    QByteArray native(const QString& name) const { return QFile::encodeName(m_root + name); }

    // Held by pointer so that init can build a new folder before each test function; reassigning
    // it destroys the previous QTemporaryDir, which by default removes its tree.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

// Rebuilds the same tree before every test function: a five-byte file, a nested folder, a link to
// each, a link whose target never exists, and a named pipe. This way a chmod or extra link made by
// one row cannot leak into the next.
void TestFileSystem::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_root = m_dir->path() + QLatin1Char('/');
    TestTree::writeFile(m_root + QStringLiteral("file.txt"), "hello");
    TestTree::makeDir(m_root + QStringLiteral("folder/inner"));
    QVERIFY(QFile::link(m_root + QStringLiteral("file.txt"), m_root + QStringLiteral("link")));
    QVERIFY(QFile::link(m_root + QStringLiteral("folder"), m_root + QStringLiteral("folder-link")));
    QVERIFY(QFile::link(m_root + QStringLiteral("gone"), m_root + QStringLiteral("dangling")));
    // A named pipe is neither file, folder nor link, so it covers the case expected to come back
    // as FileKind::Other.
    QCOMPARE(::mkfifo(native(QStringLiteral("fifo")).constData(), 0600), 0);
}

// Each row gives a name under the root, whether links are followed, the errno expected back (0 on
// success) and the kind expected in the FileInfo. On failure the kind is expected to read Other.
void TestFileSystem::statPath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("error");
    QTest::addColumn<FileKind>("kind");
    QTest::newRow("file") << "file.txt" << true << 0 << FileKind::File;
    QTest::newRow("folder") << "folder" << true << 0 << FileKind::Folder;
    QTest::newRow("link followed") << "link" << true << 0 << FileKind::File;
    QTest::newRow("link itself") << "link" << false << 0 << FileKind::Link;
    QTest::newRow("fifo") << "fifo" << false << 0 << FileKind::Other;
    // Following the dangling link fails with ENOENT, while looking at the link itself succeeds and
    // reports Link.
    QTest::newRow("dangling link followed") << "dangling" << true << ENOENT << FileKind::Other;
    QTest::newRow("dangling link itself") << "dangling" << false << 0 << FileKind::Link;
    QTest::newRow("missing") << "missing" << false << ENOENT << FileKind::Other;
    // A path that runs through a regular file fails with ENOTDIR rather than ENOENT.
    QTest::newRow("below a file") << "file.txt/x" << true << ENOTDIR << FileKind::Other;
}

void TestFileSystem::statPath() {
    QFETCH(QString, name);
    QFETCH(bool, follow);
    QFETCH(int, error);
    QFETCH(FileKind, kind);
    FileInfo info;
    // statPath returns the errno value itself rather than -1, so it can be compared straight to
    // the row's error.
    QCOMPARE(::statPath(native(name), &info, follow ? Links::Follow : Links::DontFollow), error);
    QCOMPARE(info.kind, kind);
    if (kind == FileKind::File) {
        // 5 is the length of "hello" written in init. The "link followed" row must report the
        // target's size and mode, not the link's.
        QCOMPARE(info.size, qint64(5));
        QCOMPARE(int(info.mode), TestTree::modeOf(m_root + QStringLiteral("file.txt")));
    }
}

// Given an empty name, statAt describes the folder the handle refers to. Matching device and inode
// against a path-based stat shows it is the same object.
void TestFileSystem::statAtNamesTheFolderItself() {
    const FileHandle folder = openFolder(native(QStringLiteral("folder")));
    QVERIFY(folder);
    FileInfo itself;
    FileInfo byPath;
    QCOMPARE(statAt(folder.fd(), {}, &itself), 0);
    QCOMPARE(::statPath(native(QStringLiteral("folder")), &byPath), 0);
    QCOMPARE(itself.kind, FileKind::Folder);
    QCOMPARE(itself.device, byPath.device);
    QCOMPARE(itself.inode, byPath.inode);
    FileInfo inner;
    // A non-empty name is resolved relative to the handle, here the "inner" folder made in init.
    QCOMPARE(statAt(folder.fd(), "inner", &inner, Links::DontFollow), 0);
    QCOMPARE(inner.kind, FileKind::Folder);
}

// The names field counts hard links and allocated counts storage bytes, checked on a 64 KiB file.
void TestFileSystem::statCountsNamesAndRoom() {
    const QString big = TestTree::writeSizedFile(m_root + QStringLiteral("big"), 64 * 1024);
    FileInfo info;
    QCOMPARE(::statPath(QFile::encodeName(big), &info), 0);
    QCOMPARE(info.names, quint64(1));
    // The check is >= rather than equality because storage is allocated in whole blocks and may
    // exceed the written size.
    QVERIFY(info.allocated >= 64 * 1024);
    // A second hard link to the same inode should raise the name count from 1 to 2.
    QCOMPARE(::link(QFile::encodeName(big).constData(), native(QStringLiteral("big2")).constData()),
             0);
    QCOMPARE(::statPath(QFile::encodeName(big), &info), 0);
    QCOMPARE(info.names, quint64(2));
}

// Each relative path is resolved beneath the root handle. A link anywhere on the way fails with
// ELOOP, and climbing above the root fails with EXDEV; an empty path reopens the root.
void TestFileSystem::openFolderBeneath_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("error");
    QTest::newRow("the root") << "" << 0;
    QTest::newRow("folder") << "folder" << 0;
    QTest::newRow("nested folder") << "folder/inner" << 0;
    QTest::newRow("link to a folder") << "folder-link" << ELOOP;
    QTest::newRow("through a link") << "folder-link/inner" << ELOOP;
    // "folder/../.." ends one level above the root, which is the case that must be refused.
    QTest::newRow("way out") << "folder/../.." << EXDEV;
    QTest::newRow("a file") << "file.txt" << ENOTDIR;
    QTest::newRow("missing") << "missing" << ENOENT;
}

void TestFileSystem::openFolderBeneath() {
    QFETCH(QString, relative);
    QFETCH(int, error);
    const FileHandle root = openFolder(QFile::encodeName(m_root));
    QVERIFY(root);
    const FileHandle folder = ::openFolderBeneath(root.fd(), QFile::encodeName(relative));
    // The outcome travels in the handle: it is valid with error 0 on success, or invalid and
    // carrying the errno.
    QCOMPARE(folder.valid(), error == 0);
    QCOMPARE(folder.error(), error);
}

// makeWritableAt adds only the owner write bit to a file. For example, 0444 becomes 0644 and 0550
// becomes 0750. A file that is already writable, or a folder, keeps its mode.
void TestFileSystem::makeWritableAt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("error");
    QTest::newRow("read-only file") << "file.txt" << 0444 << 0644 << 0;
    QTest::newRow("read-only file keeps its other bits") << "file.txt" << 0550 << 0750 << 0;
    QTest::newRow("writable file") << "file.txt" << 0640 << 0640 << 0;
    QTest::newRow("read-only folder") << "folder" << 0555 << 0555 << 0;
    QTest::newRow("missing") << "missing" << 0 << 0 << ENOENT;
}

void TestFileSystem::makeWritableAt() {
    QFETCH(QString, name);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, error);
    // The "missing" row has no file to chmod, so its starting mode is never applied.
    if (error == 0)
        QCOMPARE(::chmod(native(name).constData(), mode_t(before)), 0);
    const FileHandle root = openFolder(QFile::encodeName(m_root));
    QCOMPARE(::makeWritableAt(root.fd(), QFile::encodeName(name)), error);
    if (error == 0)
        QCOMPARE(TestTree::modeOf(m_root + name), after);
}

// Through the link's name, the read-only target must keep its 0444 mode.
void TestFileSystem::makeWritableAtLeavesLinkTarget() {
    QCOMPARE(::chmod(native(QStringLiteral("file.txt")).constData(), 0444), 0);
    const FileHandle root = openFolder(QFile::encodeName(m_root));
    QCOMPARE(::makeWritableAt(root.fd(), "link"), 0);
    QCOMPARE(TestTree::modeOf(m_root + QStringLiteral("file.txt")), 0444);
}

void TestFileSystem::listFolder() {
    // The list starts with a "stale" entry; since that name is absent from the result, listFolder
    // replaces the list rather than appending to it.
    QList<FolderEntry> entries{FolderEntry{"stale", FileKind::File}};
    QCOMPARE(::listFolder(QFile::encodeName(m_root), &entries), 0);
    QMap<QByteArray, FileKind> found;
    for (const FolderEntry& entry : std::as_const(entries))
        found.insert(entry.name, entry.kind);
    // QMap keys come out in byte order, so the order the folder returned does not matter. "." and
    // ".." must not appear.
    QCOMPARE(found.keys(),
             (QList<QByteArray>{"dangling", "fifo", "file.txt", "folder", "folder-link", "link"}));
    // The kinds come from the folder itself; a file system that does not keep them says so.
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        // An entry of kind Unknown has nothing to cross-check against, so it is skipped.
        if (it.value() == FileKind::Unknown)
            continue;
        FileInfo info;
        // The comparison uses the stat that does not follow links, since an entry describes the
        // name itself: "link" must read Link, not File.
        QCOMPARE(::statPath(native(QString::fromUtf8(it.key())), &info, Links::DontFollow), 0);
        QCOMPARE(it.value(), info.kind);
    }
}

void TestFileSystem::listFolderFails_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << "missing" << ENOENT;
    QTest::newRow("a file") << "file.txt" << ENOTDIR;
}

void TestFileSystem::listFolderFails() {
    QFETCH(QString, name);
    QFETCH(int, error);
    QList<FolderEntry> entries;
    QCOMPARE(::listFolder(native(name), &entries), error);
    // A failed listing leaves the list empty.
    QVERIFY(entries.isEmpty());
}

void TestFileSystem::readLinkReadsLongTargets() {
    // The target is 1504 bytes (1500 'a's plus "/end"). Comparing the whole of it checks that
    // readLink returns the full target and not a cut-off prefix.
    const QByteArray target = QByteArray(1500, 'a') + "/end";
    QCOMPARE(::symlink(target.constData(), native(QStringLiteral("long")).constData()), 0);
    QByteArray read;
    QCOMPARE(::readLink(native(QStringLiteral("long")), &read), 0);
    QCOMPARE(read, target);
    // Reading a name that is not a link gives EINVAL.
    QCOMPARE(::readLink(native(QStringLiteral("file.txt")), &read), EINVAL);
}

// Runs the test object without creating a GUI application.
QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_FileSystem.moc"
