// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/SettingsStore.h"
#include "core/settings/Startup.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/WindowControls.h"
#include "gui/windows/ModeChooserWindow.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestModeChooserWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void layout_data();
    void layout();
    void helpMessage();
    void modeButtons_data();
    void modeButtons();
    void closingEndsTheProgramAndWritesNothing();
    void firstStartShowsTheChooser();
    void closedMainWindowReopensOnce();
    void hoverOnTheChooser();

private:
    ModeWindows recordingWindows();
    // Names of the windows the chooser asked to show, in request order, appended by the callbacks
    // that recordingWindows builds.
    QStringList m_shown;
};

// Runs before every test function: deleting the settings file makes each test start with no stored
// keys, and clearing m_shown drops the window requests recorded by the previous test.
void TestModeChooserWindow::init() {
    QFile::remove(SettingsStore::filePath());
    m_shown.clear();
}

// Returns callbacks that only append a fixed name to m_shown instead of opening a window, so a
// test can check which follow-on window the chooser picked without creating one. Each lambda
// captures this, so the returned ModeWindows must not outlive the test object.
ModeWindows TestModeChooserWindow::recordingWindows() {
    ModeWindows windows;
    windows.showInsertFirstDriveWindow = [this] { m_shown << "InsertFirstDriveWindow"; };
    windows.showSourceWindow = [this] { m_shown << "SourceWindow"; };
    windows.showMainWindow = [this] { m_shown << "MainWindow"; };
    return windows;
}

// Each row pairs a button's object name with the caption it must show once withoutMnemonic has
// removed the shortcut marker.
void TestModeChooserWindow::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one at a time") << "oneAtATimeButton"
                                   << "Quorvel One At A Time (Stick By Stick)";
    QTest::newRow("help") << "oneAtATimeHelpButton"
                          << "<- ?";
    QTest::newRow("at once") << "atOnceButton"
                             << "Quorvel At Once (Several Sticks Together)";
}

void TestModeChooserWindow::layout() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    ScriptedDialogs dialogs;
    ModeChooserWindow chooser(dialogs, recordingWindows());
    chooser.show();
    // Waiting for the window to be exposed lets the layout run first, so the geometry checks below
    // see placed widgets rather than default sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QCOMPARE(chooser.objectName(), QString("ModeChooserWindow"));
    QCOMPARE(chooser.width(), 536);
    auto* button = chooser.findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(withoutMnemonic(button->text()), caption);
    QVERIFY(chooser.rect().contains(button->geometry()));
    // One at a time with its "?" beside it; at once below, as wide as both.
    const QRect one = chooser.oneAtATimeButton->geometry();
    const QRect help = chooser.oneAtATimeHelpButton->geometry();
    const QRect atOnce = chooser.atOnceButton->geometry();
    // The help button shares the top edge of the one-at-a-time button and starts strictly to its
    // right, so the two sit on one row.
    QCOMPARE(help.top(), one.top());
    QVERIFY(one.right() < help.left());
    QVERIFY(one.bottom() < atOnce.top());
    QCOMPARE(atOnce.left(), one.left());
    QCOMPARE(atOnce.right(), help.right());
    // Under each mode a line says what it does.
    const QRect oneLine = chooser.oneAtATimeLine->geometry();
    const QRect atOnceLine = chooser.atOnceLine->geometry();
    // Each description line lies strictly between its own button and whatever comes below it.
    QVERIFY(one.bottom() < oneLine.top() && oneLine.bottom() < atOnce.top());
    QVERIFY(atOnce.bottom() < atOnceLine.top());
    QVERIFY(chooser.oneAtATimeLine->text().contains("one stick after another"));
    QVERIFY(chooser.atOnceLine->text().contains("together"));
}

// A click on "?" must raise exactly one plain message box with only OK. The chooser stays visible
// and m_shown stays empty, so asking for help never picks a mode.
void TestModeChooserWindow::helpMessage() {
    ScriptedDialogs dialogs;
    ModeChooserWindow chooser(dialogs, recordingWindows());
    chooser.show();
    QTest::mouseClick(chooser.oneAtATimeHelpButton, Qt::LeftButton);
    const auto messages = dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Quorvel"));
    QCOMPARE(messages[0].text,
             QString("This is the new, recommended way to copy the same files to multiple "
                     "external hard drives. It is more accurate in terms of copying all the "
                     "files."));
    QCOMPARE(messages[0].icon, Dialogs::Icon::None);
    QCOMPARE(messages[0].buttons, Dialogs::Buttons::Ok);
    QVERIFY(chooser.isVisible());
    QVERIFY(m_shown.isEmpty());
}

void TestModeChooserWindow::modeButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("one at a time") << "oneAtATimeButton"
                                   << "InsertFirstDriveWindow";
    QTest::newRow("at once") << "atOnceButton"
                             << "MainWindow";
}

// Each mode button must request exactly one window: one at a time leads to the insert-first-drive
// window and at once to the main window. It must also open no dialog. Because init removed the
// settings file, the file still being absent proves the click wrote no setting.
void TestModeChooserWindow::modeButtons() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    ScriptedDialogs dialogs;
    ModeChooserWindow chooser(dialogs, recordingWindows());
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QTest::mouseClick(chooser.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(m_shown, QStringList{window});
    // Hidden, not closed: "< Back" shows it again.
    QVERIFY(chooser.isHidden());
    QVERIFY(dialogs.calls().isEmpty());
    QVERIFY(!QFile::exists(SettingsStore::filePath()));
}

// Storing a value first makes the settings file exist, and its bytes are saved before the chooser
// closes. Closing must call the end-program callback exactly once and leave the file byte for byte
// as it was.
void TestModeChooserWindow::closingEndsTheProgramAndWritesNothing() {
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, "6").ok());
    // If the file cannot be read, this lambda yields an empty array, and the later comparison then
    // fails against any content that close might have written.
    const QByteArray before = [] {
        QFile f(SettingsStore::filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ScriptedDialogs dialogs;
    ModeChooserWindow chooser(dialogs, recordingWindows());
    int ended = 0;
    chooser.setEndProgram([&] { ++ended; });
    chooser.show();
    // close() returns true only when the window accepted the close event.
    QVERIFY(chooser.close());
    QCOMPARE(ended, 1);
    QFile after(SettingsStore::filePath());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

// No settings file exists here, because init removed it. The sample recording and home-page steps
// are replaced with stubs that return success, so the outcome depends only on the steps the
// chooser supplies. The run must record samples once, request no window, raise no dialog and store
// "0" under WindowToReopen.
void TestModeChooserWindow::firstStartShowsTheChooser() {
    ScriptedDialogs dialogs;
    ModeChooserWindow chooser(dialogs, recordingWindows());
    StartupSteps steps = chooser.startupSteps();
    int samples = 0;
    steps.recordSamples = [&] {
        ++samples;
        return Status::success();
    };
    steps.maybeOpenHomePage = [] { return Status::success(); };

    QVERIFY(Startup(dialogs, steps).run());

    QCOMPARE(samples, 1);
    QVERIFY(m_shown.isEmpty());
    QVERIFY(dialogs.calls().isEmpty());
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, QString()), QString("0"));
    QCOMPARE(chooser.windowTitle(), QString("Quorvel"));
    QVERIFY(!chooser.windowIcon().isNull());
    // The build places HAND-M.CUR beside the program.
    QVERIFY(HoverPointer::of(&chooser)->customPointer().has_value());
    // No skin beside the program: the chooser keeps its own colours.
    QVERIFY(!chooser.autoFillBackground());
}

// With "6" stored and a snapshot recorded, the first startup asks for the main window, hides the
// chooser and makes run() report false. It also resets the stored value to "0", so a second
// startup with a fresh chooser requests nothing further and m_shown keeps its single entry.
void TestModeChooserWindow::closedMainWindowReopensOnce() {
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, "6").ok());
    QVERIFY(SettingsStore::write(SettingKeys::Snapshot, "recorded").ok());
    ScriptedDialogs dialogs;
    {
        // The inner block destroys this first chooser before the stored value is read and a second
        // chooser is built.
        ModeChooserWindow chooser(dialogs, recordingWindows());
        QVERIFY(!Startup(dialogs, chooser.startupSteps()).run());
        QVERIFY(chooser.isHidden());
        QCOMPARE(m_shown, QStringList{"MainWindow"});
    }
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, QString()), QString("0"));
    ModeChooserWindow chooser(dialogs, recordingWindows());
    QVERIFY(Startup(dialogs, chooser.startupSteps()).run());
    QCOMPARE(m_shown, QStringList{"MainWindow"});
    QVERIFY(dialogs.calls().isEmpty());
}

// The return of run() is ignored here, because only the pointer setup it performs matters. Over
// the at-once button the cursor must be a bitmap cursor, and at (2, 38), a point near the corner
// that is expected to lie off every button, it must return to the arrow.
void TestModeChooserWindow::hoverOnTheChooser() {
    ScriptedDialogs dialogs;
    ModeChooserWindow chooser(dialogs, recordingWindows());
    Startup(dialogs, chooser.startupSteps()).run();
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QTest::mouseMove(chooser.windowHandle(), chooser.atOnceButton->geometry().center());
    QCOMPARE(chooser.cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(chooser.windowHandle(), QPoint(2, 38));
    QCOMPARE(chooser.cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestModeChooserWindow)
#include "tst_ModeChooserWindow.moc"
