// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

class TestErrorReport : public QObject {
    Q_OBJECT
private slots:
    void reportText();
    void failingStepIsReportedAndNextStepRuns();
    void failingDecisionRunsGuardedStep();
    void title_data();
    void title();
};

void TestErrorReport::reportText() {
    QCOMPARE(errorReportText("Type mismatch", kReportPrefix, "Drives.ListDrives", 126),
             QString("Type mismatch\nin Tarnisk2021/08/31.Drives.ListDrives at line 126\n\n"
                     "Please email screenshot of this message to ") +
                 kSupportAddress);
}

void TestErrorReport::failingStepIsReportedAndNextStepRuns() {
    ScriptedDialogs dialogs;
    QStringList ran;
    Trap trap(dialogs, "Form6.PushButton2_Click");
    trap.step(100, [&] { ran << "100"; });
    trap.step(102, [&] {
        ran << "102";
        return Status::failure("Disk full");
    });
    trap.step(104, [&] {
        ran << "104";
        throw StepFailure("Path not found");
    });
    trap.step(106, [&] {
        ran << "106";
        return Result<int>(5);
    });
    QCOMPARE(ran, (QStringList{"100", "102", "104", "106"}));
    QCOMPARE(trap.failures(), 2);
    const auto messages = dialogs.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].title, QString("Application Error"));
    QCOMPARE(messages[0].icon, Dialogs::Icon::Exclamation);
    QCOMPARE(messages[0].buttons, Dialogs::Buttons::Ok);
    QVERIFY(messages[0].text.startsWith(
        "Disk full\nin Tarnisk2021/08/31.Form6.PushButton2_Click at line 102\n"));
    QVERIFY(messages[1].text.contains("at line 104"));
}

void TestErrorReport::failingDecisionRunsGuardedStep() {
    ScriptedDialogs dialogs;
    Trap trap(dialogs, "Form1.Form_Load");
    QVERIFY(trap.decide(130, [] { return Result<bool>::failure("Type mismatch"); }));
    QVERIFY(!trap.decide(136, [] { return Result<bool>(false); }));
    QVERIFY(!trap.decide(142, [] { return false; }));
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages()[0].text.contains("Form1.Form_Load at line 130"));
}

void TestErrorReport::title_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("no space, used whole") << "Quorvel"
                                          << "Quorvel";
    QTest::newRow("short name still cut once") << "Quorvel Copier Pro 2021"
                                               << "Quorvel Copier Pro";
    QTest::newRow("cut until at most 40")
        << "Quorvel Copy The Same Files To Many External Drives Pro"
        << "Quorvel Copy The Same Files To Many";
}

void TestErrorReport::title() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    QCOMPARE(shortenedTitle(name), title);
    QVERIFY(shortenedTitle(name).size() <= 40 || !name.contains(' '));
}

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_ErrorReport.moc"
