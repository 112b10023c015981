// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/RunLog.h"

#include <QSignalSpy>
#include <QtTest>

// Tests RunLog, a two-column item model of time and action that gains one row at its end for each
// addLogItem call, stamped by a clock that setClock can replace. Most tests inject a fixed clock
// so that stamps and their texts can be compared exactly, and a QSignalSpy on rowsInserted checks
// where each row went. The time text depends on the default QLocale, so timeText sets it per data
// row and cleanup puts it back to C.
class TestRunLog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function, so a default locale set in timeText never
    // reaches the tests that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void columns();
    void appendsStampedRowsAtTheEnd();
    void defaultClockIsNow();
    void timeText_data();
    void timeText();
    void clearEmpties();
};

void TestRunLog::columns() {
    RunLog log;
    QCOMPARE(log.columnCount(), 2);
    QCOMPARE(log.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Time"));
    QCOMPARE(log.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Action"));
    QVERIFY(!log.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
}

void TestRunLog::appendsStampedRowsAtTheEnd() {
    RunLog log;
    QDateTime now(QDate(2021, 8, 31), QTime(9, 5, 7), Qt::UTC);
    // The lambda captures now by reference, so moving now between calls changes the next stamp
    // without another setClock.
    log.setClock([&] { return now; });
    QSignalSpy inserted(&log, &QAbstractItemModel::rowsInserted);

    log.addLogItem("Copy multiple drives started with Drive #1");
    // 09:05:07 plus 61 seconds is 09:06:08, the second stamp checked below.
    now = now.addSecs(61);
    log.addLogItem("/data/a.txt copied");

    QCOMPARE(log.rowCount(), 2);
    QCOMPARE(inserted.size(), 2);
    // rowsInserted carries (parent, first, last); the second signal's first row being 1 shows the
    // new row was appended at the end.
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(log.at(0).time, QDateTime(QDate(2021, 8, 31), QTime(9, 5, 7), Qt::UTC));
    QCOMPARE(log.at(1).time, QDateTime(QDate(2021, 8, 31), QTime(9, 6, 8), Qt::UTC));
    QCOMPARE(log.data(log.index(0, 1), Qt::DisplayRole).toString(),
             QString("Copy multiple drives started with Drive #1"));
    QCOMPARE(log.data(log.index(1, 1), Qt::DisplayRole).toString(), QString("/data/a.txt copied"));
    QCOMPARE(log.data(log.index(1, 0), Qt::DisplayRole).toString(),
             RunLog::timeText(log.at(1).time));
    // Cells are display-only: asking for the edit role yields an invalid variant.
    QVERIFY(!log.data(log.index(1, 1), Qt::EditRole).isValid());
}

void TestRunLog::defaultClockIsNow() {
    RunLog log;
    const QDateTime before = QDateTime::currentDateTime();
    log.addLogItem("x");
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(log.at(0).time >= before && log.at(0).time <= after);
    // Without setClock the stamp is local time, not UTC.
    QCOMPARE(log.at(0).time.timeSpec(), Qt::LocalTime);
}

void TestRunLog::timeText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // The locale's short date and its long time, which carries seconds and the zone.
    QTest::newRow("German") << "de_DE"
                            << "31.08.21 09:05:07 UTC";
    QTest::newRow("British") << "en_GB"
                             << "31/08/2021 09:05:07 UTC";
    QTest::newRow("American") << "en_US"
                              << "8/31/21 9:05:07 AM UTC";
}

void TestRunLog::timeText() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    RunLog log;
    log.setClock([] { return QDateTime(QDate(2021, 8, 31), QTime(9, 5, 7), Qt::UTC); });
    // The text is computed here, under the locale set above, and kept with the row.
    log.addLogItem("x");
    QCOMPARE(log.data(log.index(0, 0), Qt::DisplayRole).toString(), text);
    // The text stays as it was stamped when the locale changes later.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(log.at(0).timeText, text);
}

void TestRunLog::clearEmpties() {
    RunLog log;
    log.addLogItem("a");
    log.addLogItem("b");
    log.clear();
    QCOMPARE(log.rowCount(), 0);
    QVERIFY(log.isEmpty());
    // After clear, a new item again lands in row 0.
    log.addLogItem("c");
    QCOMPARE(log.at(0).action, QString("c"));
}

QTEST_GUILESS_MAIN(TestRunLog)
#include "tst_RunLog.moc"
