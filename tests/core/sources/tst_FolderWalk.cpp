#include "core/sources/FolderWalk.h"
#include "core/sources/SourceList.h"
#include "support/TestTree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Subfolder names of `path` in the order the directory lists them: the walk keeps that
// order, so the expected lists follow it too.
QStringList subfoldersInDirectoryOrder(const QString& path) {
    QStringList names;
    DIR* d = ::opendir(QFile::encodeName(path).constData());
    while (const dirent* e = d ? ::readdir(d) : nullptr) {
        const QString name = QFile::decodeName(e->d_name);
        if (name != "." && name != ".." && QFileInfo(path + "/" + name).isDir())
            names.append(name);
    }
    if (d)
        ::closedir(d);
    return names;
}

QStringList addedFiles(const QString& folder, const QString& pattern = "*.*") {
    SourceList list;
    AddFolderTreeFiles(list, folder, pattern);
    return list.entries();
}

void makeRawFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
}

// Permission bits do not stop root; for the denial cases the test acts as "nobody" and
// comes back to root afterwards.
class ActAsUnprivileged {
public:
    explicit ActAsUnprivileged(const QString& tree) {
        if (::geteuid() != 0)
            return;
        for (QString p = tree; p.size() > 1; p = QFileInfo(p).path())
            ::chmod(QFile::encodeName(p).constData(), 0755);
        m_switched = ::seteuid(65534) == 0;
    }
    ~ActAsUnprivileged() {
        if (m_switched && ::seteuid(0) != 0)
            qFatal("cannot return to root");
    }
    bool ok() const { return m_switched || ::geteuid() != 0; }

private:
    bool m_switched = false;
};

// Removes a tree whose paths may be longer than the system takes in one piece, or whose
// names are not UTF-8 (which QTemporaryDir cannot name to remove them).
void removeDeepTree(int parentFd, const char* name) {
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd >= 0) {
        DIR* d = ::fdopendir(fd);
        while (const dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                removeDeepTree(fd, e->d_name);
        }
        ::closedir(d);
        ::unlinkat(parentFd, name, AT_REMOVEDIR);
    } else {
        ::unlinkat(parentFd, name, 0);
    }
}
// Empties a temporary folder by raw names before QTemporaryDir removes it.
class RawCleanup {
public:
    explicit RawCleanup(const QString& path) : m_path(QFile::encodeName(path)) {}
    ~RawCleanup() {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY);
        DIR* d = ::fdopendir(fd);
        while (const dirent* e = d ? ::readdir(d) : nullptr) {
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                removeDeepTree(fd, e->d_name);
        }
        if (d)
            ::closedir(d);
    }

private:
    QByteArray m_path;
};
} // namespace

class TestFolderWalk : public QObject {
    Q_OBJECT
private slots:
    void levelOrder();
    void filesComeInLevelOrder();
    void folderWithoutSubfolders();
    void fileFilters();
    void unsafeFolderNamesAreNotWalked();
    void deniedFolderIsDropped();
    void linkLoopEnds();
    void lengthLimitEndsDeepWalk();
    void patternSelectsFiles();
    void listFiles();
    void isAccessibleFile_data();
    void isAccessibleFile();
    void unreadableFileIsNotAccessible();
    void hasUnsafeCharacters_data();
    void hasUnsafeCharacters();
    void matchesPattern_data();
    void matchesPattern();
    void hasBadCharacters();
};

void TestFolderWalk::levelOrder() {
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    for (const char* f : {"A/A1", "A/A2", "B/B1"})
        TestTree::makeDir(r + "/" + f);
    QStringList expected{r + "/"};
    QStringList second;
    for (const QString& top : subfoldersInDirectoryOrder(r)) {
        expected.append(r + "/" + top + "/");
        for (const QString& sub : subfoldersInDirectoryOrder(r + "/" + top))
            second.append(r + "/" + top + "/" + sub + "/");
    }
    expected += second;
    QStringList folders{r + "/"};
    GetSubDirectories2016(folders, true);
    QCOMPARE(folders, expected);
    QCOMPARE(folders.size(), 6);
}

void TestFolderWalk::filesComeInLevelOrder() {
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    // One file per folder, named after it, so the entries show the folder order.
    for (const char* f :
         {"R.txt", "A/A.txt", "A/A1/A1.txt", "A/A2/A2.txt", "B/B.txt", "B/B1/B1.txt"})
        TestTree::writeFile(r + "/" + f);
    QStringList folders{r + "/"};
    GetSubDirectories2016(folders, true);
    QStringList expected;
    for (const QString& f : folders) {
        const QString name = f == r + "/" ? "R" : f.chopped(1).section('/', -1);
        expected.append(f + name + ".txt");
    }
    QCOMPARE(addedFiles(r), expected);
}

void TestFolderWalk::folderWithoutSubfolders() {
    QTemporaryDir dir;
    TestTree::writeFile(dir.filePath("only.txt"));
    QStringList folders{dir.path() + "/"};
    GetSubDirectories2016(folders, true);
    QCOMPARE(folders, QStringList{dir.path() + "/"});
    QCOMPARE(addedFiles(dir.path()), QStringList{dir.filePath("only.txt")});
}

void TestFolderWalk::fileFilters() {
    QTemporaryDir dir;
    RawCleanup cleanup(dir.path());
    const QString f = dir.path();
    const QByteArray native = QFile::encodeName(f);
    TestTree::writeFile(f + "/plain.txt");
    TestTree::writeFile(f + "/.hidden");           // 34: left out
    TestTree::writeFile(f + "/.hidden-read-only"); // 35: added
    ::chmod(QFile::encodeName(f + "/.hidden-read-only").constData(), 0444);
    TestTree::writeFile(f + "/~lock.doc"); // '~': left out
    QCOMPARE(::mkfifo((native + "/pipe").constData(), 0644), 0);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (native + "/socket").constData(), sizeof address.sun_path - 1);
    QCOMPARE(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QVERIFY(QFile::link("/dev/null", f + "/device"));
    QVERIFY(QFile::link(f + "/plain.txt", f + "/link-to-file"));
    QVERIFY(QFile::link(f + "/gone", f + "/dangling"));
    makeRawFile(native + "/caf\xe9.txt"); // not UTF-8: left out
    TestTree::writeFile(f + "/Ünïcödé – ok.txt");

    QStringList added = addedFiles(f);
    ::close(s);
    added.sort();
    QStringList expected{f + "/.hidden-read-only", f + "/link-to-file", f + "/plain.txt",
                         f + "/Ünïcödé – ok.txt"};
    expected.sort();
    QCOMPARE(added, expected);
}

void TestFolderWalk::unsafeFolderNamesAreNotWalked() {
    QTemporaryDir dir;
    RawCleanup cleanup(dir.path());
    const QString f = dir.path();
    const QByteArray native = QFile::encodeName(f);
    QCOMPARE(::mkdir((native + "/Ordner-\xe9").constData(), 0755), 0);
    makeRawFile(native + "/Ordner-\xe9/in-bad-folder.txt");
    TestTree::writeFile(f + "/tab\tname/x.txt");
    TestTree::writeFile(f + "/why?/x.txt");
    TestTree::writeFile(f + QString("/c1") + QChar(0x96) + "control/x.txt");
    TestTree::writeFile(f + "/deep/under/ok.txt");
    TestTree::writeFile(f + "/Straße – 2021/ok.txt");
    QStringList added = addedFiles(f);
    added.sort();
    QCOMPARE(added, (QStringList{f + "/Straße – 2021/ok.txt", f + "/deep/under/ok.txt"}));
}

void TestFolderWalk::deniedFolderIsDropped() {
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    TestTree::writeFile(r + "/top.txt");
    TestTree::writeFile(r + "/closed/secret.txt");
    TestTree::writeFile(r + "/closed/inner/deeper.txt");
    TestTree::writeFile(r + "/open/visible.txt");
    ::chmod(QFile::encodeName(r + "/closed").constData(), 0);
    QStringList folders{r + "/"};
    QStringList added;
    {
        ActAsUnprivileged nobody(dir.path());
        QVERIFY(nobody.ok());
        GetSubDirectories2016(folders, true);
        added = addedFiles(r);
    }
    ::chmod(QFile::encodeName(r + "/closed").constData(), 0755);
    QCOMPARE(folders, (QStringList{r + "/", r + "/open/"}));
    QCOMPARE(added, (QStringList{r + "/top.txt", r + "/open/visible.txt"}));
}

void TestFolderWalk::linkLoopEnds() {
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    TestTree::writeFile(r + "/a.txt");
    TestTree::writeFile(r + "/sub/b.txt");
    QVERIFY(QFile::link(r, r + "/sub/back-to-top"));
    QVERIFY(QFile::link(r + "/sub", r + "/sub/itself"));
    QStringList folders{r + "/"};
    GetSubDirectories2016(folders, true);
    QCOMPARE(folders, (QStringList{r + "/", r + "/sub/"}));
    QCOMPARE(addedFiles(r), (QStringList{r + "/a.txt", r + "/sub/b.txt"}));
}

void TestFolderWalk::lengthLimitEndsDeepWalk() {
    QTemporaryDir dir;
    RawCleanup cleanup(dir.path());
    // Twenty-four levels of 200-byte names reach past the 4096-byte path limit; the tree is
    // built and removed relative to open folders, as no single path could name it.
    const QByteArray name(200, 'n');
    int fd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    int levels = 0;
    for (; levels < 24; ++levels) {
        QCOMPARE(::mkdirat(fd, name.constData(), 0755), 0);
        const int file = ::openat(fd, "f.txt", O_CREAT | O_WRONLY, 0644);
        ::close(file);
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    ::close(fd);

    const QStringList added = addedFiles(dir.path());

    QVERIFY(added.size() > 5);
    QVERIFY(added.size() < levels);
    for (const QString& path : added)
        QVERIFY(QFile::encodeName(path).size() < kMaxPathBytes);
    // Every level whose file path fits is listed, and only those.
    const int base = QFile::encodeName(dir.path()).size();
    int fitting = 0;
    for (int level = 0; level < levels; ++level)
        fitting += base + level * 201 + 6 < kMaxPathBytes ? 1 : 0;
    QCOMPARE(added.size(), fitting);
}

void TestFolderWalk::patternSelectsFiles() {
    QTemporaryDir dir;
    const QString f = dir.path();
    for (const char* n : {"a.txt", "B.TXT", "sub/c.txt", "d.doc", "e.txt.bak", "ftxt"})
        TestTree::writeFile(f + "/" + n);
    QStringList added = addedFiles(f, "*.txt");
    added.sort();
    QCOMPARE(added, (QStringList{f + "/B.TXT", f + "/a.txt", f + "/sub/c.txt"}));
}

void TestFolderWalk::listFiles() {
    QTemporaryDir dir;
    const QString f = dir.path();
    QCOMPARE(ListFiles(f, "*.*"), QStringList());
    TestTree::makeDir(f + "/folder.txt");
    TestTree::writeFile(f + "/.hidden.txt");
    TestTree::writeFile(f + "/~tilde.txt");
    TestTree::writeFile(f + "/x.doc");
    QStringList names = ListFiles(f, "*.txt");
    names.sort();
    // Hidden and '~' names are listed here; the source list's own rules come later.
    QCOMPARE(names, (QStringList{".hidden.txt", "~tilde.txt"}));
    QCOMPARE(ListFiles(f + "/", "*.doc"), QStringList{"x.doc"});
    QCOMPARE(ListFiles(f + "/missing", "*.*"), QStringList());
}

void TestFolderWalk::isAccessibleFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("expected");
    QTest::newRow("file") << "file" << true;
    QTest::newRow("empty file") << "empty" << true;
    QTest::newRow("link to file") << "link" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("device") << "device" << false;
    QTest::newRow("missing") << "missing" << false;
}

void TestFolderWalk::isAccessibleFile() {
    QFETCH(QString, kind);
    QFETCH(bool, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("entry");
    if (kind == "file")
        TestTree::writeFile(path, "data");
    if (kind == "empty")
        TestTree::writeFile(path);
    if (kind == "link")
        QVERIFY(QFile::link(TestTree::writeFile(dir.filePath("t"), "x"), path));
    if (kind == "folder")
        TestTree::makeDir(path);
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    if (kind == "device")
        QVERIFY(QFile::link("/dev/zero", path));
    QCOMPARE(IsAccessibleFile(path), expected);
}

void TestFolderWalk::unreadableFileIsNotAccessible() {
    QTemporaryDir dir;
    const QString path = TestTree::writeFile(dir.filePath("private.txt"), "x");
    TestTree::writeFile(dir.filePath("public.txt"), "x");
    ::chmod(QFile::encodeName(path).constData(), 0200);
    ActAsUnprivileged nobody(dir.path());
    QVERIFY(nobody.ok());
    QVERIFY(!IsAccessibleFile(path));
    QCOMPARE(ListFiles(dir.path(), "*.*"), QStringList{"public.txt"});
}

void TestFolderWalk::hasUnsafeCharacters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain") << "Photos 2021" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("accents and dash") << "Café – Straße" << false;
    QTest::newRow("other scripts") << "写真" << false;
    QTest::newRow("question mark") << "what?" << true;
    QTest::newRow("tab") << "a\tb" << true;
    QTest::newRow("unit 31") << QString("a") + QChar(31) << true;
    QTest::newRow("delete 127") << QString("a") + QChar(127) << true;
    QTest::newRow("C1 150") << QString("a") + QChar(150) << true;
    QTest::newRow("C1 159") << QString("a") + QChar(159) << true;
    QTest::newRow("160 is fine") << QString("a") + QChar(160) << false;
    QTest::newRow("replacement character") << QString("a") + QChar(0xFFFD) << true;
}

void TestFolderWalk::hasUnsafeCharacters() {
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(HasUnsafeCharacters(name), expected);
}

void TestFolderWalk::matchesPattern_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("expected");
    QTest::newRow("*.* without dot") << "README"
                                     << "*.*" << true;
    QTest::newRow("*.* with dot") << "a.b.c"
                                  << "*.*" << true;
    QTest::newRow("* all") << ".profile"
                           << "*" << true;
    QTest::newRow("extension") << "a.txt"
                               << "*.txt" << true;
    QTest::newRow("case ignored") << "A.TxT"
                                  << "*.txt" << true;
    QTest::newRow("longer extension") << "a.txt.bak"
                                      << "*.txt" << false;
    QTest::newRow("no dot") << "atxt"
                            << "*.txt" << false;
    QTest::newRow("question mark") << "a1.doc"
                                   << "a?.doc" << true;
    QTest::newRow("question mark needs one") << "a.doc"
                                             << "a?.doc" << false;
    QTest::newRow("dot typed by the user") << "a.txt"
                                           << "*..txt" << false;
    QTest::newRow("star in the middle") << "report-2021-final.pdf"
                                        << "report*final.*" << true;
    QTest::newRow("accented case") << "ÉTÉ.JPG"
                                   << "été.jpg" << true;
}

void TestFolderWalk::matchesPattern() {
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, expected);
    QCOMPARE(MatchesPattern(name, pattern), expected);
}

void TestFolderWalk::hasBadCharacters() {
    QTemporaryDir dir;
    RawCleanup cleanup(dir.path());
    QVERIFY(!HasBadCharacters(TestTree::writeFile(dir.filePath("fine.txt"))));
    QVERIFY(!HasBadCharacters(dir.path()));
    QVERIFY(HasBadCharacters(dir.filePath("gone.txt")));
    const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
    makeRawFile(raw);
    QVERIFY(HasBadCharacters(QFile::decodeName(raw)));
}

QTEST_GUILESS_MAIN(TestFolderWalk)
#include "tst_FolderWalk.moc"
