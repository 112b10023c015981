// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/report/ErrorReport.h"
#include "core/run/AtOnceRun.h"
#include "core/run/CopyRun.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/panels/DriveListPanel.h"
#include "gui/panels/SourceListPanel.h"
#include "gui/panels/SourceListView.h"
#include "gui/windows/AllDrivesOptionWindow.h"
#include "gui/windows/MainWindow.h"
#include "platform/VolumeEvents.h"
#include "support/FakeSysfs.h"
#include "support/FakeVolumes.h"
#include "support/ScriptedDialogs.h"
#include "support/Settle.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include "core/plan/PathHelpers.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {
// A main window on drives of the test's choosing, with a count of the chooser shown and
// of the program ended.
struct Window {
    // The drive table the window is handed; rows appended by addDrive before open() are the drives
    // the window finds, and a test may edit the last row (label, space) before opening.
    FakeVolumes volumes;
    // Passed to the window by address, so it must live as long as the form does; being declared
    // before form guarantees that.
    VolumeEvents events;
    // Answers queued by a test (files, inputs, Yes/No) are handed out in order, and every dialog
    // the window asks for is recorded, so messageTexts() and calls() show what the user would have
    // seen.
    ScriptedDialogs dialogs;
    // Bumped by the chooser callback given to the window; tests expect 1 after a successful back
    // and 0 while a run is still going.
    int chooserShown = 0;
    // Bumped by the end callback given to the window; a plain close is expected to end exactly
    // once.
    int ended = 0;
    // Optional hook run after ended is counted, so a test can look at the window's state at the
    // moment it ends.
    std::function<void()> onEnd;
    // Optional hook run after chooserShown is counted; a test throws from it to make the back
    // command fail partway.
    std::function<void()> onChooser;
    // Declared last so it is destroyed first, while the volumes, events and dialogs it refers to
    // still exist and before the callbacks capturing this can outlive their counters.
    std::unique_ptr<MainWindow> form;

    // Defaults to a removable drive, because only removable drives are listed and checked at load;
    // must be called before open(), which reads the table while building the window.
    void addDrive(const QString& root, int type = DriveType::Removable) {
        // The two fields after the type are left empty and false; tests that need a label or free
        // space set them afterwards through table.last().
        volumes.table.append({root, type, QString(), false});
    }
    // Builds a fresh window each call; both callbacks capture this, so the Window must outlive the
    // form, which the member order ensures.
    MainWindow& open() {
        form = std::make_unique<MainWindow>(
            dialogs,
            [this] {
                // Counted before the hook runs, so the count is up even when the hook throws.
                ++chooserShown;
                if (onChooser)
                    onChooser();
            },
            [this] {
                // Counted before the hook runs, so a hook can read the final count.
                ++ended;
                if (onEnd)
                    onEnd();
            },
            volumes, &events);
        // Plain folders stand in for drives here.
        RunOptions options;
        // Without this a temporary folder would not be taken as a drive, and the tests built on
        // QTemporaryDir paths would see no drives.
        options.plainFoldersCountAsDrives = true;
        // Set after construction, so whatever the constructor set up runs with the window's own
        // options and only later runs see these.
        form->run().setRunOptions(options);
        return *form;
    }
    // Keyboard and mouse tests need the window active to receive focus and key events; a failure
    // only warns so the test goes on and fails on its own checks.
    MainWindow& openActive() {
        open().show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active");
        return *form;
    }
};

// The "(absent)" fallback lets a comparison tell a key that was never written from one stored as
// an empty string.
QString setting(const char* key) {
    // Reads straight from the settings file, so a value shows here only after the window has
    // written it.
    return SettingsStore::read(key, QStringLiteral("(absent)"));
}

// The four flags in the order of the option buttons: one, three, five, then the custom count;
// tests compare against lists such as {"True","False","False","False"}.
QStringList optionSettings() {
    return {setting(SettingKeys::OneDriveAtATime), setting(SettingKeys::ThreeDrivesAtATime),
            setting(SettingKeys::FiveDrivesAtATime), setting(SettingKeys::CustomDrivesAtATime)};
}

// One status per drive row in list order; an unchecked drive reads as an empty string in
// preserveDepthRebuildsThePreview.
QStringList statuses(DriveList& drives) {
    QStringList out;
    // Reads the rows as they are now, so a status change shows only once the list has been
    // updated.
    for (const DriveRow& row : drives.rows())
        out.append(row.status);
    return out;
}

// Polls while a run waits, and acts once when the status line says a file is being copied.
void whenCopying(MainWindow& form, std::function<void()> action) {
    // Parented to the form so the timer goes with the window if the run never starts writing.
    auto* timer = new QTimer(&form);
    // An interval of zero fires on every pass of the event loop, so the check runs each time the
    // test waits in a QTRY macro.
    timer->setInterval(0);
    // The form is captured by reference, the action by copy, so the action outlives the caller's
    // std::function argument.
    QObject::connect(timer, &QTimer::timeout, &form, [&form, timer, action] {
        // Once a drive is being written.
        const CopyRun* copy = form.run().copyRun();
        // Nothing is done until a copy run exists and at least one lane is writing; before that
        // the action would find the run still starting.
        if (!copy || copy->lanesActive() == 0)
            return;
        // Stopped before the action runs, so the action fires only once even if it spins the event
        // loop itself.
        timer->stop();
        // deleteLater defers deletion until the timer's own timeout slot has returned, since
        // deleting it here would pull it out from under the signal.
        timer->deleteLater();
        // Runs inside the event loop while the run is writing, so the action sees the window in
        // its copying state.
        action();
    });
    timer->start();
}

// The lines of the preview box as the user reads them.
QStringList previewLines(const MainWindow& form) {
    // Each line is one element; when the text ends in a newline, QString::split keeps the empty
    // part after it as a last element.
    return form.previewView->toPlainText().split('\n');
}

// A point on a line of the preview box, in its viewport.
QPoint pointOnLine(const MainWindow& form, int line) {
    // In a plain text document each line is its own block, so the block number equals the line
    // number shown.
    const QTextBlock block = form.previewView->document()->findBlockByNumber(line);
    // The rectangle of a cursor at the start of the block; its centre lies on the first characters
    // of that line, in viewport coordinates.
    return form.previewView->cursorRect(QTextCursor(block)).center();
}

// The tooltip the preview box shows at a line ("" when it hides it).
QString toolTipOnLine(MainWindow& form, int line) {
    // A tooltip goes a moment after it is told to.
    QToolTip::hideText();
    // Waits for an earlier tooltip to go, so its text is not read as this line's; the marker
    // returned on timeout matches no expected text.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(the tooltip stayed)");
    // The point stays in viewport coordinates, which is where the help event is delivered.
    const QPoint at = pointOnLine(form, line);
    // A help event carries both the local and the global position, the way the toolkit sends one
    // when the pointer rests.
    QHelpEvent help(QEvent::ToolTip, at, form.previewView->viewport()->mapToGlobal(at));
    // sendEvent is synchronous, so the viewport has shown or hidden its tooltip by the time it
    // returns.
    QApplication::sendEvent(form.previewView->viewport(), &help);
    // An empty string means the box showed no tooltip at that line.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Whether the margin beside a line shows anything but its background.
bool markedOnLine(MainWindow& form, int line) {
    // The clash margin is found by object name; with no such child, or one that is hidden, nothing
    // can be marked.
    auto* margin = form.previewView->findChild<QWidget*>("clashMarks");
    if (!margin || !margin->isVisible())
        return false;
    // grab() renders the margin as it would be painted; on a scaled screen the image can be larger
    // than the widget.
    const QImage image = margin->grab().toImage();
    // Mapped from the viewport to the preview box, then into the margin, since the margin and the
    // viewport are both children of the box.
    const QPoint inBox =
        form.previewView->viewport()->mapTo(form.previewView, pointOnLine(form, line));
    // Scales the widget y into image rows: a margin 400 pixels tall grabbed as an 800-row image
    // reads a line at y 100 from row 200.
    const int y = margin->mapFrom(form.previewView, inBox).y() * image.height() / margin->height();
    // The top-left pixel is taken as the background, so any other colour on the line's row counts
    // as a mark.
    const QRgb background = image.pixel(0, 0);
    // The whole row is scanned, so a mark anywhere across the margin's width is found.
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != background)
            return true;
    // The row held only background: no mark beside this line.
    return false;
}
} // namespace

// QtTest runs the private slots in declared order, calls init() before each, and calls each
// X_data() to make rows for the X of the same name.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Plain folders stand in for drives in most cases; real mounts where the case needs one.
    void init();
    void layout_data();
    void layout();
    void countStandsBetweenTheOptionsWords();
    void driveColumnsAtTheDefaultWidth();
    void twentySticksWithoutScrolling();
    void enterClicksTheFocusedButtonOrStarts_data();
    void enterClicksTheFocusedButtonOrStarts();
    void tabReadsFromTopLeftToBottomRight();
    void loadWithEmptySettings();
    void loadRestoresFourthOption();
    void storedOptionThatIsNoFlagReadsAsItsDefault();
    void optionClickStoresAllFour_data();
    void optionClickStoresAllFour();
    void boxesTakeWholeNumbersInRange_data();
    void boxesTakeWholeNumbersInRange();
    void storedValuesOfOlderVersions_data();
    void storedValuesOfOlderVersions();
    void preserveDepthRebuildsThePreview();
    void longPreviewShowsBlocksAndGivesTheWhole();
    void savingTheWholePreview();
    void clashingRowsAreMarked();
    void everyEditRebuildsThePreview_data();
    void everyEditRebuildsThePreview();
    void helpTexts_data();
    void helpTexts();
    void mainHelpSaysWhatTheModesDo();
    void startCopyingOnEmptyPlan();
    void copiesOntoRealDrives();
    void reissueOptionsReachTheRun_data();
    void reissueOptionsReachTheRun();
    void stopButtonStopsTheRun();
    void closingStoresSixAndEnds();
    void closingDuringRunAsksStopsThenEnds_data();
    void closingDuringRunAsksStopsThenEnds();
    void backKeepsTheLists();
    void failingCommandReportsOnceAndStops_data();
    void failingCommandReportsOnceAndStops();
    void driveOptionWindowReturnsHere();
    void pointerOverButtonsAndFrames();
};

// Removing the settings file before every test function, and before each data row, makes every
// case start from absent settings, so defaults apply unless the case writes its own.
void TestMainWindow::init() {
    // Runs before the case writes any settings of its own, so those writes land in a new file.
    QFile::remove(SettingsStore::filePath());
}

// Each row names a control by its object name, its shown caption, the column it must lie in, and
// optionally the group box it must sit inside.
void TestMainWindow::layout_data() {
    // The name doubles as the row's tag, so a failure names the control.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("frame");
    // The frame defaults to empty, meaning the control need not sit in any group box.
    const auto row = [](const char* name, const char* caption, const char* column,
                        const char* frame = "") {
        // The object name is passed both as the row tag and as the first column.
        QTest::newRow(name) << name << caption << column << frame;
    };
    row("backButton", "< Back", "left");
    row("helpButton", "Help", "left");
    row("sourceView", "", "left");
    row("selectionSizeLabel", "0 files, 0 bytes", "left");
    row("depthQuestion",
        "How many subfolders would you like to preserve when copying? (default = 0)", "left",
        "depthFrame");
    row("depthSpin", "0", "left", "depthFrame");
    row("depthHelpButton", "Help", "left", "depthFrame");
    row("addFilesButton", "Add Files", "left");
    row("removeNotContainingButton", "Remove Filenames Not Containing X", "left");
    row("driveView", "", "right");
    row("refreshButton", "Refresh List", "right");
    row("driveOptionButton", "I Don't See My Drive", "right");
    row("previewFrame", "Summary/Preview Before Copying", "right");
    row("previewView", "", "right", "previewFrame");
    row("copyOptionsFrame", "Copy Options", "right");
    row("oneAtATimeOption", "Copy to 1 drive at a time", "right", "copyOptionsFrame");
    row("threeAtATimeOption", "Copy to 3 drives at a time", "right", "copyOptionsFrame");
    row("fiveAtATimeOption", "Copy to 5 drives at a time", "right", "copyOptionsFrame");
    row("customCountOption", "Copy to", "right", "copyOptionsFrame");
    row("driveCountSpin", "2", "right", "copyOptionsFrame");
    row("driveCountWords", "drives at a time", "right", "copyOptionsFrame");
    row("batchHelpButton", "?", "right", "copyOptionsFrame");
    row("verifyCheck", "Verify after copying", "right", "copyOptionsFrame");
    row("startStopButton", "Start Copying", "right");
    row("statusLabel", "Status: Ready", "right");
}

// Every row opens its own window at its first size, so one control's placement is checked against
// a fresh layout.
void TestMainWindow::layout() {
    // Two columns of equal width at the window's first size: the sources on the left, the
    // drives and the run on the right.
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, column);
    QFETCH(QString, frame);
    // A Window of its own for each row, so no state carries between controls.
    Window w;
    // open() rather than openActive(): only exposure is needed to measure the layout.
    MainWindow& form = w.open();
    form.show();
    // Waits until the window is on screen, so the layout has been applied before sizes are read.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The layout checks below rely on this first size; a different size would move the middle.
    QCOMPARE(form.size(), QSize(1064, 483));
    // Found by object name, so renaming a control breaks this check.
    auto* control = form.findChild<QWidget*>(name);
    // A missing control fails here, before its placement is read.
    QVERIFY(control);
    if (!frame.isEmpty())
        QVERIFY(form.findChild<QGroupBox*>(frame)->isAncestorOf(control));
    // Mapped to the window's coordinates so controls in different frames can be set against one
    // middle.
    const QRect placed(control->mapTo(&form, QPoint(0, 0)), control->size());
    // With a 1064-pixel width the middle is at 532.
    const int middle = form.width() / 2;
    // A left control must end before the middle and a right one begin after it; one touching the
    // middle fails either way.
    if (column == "left")
        QVERIFY2(placed.right() < middle, qPrintable(QString::number(placed.right())));
    else
        QVERIFY2(placed.left() > middle, qPrintable(QString::number(placed.left())));
    // Group boxes are checked by their title; other controls by their "text" property with the
    // mnemonic marker taken out.
    if (auto* box = qobject_cast<QGroupBox*>(control))
        QCOMPARE(box->title(), caption);
    else if (!caption.isEmpty())
        QCOMPARE(withoutMnemonic(control->property("text").toString()), caption);
    // The plan rows are data; no control shows them but the preview.
    QVERIFY(!form.findChild<QWidget*>("copyPlan"));
}

// The fourth option reads as one line made of a radio button, the count box and a label after it.
void TestMainWindow::countStandsBetweenTheOptionsWords() {
    // A fresh window with the default option, one at a time.
    Window w;
    // Active, since the test clicks and checks focus.
    MainWindow& form = w.openActive();
    // The option is the radio button whose caption starts the line.
    QRadioButton* option = form.customCountOption;
    // The count box sits between the option and the label.
    QSpinBox* count = form.driveCountSpin;
    // The label is found by name, as the form offers no member for it.
    auto* words = form.findChild<QLabel*>("driveCountWords");
    // A missing label fails here, before its geometry is read.
    QVERIFY(words);
    // "Copy to [count] drives at a time" on one line.
    QVERIFY(option->geometry().right() < count->x());
    // The label must begin after the count box ends.
    QVERIFY(count->geometry().right() < words->x());
    // Vertical centres within 2 pixels count as the same line.
    QVERIFY(std::abs(option->geometry().center().y() - count->geometry().center().y()) <= 2);
    // The label's centre must also be within 2 pixels of the count box's.
    QVERIFY(std::abs(words->geometry().center().y() - count->geometry().center().y()) <= 2);
    // A click on the words after the count chooses the option, as a click on its caption.
    form.oneAtATimeOption->click();
    // A click on the label, which lies outside the radio button itself.
    QTest::mouseClick(words, Qt::LeftButton);
    // The label's click must check the custom option.
    QVERIFY(option->isChecked());
    // The choice is written at once, with all four flags stored.
    QCOMPARE(optionSettings(), (QStringList{"False", "False", "False", "True"}));
    // The count box is enabled only while the custom option is chosen.
    QVERIFY(count->isEnabled());
    // Clicked through the window handle at the box's centre in window coordinates, so the click
    // reaches whatever widget lies there, as a user's click would.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                      count->mapTo(&form, count->rect().center()));
    // The click must give the box keyboard focus.
    QVERIFY(count->hasFocus());
}

// Needs the window shown at its default width, since column widths depend on the view's room.
void TestMainWindow::driveColumnsAtTheDefaultWidth() {
    // What tells sticks apart and how far each has got shows whole; the mount path is
    // shortened in the middle and whole in its tooltip.
    Window w;
    // A root longer than the first column can show, to force shortening.
    const QString longRoot = "/media/anna/a folder of the lab with a long name/COURSE_STICK_07/";
    // Added before open(), which reads the table.
    w.addDrive(longRoot);
    // The label and space are set on the row just added.
    w.volumes.table.last().label = "COURSE_STICK_07";
    // Gives the size and free-space columns text to measure.
    w.volumes.table.last().space = DriveSpace{15'931'539'456, 15'800'000'000};
    // Opened after the row is complete, so the window lists it as set.
    MainWindow& form = w.openActive();
    // The list is read through the form.
    DriveList& drives = form.driveList();
    // The one drive is listed.
    QCOMPARE(drives.count(), 1);
    // Row 0 at 42 percent with a long status text, so the status column holds its widest likely
    // content.
    drives.setProgress(0, 42, "Copying 42% · 19.8 MB/s · 12:31 left");
    // The view whose columns are measured.
    QTreeView* view = form.drivePanel->driveView;
    // Waits until the columns have been laid out to fit the viewport; until then the widths are
    // not final.
    QTRY_VERIFY(view->header()->length() <= view->viewport()->width());
    // A cell's text is shortened when it is wider than the cell less the style's margins.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Columns 1 to 4 must show their text whole; column 0, the root, is allowed to be shortened.
    for (int column = 1; column < 5; ++column) {
        // The text as the model hands it to the view.
        const QString text = drives.index(0, column).data().toString();
        // The width must hold the text's advance plus both margins; the message names the column,
        // its width and the text.
        QVERIFY2(
            view->columnWidth(column) >= view->fontMetrics().horizontalAdvance(text) + 2 * margin,
            qPrintable(
                QString("%1: %2 for '%3'").arg(column).arg(view->columnWidth(column)).arg(text)));
    }
    // The root column is narrower than the long root, so shortening is really in effect.
    QVERIFY(view->columnWidth(0) < view->fontMetrics().horizontalAdvance(longRoot));
    // Shortened in the middle, so both the start and the end of the path stay readable.
    QCOMPARE(view->textElideMode(), Qt::ElideMiddle);
    // The tooltip holds the whole root.
    QCOMPARE(drives.index(0, 0).data(Qt::ToolTipRole).toString(), longRoot);

    // As wide as a 1920-pixel screen scaled by two has room for, the status gives way: the
    // size and the free space still show whole, and nothing needs sideways scrolling.
    form.resize(940, form.height());
    // Again waits for the columns to settle at the new width.
    QTRY_VERIFY(view->header()->length() <= view->viewport()->width());
    // Column 2 is left out at this width; 1, 3 and 4 must still show whole.
    for (int column : {1, 3, 4}) {
        // The text as shown.
        const QString text = drives.index(0, column).data().toString();
        // The same fit check as at the default width.
        QVERIFY2(view->columnWidth(column) >=
                     view->fontMetrics().horizontalAdvance(text) + 2 * margin,
                 qPrintable(QString("narrow, %1: %2").arg(column).arg(view->columnWidth(column))));
    }
}

// Twenty drives in a large window must all show at once.
void TestMainWindow::twentySticksWithoutScrolling() {
    // A fresh window for the twenty drives.
    Window w;
    // Each drive is added before open(), which reads the table.
    for (int i = 0; i < 20; ++i)
        w.addDrive(QString("/media/anna/STICK_%1/").arg(i, 2, 10, QChar('0')));
    // Not activated: only the drawn size matters here.
    MainWindow& form = w.open();
    // The large size is set before the window is shown.
    form.resize(1900, 1150);
    // Shown at the large size.
    form.show();
    // Layout is read only after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The drive list's view.
    QTreeView* view = form.drivePanel->driveView;
    // All twenty are listed.
    QCOMPARE(form.driveList().count(), 20);
    // A maximum of zero means the vertical scroll bar has nothing to scroll.
    QTRY_COMPARE(view->verticalScrollBar()->maximum(), 0);
    // The last row's rectangle in the viewport.
    const QRect last = view->visualRect(form.driveList().index(19, 0));
    // The last row lies inside the viewport.
    QVERIFY(view->viewport()->rect().contains(last));
    // The room went to the lists: the preview and the source list grew as well.
    QVERIFY(form.previewView->height() > 4 * form.previewView->fontMetrics().lineSpacing() + 40);
    // The source list must also be taller than 700 pixels.
    QVERIFY(form.sourcePanel->sourceView->height() > 700);
}

// The second column is the one message Enter should bring up, or empty for none.
void TestMainWindow::enterClicksTheFocusedButtonOrStarts_data() {
    // The object name of the control given focus.
    QTest::addColumn<QString>("focus");
    // The message Enter is expected to bring up.
    QTest::addColumn<QString>("said");
    // On a focused button Enter clicks that button, not the default one.
    QTest::newRow("help button") << "helpButton" << MainWindow::mainHelp();
    // The batch help button likewise shows its own text.
    QTest::newRow("batch help button") << "batchHelpButton" << MainWindow::batchHelp();
    // Start Copying is the default: with nothing to copy it says so.
    QTest::newRow("list") << "sourceView"
                          << "No files added.";
    // On a radio option Enter also goes to the default button.
    QTest::newRow("option") << "threeAtATimeOption"
                            << "No files added.";
    // In a text box Enter only ends the typing.
    QTest::newRow("depth box") << "depthSpin" << QString();
}

// Each row gives focus to one control and presses Enter once.
void TestMainWindow::enterClicksTheFocusedButtonOrStarts() {
    // The control's object name.
    QFETCH(QString, focus);
    // The message expected, if any.
    QFETCH(QString, said);
    // A fresh window per row, so the recorded dialogs start empty.
    Window w;
    // Active, so key presses reach the focused control.
    MainWindow& form = w.openActive();
    // Start Copying must be the default button, or Enter on the list would do nothing.
    QVERIFY(form.startStopButton->isDefault());
    // Found by object name.
    auto* control = form.findChild<QWidget*>(focus);
    // Tab focus reason, so the control takes focus as it would from the keyboard.
    control->setFocus(Qt::TabFocusReason);
    // Focus must really have landed before the key is sent.
    QVERIFY(control->hasFocus());
    // The key is sent to the focused control itself.
    QTest::keyClick(control, Qt::Key_Return);
    // Compares the full list of message texts, so any extra dialog fails too.
    QCOMPARE(w.dialogs.messageTexts(), said.isEmpty() ? QStringList() : QStringList{said});
}

// The expected list must match exactly, in count and in order.
void TestMainWindow::tabReadsFromTopLeftToBottomRight() {
    // A fresh window for the tab order.
    Window w;
    // Active, so Tab moves focus.
    MainWindow& form = w.openActive();
    // The copy options are one stop; the arrow keys move between them.
    const QStringList expected{"backButton",
                               "helpButton",
                               "sourceView",
                               "depthSpin",
                               "depthHelpButton",
                               "addFilesButton",
                               "addAllFilesInFolderButton",
                               "addFolderButton",
                               "clearSourcesButton",
                               "loadListButton",
                               "loadSamplesButton",
                               "removeContainingButton",
                               "removeNotContainingButton",
                               "driveView",
                               "refreshButton",
                               "clearDrivesButton",
                               "checkAllButton",
                               "uncheckAllButton",
                               "driveOptionButton",
                               "previewView",
                               "oneAtATimeOption",
                               "driveCountSpin",
                               "batchHelpButton",
                               "verifyCheck",
                               "onlyChangedCheck",
                               "moreOptionsButton",
                               "startStopButton"};
    // The fourth option takes its count only while chosen.
    form.customCountOption->click();
    // The walk starts at the Back button.
    form.backButton->setFocus(Qt::TabFocusReason);
    // The first entry is where focus starts.
    QStringList visited{QApplication::focusWidget()->objectName()};
    // One Tab fewer than names, since the first name is the start.
    for (int i = 1; i < expected.size(); ++i) {
        // Sent to whatever has focus, so each press moves on from where the last one left it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Records the control focus moved to.
        visited << QApplication::focusWidget()->objectName();
    }
    // Compared as a whole, so a missing or extra stop fails.
    QCOMPARE(visited, expected);
}

// With no settings file, what the window shows and writes back after loading.
void TestMainWindow::loadWithEmptySettings() {
    // Two plain folders: one is added as a fixed disk, the other as a removable stick.
    QTemporaryDir stick, disk;
    // A fresh window with no stored settings.
    Window w;
    // A fixed drive, which the list must leave out.
    w.addDrive(disk.path() + "/", DriveType::Fixed);
    // A removable drive, which the list must take and check.
    w.addDrive(stick.path() + "/");
    // Loading happens while the window is built; it is not shown.
    MainWindow& form = w.open();

    // The first option is the default.
    QVERIFY(form.oneAtATimeOption->isChecked());
    // The other three are off.
    QVERIFY(!form.threeAtATimeOption->isChecked() && !form.fiveAtATimeOption->isChecked() &&
            !form.customCountOption->isChecked());
    // The count box defaults to 2.
    QCOMPARE(form.driveCountSpin->text(), QString("2"));
    // The count box is disabled, since the custom option is not chosen.
    QVERIFY(!form.driveCountSpin->isEnabled());
    // Depth defaults to 0.
    QCOMPARE(form.depthSpin->text(), QString("0"));
    // Only the removable drive, checked; the empty source list gives an empty preview.
    QCOMPARE(form.driveList().checkedRoots(), QStringList{stick.path() + "/"});
    // The fixed disk is not listed at all, not merely unchecked.
    QCOMPARE(form.driveList().count(), 1);
    // No source entries, so no plan.
    QVERIFY(form.copyPlan().isEmpty());
    // The empty plan gives an empty preview.
    QCOMPARE(form.previewView->toPlainText(), QString());
    // The preview is read-only.
    QVERIFY(form.previewView->isReadOnly());
    // Its vertical scroll bar is always shown.
    QCOMPARE(form.previewView->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Status starts at Ready.
    QCOMPARE(form.statusLabel->text(), QString("Status: Ready"));
    // The status line has a white background.
    QCOMPARE(form.statusLabel->palette().color(QPalette::Window), QColor(Qt::white));
    // Auto-fill is what makes the palette's Window colour show behind the label.
    QVERIFY(form.statusLabel->autoFillBackground());
    // The copy options frame is painted in the palette's Button colour rather than the window's.
    QCOMPARE(form.copyOptionsFrame->palette().color(QPalette::Window),
             form.palette().color(QPalette::Button));
    // The window's title.
    QCOMPARE(form.windowTitle(), QString("Quorvel"));
    // An icon is set.
    QVERIFY(!form.windowIcon().isNull());
    // Loading with empty settings raises no dialog.
    QVERIFY(w.dialogs.calls().isEmpty());
    // The handlers the load sets off write the values back.
    QCOMPARE(optionSettings(), (QStringList{"True", "False", "False", "False"}));
    // The count is written back as 2.
    QCOMPARE(setting(SettingKeys::CustomDriveCount), QString("2"));
    // The depth is written back as 0.
    QCOMPARE(setting(SettingKeys::Preserve), QString("0"));
}

// Settings are written before open(), because the window reads them while it is being built.
void TestMainWindow::loadRestoresFourthOption() {
    // The one-at-a-time flag is off.
    QVERIFY(SettingsStore::write(SettingKeys::OneDriveAtATime, "False").ok());
    // The custom flag is on.
    QVERIFY(SettingsStore::write(SettingKeys::CustomDrivesAtATime, "True").ok());
    // The custom count is 7.
    QVERIFY(SettingsStore::write(SettingKeys::CustomDriveCount, "7").ok());
    // Depth 2.
    QVERIFY(SettingsStore::write(SettingKeys::Preserve, "2").ok());
    // A fresh window reading those settings.
    Window w;
    // Loaded while built.
    MainWindow& form = w.open();
    // The stored custom option is chosen.
    QVERIFY(form.customCountOption->isChecked());
    // One at a time is off.
    QVERIFY(!form.oneAtATimeOption->isChecked());
    // The stored count shows.
    QCOMPARE(form.driveCountSpin->text(), QString("7"));
    // The count box is enabled because the custom option is chosen.
    QVERIFY(form.driveCountSpin->isEnabled());
    // The stored depth shows.
    QCOMPARE(form.depthSpin->text(), QString("2"));
    // The flags written back keep the stored choice.
    QCOMPARE(optionSettings(), (QStringList{"False", "False", "False", "True"}));
    // No dialog while loading.
    QVERIFY(w.dialogs.calls().isEmpty());
}

// Only three keys are written; the five-drive and three-drive flags stay absent.
void TestMainWindow::storedOptionThatIsNoFlagReadsAsItsDefault() {
    // "perhaps" is neither True nor False.
    QVERIFY(SettingsStore::write(SettingKeys::OneDriveAtATime, "perhaps").ok());
    // The custom flag is on.
    QVERIFY(SettingsStore::write(SettingKeys::CustomDrivesAtATime, "True").ok());
    // A count far above any value the box can hold.
    QVERIFY(SettingsStore::write(SettingKeys::CustomDriveCount, "999999999999").ok());
    // A fresh window reading those settings.
    Window w;
    // Loaded while built.
    MainWindow& form = w.open();
    // No report: the one-at-a-time option reads as its default, on, and the count as its
    // default, 2.
    QVERIFY(w.dialogs.calls().isEmpty());
    // The unreadable flag wins as its default even though the custom flag is stored as True.
    QVERIFY(form.oneAtATimeOption->isChecked());
    // The custom option is not chosen.
    QVERIFY(!form.customCountOption->isChecked());
    // The count box is disabled with it.
    QVERIFY(!form.driveCountSpin->isEnabled());
    // The out-of-range count falls back to 2 rather than being clamped.
    QCOMPARE(form.driveCountSpin->text(), QString("2"));
    // Depth, not stored, is 0.
    QCOMPARE(form.depthSpin->text(), QString("0"));
}

// Each row clicks one option and expects all four flags stored and the count box's enabled state.
void TestMainWindow::optionClickStoresAllFour_data() {
    // The option's object name.
    QTest::addColumn<QString>("option");
    // The four flags expected in the settings.
    QTest::addColumn<QStringList>("stored");
    // Whether the count box is enabled afterwards.
    QTest::addColumn<bool>("countEnabled");
    // One at a time stored alone, with the count box disabled.
    QTest::newRow("1 drive") << "oneAtATimeOption" << QStringList{"True", "False", "False", "False"}
                             << false;
    // Three at a time stored alone.
    QTest::newRow("3 drives") << "threeAtATimeOption"
                              << QStringList{"False", "True", "False", "False"} << false;
    // Five at a time stored alone.
    QTest::newRow("5 drives") << "fiveAtATimeOption"
                              << QStringList{"False", "False", "True", "False"} << false;
    // Only the custom option enables the count box.
    QTest::newRow("custom") << "customCountOption" << QStringList{"False", "False", "False", "True"}
                            << true;
}

// The flags come from the click itself, not from the load.
void TestMainWindow::optionClickStoresAllFour() {
    // The option to click.
    QFETCH(QString, option);
    // The flags expected afterwards.
    QFETCH(QStringList, stored);
    // The count box's expected state.
    QFETCH(bool, countEnabled);
    // Start from the custom option, so that every row changes the selection.
    QVERIFY(SettingsStore::write(SettingKeys::OneDriveAtATime, "False").ok());
    // With one at a time off, the custom option is the one chosen at load.
    QVERIFY(SettingsStore::write(SettingKeys::CustomDrivesAtATime, "True").ok());
    // A fresh window per row.
    Window w;
    // Active, since the options are clicked.
    MainWindow& form = w.openActive();
    // For the custom row, another option is chosen first, since the custom option is already
    // chosen at load.
    if (option == "customCountOption") {
        // Clicked 8 pixels in from the top-left, on the button's indicator.
        QTest::mouseClick(form.threeAtATimeOption, Qt::LeftButton, {}, QPoint(8, 8));
        // Leaving the custom option disables the count box.
        QVERIFY(!form.driveCountSpin->isEnabled());
    }
    // Found by object name.
    auto* button = form.findChild<QRadioButton*>(option);
    // Clicked 8 pixels in and at mid-height, on the radio indicator rather than the caption's far
    // end.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    // The clicked option is checked.
    QVERIFY(button->isChecked());
    // All four flags are stored.
    QCOMPARE(optionSettings(), stored);
    // The count box is enabled only for the custom option.
    QCOMPARE(form.driveCountSpin->isEnabled(), countEnabled);
}

// Each row types one string into a box and expects the value after Tab.
void TestMainWindow::boxesTakeWholeNumbersInRange_data() {
    // The box's object name.
    QTest::addColumn<QString>("box");
    // The keys typed.
    QTest::addColumn<QString>("typed");
    // The value expected after Tab.
    QTest::addColumn<int>("value");
    // Keys a box cannot take are refused as they are typed; the box keeps what it had.
    QTest::newRow("count") << "driveCountSpin"
                           << "7" << 7;
    // 255 is taken whole.
    QTest::newRow("count up to 255") << "driveCountSpin"
                                     << "255" << 255;
    // "300": "30" is taken, then the last 0 is refused because 300 is above 255, leaving 30.
    QTest::newRow("count above 255") << "driveCountSpin"
                                     << "300" << 30;
    // Letters are all refused; the count keeps its default of 2.
    QTest::newRow("count, letters") << "driveCountSpin"
                                    << "abc" << 2;
    // "2.5": the point is refused, so the keys 2 and 5 give 25.
    QTest::newRow("count, fraction") << "driveCountSpin"
                                     << "2.5" << 25;
    // "-1": the minus is refused, leaving 1.
    QTest::newRow("count, negative") << "driveCountSpin"
                                     << "-1" << 1;
    // A plain depth of 2 is taken.
    QTest::newRow("depth") << "depthSpin"
                           << "2" << 2;
    // Letters are all refused; the depth keeps 0.
    QTest::newRow("depth, letters") << "depthSpin"
                                    << "abc" << 0;
    // The minus is refused, leaving 1, as for the count.
    QTest::newRow("depth, negative") << "depthSpin"
                                     << "-1" << 1;
    // The point is refused, giving 25.
    QTest::newRow("depth, fraction") << "depthSpin"
                                     << "2.5" << 25;
}

// Typing goes through the box's own key handling, so refused keys never reach the value.
void TestMainWindow::boxesTakeWholeNumbersInRange() {
    // The box to type into.
    QFETCH(QString, box);
    // The keys.
    QFETCH(QString, typed);
    // The value expected.
    QFETCH(int, value);
    // The custom option is stored before opening.
    QVERIFY(SettingsStore::write(SettingKeys::OneDriveAtATime, "False").ok());
    // Chosen so the count box is enabled and takes keys.
    QVERIFY(SettingsStore::write(SettingKeys::CustomDrivesAtATime, "True").ok());
    // A fresh window per row.
    Window w;
    // Active, so the box can take focus and keys.
    MainWindow& form = w.openActive();
    // Found by object name.
    auto* spin = form.findChild<QSpinBox*>(box);
    // A missing box fails here.
    QVERIFY(spin);
    // Focus first, so the keys reach the box.
    spin->setFocus();
    // Selecting all makes the first key replace the old value instead of adding to it.
    spin->selectAll();
    // The keys are typed one by one.
    QTest::keyClicks(spin, typed);
    // Tab ends the editing, which commits the typed value.
    QTest::keyClick(spin, Qt::Key_Tab);
    // The value after editing ends.
    QCOMPARE(spin->value(), value);
    // Stored as the box shows it, and never a word: there is nothing to refuse.
    const char* key = box == "depthSpin" ? SettingKeys::Preserve : SettingKeys::CustomDriveCount;
    // Stored as the decimal of the value shown.
    QCOMPARE(setting(key), QString::number(value));
    // No dialog.
    QVERIFY(w.dialogs.calls().isEmpty());
}

// Each row stores a depth and a count as raw strings and says what each box reads back.
void TestMainWindow::storedValuesOfOlderVersions_data() {
    // The depth string stored.
    QTest::addColumn<QString>("storedDepth");
    // The depth expected in the box.
    QTest::addColumn<int>("depth");
    // The count string stored.
    QTest::addColumn<QString>("storedCount");
    // The count expected in the box.
    QTest::addColumn<int>("count");
    // Plain whole numbers are read as they are.
    QTest::newRow("plain") << "1" << 1 << "7" << 7;
    // A negative or fractional depth kept every folder; the box keeps as many as it can.
    QTest::newRow("fraction keeps every folder") << "1.5" << 99 << "2.5" << 2;
    // Depth "-1" reads as 99; count "0" reads as 1.
    QTest::newRow("negative keeps every folder") << "-1" << 99 << "0" << 1;
    // Letters fall back to the defaults, 0 and 2.
    QTest::newRow("letters") << "abc" << 0 << "abc" << 2;
}

// The stored strings are written first, then the window reads them while it is built.
void TestMainWindow::storedValuesOfOlderVersions() {
    // The stored depth.
    QFETCH(QString, storedDepth);
    // The depth expected in the box.
    QFETCH(int, depth);
    // The stored count.
    QFETCH(QString, storedCount);
    // The count expected in the box.
    QFETCH(int, count);
    // Written before opening.
    QVERIFY(SettingsStore::write(SettingKeys::Preserve, storedDepth).ok());
    // Written before opening.
    QVERIFY(SettingsStore::write(SettingKeys::CustomDriveCount, storedCount).ok());
    // One stick, so the plan has one row.
    QTemporaryDir stick;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(stick.path() + "/");
    // Loads the stored values.
    MainWindow& form = w.open();
    // The box's value read back.
    QCOMPARE(form.depthSpin->value(), depth);
    // The count box's value read back.
    QCOMPARE(form.driveCountSpin->value(), count);
    // The preview places entries as the box says.
    form.sourceList().append("/data/photos/2021/a.jpg");
    // rebuildPlan is called so the plan holds the appended entry.
    form.rebuildPlan();
    // Depth 0 keeps the file name, depth 1 its parent too (/2021/a.jpg), and 99 keeps the whole
    // path.
    const QString kept = depth == 0   ? "/a.jpg"
                         : depth == 1 ? "/2021/a.jpg"
                                      : "/data/photos/2021/a.jpg";
    // The single row names the source and where it lands on the stick.
    QCOMPARE(form.copyPlan().rows(),
             QStringList{"/data/photos/2021/a.jpg will be copied to " + stick.path() + kept});
}

// Setting the depth must rebuild the plan with no explicit rebuild call.
void TestMainWindow::preserveDepthRebuildsThePreview() {
    // Three sticks, so every entry makes three rows.
    QTemporaryDir one, two, three;
    // A fresh window.
    Window w;
    // Each folder is added before open().
    w.addDrive(one.path() + "/");
    // The second stick.
    w.addDrive(two.path() + "/");
    // The third stick.
    w.addDrive(three.path() + "/");
    // All three are listed and checked.
    MainWindow& form = w.open();
    // One entry, not yet rebuilt into a plan.
    form.sourceList().append("/data/photos/2021/a.jpg");
    // The depth change alone rebuilds the plan.
    form.depthSpin->setValue(1);
    // One entry times three drives gives three rows.
    QCOMPARE(form.copyPlan().count(), 3);
    // Built in the drives' order.
    QString expected;
    // One line per drive, each followed by a newline.
    for (const QTemporaryDir* d : {&one, &two, &three})
        expected += "/data/photos/2021/a.jpg will be copied to " + d->path() + "/2021/a.jpg\n";
    // The preview ends with a newline after the last row.
    QCOMPARE(form.previewView->toPlainText(), expected);
    // The rebuild counts the checked drives into the custom count, which stores it.
    QCOMPARE(form.driveCountSpin->text(), QString("3"));
    // And stores it.
    QCOMPARE(setting(SettingKeys::CustomDriveCount), QString("3"));
    // The depth is stored as well.
    QCOMPARE(setting(SettingKeys::Preserve), QString("1"));
    // Each checked drive reads Ready.
    QCOMPARE(statuses(form.driveList()), (QStringList{"Ready", "Ready", "Ready"}));

    // Unchecking one drive shows at once in the preview.
    form.driveList().setChecked(1, false);
    // Two drives left, two rows.
    QCOMPARE(form.copyPlan().count(), 2);
    // The count follows to 2.
    QCOMPARE(form.driveCountSpin->text(), QString("2"));
    // The unchecked drive's status is cleared.
    QCOMPARE(statuses(form.driveList()), (QStringList{"Ready", "", "Ready"}));
}

// The preview shows the plan a block at a time; copy gives every row whatever is shown.
void TestMainWindow::longPreviewShowsBlocksAndGivesTheWhole() {
    // Two drives, so the rows double.
    QTemporaryDir one, two;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(one.path() + "/");
    // The second drive.
    w.addDrive(two.path() + "/");
    // Active, so scrolling and actions work as for a user.
    MainWindow& form = w.openActive();
    // The entries to add.
    QStringList entries;
    // i / 50 spreads the 300 files over six week folders, 0 to 5.
    for (int i = 0; i < 300; ++i)
        entries.append(QString("/kurs/Woche %1/Datei-%2.pdf").arg(i / 50).arg(i));
    // All entries appended at once.
    form.sourceList().append(entries);
    // The plan is rebuilt from them.
    form.rebuildPlan();
    // Kept for the comparisons below.
    const QStringList rows = form.copyPlan().rows();
    // 300 entries on two drives give 600 rows.
    QCOMPARE(rows.size(), 600);

    // The first block, then a line that says how many rows follow.
    QStringList lines = previewLines(form);
    // The first block of rows plus one line saying how many follow.
    QCOMPARE(lines.size(), PlanPreview::kRowsPerBlock + 1);
    // The shown rows are the plan's first rows, in order.
    QCOMPARE(lines.mid(0, PlanPreview::kRowsPerBlock), rows.mid(0, PlanPreview::kRowsPerBlock));
    // The last line tells how many rows follow.
    QVERIFY2(lines.last().startsWith("... 100 more rows"), qPrintable(lines.last()));

    // Scrolling down to that line shows the rest, and the line goes.
    QScrollBar* bar = form.previewView->verticalScrollBar();
    // Scrolling to the very bottom reaches the line that loads more.
    bar->setValue(bar->maximum());
    // All 600 rows are now shown.
    QCOMPARE(form.previewView->shownRows(), 600);
    // The shown text is every row joined by newlines, with a newline after the last.
    QCOMPARE(form.previewView->toPlainText(), rows.join('\n') + '\n');

    // The whole preview, to the clipboard, however much of it the box shows.
    form.rebuildPlan();
    // Back to one block.
    QCOMPARE(form.previewView->shownRows(), PlanPreview::kRowsPerBlock);
    // The action is found by object name on the preview.
    auto* copy = form.previewView->findChild<QAction*>("copyWholePreview");
    // A missing action fails here.
    QVERIFY(copy);
    // Triggering copies the whole plan.
    copy->trigger();
    // The clipboard gets every row with CRLF line ends and a CRLF after the last.
    QCOMPARE(QGuiApplication::clipboard()->text(), rows.join("\r\n") + "\r\n");
}

// Save writes the whole plan, asks before replacing a file, and reports a place it cannot write.
void TestMainWindow::savingTheWholePreview() {
    // One stick, so one row per entry.
    QTemporaryDir stick;
    // A folder for the saved file.
    QTemporaryDir out;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(stick.path() + "/");
    // Not shown; the save action is triggered directly.
    MainWindow& form = w.open();
    // The entries to add.
    QStringList entries;
    // Each name holds a non-ASCII letter, so the saved bytes also check the UTF-8 encoding.
    for (int i = 0; i < 1200; ++i)
        entries.append(QString("/kurs/Datei-%1 ü.pdf").arg(i));
    // All entries appended at once.
    form.sourceList().append(entries);
    // The plan is rebuilt from them.
    form.rebuildPlan();
    // More rows than the box shows, so a save of only the shown text would differ.
    QVERIFY(form.previewView->shownRows() < form.copyPlan().count());
    // The action is found by object name on the preview.
    auto* save = form.previewView->findChild<QAction*>("saveWholePreview");
    // A missing action fails here.
    QVERIFY(save);

    // The file the first save is told to write.
    const QString file = out.filePath("preview.txt");
    // The scripted save dialog returns this path.
    w.dialogs.answerSaveFile(file);
    // The file does not exist yet, so no question is asked.
    save->trigger();
    // No message: the file was new, so nothing asked to overwrite.
    QVERIFY(w.dialogs.messages().isEmpty());
    // The plan's own text in UTF-8 is what the file must hold.
    const QByteArray whole = form.copyPlan().text().toUtf8();
    // Read back byte for byte.
    QCOMPARE(TestTree::readFile(file), whole);
    // One drive gives 1200 rows, each ending in CRLF.
    QCOMPARE(whole.count("\r\n"), 1200);

    // An existing file is replaced only when the user says so.
    TestTree::writeFile(file, "older");
    // The same path again.
    w.dialogs.answerSaveFile(file);
    // The overwrite question is answered No.
    w.dialogs.answerMessage(Dialogs::Answer::No);
    // The second save asks first.
    save->trigger();
    // The question names the full path.
    QCOMPARE(w.dialogs.messageTexts().last(), "Are you sure you wish to overwrite " + file + " ?");
    // Answered No, so the file keeps its older contents.
    QCOMPARE(TestTree::readFile(file), QByteArray("older"));

    // A place that cannot be written is named, with the reason.
    w.dialogs.clearCalls();
    // Its parent folder does not exist.
    const QString nowhere = out.filePath("missing/preview.txt");
    // The scripted dialog returns the unwritable path.
    w.dialogs.answerSaveFile(nowhere);
    // The save fails.
    save->trigger();
    // Exactly one message.
    QCOMPARE(w.dialogs.messages().size(), 1);
    // The message names the path on its own line, then the reason.
    QVERIFY2(w.dialogs.messageTexts().first().startsWith("The preview was not saved:\n\n" +
                                                         nowhere + "\n"),
             qPrintable(w.dialogs.messageTexts().first()));
    // No file is left where it could not be written.
    QVERIFY(!QFile::exists(nowhere));
}

// Rows that land on one destination name are marked beside the line and name each other in a
// tooltip.
void TestMainWindow::clashingRowsAreMarked() {
    // One stick, so one row per entry.
    QTemporaryDir stick;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(stick.path() + "/");
    // Active, so tooltips and grabs work.
    MainWindow& form = w.openActive();
    // The margin is grabbed only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Three entries; the first and third share the file name 1.txt.
    form.sourceList().append(QStringList{"/s2/a/1.txt", "/s2/c/2.txt", "/s2/b/1.txt"});
    // The plan is rebuilt from them.
    form.rebuildPlan();
    // At depth 0 the first and the third land on one name.
    QVERIFY(markedOnLine(form, 0));
    // The middle row lands on 2.txt alone and has no mark.
    QVERIFY(!markedOnLine(form, 1));
    // The third row lands on the first row's name.
    QVERIFY(markedOnLine(form, 2));
    // Each marked line's tooltip names the other source and the shared name.
    QVERIFY(toolTipOnLine(form, 0).contains("/s2/b/1.txt (at 1.txt)"));
    // The third line's tooltip names the first source.
    QVERIFY(toolTipOnLine(form, 2).contains("/s2/a/1.txt (at 1.txt)"));
    // An unmarked line shows no tooltip.
    QCOMPARE(toolTipOnLine(form, 1), QString());
    // The marks sit beside the text, which stays as the rows say.
    QCOMPARE(previewLines(form).first(),
             "/s2/a/1.txt will be copied to " + stick.path() + "/1.txt");

    // Keeping one folder parts them, and the marks go.
    form.depthSpin->setValue(1);
    // The first line is no longer marked.
    QVERIFY(!markedOnLine(form, 0));
    // Nor the third.
    QVERIFY(!markedOnLine(form, 2));
    // And its tooltip is gone.
    QCOMPARE(toolTipOnLine(form, 0), QString());
}

// Each row names one edit to the source list and the entries expected after it.
void TestMainWindow::everyEditRebuildsThePreview_data() {
    // The edit to perform.
    QTest::addColumn<QString>("edit");
    // The entries expected afterwards.
    QTest::addColumn<QStringList>("after");
    // "dropped" is a placeholder for the path of a real file made in the test.
    QTest::newRow("drop") << "drop" << QStringList{"/data/a.txt", "/data/b.log", "dropped"};
    // Removing entries containing ".log" leaves only the text file.
    QTest::newRow("remove containing") << "remove containing" << QStringList{"/data/a.txt"};
    // Removing entries not containing ".log" leaves only the log.
    QTest::newRow("remove not containing") << "remove not containing" << QStringList{"/data/b.log"};
    // Dragging the first entry onto the second puts it after the second.
    QTest::newRow("drag") << "drag" << QStringList{"/data/b.log", "/data/a.txt"};
}

// Every kind of edit must rebuild the plan and the preview with no explicit rebuild call
// afterwards.
void TestMainWindow::everyEditRebuildsThePreview() {
    // The edit to perform.
    QFETCH(QString, edit);
    // The entries expected afterwards.
    QFETCH(QStringList, after);
    // One stick.
    QTemporaryDir stick;
    // A folder holding the file to drop.
    QTemporaryDir dir;
    // The dropped file must exist; writeFile returns its path.
    const QString dropped = TestTree::writeFile(dir.filePath("c.txt"));
    // Turns the placeholder in the expected list into that path.
    after.replaceInStrings("dropped", dropped);
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(stick.path() + "/");
    // Active, so drops and mouse events are handled.
    MainWindow& form = w.openActive();
    // Events are sent only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Two entries to edit.
    form.sourceList().append(QStringList{"/data/a.txt", "/data/b.log"});
    // Rebuilt once, so the check afterwards shows the edit's own rebuild.
    form.rebuildPlan();
    // The source list's view, which takes the drop and the drag.
    SourceListView* list = form.sourcePanel->sourceView;
    // Drops a file as a file manager would.
    if (edit == "drop") {
        // The data being dropped.
        QMimeData data;
        // A local file URL.
        data.setUrls({QUrl::fromLocalFile(dropped)});
        // Dropped at the middle of the viewport.
        const QPoint at = list->viewport()->rect().center();
        // The drag must be entered before the drop is accepted.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Delivered straight to the viewport.
        QApplication::sendEvent(list->viewport(), &enter);
        // The drop itself.
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Delivered the same way.
        QApplication::sendEvent(list->viewport(), &drop);
        // Waits, since the dropped entry may be added on a later pass of the event loop.
        QTRY_COMPARE(form.sourceList().count(), 3);
    } else if (edit == "drag") {
        // The centre of the first entry.
        const QPoint first = list->visualRect(form.sourceList().index(0)).center();
        // The centre of the second entry.
        const QPoint second = list->visualRect(form.sourceList().index(1)).center();
        // Pressed on the first entry.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first);
        // A move with the left button held starts the drag, which moves the first entry to where
        // the pointer is released.
        QMouseEvent move(QEvent::MouseMove, second, list->viewport()->mapToGlobal(second),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // Delivered straight to the viewport.
        QApplication::sendEvent(list->viewport(), &move);
        // Released over the second entry.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, second);
    } else {
        // Both remove buttons ask for the text and get ".log" from the scripted input.
        w.dialogs.answerInput(".log");
        if (edit == "remove containing")
            form.sourcePanel->removeContainingButton->click();
        else
            form.sourcePanel->removeNotContainingButton->click();
    }
    // The entries after the edit.
    QCOMPARE(form.sourceList().entries(), after);
    // One row per entry, since there is one stick.
    QStringList expected;
    // Built from the expected entries.
    for (const QString& entry : after)
        expected.append(entry + " will be copied to " + stick.path() + "/" +
                        entry.section('/', -1));
    // The plan matches the edited list.
    QCOMPARE(form.copyPlan().rows(), expected);
    // The preview ends with a newline after its last row.
    QCOMPARE(form.previewView->toPlainText(), expected.join('\n') + '\n');
}

// Each row names a help button and the whole text its message must show.
void TestMainWindow::helpTexts_data() {
    // The button's object name.
    QTest::addColumn<QString>("button");
    // The text expected.
    QTest::addColumn<QString>("text");
    // The depth help's worked example.
    QTest::newRow("preserve depth")
        << "depthHelpButton"
        << "This is an advanced feature. You can just leave this as 0 unless you are unhappy "
           "with the copying results of this software and want more control.\n\n"
           "Let's say, for example, there is a source file item called:\n"
           "/home/anna/test/text/testing/1.txt\n\n"
           "and there is a destination drive item called:\n\n"
           "/media/anna/STICK/\n\n"
           "If this text box is 0 then /media/anna/STICK/1.txt is manifested.\n"
           "If this text box is 1 then /media/anna/STICK/testing/1.txt is manifested.\n"
           "If this text box is 2 then /media/anna/STICK/text/testing/1.txt is manifested.\n"
           "If this text box is 3 (or greater) then /media/anna/STICK/test/text/testing/1.txt "
           "is manifested.";
    // The main help text comes from the window itself, so this row checks only that the button
    // shows it.
    QTest::newRow("main help") << "helpButton" << MainWindow::mainHelp();
    // The batch help text.
    QTest::newRow("batches") << "batchHelpButton"
                             << "This feature copies to several drives at the same time. Sticks "
                                "write slowly, so several at once are done much sooner than one "
                                "after another. With one at a time, each stick is finished before "
                                "the next one starts, so it can be handed out while the others "
                                "fill.";
}

// The main help must name each mode and option and give example paths in the style of the
// platform's mount points.
void TestMainWindow::mainHelpSaysWhatTheModesDo() {
    // The text as the window gives it.
    const QString help = MainWindow::mainHelp();
    // Each part is looked for in turn, and a missing one is named in the failure.
    for (const char* part :
         {"At once", "One at a time", "Copy to 1, 3 or 5 drives at a time", "Verify after copying",
          "/media/anna/STICK/1.txt", "/media/anna/STICK/Photos/"})
        QVERIFY2(help.contains(QString::fromUtf8(part)), part);
    // The contact comes last, and no path is a Windows one.
    QVERIFY(help.endsWith(MainWindow::contactHelp()));
    // No drive-letter path.
    QVERIFY(!help.contains(":\\"));
    // The word is not in the text.
    QVERIFY(!help.contains("Windows"));
}

// A click shows exactly one message, with the expected text, title, icon and buttons.
void TestMainWindow::helpTexts() {
    // The button to click.
    QFETCH(QString, button);
    // The text expected.
    QFETCH(QString, text);
    // A fresh window per row.
    Window w;
    // Active, since the button is clicked.
    MainWindow& form = w.openActive();
    // Clicked as a user would.
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    // The recorded messages.
    const auto messages = w.dialogs.messages();
    // Exactly one message.
    QCOMPARE(messages.size(), 1);
    // Its text matches whole.
    QCOMPARE(messages[0].text, text);
    // A carriage return alone breaks no line in a message box: sentences would run together.
    QVERIFY(!text.contains(QRegularExpression("\r(?!\n)")));
    // The window's title.
    QCOMPARE(messages[0].title, QString("Quorvel"));
    // No icon.
    QCOMPARE(messages[0].icon, Dialogs::Icon::None);
    // Only an OK button.
    QCOMPARE(messages[0].buttons, Dialogs::Buttons::Ok);
}

// Start with nothing to copy reports why and changes nothing.
void TestMainWindow::startCopyingOnEmptyPlan() {
    // One stick and a folder for a source file.
    QTemporaryDir stick, src;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(stick.path() + "/");
    // Active, since the button is clicked.
    MainWindow& form = w.openActive();
    // First press with no sources at all gives "No files added."
    QTest::mouseClick(form.startStopButton, Qt::LeftButton);
    // Entries but no checked drive: still an empty plan.
    form.sourceList().append(TestTree::writeFile(src.path() + "/a.txt", "a"));
    // Unchecks the only drive.
    QTest::mouseClick(form.drivePanel->uncheckAllButton, Qt::LeftButton);
    // With entries but no checked drive the second press gives "Tick at least one drive."
    QTest::mouseClick(form.startStopButton, Qt::LeftButton);
    // Both presses leave their own message, in order.
    QCOMPARE(w.dialogs.messageTexts(),
             (QStringList{"No files added.", "Tick at least one drive."}));
    // The status stays Ready.
    QCOMPARE(form.statusLabel->text(), QString("Status: Ready"));
    // The window never became busy.
    QVERIFY(!WindowBusy::of(&form)->isBusy());
    // Nothing was written to the stick.
    QCOMPARE(TestTree::listTree(stick.path()), QStringList());
}

// Needs real mounts: two small ext4 images mounted and marked removable, so the window lists them
// without the fake volumes.
void TestMainWindow::copiesOntoRealDrives() {
    // Real mounts must be available for this case.
    QUORVEL_REQUIRE_MOUNTS();
    // Used to mark the image devices removable.
    FakeSysfs sysfs;
    // 8 << 20 bytes, 8 MiB for each image.
    auto first = ScopedMount::ext4Image(8 << 20, false, "FIRST");
    // A second image the same size.
    auto second = ScopedMount::ext4Image(8 << 20, false, "SECOND");
    // Either mount may fail; the test stops here if one did.
    QVERIFY(first && second);
    // Marked removable so the window lists and checks it.
    QVERIFY(sysfs.makeRemovable(first->device()));
    // The second image likewise.
    QVERIFY(sysfs.makeRemovable(second->device()));
    // The source files' folder.
    QTemporaryDir src;
    // Three source files, one deep in subfolders.
    const QStringList files = {
        TestTree::writeFile(src.path() + "/notes.txt", "notes"),
        TestTree::writeSizedFile(src.path() + "/deep/er/photo.jpg", 300000),
        TestTree::writeFile(src.path() + "/list.csv", "a;b"),
    };
    // An older file of the same name on the second drive, which the run must replace.
    TestTree::writeFile(second->path() + "/notes.txt", "older notes");

    // Dialogs of this case's own, since no Window is used.
    ScriptedDialogs dialogs;
    // Counts the end callback.
    int ended = 0;
    // Built without FakeVolumes, so it finds the mounted images itself, and without
    // plainFoldersCountAsDrives.
    MainWindow form(
        dialogs, [] {}, [&] { ++ended; });
    // Shown so the run works as for a user.
    form.show();
    // Waits until it is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The two mount roots.
    QStringList roots = {first->root(), second->root()};
    // Sorted, since checkedRoots is compared to the list in sorted order.
    roots.sort();
    // Both images are listed and checked.
    QCOMPARE(form.driveList().checkedRoots(), roots);

    // The scripted open-files dialog hands back the three files.
    dialogs.answerOpenFiles(files);
    // Add Files takes them from the dialog.
    QTest::mouseClick(form.sourcePanel->addFilesButton, Qt::LeftButton);
    // The list holds them in the order given.
    QCOMPARE(form.sourceList().entries(), files);
    // Three files on two drives make 6 rows.
    QCOMPARE(form.copyPlan().count(), 6);
    // The count box follows the two checked drives.
    QCOMPARE(form.driveCountSpin->text(), QString("2"));

    // The run starts.
    QTest::mouseClick(form.startStopButton, Qt::LeftButton);
    // The button becomes the stop button.
    QCOMPARE(withoutMnemonic(form.startStopButton->text()), QString("Stop Copying"));
    // Waits up to 60 seconds for the single report at the end.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.messageTexts().size(), 1, 60000);
    // The report starts with Done and a line of drives.
    QVERIFY(dialogs.messageTexts()[0].startsWith("Done.\n\nDrives: "));

    // The same checks on each drive.
    for (const QString& root : roots) {
        // The older notes on the second drive were replaced.
        QCOMPARE(TestTree::readFile(root + "notes.txt"), QByteArray("notes"));
        // Depth 0 puts the deep photo at the root of each drive.
        QCOMPARE(TestTree::readFile(root + "photo.jpg"), TestTree::readFile(files[1]));
        // The third file as written.
        QCOMPARE(TestTree::readFile(root + "list.csv"), QByteArray("a;b"));
        // Nothing else: no scratch folder, no temporary file.
        QCOMPARE(TestTree::listTree(root), (QStringList{"list.csv", "notes.txt", "photo.jpg"}));
    }
    // Status back to Ready.
    QCOMPARE(form.statusLabel->text(), QString("Status: Ready"));
    // The button is back to Start Copying.
    QCOMPARE(withoutMnemonic(form.startStopButton->text()), QString("Start Copying"));
    // Each drive's result stays until the next run; each was read back ("Verify after
    // copying" is on unless turned off).
    QCOMPARE(statuses(form.driveList()), (QStringList{"Verified", "Verified"}));
    // The window is no longer busy.
    QVERIFY(!WindowBusy::of(&form)->isBusy());
    // No longer copying.
    QVERIFY(!form.isCopying());
    // A run does not end the program.
    QCOMPARE(ended, 0);
}

// Each row turns copying only changed files and removing files not in the set on or off.
void TestMainWindow::reissueOptionsReachTheRun_data() {
    // Whether only changed files are copied.
    QTest::addColumn<bool>("onlyChanged");
    // Whether files not in the set are removed.
    QTest::addColumn<bool>("mirror");
    // Neither option.
    QTest::newRow("neither") << false << false;
    // Only changed files.
    QTest::newRow("copy only changed files") << true << false;
    // Removal only.
    QTest::newRow("remove files not in the set") << false << true;
    // Both.
    QTest::newRow("both") << true << true;
}

// A stick from last term: the set's file as it was, and a file the set no longer has.
void TestMainWindow::reissueOptionsReachTheRun() {
    // Whether only changed files are copied.
    QFETCH(bool, onlyChanged);
    // Whether files not in the set are removed.
    QFETCH(bool, mirror);
    // A stick of its own: a drive on the sources' file system counts as holding them, and
    // nothing is ever removed from it.
    QUORVEL_REQUIRE_MOUNTS();
    // An 8 MiB tmpfs of its own, apart from the sources' file system.
    auto mounted = ScopedMount::tmpfs(8 << 20);
    // The mount may fail; the test stops here if it did.
    QVERIFY(mounted);
    // The root of the tmpfs.
    const QString stick = mounted->root();
    // Folders for the source and for the saved report.
    QTemporaryDir src, reports;
    // The source file, with the seven-byte text "handout".
    const QString file = TestTree::writeFile(src.filePath("handout.pdf"), "handout");
    // The same file already on the stick.
    TestTree::writeFile(stick + "handout.pdf", "handout");
    // A file the set does not have.
    TestTree::writeFile(stick + "old term.pdf", "old");
    // One modification time for both copies, so the stick's handout reads as unchanged.
    const QDateTime time(QDate(2026, 9, 1), QTime(8, 0));
    // Set on the source and on the stick's copy.
    for (const QString& path : {file, stick + "handout.pdf"}) {
        // Opened to set its time.
        QFile same(path);
        // The file must open for the time to be set.
        QVERIFY(same.open(QIODevice::ReadWrite));
        // Sets the modification time.
        QVERIFY(same.setFileTime(time, QFileDevice::FileModificationTime));
    }
    // Recorded to tell afterwards whether the stick's file was left in place or written again.
    const quint64 inode = TestTree::inodeOf(stick + "handout.pdf");
    // A fresh window.
    Window w;
    // The tmpfs root already ends in a slash.
    w.addDrive(stick);
    // Active, since the run is started by a click.
    MainWindow& form = w.openActive();
    // Verify is turned off for this run.
    form.verifyCheck->setChecked(false);
    // Only changed files, per the row.
    form.onlyChangedCheck->setChecked(onlyChanged);
    // Removal, per the row.
    form.mirrorAction->setChecked(mirror);
    // Each toggle is stored at once.
    QCOMPARE(SettingsStore::flag(SettingKeys::OnlyChanged), onlyChanged);
    // The removal toggle is stored too.
    QCOMPARE(SettingsStore::flag(SettingKeys::Mirror), mirror);
    // The one source file.
    form.sourceList().append(file);
    // The plan is rebuilt from it.
    form.rebuildPlan();
    // No report can be saved before a run.
    QVERIFY(!form.saveReportButton->isEnabled());
    // Above the rows, the preview says what the run does on the stick; without a re-issue
    // option it says nothing of it.
    const QString drive = RunDrive::of(form.driveList().rows().first()).name;
    // With both options the counts read "0 new, 0 changed, 1 unchanged, 1 to be removed".
    const QString counts = QString(onlyChanged ? "0 new, 0 changed, 1 unchanged" : "") +
                           (onlyChanged && mirror ? ", " : "") + (mirror ? "1 to be removed" : "");
    // Builds the one drive line: name, counts, then the bytes to write.
    const auto tallied = [&](const QString& said, const QString& toWrite) {
        return QStringList{drive + ": " + said + "; " + toWrite + " to write"};
    };
    // Only changed files means nothing to write; otherwise the seven bytes of "handout"; with
    // neither option there is no drive line.
    const QStringList before = onlyChanged || mirror
                                   ? tallied(counts, onlyChanged ? "0 bytes" : "7 bytes")
                                   : QStringList();
    // Waits up to 30 seconds for the drive lines to read as expected.
    QTRY_COMPARE_WITH_TIMEOUT(form.previewView->driveLines(), before, 30000);
    const int firstRowLine = before.isEmpty() ? 0 : static_cast<int>(before.size()) + 1;
    // That line maps back to plan row 0.
    QCOMPARE(form.previewView->rowOfLine(firstRowLine), 0);
    // The line shows row 0's text.
    QCOMPARE(form.previewView->document()->findBlockByNumber(firstRowLine).text(),
             form.copyPlan().rowText(0));

    // The run starts.
    QTest::mouseClick(form.startStopButton, Qt::LeftButton);
    // Waits up to 60 seconds for a message.
    QTRY_VERIFY_WITH_TIMEOUT(!w.dialogs.messageTexts().isEmpty(), 60000);
    // The last message must report the run as done; the failure shows every message.
    QVERIFY2(w.dialogs.messageTexts().last().startsWith("Done."),
             qPrintable(w.dialogs.messageTexts().join(" | ")));
    // Left as it was when only changed files are copied; written again otherwise.
    QCOMPARE(TestTree::inodeOf(stick + "handout.pdf") == inode, onlyChanged);
    // Removed only on request, and only after the question named it.
    const QList<ScriptedDialogs::Call> choices = w.dialogs.callsOf(ScriptedDialogs::Kind::Choice);
    // The old-term file is gone only when removal was asked for.
    QCOMPARE(QFile::exists(stick + "old term.pdf"), !mirror);
    // Only with removal.
    if (mirror) {
        // The first choice must say what will be removed.
        QVERIFY2(!choices.isEmpty() && choices[0].text.contains("will be removed"),
                 qPrintable(choices.value(0).text));
        // Afterwards the preview tells what the stick holds now.
        QTRY_COMPARE_WITH_TIMEOUT(
            form.previewView->driveLines(),
            tallied(QString(counts).replace("1 to be removed", "0 to be removed"),
                    onlyChanged ? "0 bytes" : "7 bytes"),
            30000);
    }

    // The lab keeps which stick got what.
    QVERIFY(form.saveReportButton->isEnabled());
    // Given without an extension; the report is written as term.csv.
    w.dialogs.answerSaveFile(reports.filePath("term"));
    // The save dialog answer is used here.
    form.saveReportButton->click();
    // The saved report.
    const QByteArray report = TestTree::readFile(reports.filePath("term.csv"));
    // The report names the mount path and says the drive is complete.
    QVERIFY2(report.contains(mounted->path().toUtf8()) && report.contains("complete"),
             report.constData());
    // The last message reads only Done.
    QCOMPARE(w.dialogs.messageTexts().last(), QString("Done."));
}

// Stop while a drive is being written: the button changes to Stopping…, the lists stay locked, and
// the file being written is dropped.
void TestMainWindow::stopButtonStopsTheRun() {
    // Two sticks and a folder for the source.
    QTemporaryDir one, two, src;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(one.path() + "/");
    // The second stick.
    w.addDrive(two.path() + "/");
    // Active, since the buttons are clicked.
    MainWindow& form = w.openActive();
    // 64 MiB, so the run is still writing when the action fires.
    const QString big = TestTree::writeSizedFile(src.path() + "/big.bin", 64 << 20);
    // An older file of the same name on the first stick, which must survive the stop.
    TestTree::writeFile(one.path() + "/big.bin", "the older file");
    // The single large source.
    form.sourceList().append(big);
    // The plan is rebuilt from it.
    form.rebuildPlan();
    // Set inside the action while copying.
    bool busyWhileCopying = false;
    // Set inside the action: source and drive edits off, help still on.
    bool listsHeld = false;
    // The caption while copying.
    QString caption;
    // The caption right after the stop press.
    QString stopping;
    // Starts true so it only turns false if the action saw the button disabled.
    bool pressableWhileStopping = true;
    // The state is read while the run is writing, then the stop is pressed once.
    whenCopying(form, [&] {
        // Busy while copying.
        busyWhileCopying = WindowBusy::of(&form)->isBusy();
        // Edits to sources, drives and options are held off while help stays usable.
        listsHeld = !form.sourcePanel->addFilesButton->isEnabled() &&
                    !form.drivePanel->uncheckAllButton->isEnabled() &&
                    !form.threeAtATimeOption->isEnabled() && form.helpButton->isEnabled();
        // The caption while copying.
        caption = withoutMnemonic(form.startStopButton->text());
        // Pressing the same button again stops the run.
        QTest::mouseClick(form.startStopButton, Qt::LeftButton);
        // Read right after the press.
        stopping = form.startStopButton->text();
        // Whether the button can still be pressed while stopping.
        pressableWhileStopping = form.startStopButton->isEnabled();
    });
    // This press starts the run; the timer set up above is already polling.
    QTest::mouseClick(form.startStopButton, Qt::LeftButton);
    // Waits up to 60 seconds for the single report.
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.messageTexts().size(), 1, 60000);
    // The action saw the window busy.
    QVERIFY(busyWhileCopying);
    // The action saw the lists held.
    QVERIFY(listsHeld);
    // The caption while copying.
    QCOMPARE(caption, QString("Stop Copying"));
    // The caption right after the stop press.
    QCOMPARE(stopping, QString("Stopping…"));
    // The button cannot be pressed again while stopping.
    QVERIFY(!pressableWhileStopping);
    // Waits until the caption returns.
    QTRY_COMPARE(withoutMnemonic(form.startStopButton->text()), QString("Start Copying"));
    // The button can be pressed again.
    QVERIFY(form.startStopButton->isEnabled());
    // The report says the run was stopped.
    QVERIFY2(w.dialogs.messageTexts()[0].startsWith("Copying was stopped."),
             qPrintable(w.dialogs.messageTexts()[0]));
    // The file being written when the run stopped is abandoned: the older one stays.
    QCOMPARE(TestTree::readFile(one.path() + "/big.bin"), QByteArray("the older file"));
    // The second stick is never reached.
    QCOMPARE(TestTree::listTree(two.path()), QStringList());
    // The window is no longer busy.
    QVERIFY(!WindowBusy::of(&form)->isBusy());
    // The source list can be edited again.
    QVERIFY(form.sourcePanel->addFilesButton->isEnabled());
    // The caption stays Start Copying.
    QCOMPARE(withoutMnemonic(form.startStopButton->text()), QString("Start Copying"));
}

// A plain close with no run going stores which window to reopen and ends the program exactly once,
// with no question.
void TestMainWindow::closingStoresSixAndEnds() {
    // A fresh window.
    Window w;
    // Active, so close is handled as from the user.
    MainWindow& form = w.openActive();
    // close() returns true when the window accepted closing.
    QVERIFY(form.close());
    // The window to reopen is stored as "6".
    QCOMPARE(setting(SettingKeys::WindowToReopen), QString("6"));
    // The end callback ran once.
    QCOMPARE(w.ended, 1);
    // No question was asked.
    QVERIFY(w.dialogs.calls().isEmpty());
}

// Each row gives the answer to the stop question and whether Back or close asks it.
void TestMainWindow::closingDuringRunAsksStopsThenEnds_data() {
    // The answer: stop or not.
    QTest::addColumn<bool>("stop");
    // Back rather than close.
    QTest::addColumn<bool>("back");
    // Close, answered Yes.
    QTest::newRow("close, yes") << true << false;
    // Close, answered No.
    QTest::newRow("close, no") << false << false;
    // Back, answered Yes.
    QTest::newRow("back, yes") << true << true;
    // Back, answered No.
    QTest::newRow("back, no") << false << true;
}

// Closing or going back while copying asks first; nothing ends until the run has.
void TestMainWindow::closingDuringRunAsksStopsThenEnds() {
    // The answer to give.
    QFETCH(bool, stop);
    // Whether Back asks rather than close.
    QFETCH(bool, back);
    // One stick and a folder for the sources.
    QTemporaryDir stick, src;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(stick.path() + "/");
    // Active, since the buttons are clicked.
    MainWindow& form = w.openActive();
    // 128 MiB, so the run is still writing when the action fires.
    const QString big = TestTree::writeSizedFile(src.path() + "/big.bin", 128 << 20);
    // An older file of the same name, which must survive a stop.
    TestTree::writeFile(stick.path() + "/big.bin", "the older file");
    // The large source comes first.
    form.sourceList().append(big);
    // A second entry, reached only if the run is not stopped.
    form.sourceList().append(TestTree::writeFile(src.path() + "/next.txt", "next"));
    // The plan is rebuilt from both.
    form.rebuildPlan();
    // The scripted answer to the stop question.
    w.dialogs.answerMessage(stop ? Dialogs::Answer::Yes : Dialogs::Answer::No);

    // Starts at -1 so a value left unset shows.
    int endedWhenAsked = -1;
    // Whether the window was hidden right after the question.
    bool hiddenWhenAsked = false;
    // The action closes or goes back while a drive is being written.
    whenCopying(form, [&] {
        // Back or close, per the row.
        if (back)
            QTest::mouseClick(form.backButton, Qt::LeftButton);
        else
            form.close();
        // Sums both counters, so any early end or chooser shows as nonzero.
        endedWhenAsked = w.ended + w.chooserShown;
        // The window must still be shown right after the question.
        hiddenWhenAsked = form.isHidden();
    });
    // Starts true so it only turns false if the end callback saw the run finished.
    bool runningWhenEnded = true;
    // Checked at the moment the program ends, to show the run had finished before that.
    w.onEnd = [&] { runningWhenEnded = form.isCopying() || form.run().isRunning(); };
    // Counts lastWindowClosed signals, which must stay at zero.
    QSignalSpy lastWindow(qApp, &QGuiApplication::lastWindowClosed);
    // The run starts.
    QTest::mouseClick(form.startStopButton, Qt::LeftButton);
    // Waits up to 60 seconds for the question and the report.
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.messageTexts().size(), 2, 60000);

    // Nothing goes while the run does: the question comes first, the window stays.
    QCOMPARE(endedWhenAsked, 0);
    // The window stayed shown.
    QVERIFY(!hiddenWhenAsked);
    // The question first, then the report.
    const QStringList texts = w.dialogs.messageTexts();
    // Back asks only to stop; close asks to stop and close.
    QCOMPARE(texts[0], back ? QString("Copying is in progress. Stop copying?")
                            : QString("Copying is in progress. Stop copying and close?"));
    // Answered No.
    if (!stop) {
        // Answered no: the run goes on to its end, and the window stays.
        QVERIFY(texts[1].startsWith("Done.\n\n"));
        // The second entry was copied.
        QCOMPARE(TestTree::readFile(stick.path() + "/next.txt"), QByteArray("next"));
        // The window stays shown.
        QVERIFY(form.isVisible());
        // Nothing ended.
        QCOMPARE(w.ended + w.chooserShown, 0);
        // The rest of the case applies only to Yes.
        return;
    }
    // Yes: the report of the stopped run, then the window goes.
    QVERIFY2(texts[1].startsWith("Copying was stopped."), qPrintable(texts[1]));
    // The window goes once the run has stopped.
    QTRY_VERIFY(form.isHidden());
    // Back shows the chooser and does not end.
    if (back) {
        // The chooser shown once.
        QCOMPARE(w.chooserShown, 1);
        // Not ended.
        QCOMPARE(w.ended, 0);
    } else {
        // Close ends once.
        QCOMPARE(w.ended, 1);
        // The run had finished by the time the program ended.
        QVERIFY(!runningWhenEnded);
        // Close stores the window to reopen.
        QCOMPARE(setting(SettingKeys::WindowToReopen), QString("6"));
    }
    // No lastWindowClosed signal was emitted.
    QCOMPARE(lastWindow.count(), 0);
    // The file being copied was abandoned: the older file kept, and the entry after it
    // never started.
    QCOMPARE(TestTree::listTree(stick.path()), QStringList{"big.bin"});
    // The older file kept its contents.
    QCOMPARE(TestTree::readFile(stick.path() + "/big.bin"), QByteArray("the older file"));
}

// Going back hides the window, keeping its lists, options and preview for the next show.
void TestMainWindow::backKeepsTheLists() {
    // Two drives.
    QTemporaryDir one, two;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(one.path() + "/");
    // The second drive.
    w.addDrive(two.path() + "/");
    // Active, since buttons are clicked.
    MainWindow& form = w.openActive();
    // Two entries.
    form.sourceList().append(QStringList{"/data/a.txt", "/data/b.txt"});
    // The first drive is unchecked.
    form.driveList().setChecked(0, false);
    // Depth 1.
    form.depthSpin->setValue(1);
    // Five at a time, clicked on its indicator.
    QTest::mouseClick(form.fiveAtATimeOption, Qt::LeftButton, {}, QPoint(8, 8));
    // The preview before going back.
    const QString preview = form.previewView->toPlainText();

    // Back hides the window.
    QTest::mouseClick(form.backButton, Qt::LeftButton);
    // The chooser was shown once.
    QCOMPARE(w.chooserShown, 1);
    // The window is hidden.
    QVERIFY(form.isHidden());
    // The program did not end.
    QCOMPARE(w.ended, 0);

    // The same object is shown again, as the chooser would.
    form.show();
    // The entries kept.
    QCOMPARE(form.sourceList().entries(), (QStringList{"/data/a.txt", "/data/b.txt"}));
    // Only the second drive stays checked.
    QCOMPARE(form.driveList().checkedRoots(), QStringList{two.path() + "/"});
    // The unchecked drive is still listed.
    QCOMPARE(form.driveList().count(), 2);
    // The preview is the same text.
    QCOMPARE(form.previewView->toPlainText(), preview);
    // The option chosen is kept.
    QVERIFY(form.fiveAtATimeOption->isChecked());
    // The depth is kept.
    QCOMPARE(form.depthSpin->text(), QString("1"));
    // No dialog.
    QVERIFY(w.dialogs.calls().isEmpty());
}

// The command name each row expects in the error message.
void TestMainWindow::failingCommandReportsOnceAndStops_data() {
    // The command named in the report.
    QTest::addColumn<QString>("command");
    // Back, with the chooser failing.
    QTest::newRow("back, the chooser fails to show") << "MainWindow::backToChooser";
    // Choosing the custom option, with the settings not written.
    QTest::newRow("copy option, settings not stored") << "MainWindow::copyOptionChosen(4)";
}

// An unexpected failure is reported once, naming the command, and what the command would
// have done after it is not done.
void TestMainWindow::failingCommandReportsOnceAndStops() {
    // The command under test.
    QFETCH(QString, command);
    // A fresh window.
    Window w;
    // Active, since buttons are clicked.
    MainWindow& form = w.openActive();
    // The back command.
    if (command == "MainWindow::backToChooser") {
        // The chooser throws std::runtime_error; the window must report it and stay shown.
        w.onChooser = [] { throw std::runtime_error("Out of memory"); };
        // Back as a user would press it.
        QTest::mouseClick(form.backButton, Qt::LeftButton);
        // The window stays shown because the command stopped at the failure.
        QVERIFY(form.isVisible());
    } else {
        // A settings file that is not text is left alone: writing to it fails.
        TestTree::writeFile(SettingsStore::filePath(), QByteArray("[Quorvel]\nx=\0\n", 14));
        // The click that chooses the custom option, on its indicator.
        QTest::mouseClick(form.customCountOption, Qt::LeftButton, {}, QPoint(8, 8));
        // The option is checked.
        QVERIFY(form.customCountOption->isChecked());
        // The count box stays disabled: the failed write stopped the command before it enabled the
        // box.
        QVERIFY(!form.driveCountSpin->isEnabled());
        // The bad file is removed so it does not stay behind.
        QFile::remove(SettingsStore::filePath());
    }
    // The recorded messages.
    const auto messages = w.dialogs.messages();
    // Exactly one report.
    QCOMPARE(messages.size(), 1);
    // The error report's title.
    QCOMPARE(messages[0].title, QString("Application Error"));
    // The text names the command, followed by " at line ".
    QVERIFY2(messages[0].text.contains("\nin Tarnisk2021/08/31." + command + " at line "),
             qPrintable(messages[0].text));
    // The report ends with the support line.
    QVERIFY(messages[0].text.endsWith("Please email screenshot of this message to " +
                                      QString(kSupportAddress)));
}

// Opening the all-drives option window hides this one; closing it shows this window again with its
// lists and plan as they were.
void TestMainWindow::driveOptionWindowReturnsHere() {
    // One stick.
    QTemporaryDir stick;
    // A fresh window.
    Window w;
    // Added before open().
    w.addDrive(stick.path() + "/");
    // Active, since the button is clicked.
    MainWindow& form = w.openActive();
    // One entry.
    form.sourceList().append("/data/a.txt");
    // The plan is rebuilt from it.
    form.rebuildPlan();
    // Opens the option window.
    QTest::mouseClick(form.drivePanel->driveOptionButton, Qt::LeftButton);
    // This window is hidden.
    QVERIFY(form.isHidden());
    // Found among the top-level windows.
    AllDrivesOptionWindow* options = nullptr;
    // The visible option window is the one opened.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f5 = qobject_cast<AllDrivesOptionWindow*>(top); f5 && f5->isVisible())
            options = f5;
    // An option window must be visible.
    QVERIFY(options);
    // Closing it returns here.
    options->close();
    // This window is shown again.
    QVERIFY(form.isVisible());
    // The entry is kept.
    QCOMPARE(form.sourceList().entries(), QStringList{"/data/a.txt"});
    // The checked drive is kept.
    QCOMPARE(form.driveList().checkedRoots(), QStringList{stick.path() + "/"});
    // The plan is kept.
    QCOMPARE(form.copyPlan().count(), 1);
    // The chooser was never shown.
    QCOMPARE(w.chooserShown, 0);
}

// Buttons show a bitmap pointer, frames and lists the arrow, and a busy window the wait pointer
// over anything.
void TestMainWindow::pointerOverButtonsAndFrames() {
    // A fresh window.
    Window w;
    // Active, so mouse moves reach it.
    MainWindow& form = w.openActive();
    // Mouse moves are sent only once it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Moves the pointer through the window handle to a point in the target, then reads the
    // window's cursor shape.
    const auto over = [&](QWidget* target, QPoint at) {
        // The point is mapped into window coordinates.
        QTest::mouseMove(form.windowHandle(), target->mapTo(&form, at));
        return form.cursor().shape();
    };
    // The build places HAND-M.CUR beside the program.
    QCOMPARE(over(form.startStopButton, QPoint(20, 5)), Qt::BitmapCursor);
    // Near the bottom-right inside the frame, away from its controls, the arrow shows.
    QCOMPARE(over(form.copyOptionsFrame,
                  QPoint(form.copyOptionsFrame->width() - 30, form.copyOptionsFrame->height() - 8)),
             Qt::ArrowCursor);
    // The batch help button also shows the bitmap pointer.
    QCOMPARE(over(form.batchHelpButton, QPoint(5, 5)), Qt::BitmapCursor);
    // The drive list's viewport shows the arrow.
    QCOMPARE(over(form.drivePanel->driveView->viewport(), QPoint(30, 30)), Qt::ArrowCursor);
    // Begun busy, so the wait pointer shows even over a button.
    WindowBusy::of(&form)->begin(WindowBusy::Work::Walking);
    QCOMPARE(over(form.depthHelpButton, QPoint(5, 5)), Qt::WaitCursor);
    // Ended with the same kind of work, so the window is no longer busy.
    WindowBusy::of(&form)->end(WindowBusy::Work::Walking);
}

// Creates the QApplication and runs the slots in order.
QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
