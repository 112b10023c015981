// SPDX-License-Identifier: GPL-3.0-or-later

// The preview's lines of what a re-issue does on each drive: drives alike share a line, and
// only the newest request is ever told.
#include "core/run/DriveTally.h"
#include "support/TestTree.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A drive that holds the set's 6 files but `missing`, of which it gets them back.
DriveCheck drive(const QString& name, int missing) {
    DriveCheck check;
    check.name = name;
    check.freeBytes = 1 << 20;
    check.fileSystem = QStringLiteral("exFAT");
    check.newFiles = missing;
    check.unchangedFiles = 6 - missing;
    check.bytesToWrite = missing * 100;
    return check;
}
} // namespace

class TestDriveTally : public QObject {
    Q_OBJECT
private slots:
    void drivesAlikeShareALine_data();
    void drivesAlikeShareALine();
    void onlyTheNewestRequestIsTold();
    void withoutAReissueOptionNothingIsSaid();
};

void TestDriveTally::drivesAlikeShareALine_data() {
    QTest::addColumn<QList<DriveCheck>>("drives");
    QTest::addColumn<QStringList>("lines");
    const QString same = "0 new, 0 changed, 6 unchanged; 0 bytes to write";
    const QString short2 = "2 new, 0 changed, 4 unchanged; 200 bytes to write";
    QTest::newRow("one drive") << QList<DriveCheck>{drive("A", 0)} << QStringList{"A: " + same};
    QTest::newRow("all alike") << QList<DriveCheck>{drive("A", 0), drive("B", 0), drive("C", 0)}
                               << QStringList{"Each of the 3 drives: " + same};
    QTest::newRow("one differs") << QList<DriveCheck>{drive("A", 0), drive("B", 2), drive("C", 0)}
                                 << QStringList{"2 drives (A, C): " + same, "B: " + short2};
    QTest::newRow("the first three named")
        << QList<DriveCheck>{drive("A", 0), drive("B", 0), drive("C", 0), drive("D", 0),
                             drive("E", 2)}
        << QStringList{"4 drives (A, B, C, …): " + same, "E: " + short2};
    DriveCheck gone;
    gone.name = "F";
    QTest::newRow("a drive that could not be looked at")
        << QList<DriveCheck>{drive("A", 0), gone}
        << QStringList{"A: " + same, "F: could not be looked at"};
}

void TestDriveTally::drivesAlikeShareALine() {
    QFETCH(QList<DriveCheck>, drives);
    QFETCH(QStringList, lines);
    PreflightReport report;
    report.options.onlyChanged = true;
    report.drives = drives;
    QCOMPARE(DriveTally::lines(report), lines);
}

// Edits come faster than the drives are looked at: a request cancels the one under way,
// whose lines, about drives no longer ticked, never reach the preview.
void TestDriveTally::onlyTheNewestRequestIsTold() {
    QTemporaryDir src, first, second;
    TestTree::writeFile(src.filePath("Kurs/a.txt"), "alpha");
    TestTree::writeFile(first.filePath("a.txt"), "alpha");
    DriveTally tally;
    QSignalSpy ready(&tally, &DriveTally::ready);
    DriveTally::Request request;
    request.entries = {src.filePath("Kurs") + "/"};
    request.options.onlyChanged = true;
    request.drives = {{first.path() + "/", "FIRST"}};
    tally.request(request);
    QVERIFY(tally.isWorking());
    request.drives = {{second.path() + "/", "SECOND"}};
    tally.request(request);
    QVERIFY(ready.wait(30000));
    QTRY_VERIFY(!tally.isWorking());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.first().first().toStringList(),
             QStringList{"SECOND: 1 new, 0 changed, 0 unchanged; 5 bytes to write"});
}

void TestDriveTally::withoutAReissueOptionNothingIsSaid() {
    QTemporaryDir src, stick;
    TestTree::writeFile(src.filePath("a.txt"), "alpha");
    DriveTally tally;
    QSignalSpy ready(&tally, &DriveTally::ready);
    DriveTally::Request request;
    request.entries = {src.filePath("a.txt")};
    request.drives = {{stick.path() + "/", "STICK"}};
    request.options.verify = true;
    tally.request(request);
    // Said at once: nothing is looked at.
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.first().first().toStringList(), QStringList());
    QVERIFY(!tally.isWorking());
}

QTEST_GUILESS_MAIN(TestDriveTally)
#include "tst_DriveTally.moc"
