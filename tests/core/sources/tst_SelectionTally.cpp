// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/SelectionTally.h"
#include "core/sources/SourceList.h"
#include "support/TestTree.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// QTRY_VERIFY_WITH_TIMEOUT turns the event loop between checks, so a count finished by queued
// events can land. The test fails if counting has not ended within 30 seconds.
void waitForCount(const SelectionTally& tally) {
    QTRY_VERIFY_WITH_TIMEOUT(!tally.counting(), 30000);
}
} // namespace

class TestSelectionTally : public QObject {
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void sizeFollowsTheLocale();
    void followsEveryEdit();
    void folderMeasuredAgainAfterClear();
};

void TestSelectionTally::counts_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty list") << QStringList{} << "0 files, 0 bytes";
    QTest::newRow("one file") << QStringList{"small.txt"} << "1 file, 5 bytes";
    // The album holds 200,000,000 + 512,000 + 3,500,000 = 204,012,000 bytes in 3 files, shown as
    // "204 MB" with one-thousand steps.
    QTest::newRow("a folder counts what it holds") << QStringList{"album/"} << "3 files, 204 MB";
    // 3 files hold 5 + 204,012,000 + 3,000,000,000 = 3,204,012,005 bytes, and with small.txt and
    // big.iso that makes 5 files, shown as "3.2 GB".
    QTest::newRow("files and a folder")
        << QStringList{"small.txt", "album/", "big.iso"} << "5 files, 3.2 GB";
    // Entries are not merged: each copy of small.txt adds 1 file and 5 bytes.
    QTest::newRow("the same file twice is copied twice")
        << QStringList{"small.txt", "small.txt"} << "2 files, 10 bytes";
    // 512,000 bytes gives "512 KB", so a kilobyte here is 1000 bytes, not 1024.
    QTest::newRow("kilobytes are thousands") << QStringList{"album/b/c.dat"} << "1 file, 512 KB";
}

void TestSelectionTally::counts() {
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QTemporaryDir dir;
    TestTree::writeFile(dir.filePath("small.txt"), "12345");
    // Files that take no room: the tally reads sizes, never contents.
    TestTree::writeSparseFile(dir.filePath("album/a.dat"), 200'000'000);
    TestTree::writeSparseFile(dir.filePath("album/b/c.dat"), 512'000);
    TestTree::writeSparseFile(dir.filePath("album/b/d.dat"), 3'500'000);
    TestTree::writeSparseFile(dir.filePath("big.iso"), 3'000'000'000);
    SourceList list;
    // The tally is built on the list before anything is appended, so it must pick up the list's
    // later edits by itself.
    SelectionTally tally(list);
    QStringList paths;
    for (const QString& e : entries)
        paths.append(dir.filePath(e));
    list.append(paths);
    waitForCount(tally);
    QCOMPARE(tally.text(), text);
}

void TestSelectionTally::sizeFollowsTheLocale() {
    QTemporaryDir dir;
    TestTree::writeSparseFile(dir.filePath("big.iso"), 3'200'000'000);
    TestTree::writeSparseFile(dir.filePath("huge.iso"), 2'000'400'000'000);
    SourceList list;
    SelectionTally tally(list);
    list.append(dir.filePath("big.iso"));
    waitForCount(tally);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = tally.text();
    // The old default is restored before QCOMPARE, which returns on failure, so a failing check
    // cannot leave German as the default for the other tests.
    QLocale::setDefault(before);
    QCOMPARE(german, QString("1 file, 3,2 GB"));
    // No thousands separator, in either language.
    list.append(dir.filePath("huge.iso"));
    waitForCount(tally);
    // 3,200,000,000 + 2,000,400,000,000 = 2,003,600,000,000 bytes stays in GB as "2003.6", with no
    // larger unit and no separator.
    QCOMPARE(tally.text(), QString("2 files, 2003.6 GB"));
}

void TestSelectionTally::followsEveryEdit() {
    QTemporaryDir dir;
    const QString a = TestTree::writeFile(dir.filePath("a.txt"), "aaaa");
    const QString b = TestTree::writeFile(dir.filePath("b.txt"), "bb");
    const QString folder = dir.filePath("f/");
    TestTree::writeFile(folder + "x.txt", "x");
    TestTree::writeFile(folder + "sub/y.txt", "yyy");
    SourceList list;
    SelectionTally tally(list);
    QSignalSpy changes(&tally, &SelectionTally::changed);

    list.append(QStringList{a, b, folder});
    // Counting is already under way when append returns, before any event has run.
    QVERIFY(tally.counting());
    QVERIFY(tally.text().endsWith("(counting…)"));
    waitForCount(tally);
    // a(4) + b(2) + x(1) + sub/y(3) = 10 bytes in 4 files, so the folder is walked down into sub.
    QCOMPARE(tally.text(), QString("4 files, 10 bytes"));

    // Removing indexes 0 and 2 drops a.txt and the folder, which leaves b.txt alone.
    list.removeIndexes({0, 2});
    waitForCount(tally);
    QCOMPARE(tally.text(), QString("1 file, 2 bytes"));

    list.append(a);
    waitForCount(tally);
    // b(2) + a(4) = 6 bytes: the new file is measured and added to the kept total.
    QCOMPARE(tally.text(), QString("2 files, 6 bytes"));

    // A drag's move changes the order only: nothing to count.
    changes.clear();
    list.move(0, 1);
    // A reorder emits no changed signal, because the totals cannot differ.
    QCOMPARE(changes.size(), 0);
    QVERIFY(!tally.counting());

    list.clear();
    waitForCount(tally);
    QCOMPARE(tally.text(), QString("0 files, 0 bytes"));
}

void TestSelectionTally::folderMeasuredAgainAfterClear() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("f/");
    TestTree::writeFile(folder + "x.txt", "x");
    SourceList list;
    SelectionTally tally(list);
    list.append(folder);
    waitForCount(tally);
    QCOMPARE(tally.text(), QString("1 file, 1 byte"));
    // y.txt is written after the first count has finished. The expected 2 files and 3 bytes show
    // that the folder is measured again after clear, not taken from a remembered total.
    TestTree::writeFile(folder + "y.txt", "yy");
    list.clear();
    list.append(folder);
    waitForCount(tally);
    QCOMPARE(tally.text(), QString("2 files, 3 bytes"));
}

QTEST_GUILESS_MAIN(TestSelectionTally)
#include "tst_SelectionTally.moc"
