// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/PathHelpers.h"
#include "platform/DriveChecks.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class TestPathHelpers : public QObject {
    Q_OBJECT
private slots:
    void cleanPath_data();
    void cleanPath();
    void fileNameOf_data();
    void fileNameOf();
    void folderExists();
    void canWriteToProbesFreeName();
    void canWriteToPassesOverAFileOfTheProbeName();
    void canWriteToMissingFolder();
    void canWriteToFolderWithoutPermission();
    void canWriteToReadOnlyMount();
    void driveRootMustBeAMountPoint();
};

void TestPathHelpers::cleanPath_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    const QString bs = QStringLiteral("\\");
    const QString sl = QStringLiteral("/");
    QTest::newRow("doubled inside") << R"(E:\\a\b)" << bs << R"(E:\a\b)";
    QTest::newRow("network path kept") << R"(\\server\share\\x)" << bs << R"(\\server\share\x)";
    QTest::newRow("one leading gains a second") << R"(\x)" << bs << R"(\\x)";
    QTest::newRow("run of leading becomes two") << R"(\\\\x\\y)" << bs << R"(\\x\y)";
    QTest::newRow("three become two") << R"(a\\\b)" << bs << R"(a\\b)";
    QTest::newRow("only separators") << R"(\\\)" << bs << R"(\\)";
    QTest::newRow("empty") << "" << bs << "";
    QTest::newRow("slash doubled inside") << "/media//a/b" << sl << "/media/a/b";
    QTest::newRow("slash leading collapse") << "//x//y" << sl << "/x/y";
    QTest::newRow("slash three become two") << "a///b" << sl << "a//b";
    QTest::newRow("slash root") << "/" << sl << "/";
    QTest::newRow("slash backslash untouched") << "/a\\\\b" << sl << "/a\\\\b";
}

void TestPathHelpers::cleanPath() {
    QFETCH(QString, input);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(CleanPath(input, separator.at(0)), expected);
}

void TestPathHelpers::fileNameOf_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder") << R"(C:\data\)"
                            << "\\"
                            << "";
    QTest::newRow("bare name") << "name.txt"
                               << "\\"
                               << "name.txt";
    QTest::newRow("file") << R"(C:\test\1.txt)"
                          << "\\"
                          << "1.txt";
    QTest::newRow("slash folder") << "/home/data/"
                                  << "/"
                                  << "";
    QTest::newRow("slash bare") << "name.txt"
                                << "/"
                                << "name.txt";
    QTest::newRow("slash file") << "/home/a b/ü 1.txt"
                                << "/"
                                << "ü 1.txt";
    QTest::newRow("slash root") << "/"
                                << "/"
                                << "";
}

void TestPathHelpers::fileNameOf() {
    QFETCH(QString, input);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(FileNameOf(input, separator.at(0)), expected);
}

void TestPathHelpers::folderExists() {
    QTemporaryDir dir;
    const QString file = TestTree::writeFile(dir.filePath("f.txt"), "x");
    QVERIFY(FolderExists(dir.path()));
    QVERIFY(FolderExists(dir.path() + "/"));
    QVERIFY(!FolderExists(file));
    QVERIFY(!FolderExists(dir.filePath("missing")));
    QVERIFY(!FolderExists(QString()));
}

void TestPathHelpers::canWriteToProbesFreeName() {
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    TestTree::makeDir(root + "temp0000");
    QVERIFY(CanWriteTo(root));
    // temp0000 is left alone and the probe's own folder is gone.
    QCOMPARE(TestTree::listTree(dir.path()), QStringList{"temp0000/"});
}

void TestPathHelpers::canWriteToPassesOverAFileOfTheProbeName() {
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    TestTree::writeFile(root + "temp0000", "keep");
    QVERIFY(CanWriteTo(root));
    QCOMPARE(TestTree::readFile(root + "temp0000"), QByteArray("keep"));
    QCOMPARE(TestTree::listTree(dir.path()), QStringList{"temp0000"});
}

void TestPathHelpers::canWriteToMissingFolder() {
    QTemporaryDir dir;
    QVERIFY(!CanWriteTo(dir.path() + "/missing/"));
}

void TestPathHelpers::canWriteToFolderWithoutPermission() {
    QTemporaryDir dir;
    const QString locked = TestTree::makeDir(dir.filePath("locked"));
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    if (::geteuid() == 0) {
        // root ignores permission bits; a read-only mount below covers root.
        ::chmod(QFile::encodeName(locked).constData(), 0755);
        QSKIP("root writes regardless of permission bits; covered by the read-only mount");
    }
    QVERIFY(!CanWriteTo(locked + "/"));
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

void TestPathHelpers::canWriteToReadOnlyMount() {
    QUORVEL_REQUIRE_MOUNTS();
    auto rw = ScopedMount::tmpfs(1 << 20);
    QVERIFY(rw);
    QVERIFY(CanWriteTo(rw->root()));
    auto ro = ScopedMount::ext4Image(8 << 20, true);
    QVERIFY(ro);
    QVERIFY(!CanWriteTo(ro->root()));
    QCOMPARE(TestTree::listTree(rw->path()), QStringList());
}

void TestPathHelpers::driveRootMustBeAMountPoint() {
    QUORVEL_REQUIRE_MOUNTS();
    auto stick = ScopedMount::tmpfs(1 << 20);
    QVERIFY(stick);
    QVERIFY(probeDriveRoot(stick->root()).ok());
    QVERIFY(probeDriveRoot(stick->path()).ok());
    QTemporaryDir plain;
    QCOMPARE(probeDriveRoot(plain.path() + "/").error(),
             QString("The drive is no longer mounted there"));
    setPlainFoldersCountAsDrives(true);
    QVERIFY(probeDriveRoot(plain.path() + "/").ok());
    setPlainFoldersCountAsDrives(false);
    stick->lazyUnmount();
    QVERIFY(!probeDriveRoot(stick->root()).ok());
    QVERIFY(TestTree::listTree(stick->path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestPathHelpers)
#include "tst_PathHelpers.moc"
