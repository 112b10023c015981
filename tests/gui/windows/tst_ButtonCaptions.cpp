// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/sources/SourceList.h"
#include "gui/windows/AllDrivesOptionWindow.h"
#include "gui/windows/InsertFirstDriveWindow.h"
#include "gui/windows/LogWindow.h"
#include "gui/windows/MainWindow.h"
#include "gui/windows/ModeChooserWindow.h"
#include "gui/windows/SourceWindow.h"
#include "support/FakeVolumes.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <memory>

// Every push button of every window shows its whole caption with the default font. ctest
// runs this at 96 dots per inch and again at 144 (the desktop scaled by one and a half),
// where the font is drawn at other sizes and rounds differently.
class TestButtonCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsFit_data();
    void captionsFit();
    void changingCaptionsFit();
    void aCutCaptionIsSeen();
};

namespace {
// The buttons whose caption does not fit the room the style leaves for it, with the
// widths: "startStopButton 'Start Copying' needs 93, has 80".
QStringList cutCaptions(const QWidget& window) {
    QStringList cut;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        if (needed > room.width())
            cut.append(QString("%1 '%2' needs %3, has %4")
                           .arg(button->objectName(), button->text())
                           .arg(needed)
                           .arg(room.width()));
    }
    return cut;
}

std::unique_ptr<QWidget> makeWindow(const QString& name, ScriptedDialogs& dialogs,
                                    FakeVolumes& volumes, SourceList& sources, DriveList& drives) {
    if (name == "ModeChooserWindow")
        return std::make_unique<ModeChooserWindow>(dialogs, ModeWindows{});
    if (name == "InsertFirstDriveWindow")
        return std::make_unique<InsertFirstDriveWindow>(
            dialogs, [] {}, [] {});
    if (name == "SourceWindow")
        return std::make_unique<SourceWindow>(dialogs, SourceWindow::Links{}, volumes, nullptr);
    if (name == "LogWindow")
        return std::make_unique<LogWindow>(sources, drives, dialogs, LogWindow::Links{});
    if (name == "AllDrivesOptionWindow")
        return std::make_unique<AllDrivesOptionWindow>(dialogs, volumes);
    return std::make_unique<MainWindow>(
        dialogs, [] {}, [] {}, volumes, nullptr);
}
} // namespace

void TestButtonCaptions::initTestCase() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    qInfo("dots per inch: %g", screen->logicalDotsPerInch() * screen->devicePixelRatio());
}

void TestButtonCaptions::captionsFit_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"ModeChooserWindow", "InsertFirstDriveWindow", "SourceWindow",
                             "LogWindow", "AllDrivesOptionWindow", "MainWindow"})
        QTest::newRow(name) << QString(name);
}

void TestButtonCaptions::captionsFit() {
    QFETCH(QString, window);
    ScriptedDialogs dialogs;
    FakeVolumes volumes;
    volumes.table = FakeVolumes::fourDrives();
    SourceList sources;
    DriveList drives;
    const auto w = makeWindow(window, dialogs, volumes, sources, drives);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QStringList cut = cutCaptions(*w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
}

void TestButtonCaptions::changingCaptionsFit() {
    // The captions a button takes later: the main window's stop button, the drive-option
    // button while every drive is shown.
    ScriptedDialogs dialogs;
    FakeVolumes volumes;
    SourceList sources;
    DriveList drives;
    const auto w = makeWindow("MainWindow", dialogs, volumes, sources, drives);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* main = static_cast<MainWindow*>(w.get());
    main->startStopButton->setText("Stop Copying");
    for (QPushButton* button : w->findChildren<QPushButton*>())
        if (button->text() == "I Don't See My Drive")
            button->setText("Show Only USB Drives In List");
    const QStringList cut = cutCaptions(*w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
}

void TestButtonCaptions::aCutCaptionIsSeen() {
    QWidget window;
    auto* narrow = new QPushButton("Save Log To Excel File", &window);
    narrow->setObjectName("saveWorkbookButton");
    narrow->setGeometry(8, 8, 60, 27);
    auto* wide = new QPushButton("OK", &window);
    wide->setGeometry(8, 40, 120, 27);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList cut = cutCaptions(window);
    QCOMPARE(cut.size(), 1);
    QVERIFY2(cut[0].startsWith("saveWorkbookButton 'Save Log To Excel File' needs "),
             qPrintable(cut[0]));
}

QTEST_MAIN(TestButtonCaptions)
#include "tst_ButtonCaptions.moc"
