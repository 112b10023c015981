// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/FolderWalk.h"
#include "support/TestMounts.h"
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
// Walks the one folder, paired with true, through listFolderTreeFiles and returns only its file
// list. The report is copied out only when a pointer is passed, so tests that don't check counts
// can leave it out.
QStringList addedFiles(const QString& folder, const QString& pattern = "*.*",
                       WalkReport* report = nullptr) {
    const FolderTreeFiles walked = listFolderTreeFiles({{folder, true}}, pattern);
    if (report)
        *report = walked.report;
    return walked.files;
}

// Creates an empty file from the path bytes exactly as given, so names that are not valid UTF-8
// can exist on disk. A failed QVERIFY here returns only from this helper: the test is marked
// failed, but the caller keeps running.
void makeRawFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
}

// Permission bits do not stop root; for the denial cases the test acts as "nobody" and
// comes back to root afterwards.
class ActAsUnprivileged {
public:
    // When not root it does nothing, since permission bits already apply. As root it sets every
    // ancestor of tree to 0755, climbing with QFileInfo::path until the path is one character
    // long, so the unprivileged user can still reach the tree. Only then does it switch the
    // effective user.
    explicit ActAsUnprivileged(const QString& tree) {
        if (::geteuid() != 0)
            return;
        for (QString p = tree; p.size() > 1; p = QFileInfo(p).path())
            ::chmod(QFile::encodeName(p).constData(), 0755);
        m_switched = ::seteuid(65534) == 0;
    }
    // Goes back to root only if the switch happened. Failing is fatal, because later tests and the
    // removal of temporary folders would otherwise run unprivileged.
    ~ActAsUnprivileged() {
        if (m_switched && ::seteuid(0) != 0)
            qFatal("cannot return to root");
    }
    // True when the switch worked, or when the process was never root and permission bits already
    // bind it. It is false only for root when seteuid failed.
    bool ok() const { return m_switched || ::geteuid() != 0; }

private:
    bool m_switched = false;
};

// Removes a tree whose paths may be longer than the system takes in one piece, or whose
// names are not UTF-8 (which QTemporaryDir cannot name to remove them).
void removeDeepTree(int parentFd, const char* name) {
    // Opening without following links fails for anything that is not a real folder, and that entry
    // is then unlinked as a file. Folders are emptied depth-first through their own descriptor, so
    // each call passes a single name and no path-length limit applies. After fdopendir the
    // descriptor belongs to the DIR, so closedir also closes fd, and the folder is removed only
    // once it is empty.
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd >= 0) {
        DIR* d = ::fdopendir(fd);
        while (const dirent* e = ::readdir(d)) {
            // Skipping "." and ".." keeps the recursion from climbing to the parent or looping on
            // itself.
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
    // Removes everything below the folder but not the folder itself, leaving QTemporaryDir an
    // empty folder to delete. If open fails, fdopendir gets -1 and returns null, and the loop
    // condition then yields null, so nothing is read.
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

// Lets WalkReport serve as a QTest data column in walkNotice_data and be read back with QFETCH.
Q_DECLARE_METATYPE(WalkReport)

class TestFolderWalk : public QObject {
    Q_OBJECT
private slots:
    // Each slot is one test; a slot with a _data partner runs once for each row that partner adds.
    void levelOrder();
    void nameOrder_data();
    void nameOrder();
    void hiddenFilesAndFoldersAlike();
    void links_data();
    void links();
    void pseudoFileSystemsAreNotWalked_data();
    void pseudoFileSystemsAreNotWalked();
    void reportCountsWhatWasLeftOut();
    void walkNotice_data();
    void walkNotice();
    void folderWithoutSubfolders();
    void fileFilters();
    void unsafeFolderNamesAreNotWalked();
    void deniedFolderIsDropped();
    void linkLoopEnds();
    void lengthLimitEndsDeepWalk();
    void patternSelectsFiles();
    void listFiles();
    void listFilesTakesRegularFiles_data();
    void listFilesTakesRegularFiles();
    void unreadableFileIsNotListed();
    void hasUnsafeCharacters_data();
    void hasUnsafeCharacters();
    void matchesPattern_data();
    void matchesPattern();
    void pathsThatCannotBeLookedAt();
};

// The expected list is breadth-first: the root's file, then every depth-one file, then depth two.
// At each level folders go by name, so B/B.txt comes before anything in A/A1.
void TestFolderWalk::levelOrder() {
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    // Made in another order than their names', so that the walk has to sort them; one file
    // per folder, named after it, so the entries show the folder order.
    for (const char* f :
         {"B/B1/B1.txt", "B/B.txt", "A/A2/A2.txt", "A/A1/A1.txt", "A/A.txt", "R.txt"})
        TestTree::writeFile(r + "/" + f);
    QCOMPARE(addedFiles(r),
             (QStringList{r + "/R.txt", r + "/A/A.txt", r + "/B/B.txt", r + "/A/A1/A1.txt",
                          r + "/A/A2/A2.txt", r + "/B/B1/B1.txt"}));
}

// A root with files and no subfolders still yields its files.
void TestFolderWalk::folderWithoutSubfolders() {
    QTemporaryDir dir;
    TestTree::writeFile(dir.filePath("only.txt"));
    QCOMPARE(addedFiles(dir.path()), QStringList{dir.filePath("only.txt")});
}

void TestFolderWalk::fileFilters() {
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first and deletes the non-UTF-8 file that
    // QTemporaryDir could not name.
    RawCleanup cleanup(dir.path());
    const QString f = dir.path();
    const QByteArray native = QFile::encodeName(f);
    TestTree::writeFile(f + "/plain.txt");
    TestTree::writeFile(f + "/.hidden"); // hidden, writable or not: left out
    // A read-only hidden file shows that a file's mode does not change the hidden rule.
    TestTree::writeFile(f + "/.hidden-read-only");
    ::chmod(QFile::encodeName(f + "/.hidden-read-only").constData(), 0444);
    TestTree::writeFile(f + "/~lock.doc"); // '~': left out
    QCOMPARE(::mkfifo((native + "/pipe").constData(), 0644), 0);
    // The bound socket leaves a socket entry in the folder, which must be left out. Its descriptor
    // is closed only after the walk.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (native + "/socket").constData(), sizeof address.sun_path - 1);
    QCOMPARE(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // device resolves to a character device and dangling resolves to nothing, so both are left
    // out. link-to-file resolves to a regular file and is kept under the link's own name.
    QVERIFY(QFile::link("/dev/null", f + "/device"));
    QVERIFY(QFile::link(f + "/plain.txt", f + "/link-to-file"));
    QVERIFY(QFile::link(f + "/gone", f + "/dangling"));
    makeRawFile(native + "/caf\xe9.txt"); // not UTF-8: left out
    TestTree::writeFile(f + "/Ünïcödé – ok.txt");

    // Only three entries remain: the link to a file, the plain file, and the UTF-8 name with
    // accents and a dash. Both lists are sorted because this test checks which files appear, not
    // their order.
    QStringList added = addedFiles(f);
    ::close(s);
    added.sort();
    QStringList expected{f + "/link-to-file", f + "/plain.txt", f + "/Ünïcödé – ok.txt"};
    expected.sort();
    QCOMPARE(added, expected);
}

// A folder whose name is not UTF-8, or holds a tab, '?' or a code in the C1 range (here 0x96), is
// skipped with everything below it. Accents, ß and a dash in a folder name are accepted.
void TestFolderWalk::unsafeFolderNamesAreNotWalked() {
    QTemporaryDir dir;
    RawCleanup cleanup(dir.path());
    const QString f = dir.path();
    const QByteArray native = QFile::encodeName(f);
    // Made with mkdir on raw bytes, since the name cannot travel through a QString path.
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

// closed has mode 0, so the unprivileged user cannot list it. The walk drops it together with
// inner below it, and keeps going into open.
void TestFolderWalk::deniedFolderIsDropped() {
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    TestTree::writeFile(r + "/top.txt");
    TestTree::writeFile(r + "/closed/secret.txt");
    TestTree::writeFile(r + "/closed/inner/deeper.txt");
    TestTree::writeFile(r + "/open/visible.txt");
    ::chmod(QFile::encodeName(r + "/closed").constData(), 0);
    QStringList added;
    {
        // The unprivileged user lasts only for this block, so root is back before the chmod below
        // restores closed, which QTemporaryDir must enter to delete its contents.
        ActAsUnprivileged nobody(dir.path());
        QVERIFY(nobody.ok());
        added = addedFiles(r);
    }
    ::chmod(QFile::encodeName(r + "/closed").constData(), 0755);
    QCOMPARE(added, (QStringList{r + "/top.txt", r + "/open/visible.txt"}));
}

// Two links lead back up, one to the root and one to sub itself. The walk still ends, and it lists
// each real file exactly once.
void TestFolderWalk::linkLoopEnds() {
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    TestTree::writeFile(r + "/a.txt");
    TestTree::writeFile(r + "/sub/b.txt");
    QVERIFY(QFile::link(r, r + "/sub/back-to-top"));
    QVERIFY(QFile::link(r + "/sub", r + "/sub/itself"));
    QCOMPARE(addedFiles(r), (QStringList{r + "/a.txt", r + "/sub/b.txt"}));
}

void TestFolderWalk::lengthLimitEndsDeepWalk() {
    QTemporaryDir dir;
    // The tree's paths exceed what one system call can name, so only this descriptor-relative
    // cleanup can remove it.
    RawCleanup cleanup(dir.path());
    // Twenty-four levels of 200-byte names reach past the 4096-byte path limit; the tree is
    // built and removed relative to open folders, as no single path could name it.
    const QByteArray name(200, 'n');
    // fd always refers to the deepest folder made so far. Each round makes the next level inside
    // it, puts f.txt beside that new level, then moves fd down into it and closes the old
    // descriptor. Level k's f.txt therefore sits k names below the temporary folder.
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

    // The walk must list several files yet stop before the deepest ones, so both sides of the
    // limit are exercised.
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

// '*.txt' matches in subfolders too and ignores case. e.txt.bak and ftxt are rejected because
// ".txt" must end the name. The sorted list puts B.TXT before a.txt because the default sort is
// case-sensitive.
void TestFolderWalk::patternSelectsFiles() {
    QTemporaryDir dir;
    const QString f = dir.path();
    for (const char* n : {"a.txt", "B.TXT", "sub/c.txt", "d.doc", "e.txt.bak", "ftxt"})
        TestTree::writeFile(f + "/" + n);
    QStringList added = addedFiles(f, "*.txt");
    added.sort();
    QCOMPARE(added, (QStringList{f + "/B.TXT", f + "/a.txt", f + "/sub/c.txt"}));
}

// listFiles looks at one folder only and returns bare names. A folder named like a match is not
// listed, a trailing slash on the folder is accepted, and both an empty folder and a missing one
// give an empty list.
void TestFolderWalk::listFiles() {
    QTemporaryDir dir;
    const QString f = dir.path();
    QCOMPARE(::listFiles(f, "*.*"), QStringList());
    TestTree::makeDir(f + "/folder.txt");
    TestTree::writeFile(f + "/.hidden.txt");
    TestTree::writeFile(f + "/~tilde.txt");
    TestTree::writeFile(f + "/x.doc");
    QStringList names = ::listFiles(f, "*.txt");
    names.sort();
    // Hidden and '~' names are listed here; the source list's own rules come later.
    QCOMPARE(names, (QStringList{".hidden.txt", "~tilde.txt"}));
    QCOMPARE(::listFiles(f + "/", "*.doc"), QStringList{"x.doc"});
    QCOMPARE(::listFiles(f + "/missing", "*.*"), QStringList());
}

// Rows check what an entry resolves to: links are followed, so a link to a regular file counts,
// while a link to a device or to nothing does not.
void TestFolderWalk::listFilesTakesRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("listed");
    QTest::newRow("file") << "file" << true;
    QTest::newRow("empty file") << "empty" << true;
    QTest::newRow("link to file") << "link" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("device") << "device" << false;
    QTest::newRow("dangling link") << "dangling" << false;
}

// Exactly one branch runs per row and makes the single entry named "entry". writeFile returns the
// path it wrote, which the link branch uses as its target.
void TestFolderWalk::listFilesTakesRegularFiles() {
    QFETCH(QString, kind);
    QFETCH(bool, listed);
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
    if (kind == "dangling")
        QVERIFY(QFile::link(dir.filePath("gone"), path));
    QCOMPARE(::listFiles(dir.path(), "*.*").contains("entry"), listed);
}

void TestFolderWalk::unreadableFileIsNotListed() {
    QTemporaryDir dir;
    // Mode 0200 removes read permission, which root ignores; that is why the test acts as the
    // unprivileged user. That user is declared after dir, so root returns before QTemporaryDir
    // deletes the folder.
    const QString path = TestTree::writeFile(dir.filePath("private.txt"), "x");
    TestTree::writeFile(dir.filePath("public.txt"), "x");
    ::chmod(QFile::encodeName(path).constData(), 0200);
    ActAsUnprivileged nobody(dir.path());
    QVERIFY(nobody.ok());
    QCOMPARE(::listFiles(dir.path(), "*.*"), QStringList{"public.txt"});
}

// The rows mark the unsafe set: '?', tab, code 31, 127, the C1 codes 150 and 159, and U+FFFD. The
// empty name, code 160, accented Latin and other scripts are all allowed.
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
    QCOMPARE(::hasUnsafeCharacters(name), expected);
}

// '*.*' matches a name with no dot, so it stands for every file, and '*' also matches a name
// starting with '.'. '?' needs exactly one character, a doubled dot in the pattern must appear
// literally, and case folding covers accented capitals too.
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

// Each row is checked through listFiles on a folder that holds only that file, so the match is
// tested as listings apply it.
void TestFolderWalk::matchesPattern() {
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, expected);
    QTemporaryDir dir;
    TestTree::writeFile(dir.filePath(name));
    QCOMPARE(::listFiles(dir.path(), pattern), expected ? QStringList{name} : QStringList());
}

// A missing path counts as one that cannot be looked at, while an existing file or folder does
// not. A file that exists but whose name is not UTF-8 also counts, once its bytes are turned into
// a QString with decodeName.
void TestFolderWalk::pathsThatCannotBeLookedAt() {
    QTemporaryDir dir;
    RawCleanup cleanup(dir.path());
    QVERIFY(!cannotBeLookedAt(TestTree::writeFile(dir.filePath("fine.txt"))));
    QVERIFY(!cannotBeLookedAt(dir.path()));
    QVERIFY(cannotBeLookedAt(dir.filePath("gone.txt")));
    const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
    makeRawFile(raw);
    QVERIFY(cannotBeLookedAt(QFile::decodeName(raw)));
}

// Each row is already in the expected order. Numbers compare by value (9 before 10), leading zeros
// keep that order, case is ignored, accented letters sort beside their plain letters, and several
// numbers in one name are compared in turn.
void TestFolderWalk::nameOrder_data() {
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("numbers by value")
        << QStringList{"track1.mp3", "track2.mp3", "track9.mp3", "track10.mp3", "track12.mp3"};
    QTest::newRow("leading zeros")
        << QStringList{"track01.mp3", "track02.mp3", "track09.mp3", "track10.mp3", "track11.mp3"};
    QTest::newRow("case ignored") << QStringList{"apple.txt", "Banana.txt", "cherry.txt"};
    QTest::newRow("accents beside their letters")
        << QStringList{"eagle.txt", "école.txt", "Etude.txt", "fig.txt"};
    QTest::newRow("numbers inside names")
        << QStringList{"Disc 1 - 2.mp3", "Disc 1 - 10.mp3", "Disc 2 - 1.mp3", "Disc 10 - 1.mp3"};
}

// Each folder's files, and its subfolders, come in the order a file manager shows them,
// whatever order the file system keeps them in.
void TestFolderWalk::nameOrder() {
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    TestTree::makeDir(r);
    // Written backwards, and interleaved with folders of the same names.
    for (qsizetype i = expected.size() - 1; i >= 0; --i) {
        TestTree::writeFile(r + "/" + expected.at(i));
        TestTree::writeFile(r + "/sub " + expected.at(i) + "/in.txt");
    }
    QStringList files;
    QStringList below;
    for (const QString& name : expected) {
        files.append(r + "/" + name);
        below.append(r + "/sub " + name + "/in.txt");
    }
    // All of R's own files come before any file from a subfolder, and the subfolders follow the
    // order of the names they carry.
    QCOMPARE(addedFiles(r), files + below);
}

// Any name starting with '.' is left out, whether file or folder, read-only or not, at any depth.
// .cache-read-only is given mode 0555 to show that a folder's mode does not matter either.
void TestFolderWalk::hiddenFilesAndFoldersAlike() {
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    TestTree::writeFile(r + "/seen.txt");
    TestTree::writeFile(r + "/.profile");
    TestTree::writeFile(r + "/.read-only");
    TestTree::writeFile(r + "/.git/objects/ab/cdef");
    TestTree::writeFile(r + "/.git/HEAD");
    TestTree::writeFile(r + "/.cache-read-only/x.txt");
    TestTree::writeFile(r + "/sub/.hidden/y.txt");
    TestTree::writeFile(r + "/sub/shown.txt");
    ::chmod(QFile::encodeName(r + "/.read-only").constData(), 0444);
    ::chmod(QFile::encodeName(r + "/.cache-read-only").constData(), 0555);
    // After the checks, .cache-read-only goes back to 0755 so the file inside it can be deleted
    // with the temporary folder.
    WalkReport report;
    QCOMPARE(addedFiles(r, "*.*", &report), (QStringList{r + "/seen.txt", r + "/sub/shown.txt"}));
    // Left out on purpose, so nothing to report.
    QCOMPARE(::walkNotice(report, r, "*.*"), QString());
    ::chmod(QFile::encodeName(r + "/.cache-read-only").constData(), 0755);
    // A hidden folder the user picks is walked; only what is hidden below it is left out.
    QCOMPARE(addedFiles(r + "/.git"), (QStringList{r + "/.git/HEAD", r + "/.git/objects/ab/cdef"}));
}

// outsideLinks counts links to folders outside the added root (its parent, a sibling, "/"), and
// systemFolders counts links into /dev or /proc. A link to a file is listed under the link's name,
// and a link to a folder already walked adds nothing. A folder reached only through a link is
// walked under the link's path, even when its real location is hidden.
void TestFolderWalk::links_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("outsideLinks");
    QTest::addColumn<int>("systemFolders");
    // In the tree R: a.txt, real/b.txt, .store/kept/c.txt, and the link "link".
    const QStringList plain{"a.txt", "real/b.txt"};
    QTest::newRow("file") << "R/a.txt" << QStringList{"a.txt", "link", "real/b.txt"} << 0 << 0;
    QTest::newRow("folder inside, reached as itself too") << "R/real" << plain << 0 << 0;
    QTest::newRow("folder inside, reached only through the link")
        << "R/.store/kept" << QStringList{"a.txt", "real/b.txt", "link/c.txt"} << 0 << 0;
    QTest::newRow("the folder itself") << "R" << plain << 0 << 0;
    QTest::newRow("parent") << ".." << plain << 1 << 0;
    QTest::newRow("sibling outside") << "outside" << plain << 1 << 0;
    QTest::newRow("root") << "/" << plain << 1 << 0;
    QTest::newRow("devices") << "/dev" << plain << 0 << 1;
    QTest::newRow("kernel settings") << "/proc/sys/kernel" << plain << 0 << 1;
    QTest::newRow("dangling") << "R/gone" << plain << 0 << 0;
}

void TestFolderWalk::links() {
    QFETCH(QString, target);
    QFETCH(QStringList, expected);
    QFETCH(int, outsideLinks);
    QFETCH(int, systemFolders);
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    TestTree::writeFile(r + "/a.txt");
    TestTree::writeFile(r + "/real/b.txt");
    TestTree::writeFile(r + "/.store/kept/c.txt");
    TestTree::writeFile(dir.filePath("outside/d.txt"));
    // Absolute targets and ".." are kept as given, so ".." resolves from the link's folder R to
    // the temporary folder. Every other target is made a path inside the temporary folder.
    const QString linkTarget =
        target.startsWith('/') || target == ".." ? target : dir.filePath(target);
    QVERIFY(QFile::link(linkTarget, r + "/link"));
    QStringList full;
    for (const QString& e : expected)
        full.append(r + "/" + e);
    WalkReport report;
    QCOMPARE(addedFiles(r, "*.*", &report), full);
    QCOMPARE(report.outsideLinks, outsideLinks);
    QCOMPARE(report.systemFolders, systemFolders);
}

void TestFolderWalk::pseudoFileSystemsAreNotWalked_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("walked");
    QTest::newRow("proc") << "proc" << QString() << false;
    QTest::newRow("sysfs") << "sysfs" << QString() << false;
    QTest::newRow("devtmpfs") << "devtmpfs" << QString() << false;
    QTest::newRow("devpts") << "devpts" << QString() << false;
    QTest::newRow("cgroup2") << "cgroup2" << QString() << false;
    QTest::newRow("cgroup") << "cgroup"
                            << "none,name=quorvel-test" << false;
    // The control: a file system that holds real files is walked.
    QTest::newRow("tmpfs") << "tmpfs"
                           << "size=1m" << true;
}

// Mounted inside the folder being added, as a folder or reached through a link inside, or
// picked itself: a pseudo file system is never walked.
void TestFolderWalk::pseudoFileSystemsAreNotWalked() {
    QUORVEL_REQUIRE_MOUNTS();
    QFETCH(QString, type);
    QFETCH(QString, options);
    QFETCH(bool, walked);
    QTemporaryDir dir;
    const QString r = dir.filePath("R");
    TestTree::writeFile(r + "/a.txt");
    // The mount sits on a new folder inside R. If mounting fails, the row is skipped with the
    // reported error rather than failed.
    const MountAt mount(TestTree::makeDir(r + "/mounted"), type, options);
    if (!mount.mounted())
        QSKIP(qPrintable("cannot mount " + type + ": " + mount.error()));
    if (walked)
        TestTree::writeFile(r + "/mounted/real.txt");
    // The hidden link falls under the hidden rule and is not counted. The count of 2 below is the
    // mount itself plus the link in sub.
    QVERIFY(QFile::link(r + "/mounted", r + "/.hidden-link-target"));
    TestTree::makeDir(r + "/sub");
    QVERIFY(QFile::link(r + "/mounted", r + "/sub/link"));

    WalkReport report;
    const QStringList added = addedFiles(r, "*.*", &report);
    QCOMPARE(added, (walked ? QStringList{r + "/a.txt", r + "/mounted/real.txt"}
                            : QStringList{r + "/a.txt"}));
    // The mount and the link into it.
    QCOMPARE(report.systemFolders, walked ? 0 : 2);

    // report is overwritten by this second walk, which adds the mount point itself as the root,
    // and the notice below reads that new report.
    const QStringList itself = addedFiles(r + "/mounted", "*.*", &report);
    QCOMPARE(itself.isEmpty(), !walked);
    if (!walked)
        QCOMPARE(::walkNotice(report, r + "/mounted", "*.*"),
                 r + "/mounted\n\nNo files were added: the folder belongs to a system file "
                     "system such as /proc or /sys, whose entries are not files.");
}

// Each case lands in one counter. The two write-only files, one of them in sub, are unreadable
// files; the raw file name is an undecodable file. The mode-0 folder, the raw folder and why? each
// count as one folder. unseen.txt is not counted because its folder was never read.
void TestFolderWalk::reportCountsWhatWasLeftOut() {
    QTemporaryDir dir;
    RawCleanup cleanup(dir.path());
    const QString r = dir.filePath("R");
    const QByteArray native = QFile::encodeName(r);
    TestTree::writeFile(r + "/fine.txt");
    TestTree::writeFile(r + "/private-1.txt");
    TestTree::writeFile(r + "/sub/private-2.txt");
    TestTree::writeFile(r + "/closed/unseen.txt");
    makeRawFile(native + "/caf\xe9.txt");
    QCOMPARE(::mkdir((native + "/Ordner-\xe9").constData(), 0755), 0);
    TestTree::writeFile(r + "/why?/x.txt");
    for (const char* p : {"/private-1.txt", "/sub/private-2.txt"})
        ::chmod((native + p).constData(), 0200);
    ::chmod((native + "/closed").constData(), 0);
    WalkReport report;
    QStringList added;
    {
        ActAsUnprivileged nobody(dir.path());
        QVERIFY(nobody.ok());
        added = addedFiles(r, "*.*", &report);
    }
    ::chmod((native + "/closed").constData(), 0755);
    QCOMPARE(added, QStringList{r + "/fine.txt"});
    QCOMPARE(report.added, 1);
    QCOMPARE(report.unreadableFiles, 2);
    QCOMPARE(report.undecodableFiles, 1);
    QCOMPARE(report.unreadableFolders, 1);
    QCOMPARE(report.undecodableFolders, 1);
    QCOMPARE(report.unsafeFolders, 1);
    // The notice is the root, a blank line, then one sentence per group giving its total and its
    // parts: files 2 + 1 = 3, folders 1 + 1 + 1 = 3.
    QCOMPARE(::walkNotice(report, r, "*.*"),
             r + "\n\n3 files were not added: 2 unreadable, 1 name not valid UTF-8. "
                 "3 folders were not walked: 1 unreadable, 1 name not valid UTF-8, 1 name with "
                 "control characters or \"?\".");
}

// With nothing added, the same empty report reads differently for '*.*' and for any other pattern.
// A root that could not be read, marked by startUnreadable, gets its own sentence. When everything
// found was added the notice is empty.
void TestFolderWalk::walkNotice_data() {
    QTest::addColumn<WalkReport>("report");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    WalkReport r;
    QTest::newRow("nothing met") << r << "*.*"
                                 << "/f\n\nNo files were added: the folder holds no files to "
                                    "add (names beginning with \".\" or \"~\" are left out).";
    QTest::newRow("no match") << r << "*.txt"
                              << "/f\n\nNo files were added: no file matches \"*.txt\".";
    r.startUnreadable = true;
    r.unreadableFolders = 1;
    QTest::newRow("folder unreadable") << r << "*.*"
                                       << "/f\n\nNo files were added: the folder cannot be read.";
    r = WalkReport();
    r.added = 20;
    QTest::newRow("all added") << r << "*.*" << QString();
    r.unreadableFiles = 10;
    r.undecodableFiles = 2;
    QTest::newRow("some left out")
        << r << "*.*"
        << "/f\n\n12 files were not added: 10 unreadable, 2 names not valid UTF-8.";
    // With added at 0, the notice opens with "No files were added." and then lists the rest. Long
    // folders and outside links sum into one folder total, 1 + 2 = 3.
    r = WalkReport();
    r.longFiles = 1;
    r.outsideLinks = 2;
    r.longFolders = 1;
    QTest::newRow("nothing added, one file and folders left out")
        << r << "*.*"
        << "/f\n\nNo files were added. 1 file was not added: 1 path too long. 3 folders "
           "were not walked: 1 path too long, 2 links to a folder outside the one added.";
}

// Each row uses "/f" as the root, which opens every non-empty expected notice.
void TestFolderWalk::walkNotice() {
    QFETCH(WalkReport, report);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(::walkNotice(report, "/f", pattern), expected);
}

QTEST_GUILESS_MAIN(TestFolderWalk)
#include "tst_FolderWalk.moc"
