// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>
#include <stdexcept>

// Tests error reporting around commands. guardCommand runs a command lambda and turns any failure
// into exactly one exclamation dialog with an OK button, and the command stops there. A failure
// may be a checked Status or Result, a thrown exception, or a returned failed Status.
// ScriptedDialogs records what would be shown, so its titles, icons, buttons and texts can be
// compared with errorReportText. reportFailure and shortenedTitle are checked on their own.
class TestErrorReport : public QObject {
    Q_OBJECT
private slots:
    void reportText();
    void failingCommandIsReportedOnceAndEnds_data();
    void failingCommandIsReportedOnceAndEnds();
    void commandThatSucceedsShowsNothing();
    void failureReportedWhereFound();
    void title_data();
    void title();
};

void TestErrorReport::reportText() {
    // The expected text pins every separator: the reason, a newline, the location with its line
    // number, a blank line, then the line built from kSupportAddress.
    QCOMPARE(errorReportText("Type mismatch", "MainWindow::load", 126),
             "Type mismatch\nin Tarnisk2021/08/31.MainWindow::load at line 126\n\nPlease "
             "email screenshot of this message to " +
                 QString(kSupportAddress));
}

void TestErrorReport::failingCommandIsReportedOnceAndEnds_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("failed Status checked") << "status"
                                           << "Disk full";
    QTest::newRow("failed Result checked") << "result"
                                           << "Type mismatch";
    QTest::newRow("exception") << "exception"
                               << "Path not found";
    QTest::newRow("failed Status returned") << "returned"
                                            << "Permission denied";
}

// The statements after the failing one never run, and the report says where the failure
// was found: the check's own line, or the guard's for what arrives without one.
void TestErrorReport::failingCommandIsReportedOnceAndEnds() {
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    ScriptedDialogs dialogs;
    QStringList ran;
    int failingLine = 0;
    const int guardLine = __LINE__ + 2;
    // clang-format off
    const bool completed = guardCommand(dialogs, "MainWindow::startOrStop", [&]() -> Status {
        ran << "first";
        if (failure == "status") {
            // failingLine is set on the same line as check, so it matches the line the failed
            // check records.
            failingLine = __LINE__; check(Status::failure(reason));
        } else if (failure == "result") {
            // On success, check on a Result yields its value; here it fails, so no number is ever
            // appended.
            failingLine = __LINE__; ran << QString::number(check(Result<int>::failure(reason)));
        } else if (failure == "exception") {
            // A thrown exception and a returned failed Status carry no check line, so failingLine
            // stays 0 and the report uses guardLine.
            throw std::runtime_error(reason.toStdString());
        } else {
            return Status::failure(reason);
        }
        ran << "after";
        return Status::success();
    });
    // clang-format on
    QVERIFY(!completed);
    QCOMPARE(ran, QStringList{"first"});
    const auto messages = dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Application Error"));
    QCOMPARE(messages[0].icon, Dialogs::Icon::Exclamation);
    QCOMPARE(messages[0].buttons, Dialogs::Buttons::Ok);
    const int line = failingLine != 0 ? failingLine : guardLine;
    QCOMPARE(messages[0].text, errorReportText(reason, "MainWindow::startOrStop", line));
}

void TestErrorReport::commandThatSucceedsShowsNothing() {
    ScriptedDialogs dialogs;
    QStringList ran;
    // This lambda returns nothing rather than a Status, so guardCommand also accepts commands with
    // no result.
    QVERIFY(guardCommand(dialogs, "MainWindow::showHelp", [&] {
        ran << QString::number(check(Result<int>(5)));
        check(Status::success());
        ran << "after";
    }));
    QCOMPARE(ran, (QStringList{"5", "after"}));
    // Not just no message: no dialog call of any kind is made on success.
    QVERIFY(dialogs.calls().isEmpty());
}

void TestErrorReport::failureReportedWhereFound() {
    ScriptedDialogs dialogs;
    // Plus one is the reportFailure line, which is the line the report is expected to name.
    const int line = __LINE__ + 1;
    reportFailure(dialogs, "saveLogToTextFile", "No space left on device");
    QCOMPARE(dialogs.messageTexts(),
             QStringList{errorReportText("No space left on device", "saveLogToTextFile", line)});
}

void TestErrorReport::title_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("no space, used whole") << "Quorvel"
                                          << "Quorvel";
    // A name with spaces loses at least one word even when it is already short.
    QTest::newRow("short name still cut once") << "Quorvel Copier Pro 2021"
                                               << "Quorvel Copier Pro";
    // Each word dropped shortens the name: Many ends at 35 characters, and adding the next word
    // would make 44, over 40.
    QTest::newRow("cut until at most 40")
        << "Quorvel Copy The Same Files To Many External Drives Pro"
        << "Quorvel Copy The Same Files To Many";
}

void TestErrorReport::title() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    QCOMPARE(shortenedTitle(name), title);
    // Every result is at most 40 characters unless the name has no space to cut at.
    QVERIFY(shortenedTitle(name).size() <= 40 || !name.contains(' '));
}

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_ErrorReport.moc"
