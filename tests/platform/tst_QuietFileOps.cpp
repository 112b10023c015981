// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/QuietFileOps.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class TestQuietFileOps : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pathExists_data();
    void pathExists();
    void deleteFileQuiet();
    void setAttributesQuiet_data();
    void setAttributesQuiet();
    void setAttributesLeavesLinkTarget();
    void copyFolderMergesTree();
    void copyFolderCreatesDestination();
    void copyFolderCountsFailures();
    void copyFolderRefusesItsOwnInside_data();
    void copyFolderRefusesItsOwnInside();
    void copyFolderToFullDrive();
    void copyFolderStopsWhenCancelled();

private:
    // Like the fixture above, this is replaced in init, so each test function gets a fresh empty
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestQuietFileOps::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // QTemporaryDir::path has no trailing slash, which is why every name below starts with "/".
    m_folder = m_dir->path();
}

// PathExists follows links: a link to a file counts, a dangling link does not. A trailing
// separator on a folder still counts. A path through a file, and an empty path, do not.
void TestQuietFileOps::pathExists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("file") << "file.txt" << true;
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("folder with separator") << "folder/" << true;
    QTest::newRow("link to file") << "good-link" << true;
    QTest::newRow("dangling link") << "dangling-link" << false;
    QTest::newRow("missing") << "missing.txt" << false;
    QTest::newRow("below a file") << "file.txt/x" << false;
    QTest::newRow("empty path") << "" << false;
}

void TestQuietFileOps::pathExists() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    TestTree::writeFile(m_folder + QStringLiteral("/file.txt"), "x");
    TestTree::makeDir(m_folder + QStringLiteral("/folder"));
    QFile::link(m_folder + QStringLiteral("/file.txt"), m_folder + QStringLiteral("/good-link"));
    QFile::link(m_folder + QStringLiteral("/nowhere"), m_folder + QStringLiteral("/dangling-link"));
    // The empty row passes a null QString rather than the temporary folder itself, which does
    // exist and would give true.
    QCOMPARE(PathExists(name.isEmpty() ? QString() : m_folder + QLatin1Char('/') + name), exists);
}

// DeleteFileQuiet removes files and links but not a link's target or a folder. Repeating a
// deletion, or passing an empty path, must go by without failing the test.
void TestQuietFileOps::deleteFileQuiet() {
    const QString file = TestTree::writeFile(m_folder + QStringLiteral("/a.txt"), "x");
    const QString folder = TestTree::makeDir(m_folder + QStringLiteral("/sub"));
    const QString link = m_folder + QStringLiteral("/link");
    QFile::link(file, link);
    bool eventHandled = false;
    // A zero-delay timer fires only when the event loop runs. Finding eventHandled true right
    // after DeleteFileQuiet shows that the call let pending events run.
    QTimer::singleShot(0, this, [&] { eventHandled = true; });

    DeleteFileQuiet(link);
    QVERIFY(eventHandled);
    QVERIFY(QFile::exists(file));
    DeleteFileQuiet(file);
    // The second deletion targets a file that is already gone and must simply return.
    DeleteFileQuiet(file);
    DeleteFileQuiet(folder);
    DeleteFileQuiet(QString());

    // Only the folder survives; TestTree's listing marks folders with a trailing slash.
    QCOMPARE(TestTree::listTree(m_folder), QStringList{QStringLiteral("sub/")});
}

// Going by the rows, attributes 1 clears every write bit (0664 to 0444, 0755 to 0555). Attributes
// without it add the owner write bit (0444 to 0644, 0400 to 0600) and leave an already writable
// mode alone.
void TestQuietFileOps::setAttributesQuiet_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("after");
    QTest::newRow("read-only made normal") << 0444 << 0 << 0644;
    QTest::newRow("writable stays") << 0640 << 0 << 0640;
    QTest::newRow("archive flag alone") << 0400 << 32 << 0600;
    QTest::newRow("made read-only") << 0664 << 1 << 0444;
    QTest::newRow("other bits kept") << 0755 << 1 << 0555;
}

void TestQuietFileOps::setAttributesQuiet() {
    QFETCH(int, before);
    QFETCH(int, attributes);
    QFETCH(int, after);
    const QString file = TestTree::writeFile(m_folder + QStringLiteral("/a.txt"), "x");
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), before), 0);

    SetAttributesQuiet(file, attributes);

    QCOMPARE(TestTree::modeOf(file), after);
    // The missing path has no outcome to check; the call only has to return.
    SetAttributesQuiet(m_folder + QStringLiteral("/missing"), 0);
}

void TestQuietFileOps::setAttributesLeavesLinkTarget() {
    const QString target = TestTree::writeFile(m_folder + QStringLiteral("/target.txt"), "x");
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    const QString link = m_folder + QStringLiteral("/link");
    QFile::link(target, link);

    // Passing the link's name must not change the target, which keeps its 0444 mode.
    SetAttributesQuiet(link, 0);

    QCOMPARE(TestTree::modeOf(target), 0444);
}

// The copy merges into an existing destination: source files overwrite same-named ones, extra
// destination files stay, and hidden names and empty folders are copied. A link is copied as a
// link even where a regular file held its name, and the pipe is not copied at all.
void TestQuietFileOps::copyFolderMergesTree() {
    const QString source = m_folder + QStringLiteral("/src");
    TestTree::writeFile(source + QStringLiteral("/a.txt"), "new a");
    TestTree::writeFile(source + QStringLiteral("/.hidden"), "h");
    TestTree::writeFile(source + QStringLiteral("/sub/b.txt"), "new b");
    TestTree::makeDir(source + QStringLiteral("/empty"));
    QVERIFY(QFile::link(QStringLiteral("sub/b.txt"), source + QStringLiteral("/link")));
    QCOMPARE(::mkfifo(QFile::encodeName(source + QStringLiteral("/pipe")).constData(), 0644), 0);
    const QString destination = m_folder + QStringLiteral("/dst");
    TestTree::writeFile(destination + QStringLiteral("/a.txt"), "old a");
    TestTree::writeFile(destination + QStringLiteral("/sub/b.txt"), "old b");
    TestTree::writeFile(destination + QStringLiteral("/sub/keep.txt"), "kept");
    TestTree::writeFile(destination + QStringLiteral("/link"), "a file where the link goes");

    // The source is given with a trailing slash, and the result is the number of failures, here
    // none.
    QCOMPARE(CopyFolderQuiet(source + QLatin1Char('/'), destination), 0);

    const QStringList expected{QStringLiteral(".hidden"),     QStringLiteral("a.txt"),
                               QStringLiteral("empty/"),      QStringLiteral("link"),
                               QStringLiteral("sub/"),        QStringLiteral("sub/b.txt"),
                               QStringLiteral("sub/keep.txt")};
    QCOMPARE(TestTree::listTree(destination), expected);
    QCOMPARE(TestTree::readFile(destination + QStringLiteral("/a.txt")), QByteArray("new a"));
    QCOMPARE(TestTree::readFile(destination + QStringLiteral("/sub/b.txt")), QByteArray("new b"));
    QCOMPARE(TestTree::readFile(destination + QStringLiteral("/sub/keep.txt")), QByteArray("kept"));
    // The copied link's relative target "sub/b.txt" resolves inside the destination, showing that
    // the link text was copied rather than the file it points to.
    QCOMPARE(QFileInfo(destination + QStringLiteral("/link")).symLinkTarget(),
             destination + QStringLiteral("/sub/b.txt"));
    QVERIFY(QFileInfo(destination + QStringLiteral("/link")).isSymLink());
}

// The destination folder is made when its parent exists. A missing parent, a missing source, or a
// source that is a file each count as one failure and create nothing.
void TestQuietFileOps::copyFolderCreatesDestination() {
    const QString source = m_folder + QStringLiteral("/src");
    TestTree::writeFile(source + QStringLiteral("/deep/er/c.txt"), "c");

    QCOMPARE(CopyFolderQuiet(source, m_folder + QStringLiteral("/new")), 0);
    QCOMPARE(TestTree::readFile(m_folder + QStringLiteral("/new/deep/er/c.txt")), QByteArray("c"));

    QCOMPARE(CopyFolderQuiet(source, m_folder + QStringLiteral("/no/parent")), 1);
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/no")));
    QCOMPARE(
        CopyFolderQuiet(m_folder + QStringLiteral("/missing"), m_folder + QStringLiteral("/x")), 1);
    QCOMPARE(
        CopyFolderQuiet(source + QStringLiteral("/deep/er/c.txt"), m_folder + QStringLiteral("/y")),
        1);
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/x")));
}

// Three conflicts each fail on their own: a read-only a.txt, a folder named b.txt, and a file
// where the folder "sub" must go. c.txt still arrives, so the copy carries on past failures.
void TestQuietFileOps::copyFolderCountsFailures() {
    const QString source = m_folder + QStringLiteral("/src");
    TestTree::writeFile(source + QStringLiteral("/a.txt"), "new");
    TestTree::writeFile(source + QStringLiteral("/b.txt"), "new");
    TestTree::writeFile(source + QStringLiteral("/c.txt"), "new");
    TestTree::writeFile(source + QStringLiteral("/sub/d.txt"), "new");
    const QString destination = m_folder + QStringLiteral("/dst");
    const QString readOnly = TestTree::writeFile(destination + QStringLiteral("/a.txt"), "old");
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    TestTree::makeDir(destination + QStringLiteral("/b.txt"));
    TestTree::writeFile(destination + QStringLiteral("/sub"), "a file where the folder goes");

    QString first;
    // The last argument receives the first failure as "path: reason"; no cancel flag is given.
    QCOMPARE(CopyFolderQuiet(source, destination, false, nullptr, &first), 3);
    // The first failure is named with its reason (the order of a folder's names is the
    // file system's, so any of the three).
    QVERIFY2(first == source + "/a.txt: Permission denied" ||
                 first == source + "/b.txt: Is a directory" ||
                 first == destination + "/sub: Not a directory",
             qPrintable(first));

    // The read-only file keeps its old content, so the copy does not force its way past
    // permissions.
    QCOMPARE(TestTree::readFile(readOnly), QByteArray("old"));
    QCOMPARE(TestTree::readFile(destination + QStringLiteral("/c.txt")), QByteArray("new"));
}

// Each destination is the source itself or lies inside it, whether or not that folder already
// exists.
void TestQuietFileOps::copyFolderRefusesItsOwnInside_data() {
    QTest::addColumn<QString>("destination");
    QTest::newRow("itself") << "src";
    QTest::newRow("existing subfolder") << "src/sub";
    QTest::newRow("new subfolder") << "src/new";
}

void TestQuietFileOps::copyFolderRefusesItsOwnInside() {
    QFETCH(QString, destination);
    const QString source = m_folder + QStringLiteral("/src");
    TestTree::writeFile(source + QStringLiteral("/sub/a.txt"), "a");
    const QStringList before = TestTree::listTree(source);

    // The copy is refused as one failure, and the source tree must be unchanged afterwards: no
    // copy of the source was made inside itself.
    QCOMPARE(CopyFolderQuiet(source, m_folder + QLatin1Char('/') + destination), 1);

    QCOMPARE(TestTree::listTree(source), before);
}

void TestQuietFileOps::copyFolderToFullDrive() {
    QUORVEL_REQUIRE_MOUNTS();
    // A 64 KiB tmpfs cannot hold the 512 KiB file but can hold the small one.
    const auto mount = ScopedMount::tmpfs(64 * 1024);
    QVERIFY(mount);
    const QString source = m_folder + QStringLiteral("/src");
    TestTree::writeFile(source + QStringLiteral("/small.txt"), "fits");
    TestTree::writeSizedFile(source + QStringLiteral("/large.bin"), 512 * 1024);

    QCOMPARE(CopyFolderQuiet(source, mount->path()), 1);

    // Only small.txt remains, so the large file that did not fit leaves no partial copy behind.
    QCOMPARE(TestTree::listTree(mount->path()), QStringList{QStringLiteral("small.txt")});
}

void TestQuietFileOps::copyFolderStopsWhenCancelled() {
    const QString source = m_folder + QStringLiteral("/src");
    TestTree::writeFile(source + QStringLiteral("/a.txt"), "a");
    TestTree::writeFile(source + QStringLiteral("/sub/b.txt"), "b");
    const QString destination = m_folder + QStringLiteral("/dst");
    // The flag is already non-zero before the call starts, so the copy stops at once; the call
    // reads the flag through a pointer to const.
    const std::atomic<int> cancel{1};
    QString first;
    QVERIFY(CopyFolderQuiet(source, destination, false, &cancel, &first) > 0);
    // The reason given is the text for ECANCELED, attached to the source path itself rather than
    // to any file inside it.
    QCOMPARE(first, source + QStringLiteral(": Operation canceled"));
    QCOMPARE(TestTree::listTree(destination), QStringList());
}

QTEST_GUILESS_MAIN(TestQuietFileOps)
#include "tst_QuietFileOps.moc"
