// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/log/RunLog.h"
#include "core/run/OneAtATimeRun.h"
#include "core/sources/SourceList.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/windows/LogWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Settle.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include "core/plan/PathHelpers.h"
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <QtTest>

namespace {
// The row a drive's run ends with after its summary; closingDuringRun checks that a cancelled copy
// never reaches it.
const QString kEndRow = "Please insert the next drive in the same slot or press 'Finished' button";
// The status line after a drive has been filled and verified.
const QString kFinished = "Finished copying. Please insert the next drive in the same slot.";

// Both the single row and, after "Status: ", the status line when an opening finds no checked
// drive to fill.
const QString kNothingToFill = "Insert a drive, or tick drives in the source window";

// The actions, with the time a drive took left out of its closing row ("in 0:00" becomes
// "in T"), which depends on the machine.
QStringList actions(const RunLog& log) {
    // Matches the duration with its surrounding space and comma, as " in 0:03, " or " in 1:02:03,
    // ", so only the time is replaced: "3 files, 15 bytes in 0:03, all copied" becomes "3 files,
    // 15 bytes in T, all copied". Static, so the pattern is built once.
    static const QRegularExpression time(QStringLiteral(" in \\d+:\\d\\d(:\\d\\d)?, "));
    QStringList out;
    for (const RunLogRow& row : log.rows())
        out.append(QString(row.action).replace(time, QStringLiteral(" in T, ")));
    return out;
}

// The source window's lists and the calls the log window makes to it. The log window is
// made with new, as the source window makes it, and deletes itself when it closes.
struct Fixture {
    SourceList sources;
    DriveList drives;
    ScriptedDialogs dialogs;
    // Counts calls of the first link; filling one drive makes one call.
    int rebuilds = 0;
    // Counts calls of the second link, which each closing of the window makes once.
    int sourceShown = 0;
    // A QPointer turns null once the window deletes itself, which lets tests check the deletion
    // and lets the destructor delete only a window still alive, since deleting null does nothing.
    QPointer<LogWindow> form;

    Fixture() {
        // The slot drive is static and outlives each window and test, so it is cleared before
        // every fixture.
        OneAtATimeRun::slotDrive().clear();
        form = new LogWindow(
            sources, drives, dialogs,
            LogWindow::Links{[this] { ++rebuilds; }, [this] { ++sourceShown; }, {}, {}});
        onPlainFolders();
    }
    // Plain folders stand in for drives here; the mount-point rule is tested with the run.
    void onPlainFolders() {
        RunOptions options;
        options.plainFoldersCountAsDrives = true;
        // Temporary folders are not mount points; this option lets them be filled as drives. It is
        // set on the window's run, so a window made later needs it again, as closingWhenIdle does.
        form->run().setRunOptions(options);
    }
    ~Fixture() { delete form; }

    void open() {
        form->show();
        // startFirstRun starts the opening's run; a later activation of the same opening does not
        // start another.
        form->startFirstRun();
    }
    static void deleteClosedWindows() {
        // A window that closes deletes itself through a posted DeferredDelete event, which only
        // the event loop carries out; sending those events now deletes it so its QPointer can be
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Waits until the log window's run has ended.
#define WAIT_IDLE(f) QTRY_VERIFY_WITH_TIMEOUT(!(f).form->run().isRunning(), 60000)

// Calls `act` once, from the event loop, while a file is being copied into `folder`.
struct WhileCopying {
    QTimer timer;
    bool acted = false;
    bool busyWhileCopying = false;
    WhileCopying(QWidget* window, const QString& folder, std::function<void()> act) {
        // An interval of 0 fires on every pass of the event loop, so the check runs as often as
        // the run lets events through.
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, window, folder, act] {
            // Returns early until a partly copied file shows up in the folder, and after the one
            // call; the timer itself keeps firing.
            if (acted || TestTree::copiesInProgress(folder).isEmpty())
                return;
            acted = true;
            // The busy state is taken before act runs, because act may close the window and end
            // the run.
            busyWhileCopying = WindowBusy::of(window)->isBusy();
            act();
        });
        timer.start();
    }
};
} // namespace

class TestLogWindow : public QObject {
    Q_OBJECT
private slots:
    void load();
    void columnsShowTheWholeTimeAndTheRowInATooltip_data();
    void columnsShowTheWholeTimeAndTheRowInATooltip();
    void viewFollowsTheNewestRowUnlessScrolledUp();
    void openingRunsIntoTheLog_data();
    void openingRunsIntoTheLog();
    void arrivalFillsTheSlotDrive();
    void removalSetsTheStatusLineOnly();
    void closingWhenIdle_data();
    void closingWhenIdle();
    void keepingTheLogKeepsTheWindow_data();
    void keepingTheLogKeepsTheWindow();
    void closingDuringRun_data();
    void closingDuringRun();
    void busyPointerDuringRun();
    void textExportThroughTheButton();
    void workbookExportThroughTheButton();
};

void TestLogWindow::load() {
    Fixture f;
    LogWindow& form = *f.form;
    QCOMPARE(form.objectName(), QString("LogWindow"));
    QCOMPARE(form.windowTitle(), QString("Quorvel"));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(HoverPointer::of(&form)->customPointer().has_value());
    QVERIFY(form.autoFillBackground());
    QVERIFY(form.statusLineLabel->autoFillBackground());
    QCOMPARE(form.statusLineLabel->palette().color(QPalette::Window), QColor(Qt::white));
    // The view shows the run log itself as its model, so rows added to the log appear in it
    // directly.
    QCOMPARE(form.logView->model(), &form.runLog());
    QCOMPARE(form.logView->model()->headerData(0, Qt::Horizontal).toString(), QString("Time"));
    QCOMPARE(form.logView->model()->headerData(1, Qt::Horizontal).toString(), QString("Action"));
    // Both columns can be resized; the Action column takes what the Time column leaves.
    QCOMPARE(form.logView->header()->sectionResizeMode(0), QHeaderView::Interactive);
    QVERIFY(form.logView->header()->stretchLastSection());
    QCOMPARE(form.logView->textElideMode(), Qt::ElideMiddle);
    QCOMPARE(withoutMnemonic(form.finishedButton->text()), QString("Finished"));
    QCOMPARE(withoutMnemonic(form.saveTextButton->text()), QString("Save Log To Text File"));
    QCOMPARE(withoutMnemonic(form.saveWorkbookButton->text()), QString("Save Log To Excel File"));
    // Only direct children are checked; nested controls are placed by their parents.
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(form.rect().contains(w->geometry()), qPrintable(w->objectName()));
    QVERIFY(f.dialogs.calls().isEmpty());

    QWidget sourceWindow;
    // Made with a parent, as the source window makes it, the log window is still a window of its
    // own; the parent on the stack deletes it on leaving the function.
    auto* child = new LogWindow(f.sources, f.drives, f.dialogs, {}, &sourceWindow);
    QVERIFY(child->isWindow());
}

void TestLogWindow::columnsShowTheWholeTimeAndTheRowInATooltip_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::newRow("local, late in the year") << QDateTime(QDate(2026, 12, 13), QTime(4, 10, 5));
    QTest::newRow("UTC") << QDateTime(QDate(2026, 12, 13), QTime(4, 10, 5), Qt::UTC);
    QTest::newRow("long month") << QDateTime(QDate(2026, 9, 30), QTime(23, 59, 59));
}

void TestLogWindow::columnsShowTheWholeTimeAndTheRowInATooltip() {
    QFETCH(QDateTime, time);
    Fixture f;
    // A fixed clock gives every row the same known time, so the width check does not depend on
    // when the test runs.
    f.form->runLog().setClock([time] { return time; });
    const QString reason = "STICK2: 2 of 309 files not copied (no space left on the drive)";
    f.form->runLog().addLogItem("/home/anna/Kurs Material/Woche 12/Aufgaben/Loesungen/" + reason);
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    QTreeView* view = f.form->logView;
    // sizeHintForColumn is called through QAbstractItemView, where it is public; QTreeView
    // declares its override protected.
    const int wanted = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(0);
    const QString timeText = RunLog::timeText(time);
    // The time is never cut: its column is at least as wide as the view wants for it.
    QVERIFY2(view->header()->sectionSize(0) >= wanted,
             qPrintable(QString("%1 < %2").arg(view->header()->sectionSize(0)).arg(wanted)));
    // Strictly wider than the text alone, so the time has room beside it.
    QVERIFY(view->header()->sectionSize(0) > view->fontMetrics().horizontalAdvance(timeText));
    // The Action column fills the rest of the view.
    QCOMPARE(view->header()->sectionSize(0) + view->header()->sectionSize(1),
             view->viewport()->width());
    const QModelIndex action = view->model()->index(0, 1);
    // Both columns' tooltips give the whole row: the time text, a space and the full action, which
    // the view may elide in the middle.
    QCOMPARE(action.data(Qt::ToolTipRole).toString(),
             timeText + " /home/anna/Kurs Material/Woche 12/Aufgaben/Loesungen/" + reason);
    QCOMPARE(view->model()->index(0, 0).data(Qt::ToolTipRole), action.data(Qt::ToolTipRole));
    // A user can widen the time column; the Action column gives way.
    view->header()->resizeSection(0, view->header()->sectionSize(0) + 40);
    QCOMPARE(view->header()->sectionSize(0) + view->header()->sectionSize(1),
             view->viewport()->width());
}

void TestLogWindow::viewFollowsTheNewestRowUnlessScrolledUp() {
    Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    QTreeView* view = f.form->logView;
    QScrollBar* bar = view->verticalScrollBar();
    const auto add = [&](int rows) {
        for (int i = 0; i < rows; ++i)
            f.form->runLog().addLogItem(QString("row %1").arg(f.form->runLog().count()));
        // Processing events lets the view react to the new rows before the checks.
        QCoreApplication::processEvents();
    };
    const auto newestShown = [&] {
        const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 1);
        // The newest row counts as shown only when its Action cell lies wholly inside the
        // viewport.
        return view->viewport()->rect().contains(view->visualRect(last));
    };
    add(100);
    // A hundred rows overflow the view, so there is a range to scroll.
    QVERIFY(bar->maximum() > 0);
    // Retried, because the view may scroll to the new rows a little later.
    QTRY_VERIFY(newestShown());
    QCOMPARE(bar->value(), bar->maximum());

    // Scrolled up to read an older row: new rows do not pull the view away from it.
    bar->setValue(3);
    add(10);
    QCOMPARE(bar->value(), 3);
    QVERIFY(!newestShown());

    // Back at the bottom, the view follows again.
    bar->setValue(bar->maximum());
    add(10);
    QTRY_VERIFY(newestShown());
    QCOMPARE(bar->value(), bar->maximum());
}

void TestLogWindow::openingRunsIntoTheLog_data() {
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("explicitCall");
    QTest::addColumn<bool>("activation");
    // The opening's run is started by the source window's call, by the window's first activation,
    // or by both; in each case the log shows one start row.
    QTest::newRow("checked drive, the source window's call") << true << true << false;
    QTest::newRow("checked drive, first activation") << true << false << true;
    QTest::newRow("checked drive, both") << true << true << true;
    // With no drive checked and nothing in the slot, the run ends at once with one row.
    QTest::newRow("nothing checked, empty slot") << false << true << true;
}

void TestLogWindow::openingRunsIntoTheLog() {
    QFETCH(bool, checked);
    QFETCH(bool, explicitCall);
    QFETCH(bool, activation);
    QTemporaryDir src, drive;
    Fixture f;
    for (const char* n : {"1.txt", "2.txt", "3.txt"})
        f.sources.append(TestTree::writeFile(src.filePath(n), n));
    // The drive entry is the folder with a trailing slash, two empty fields and the row's checked
    // flag.
    f.drives.append({drive.path() + "/", {}, {}, checked});

    f.form->show();
    if (explicitCall)
        f.form->startFirstRun();
    if (activation) {
        // Activation follows showing; settle lets the events it causes be handled.
        QVERIFY(QTest::qWaitForWindowActive(f.form));
        QVERIFY(settle());
        // Another activation of the same opening runs nothing.
        f.form->activateWindow();
        QVERIFY(settle());
    }

    // Waits up to 60 seconds for the run to end, in every row.
    WAIT_IDLE(f);
    if (!checked) {
        // Nothing to fill: one row says what the window waits for, instead of a blank list.
        QCOMPARE(actions(f.form->runLog()), QStringList{kNothingToFill});
        QCOMPARE(f.form->statusLineLabel->text(), "Status: " + kNothingToFill);
        QVERIFY(TestTree::listTree(drive.path()).isEmpty());
        return;
    }
    // The last row of the drive says what it received (verify is on by default).
    QCOMPARE(actions(f.form->runLog()),
             (QStringList{
                 "Copy multiple drives started with Drive #1", src.filePath("1.txt") + " copied",
                 src.filePath("2.txt") + " copied", src.filePath("3.txt") + " copied",
                 drive.path() + "/: 3 files, 15 bytes in T, all copied and verified", kEndRow}));
    // The model has the six rows, and its column 1 holds the action text.
    QCOMPARE(f.form->logView->model()->rowCount(), 6);
    QCOMPARE(f.form->logView->model()->index(1, 1).data().toString(),
             src.filePath("1.txt") + " copied");
    QCOMPARE(f.form->statusLineLabel->text(), kFinished);
    // One drive filled makes one call of the first link.
    QCOMPARE(f.rebuilds, 1);
    // Drive #1 was filled, so the next drive gets number 2.
    QCOMPARE(f.form->run().nextDriveNumber, 2);
    QCOMPARE(TestTree::listTree(drive.path()), (QStringList{"1.txt", "2.txt", "3.txt"}));
    // The busy state is cleared once the run ends.
    QVERIFY(!WindowBusy::of(f.form)->isBusy());
    QVERIFY(f.dialogs.calls().isEmpty());
}

void TestLogWindow::arrivalFillsTheSlotDrive() {
    QTemporaryDir src, slot;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.open();
    // Opened with no checked drive, the window waits with a single row.
    QCOMPARE(actions(f.form->runLog()), QStringList{kNothingToFill});

    // An arrival makes the new volume the slot drive and starts a run for it.
    f.form->onVolumeArrived(slot.path() + "/");
    QCOMPARE(OneAtATimeRun::slotDrive(), slot.path() + "/");
    WAIT_IDLE(f);
    QCOMPARE(
        actions(f.form->runLog()),
        (QStringList{kNothingToFill, "Copy multiple drives started with Drive #1",
                     src.filePath("a.txt") + " copied",
                     slot.path() + "/: 1 file, 1 byte in T, all copied and verified", kEndRow}));
    QCOMPARE(f.form->statusLineLabel->text(), kFinished);
    QCOMPARE(TestTree::listTree(slot.path()), QStringList{"a.txt"});

    // A second stick in the slot; the series' report has both, in one file.
    QTemporaryDir second, reports;
    // The second stick becomes the slot drive and is filled by its own run.
    f.form->onVolumeArrived(second.path() + "/");
    WAIT_IDLE(f);
    QVERIFY(f.form->saveReportButton->isEnabled());
    // Scripted answers are queued before the click that opens the dialog.
    f.dialogs.answerSaveFile(reports.filePath("series.json"));
    QTest::mouseClick(f.form->saveReportButton, Qt::LeftButton);
    const QJsonObject report =
        QJsonDocument::fromJson(TestTree::readFile(reports.filePath("series.json"))).object();
    QStringList roots;
    // Each drive in the report carries its root; both appear, in the order filled.
    for (const QJsonValue drive : report.value("drives").toArray())
        roots.append(drive.toObject().value("root").toString());
    QVERIFY2(roots == (QStringList{slot.path() + "/", second.path() + "/"}),
             qPrintable(QJsonDocument(report).toJson()));
}

void TestLogWindow::removalSetsTheStatusLineOnly() {
    QTemporaryDir slot;
    Fixture f;
    f.open();
    OneAtATimeRun::slotDrive() = slot.path() + "/";
    const QStringList before = actions(f.form->runLog());
    f.form->onVolumeRemoved(slot.path() + "/");
    QCOMPARE(f.form->statusLineLabel->text(),
             QString("Drive removed. Please insert the next drive in the same slot."));
    QVERIFY(OneAtATimeRun::slotDrive().isEmpty());
    QCOMPARE(actions(f.form->runLog()), before);
}

void TestLogWindow::closingWhenIdle_data() {
    QTest::addColumn<bool>("finishedButton");
    // The answer to "Save the log?".
    QTest::addColumn<QString>("answer");
    // Finished and the close box are each tried with both answers; saving then uses the file name
    // queued in the test.
    QTest::newRow("Finished, Don't Save") << true << "Don't Save";
    QTest::newRow("close box, Don't Save") << false << "Don't Save";
    QTest::newRow("Finished, saved") << true << "Save As Text File…";
    QTest::newRow("close box, saved") << false << "Save As Text File…";
}

void TestLogWindow::closingWhenIdle() {
    QFETCH(bool, finishedButton);
    QFETCH(QString, answer);
    QTemporaryDir src, slot, later, saved;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.open();
    f.form->onVolumeArrived(slot.path() + "/");
    WAIT_IDLE(f);
    // Five rows: the waiting row, the start row, one copied file, the drive's summary and the end
    // row.
    QCOMPARE(f.form->runLog().count(), 5);
    QSignalSpy closed(f.form.data(), &LogWindow::closed);
    f.dialogs.answerChoice(answer);
    // The file name is queued in every row but used only when the answer is to save.
    f.dialogs.answerSaveFile(saved.filePath("log.txt"));

    if (finishedButton)
        QTest::mouseClick(f.form->finishedButton, Qt::LeftButton);
    else
        f.form->close();

    // Asked once whether to keep the log; saved, the window goes once it is written.
    QCOMPARE(f.dialogs.calls().first().kind, ScriptedDialogs::Kind::Choice);
    QCOMPARE(f.dialogs.calls().first().text,
             QString("Save the log?\n\nIts rows are gone once the window closes."));
    if (answer != "Don't Save") {
        // Written off the window's thread: the window goes once the file is complete.
        QTRY_COMPARE(closed.count(), 1);
        // One line per row of the log, five in all.
        QCOMPARE(TestTree::readFile(saved.filePath("log.txt")).count('\n'), 5);
        QCOMPARE(f.sourceShown, 1);
        return;
    }
    QCOMPARE(closed.count(), 1);
    // Don't Save asks nothing more after the choice.
    QCOMPARE(f.dialogs.calls().size(), 1);
    QVERIFY(!QFile::exists(saved.filePath("log.txt")));
    // Calls are cleared so the reopened window can be checked to ask nothing.
    f.dialogs.clearCalls();
    QVERIFY(f.form->isHidden());
    QCOMPARE(f.sourceShown, 1);
    // The emptied log and the reset drive number are checked only on the Finished path.
    if (finishedButton) {
        QVERIFY(f.form->runLog().isEmpty());
        QCOMPARE(f.form->run().nextDriveNumber, 1);
    }
    // A closed window hears no more volume events.
    f.form->onVolumeArrived(later.path() + "/");
    QCOMPARE(OneAtATimeRun::slotDrive(), slot.path() + "/");
    Fixture::deleteClosedWindows();
    // The closed window has deleted itself, so the fixture's pointer is null.
    QVERIFY(f.form.isNull());
    QVERIFY(TestTree::listTree(later.path()).isEmpty());

    // The slot keeps its drive; the next opening starts again at drive number 1.
    f.form = new LogWindow(f.sources, f.drives, f.dialogs, {});
    f.onPlainFolders();
    f.open();
    WAIT_IDLE(f);
    QCOMPARE(f.form->runLog().rows().value(0).action,
             QString("Copy multiple drives started with Drive #1"));
    QVERIFY(f.dialogs.calls().isEmpty());
}

void TestLogWindow::keepingTheLogKeepsTheWindow_data() {
    // What the user does with "Save the log?".
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("savedAs");
    // Three ways the log stays unsaved: the choice is cancelled, the save dialog gives no file, or
    // the chosen folder does not exist so writing fails.
    QTest::newRow("Cancel") << "Cancel"
                            << "";
    QTest::newRow("save dialog cancelled") << "Save As Text File…"
                                           << "";
    QTest::newRow("saving fails") << "Save As Text File…"
                                  << "/nonexistent/folder/log.txt";
}

void TestLogWindow::keepingTheLogKeepsTheWindow() {
    QFETCH(QString, answer);
    QFETCH(QString, savedAs);
    QTemporaryDir src, slot;
    Fixture f;
    f.sources.append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    f.open();
    f.form->onVolumeArrived(slot.path() + "/");
    WAIT_IDLE(f);
    QSignalSpy closed(f.form.data(), &LogWindow::closed);
    f.dialogs.answerChoice(answer);
    // With no file queued the save dialog gives none, the case the row names as cancelled.
    if (!savedAs.isEmpty())
        f.dialogs.answerSaveFile(savedAs);

    QTest::mouseClick(f.form->finishedButton, Qt::LeftButton);
    // Waits until any saving has ended before the window is checked.
    QTRY_VERIFY(!WindowBusy::of(f.form)->isBusy());

    // Nothing was saved: the window and every row of its log stay.
    QVERIFY(f.form->isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(f.form->runLog().count(), 5);
    // The rows are still marked unsaved, so the next close asks again.
    QVERIFY(f.form->runLog().hasUnsavedRows());
    // Asked again on the next try; this time without keeping the log.
    f.dialogs.clearCalls();
    f.dialogs.answerChoice("Don't Save");
    QTest::mouseClick(f.form->finishedButton, Qt::LeftButton);
    // Only the choice is shown, no save dialog.
    QCOMPARE(f.dialogs.calls().size(), 1);
    QCOMPARE(closed.count(), 1);
}

void TestLogWindow::closingDuringRun_data() {
    QTest::addColumn<bool>("byArrival");
    QTest::addColumn<bool>("finishedButton");
    // The run comes from the opening with a checked drive or from a volume arriving in the slot;
    // each is closed both by Finished and by the close box.
    QTest::newRow("opening's run, Finished") << false << true;
    QTest::newRow("opening's run, close box") << false << false;
    QTest::newRow("arrival's run, Finished") << true << true;
    QTest::newRow("arrival's run, close box") << true << false;
}

void TestLogWindow::closingDuringRun() {
    QFETCH(bool, byArrival);
    QFETCH(bool, finishedButton);
    QUORVEL_REQUIRE_MOUNTS();
    // 256 << 20 is 256 MiB for each of source and drive.
    auto source = ScopedMount::tmpfs(256 << 20);
    auto drive = ScopedMount::tmpfs(256 << 20);
    QVERIFY(source && drive);
    Fixture f;
    // A 200 MiB file takes long enough to copy that the test can act while it is still open on the
    // drive, and it fits the 256 MiB drive.
    const QString large = TestTree::writeSizedFile(source->path() + "/large.bin", 200 << 20);
    const QString small = TestTree::writeFile(source->path() + "/small.txt", "s");
    f.sources.append(QStringList{large, small});
    // Without a checked drive the opening fills nothing, and the arrival below starts the run.
    if (!byArrival)
        f.drives.append({drive->root(), {}, {}, true});
    QSignalSpy closed(f.form.data(), &LogWindow::closed);
    // "Copying is in progress. Stop copying and close?" Yes. Then "Save the log?" Don't Save.
    f.dialogs.answerMessage(Dialogs::Answer::Yes);
    f.dialogs.answerChoice("Don't Save");

    WhileCopying during(f.form, drive->path(), [&] {
        if (finishedButton)
            QTest::mouseClick(f.form->finishedButton, Qt::LeftButton);
        else
            f.form->close();
        // The run is still going: the window waits for it.
        QVERIFY(f.form->isVisible());
        QCOMPARE(closed.count(), 0);
    });
    if (byArrival) {
        f.open();
        f.form->onVolumeArrived(drive->root());
    } else {
        f.open();
    }
    // The window as it closes; it deletes itself right after.
    QStringList rows;
    bool hidden = false, running = true, busy = true;
    // The state is taken when closed is emitted, before the window deletes itself.
    connect(f.form.data(), &LogWindow::closed, this, [&] {
        rows = actions(f.form->runLog());
        hidden = f.form->isHidden();
        running = f.form->run().isRunning();
        busy = WindowBusy::of(f.form)->isBusy();
    });
    // Both waits allow 60 seconds, as WAIT_IDLE does.
    QTRY_VERIFY_WITH_TIMEOUT(during.acted, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 60000);

    // The window was busy at the moment the close was asked for.
    QVERIFY(during.busyWhileCopying);
    QVERIFY(hidden);
    QCOMPARE(f.sourceShown, 1);
    // By the time closed is emitted, the run has stopped and the busy state is cleared.
    QVERIFY(!running);
    QVERIFY(!busy);
    // The copy was cancelled and left nothing, open or named, and no entry followed it.
    QVERIFY(TestTree::copiesInProgress(drive->path()).isEmpty());
    QVERIFY(TestTree::listTree(drive->path()).isEmpty());
    QVERIFY2(!rows.contains(large + " copied"), qPrintable(rows.join('\n')));
    QVERIFY(!rows.contains(kEndRow));
    // Only the stop question appears among the messages; the save question is a choice.
    QCOMPARE(f.dialogs.messageTexts(),
             QStringList{"Copying is in progress. Stop copying and close?"});
    Fixture::deleteClosedWindows();
    QVERIFY(f.form.isNull());
}

void TestLogWindow::busyPointerDuringRun() {
    QUORVEL_REQUIRE_MOUNTS();
    // 128 << 20 gives a 128 MiB drive for a 64 MiB file.
    auto drive = ScopedMount::tmpfs(128 << 20);
    QVERIFY(drive);
    QTemporaryDir src;
    Fixture f;
    f.sources.append(TestTree::writeSizedFile(src.filePath("large.bin"), 64 << 20));
    f.drives.append({drive->root(), {}, {}, true});
    WhileCopying during(f.form, drive->path(), [] {});
    // Not busy before the run starts; the timer records busy while the file is copied, and the
    // window is idle again after.
    QVERIFY(!WindowBusy::of(f.form)->isBusy());
    f.open();
    WAIT_IDLE(f);
    QVERIFY(during.acted);
    QVERIFY(during.busyWhileCopying);
    QVERIFY(!WindowBusy::of(f.form)->isBusy());
    // The run still ends with the end row.
    QCOMPARE(f.form->runLog().rows().last().action, kEndRow);
}

void TestLogWindow::textExportThroughTheButton() {
    QTemporaryDir dir;
    Fixture f;
    // A fixed clock makes each line's time known, so the file can be compared byte for byte.
    f.form->runLog().setClock([] { return QDateTime(QDate(2021, 8, 31), QTime(9, 5, 7)); });
    // Nothing to fill: the opening writes its one row first.
    f.open();
    f.form->runLog().addLogItem("Copy multiple drives started with Drive #1");
    f.form->runLog().addLogItem("/home/anna/a.txt copied");
    // A name typed without a suffix gets ".txt".
    f.dialogs.answerSaveFile(dir.filePath("log"));
    const QString file = dir.filePath("log.txt");

    QTest::mouseClick(f.form->saveTextButton, Qt::LeftButton);

    // Written off the window's thread: the window is busy saving, its save buttons off.
    QVERIFY(WindowBusy::of(f.form)->isBusyWith(WindowBusy::Work::Saving));
    QVERIFY(!f.form->saveTextButton->isEnabled());
    QVERIFY(!f.form->saveWorkbookButton->isEnabled());
    QTRY_VERIFY(!WindowBusy::of(f.form)->isBusy());
    QVERIFY(f.form->saveTextButton->isEnabled());

    const QByteArray time =
        RunLog::timeText(QDateTime(QDate(2021, 8, 31), QTime(9, 5, 7))).toUtf8();
    // Three lines, each the time text, a space and the action: the opening's row and the two
    // added.
    QCOMPARE(TestTree::readFile(file), time + " " + kNothingToFill.toUtf8() + "\n" + time +
                                           " Copy multiple drives started with Drive #1\n" + time +
                                           " /home/anna/a.txt copied\n");
    // One message, "Done.", reports the save.
    QCOMPARE(f.dialogs.messageTexts(), QStringList{"Done."});
    QVERIFY(!WindowBusy::of(f.form)->isBusy());
    // Saving leaves the log's rows in place.
    QCOMPARE(f.form->runLog().count(), 3);
}

void TestLogWindow::workbookExportThroughTheButton() {
    Fixture f;
    QTemporaryDir temp;
    // With the first function answering false, the export only reports where the workbook was
    // saved.
    f.form->setSpreadsheetDesktop({[] { return false; }, [](const QUrl&) { return true; }});
    f.form->runLog().addLogItem("Drive #2 inserted");
    f.form->show();
    f.dialogs.answerSaveFile(temp.filePath("first.xlsx"));
    QTest::mouseClick(f.form->saveWorkbookButton, Qt::LeftButton);
    QTRY_VERIFY(!WindowBusy::of(f.form)->isBusy());
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages()[0].text.startsWith("The log was saved as " +
                                                    temp.filePath("first.xlsx")));
    QVERIFY(QFileInfo(temp.filePath("first.xlsx")).size() > 0);

    QList<QUrl> opened;
    // With the first function answering true and Yes queued for the message, the second function
    // is called with the workbook's file URL.
    f.form->setSpreadsheetDesktop({[] { return true; },
                                   [&](const QUrl& url) {
                                       opened.append(url);
                                       return true;
                                   }});
    f.dialogs.answerSaveFile(temp.filePath("second.xlsx"));
    f.dialogs.answerMessage(Dialogs::Answer::Yes);
    QTest::mouseClick(f.form->saveWorkbookButton, Qt::LeftButton);
    QTRY_VERIFY(!WindowBusy::of(f.form)->isBusy());
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(temp.filePath("second.xlsx"))});
    QVERIFY(QFileInfo(temp.filePath("second.xlsx")).size() > 0);
}

QTEST_MAIN(TestLogWindow)
#include "tst_LogWindow.moc"
