// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileAttributes.h"
#include "support/TestTree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Two data-driven tests of fileAttributes: values builds one kind of entry in a fresh temporary
// folder and checks the bits it reports, and unreadable checks that names which cannot be
// inspected give a failed result with error text.
class TestFileAttributes : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void unreadable_data();
    void unreadable();
};

void TestFileAttributes::values_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    // Only the Directory bit is ever expected. A leading dot or a read-only mode adds nothing, a
    // link counts as what it points to, and a dangling link or a FIFO gives 0 rather than an
    // error.
    const int folder = FileAttribute::Directory;
    QTest::newRow("file") << "file"
                          << "a.txt" << 0;
    QTest::newRow("read-only file") << "read-only"
                                    << "a.txt" << 0;
    QTest::newRow("folder") << "folder"
                            << "d" << folder;
    QTest::newRow("hidden folder") << "folder"
                                   << ".d" << folder;
    QTest::newRow("link to file") << "link to file"
                                  << "l" << 0;
    QTest::newRow("link to folder") << "link to folder"
                                    << "l" << folder;
    QTest::newRow("dangling link") << "dangling"
                                   << "l" << 0;
    QTest::newRow("fifo") << "fifo"
                          << "p" << 0;
    // Kind "folder/" makes the folder through the startsWith("folder") branch, and the query at
    // the end adds a trailing slash to the path.
    QTest::newRow("folder with trailing separator") << "folder/"
                                                    << ".d" << folder;
}

void TestFileAttributes::values() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    // target.txt is written for every row so that the "link to file" row has something to point
    // at; the dangling row points at "gone", which is never created.
    const QString target = TestTree::writeFile(dir.filePath("target.txt"));
    if (kind == "file" || kind == "read-only")
        TestTree::writeFile(path, "x");
    if (kind == "read-only")
        ::chmod(native.constData(), 0444);
    if (kind.startsWith("folder"))
        TestTree::makeDir(path);
    if (kind == "link to file")
        QVERIFY(QFile::link(target, path));
    if (kind == "link to folder")
        QVERIFY(QFile::link(dir.path(), path));
    if (kind == "dangling")
        QVERIFY(QFile::link(dir.filePath("gone"), path));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    const Result<int> value = fileAttributes(kind == "folder/" ? path + "/" : path);
    // Every row must succeed, including the dangling link and the FIFO, so the error text is shown
    // if one fails.
    QVERIFY2(value.ok(), qPrintable(value.error()));
    QCOMPARE(value.value(), expected);
}

void TestFileAttributes::unreadable_data() {
    QTest::addColumn<QByteArray>("rawName");
    QTest::addColumn<bool>("create");
    QTest::newRow("missing") << QByteArray("nothing-here") << false;
    QTest::newRow("name not UTF-8") << QByteArray("caf\xe9.txt") << true;
    // An empty QByteArray makes the path a null QString below, so fileAttributes is asked about an
    // empty path.
    QTest::newRow("empty path") << QByteArray() << false;
}

void TestFileAttributes::unreadable() {
    QFETCH(QByteArray, rawName);
    QFETCH(bool, create);
    QTemporaryDir dir;
    // The name is built from raw bytes so that the entry on disk carries exactly rawName, not a
    // re-encoded QString.
    const QByteArray native = QFile::encodeName(dir.path()) + "/" + rawName;
    if (create) {
        // Creating the file with open on the raw bytes lets a name that is not valid UTF-8 exist
        // on disk.
        const int fd = ::open(native.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    // The program sees the name as decoded text, as a file dialog or a folder listing
    // hands it over.
    const QString path = rawName.isEmpty() ? QString() : QFile::decodeName(native);
    // All three rows must fail: the missing name, the name made from bytes that are not UTF-8, and
    // the empty path.
    const Result<int> value = fileAttributes(path);
    QVERIFY(!value.ok());
    QVERIFY(!value.error().isEmpty());
}

QTEST_GUILESS_MAIN(TestFileAttributes)
#include "tst_FileAttributes.moc"
