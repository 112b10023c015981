// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/Startup.h"
#include "gui/windows/HomePage.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// The start-up sequence with stand-ins for the chooser and the mode windows: each records
// its call, so the order, the reopened window and the error reports can be read back.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStart();
    void reopensTheWindowClosedLastTime_data();
    void reopensTheWindowClosedLastTime();
    void reopenedOnceOnly();
    void handPointerOnlyWhenItExists();
    void samplesOnlyWhileNoneRecorded();
    void failingStepIsReportedAndEndsTheStartUp_data();
    void failingStepIsReportedAndEndsTheStartUp();
    void unwritableSettings();
    void homePage_data();
    void homePage();
    void homePageOnceInAHundred();
    void homePageThatCannotOpen();

private:
    StartupSteps recordingSteps();
    QStringList m_calls;
};

// Runs before each test: it starts a new settings session and deletes whatever sits at the
// settings path, a file or the folder that unwritableSettings creates. Each test therefore begins
// as a first start with an empty m_calls.
void TestStartup::init() {
    SettingsStore::resetSession();
    const QString path = SettingsStore::filePath();
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    m_calls.clear();
}

// Every step appends its own label to m_calls and succeeds, so a test can compare m_calls with the
// order it expects. recordSamples also stores "recorded" under Snapshot, so a later run in the
// same test sees samples as already taken.
StartupSteps TestStartup::recordingSteps() {
    StartupSteps steps;
    steps.applySkin = [this] {
        m_calls << "skin";
        return Status::success();
    };
    steps.handPointerExists = [this] {
        m_calls << "hand exists?";
        return true;
    };
    steps.loadHandPointer = [this] {
        m_calls << "hand";
        return Status::success();
    };
    steps.setCaptionAndIcon = [this] { m_calls << "caption"; };
    steps.maybeOpenHomePage = [this] {
        m_calls << "home page";
        return Status::success();
    };
    steps.recordSamples = [this] {
        m_calls << "samples";
        return SettingsStore::write(SettingKeys::Snapshot, "recorded");
    };
    steps.windows.showInsertFirstDriveWindow = [this] { m_calls << "InsertFirstDriveWindow"; };
    steps.windows.showSourceWindow = [this] { m_calls << "SourceWindow"; };
    steps.windows.showMainWindow = [this] { m_calls << "MainWindow"; };
    steps.hideChooser = [this] { m_calls << "hide"; };
    return steps;
}

// With nothing stored, the six steps run once each in this order and no window is reopened. run
// returns true because the chooser is shown, the reopen setting ends as "0", and no dialog is
// raised.
void TestStartup::firstStart() {
    ScriptedDialogs dialogs;
    QVERIFY(Startup(dialogs, recordingSteps()).run());
    QCOMPARE(m_calls,
             (QStringList{"skin", "hand exists?", "hand", "caption", "home page", "samples"}));
    // The default "absent" tells a missing key apart from a stored "0", so this proves that
    // start-up wrote the value.
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, QString("absent")), QString("0"));
    QCOMPARE(SettingsStore::read(SettingKeys::Snapshot, QString()), QString("recorded"));
    QCOMPARE(applicationTitle(), QString("Quorvel"));
    QVERIFY(dialogs.calls().isEmpty());
}

// Only 2, 3 and 6 reopen a window, and "6.0" counts as 6. The chooser is then hidden and run
// returns false. Any other value, such as 0, 5, letters, empty text or 6.5, leaves the chooser
// shown.
void TestStartup::reopensTheWindowClosedLastTime_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("windowCalls");
    QTest::addColumn<bool>("chooserShown");
    QTest::newRow("6: main window") << "6" << QStringList{"MainWindow", "hide"} << false;
    QTest::newRow("3: source window") << "3" << QStringList{"SourceWindow", "hide"} << false;
    QTest::newRow("2: insert-first-drive")
        << "2" << QStringList{"InsertFirstDriveWindow", "hide"} << false;
    QTest::newRow("6 as a decimal") << "6.0" << QStringList{"MainWindow", "hide"} << false;
    QTest::newRow("5: the chooser") << "5" << QStringList{} << true;
    QTest::newRow("0: the chooser") << "0" << QStringList{} << true;
    // Not one of the windows: the chooser, without a report.
    QTest::newRow("letters") << "banana" << QStringList{} << true;
    QTest::newRow("empty text") << "" << QStringList{} << true;
    QTest::newRow("6.5") << "6.5" << QStringList{} << true;
}

void TestStartup::reopensTheWindowClosedLastTime() {
    QFETCH(QString, stored);
    QFETCH(QStringList, windowCalls);
    QFETCH(bool, chooserShown);
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, stored).ok());
    // With Snapshot already stored, the samples step is skipped, so only the five fixed steps come
    // before the window calls.
    QVERIFY(SettingsStore::write(SettingKeys::Snapshot, "recorded").ok());
    ScriptedDialogs dialogs;

    QCOMPARE(Startup(dialogs, recordingSteps()).run(), chooserShown);

    // The first five calls are skin, hand exists?, hand, caption and home page, so mid(5) keeps
    // only the window and hide calls.
    QCOMPARE(m_calls.mid(5), windowCalls);
    // Whatever value was stored, including an unusable one, start-up resets it to "0".
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, QString("absent")), QString("0"));
    QVERIFY(dialogs.messages().isEmpty());
}

// The first run reopens the main window and resets the setting to "0". A second run with the same
// store shows the chooser, with no window and no hide call.
void TestStartup::reopenedOnceOnly() {
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, "6").ok());
    ScriptedDialogs dialogs;
    QVERIFY(!Startup(dialogs, recordingSteps()).run());
    QVERIFY(m_calls.contains("MainWindow"));
    m_calls.clear();
    QVERIFY(Startup(dialogs, recordingSteps()).run());
    QVERIFY(!m_calls.contains("MainWindow"));
    QVERIFY(!m_calls.contains("hide"));
}

void TestStartup::handPointerOnlyWhenItExists() {
    StartupSteps steps = recordingSteps();
    // If handPointerExists returns false, loadHandPointer is skipped, but the sequence carries on
    // with the caption.
    steps.handPointerExists = [] { return false; };
    ScriptedDialogs dialogs;
    Startup(dialogs, steps).run();
    QVERIFY(!m_calls.contains("hand"));
    QVERIFY(m_calls.contains("caption"));
}

void TestStartup::samplesOnlyWhileNoneRecorded() {
    ScriptedDialogs dialogs;
    // Snapshot is stored empty, so the first run records samples. That step writes "recorded",
    // which makes the second run skip it.
    QVERIFY(SettingsStore::write(SettingKeys::Snapshot, "").ok());
    Startup(dialogs, recordingSteps()).run();
    QCOMPARE(m_calls.count("samples"), 1);
    m_calls.clear();
    Startup(dialogs, recordingSteps()).run();
    QCOMPARE(m_calls.count("samples"), 0);
}

// Each row lists the calls up to and including the failing step, so no later step may appear.
void TestStartup::failingStepIsReportedAndEndsTheStartUp_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("skin") << "skin" << QStringList{"skin"};
    QTest::newRow("hand pointer") << "hand" << QStringList{"skin", "hand exists?", "hand"};
    QTest::newRow("home page") << "home page"
                               << QStringList{"skin", "hand exists?", "hand", "caption",
                                              "home page"};
    QTest::newRow("sample list") << "samples" << QStringList{"skin",    "hand exists?", "hand",
                                                             "caption", "home page",    "samples"};
}

// Nothing after the failing step runs: no window is reopened, and the chooser is shown.
// The window to reopen stays stored for the next start.
void TestStartup::failingStepIsReportedAndEndsTheStartUp() {
    QFETCH(QString, failing);
    QFETCH(QStringList, calls);
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, "6").ok());
    StartupSteps steps = recordingSteps();
    // The replacement step still records its label, so the expected list ends with it. It then
    // fails with the text that the report must begin with.
    const auto fail = [this, failing] {
        m_calls << failing;
        return Status::failure("Path not found");
    };
    if (failing == "skin")
        steps.applySkin = fail;
    else if (failing == "hand")
        steps.loadHandPointer = fail;
    else if (failing == "home page")
        steps.maybeOpenHomePage = fail;
    else
        steps.recordSamples = fail;
    ScriptedDialogs dialogs;

    // A failure ends the start-up with the chooser shown, so run returns true.
    QVERIFY(Startup(dialogs, steps).run());

    QCOMPARE(m_calls, calls);
    const QStringList texts = dialogs.messageTexts();
    QCOMPARE(texts.size(), 1);
    // The report is built from the error text, then the fixed location of Startup::run with any
    // positive line, then the request to email a screenshot. Accepting any line keeps the match
    // from depending on where the failing call sits.
    static const QRegularExpression report(
        "^Path not found\nin Tarnisk2021/08/31\\.Startup::run at line [1-9]\\d*\n\n"
        "Please email screenshot of this message to ");
    QVERIFY2(report.match(texts[0]).hasMatch(), qPrintable(texts[0]));
    QVERIFY(texts[0].endsWith(kSupportAddress));
    QCOMPARE(dialogs.messages()[0].title, QString("Application Error"));
    // A failed start-up does not reset the window to reopen, so the next start tries it again.
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, QString()), QString("6"));
}

void TestStartup::unwritableSettings() {
    // A folder where the settings file belongs: nothing can be stored, reads give the
    // defaults, the chooser is shown, and one notice says why settings are not kept; the
    // steps that store a value then keep it for the session without a report each.
    QVERIFY(QDir().mkpath(SettingsStore::filePath()));
    ScriptedDialogs dialogs;
    QVERIFY(Startup(dialogs, recordingSteps()).run());
    const QStringList texts = dialogs.messageTexts();
    QCOMPARE(texts.size(), 1);
    // The one notice names the settings path and is not an Application Error report.
    QVERIFY2(texts[0].contains("cannot save its settings in " + SettingsStore::filePath()),
             qPrintable(texts[0]));
    QVERIFY(!texts[0].contains("Application Error"));
    // value gives the session's copy, so the reset to "0" is held in memory even though the file
    // cannot be written.
    QCOMPARE(SettingsStore::value(SettingKeys::WindowToReopen), QString("0"));
    // The folder is left in place and nothing is written over it.
    QVERIFY(QFileInfo(SettingsStore::filePath()).isDir());
}

// The random value is mapped to a number from 1 to 100 by floor(r*100)+1, and only 7 opens the
// page. For example, 0.0599 gives 6, 0.06 gives 7, 0.0699 gives 7 and 0.07 gives 8, which pins
// both edges.
void TestStartup::homePage_data() {
    QTest::addColumn<double>("random");
    QTest::addColumn<bool>("opens");
    QTest::newRow("0 gives 1") << 0.0 << false;
    QTest::newRow("just below 7") << 0.0599 << false;
    QTest::newRow("lowest 7") << 0.06 << true;
    QTest::newRow("highest 7") << 0.0699 << true;
    QTest::newRow("8") << 0.07 << false;
    QTest::newRow("100") << 0.9999 << false;
}

void TestStartup::homePage() {
    QFETCH(double, random);
    QFETCH(bool, opens);
    QList<QUrl> opened;
    const Status s = maybeOpenHomePage([random] { return random; },
                                       [&](const QUrl& url) {
                                           opened << url;
                                           return true;
                                       });
    // Not opening is not a failure: the status is ok in every row.
    QVERIFY(s.ok());
    QCOMPARE(opened.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(opened[0], QUrl(kHomePageAddress));
}

void TestStartup::homePageOnceInAHundred() {
    int opened = 0;
    for (int n = 1; n <= 100; ++n) {
        // Each value is the midpoint of a hundredth (0.005, 0.015 and so on up to 0.995), so each
        // number from 1 to 100 is drawn once without rounding at an edge, and exactly one draw
        // opens the page.
        const double r = (n - 1) / 100.0 + 0.005;
        maybeOpenHomePage([r] { return r; },
                          [&](const QUrl&) {
                              ++opened;
                              return true;
                          });
    }
    QCOMPARE(opened, 1);
    // The home page address must parse as a URL with the https scheme.
    QVERIFY(QUrl(kHomePageAddress).isValid());
    QCOMPARE(QUrl(kHomePageAddress).scheme(), QString("https"));
}

void TestStartup::homePageThatCannotOpen() {
    // 0.065 falls on 7, so opening is attempted. When the opener returns false, the result is a
    // failure whose text names the address.
    const Status s = maybeOpenHomePage([] { return 0.065; }, [](const QUrl&) { return false; });
    QVERIFY(!s.ok());
    QVERIFY(s.error().contains(kHomePageAddress));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_Startup.moc"
