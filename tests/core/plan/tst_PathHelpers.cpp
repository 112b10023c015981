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

// Tests the path helpers: cleanPath's shortening of separator runs, fileNameOf's last component,
// folderExists against real temporary files, and checkStillMounted against a small tmpfs before
// and after it is lazily unmounted.
class TestPathHelpers : public QObject {
    Q_OBJECT
private slots:
    void cleanPath_data();
    void cleanPath();
    void fileNameOf_data();
    void fileNameOf();
    void folderExists();
    void driveRootMustBeAMountPoint();
};

void TestPathHelpers::cleanPath_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Per these rows, a run of two separators shrinks to one, while runs of three or four shrink
    // to two.
    QTest::newRow("doubled inside") << "/media//a/b"
                                    << "/media/a/b";
    QTest::newRow("leading collapse") << "//x//y"
                                      << "/x/y";
    QTest::newRow("three become two") << "a///b"
                                      << "a//b";
    QTest::newRow("four become two") << "a////b"
                                     << "a//b";
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("only separators") << "///"
                                     << "//";
    // An empty path stays empty rather than becoming a root.
    QTest::newRow("empty") << ""
                           << "";
    // The C++ literal is /a\\b, and both backslashes survive, because only the forward slash
    // separates.
    QTest::newRow("backslash is a character") << "/a\\\\b"
                                              << "/a\\\\b";
}

void TestPathHelpers::cleanPath() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(::cleanPath(input), expected);
}

void TestPathHelpers::fileNameOf_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // A trailing slash leaves no last component, so a folder path or the root gives an empty name.
    QTest::newRow("folder") << "/home/data/"
                            << "";
    QTest::newRow("bare name") << "name.txt"
                               << "name.txt";
    QTest::newRow("file") << "/home/a b/ü 1.txt"
                          << "ü 1.txt";
    QTest::newRow("root") << "/"
                          << "";
    QTest::newRow("backslash is a character") << "/home/a\\b.txt"
                                              << "a\\b.txt";
}

void TestPathHelpers::fileNameOf() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(::fileNameOf(input), expected);
}

void TestPathHelpers::folderExists() {
    // The temporary folder and the file written into it are removed when dir leaves scope.
    QTemporaryDir dir;
    const QString file = TestTree::writeFile(dir.filePath("f.txt"), "x");
    QVERIFY(::folderExists(dir.path()));
    // A trailing slash does not stop the folder from being found.
    QVERIFY(::folderExists(dir.path() + "/"));
    QVERIFY(!::folderExists(file));
    QVERIFY(!::folderExists(dir.filePath("missing")));
    // A null path is answered false rather than being taken as the current folder.
    QVERIFY(!::folderExists(QString()));
}

void TestPathHelpers::driveRootMustBeAMountPoint() {
    QUORVEL_REQUIRE_MOUNTS();
    // The tmpfs is 1 MiB; stick is empty if mounting fails, which the next line checks.
    auto stick = ScopedMount::tmpfs(1 << 20);
    QVERIFY(stick);
    QVERIFY(checkStillMounted(stick->root()).ok());
    QVERIFY(checkStillMounted(stick->path()).ok());
    QVERIFY(checkStillMounted("/").ok());
    QTemporaryDir plain;
    // A plain temporary folder is not a mount point, so the check fails with this exact text.
    QCOMPARE(checkStillMounted(plain.path() + "/").error(),
             QString("The drive is no longer mounted there"));
    // A lazy unmount detaches the tmpfs at once, so its root no longer passes and its folder shows
    // none of its contents.
    stick->lazyUnmount();
    QVERIFY(!checkStillMounted(stick->root()).ok());
    QVERIFY(TestTree::listTree(stick->path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestPathHelpers)
#include "tst_PathHelpers.moc"
