// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ApplicationTitle.h"
#include "core/settings/SettingsStore.h"
#include "core/sources/SampleFiles.h"
#include "core/sources/SourceList.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/panels/SourceListPanel.h"
#include "gui/panels/SourceListView.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTree.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A list window reduced to what the panel needs: the panel at its place, the list, the
// dialogs and a count of plan rebuilds.
struct Host {
    // `reportName` is the window's name in the error report.
    explicit Host(const QString& reportName = "MainWindow") {
        window.setObjectName("ListWindow");
        // The panel is built over the Host's list and dialogs, which are declared before it and so
        // exist by now. The callback adds one to `rebuilds` each time the panel asks for a plan
        // rebuild. The window is the parent, so it owns the panel.
        panel = new SourceListPanel(
            list, dialogs, reportName, [this] { ++rebuilds; }, &window);
        (new QVBoxLayout(&window))->addWidget(panel);
        // A fixed starting size gives the geometry checks and the count of visible rows a known
        // base.
        window.resize(520, 460);
        // URLs the panel would open are only recorded in `opened`, so the tests can check them and
        // nothing opens on the desktop.
        panel->setUrlOpener([this](const QUrl& url) { opened.append(url); });
        window.show();
        // Row rectangles and mouse positions are only meaningful once the window is on screen. A
        // timeout only warns, and the test goes on.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
    }
    // In an item view, mouse, drag and drop events go to the viewport, not to the view itself.
    QWidget* viewport() const { return panel->sourceView->viewport(); }
    // Returns the centre of a row in viewport coordinates. This is only useful for rows that are
    // at least partly visible.
    QPoint rowPoint(int row) const {
        return panel->sourceView->visualRect(list.index(row)).center();
    }

    QWidget window;
    SourceList list;
    ScriptedDialogs dialogs;
    // Owned by `window` through the parent set in the constructor.
    SourceListPanel* panel = nullptr;
    int rebuilds = 0;
    QList<QUrl> opened;
};

// Builds a mouse event and delivers it at once with sendEvent, so its effects are visible when the
// call returns. `buttons` is the set held after the event and `button` is the one that changed.
void mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons,
           Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Left press on the centre of `row`.
void press(Host& h, int row) {
    mouse(h.viewport(), QEvent::MouseButtonPress, h.rowPoint(row), Qt::LeftButton);
}
// A move with the left button held, which the view treats as a drag step. No button changes.
void moveTo(Host& h, const QPoint& at) {
    mouse(h.viewport(), QEvent::MouseMove, at, Qt::LeftButton, Qt::NoButton);
}
// Releases the left button, so no button is held afterwards.
void release(Host& h, const QPoint& at) {
    mouse(h.viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
}
} // namespace

// Each test builds its own Host, so no window, list or rebuild count carries over between tests.
class TestSourceListPanel : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test slot.
    void initTestCase() { setApplicationTitle(); }
    // Removes the settings file before each test, so a file written by one test, such as the
    // damaged one in `errorReportNamesTheHost`, cannot affect the next.
    void init() { QFile::remove(SettingsStore::filePath()); }

    void controls_data();
    void controls();
    void listColumnAndHint();
    void buttonsRunTheCommands();
    void busyWindowKeepsTheList();
    void errorReportNamesTheHost();
    void dragReorders_data();
    void dragReorders();
    void dragScrollsNearTheBottomEdge();
    void slowDragThroughScrollingIsAPureMove_data();
    void slowDragThroughScrollingIsAPureMove();
    void dropAddsFilesAfterTheDrop();
    void sizeLineFollowsTheList();
    void dropRefusesOtherData();
    void doubleClickRemovesTheEntry();
    void deleteAndTheMenuRemoveTheEntry_data();
    void deleteAndTheMenuRemoveTheEntry();
    void menuOpensTheContainingFolder_data();
    void menuOpensTheContainingFolder();
    void focusShowsOnARow();
    void sampleFilesOpenThroughTheOpener();
    void dragIconLoads();
};

// Each row names a button by object name, its caption without the mnemonic, and its grid cell. The
// expected index in `commandButtons` is 2*row+column; for example "clear" at column 1, row 1 gives
// 3.
void TestSourceListPanel::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("add files") << "addFilesButton"
                               << "Add Files" << 0 << 0;
    QTest::newRow("add all") << "addAllFilesInFolderButton"
                             << "Add All Files In Folder" << 1 << 0;
    QTest::newRow("add folder") << "addFolderButton"
                                << "Add Folder" << 0 << 1;
    QTest::newRow("clear") << "clearSourcesButton"
                           << "Clear List" << 1 << 1;
    QTest::newRow("load list") << "loadListButton"
                               << "Load List Of Files From Text File" << 0 << 2;
    QTest::newRow("samples") << "loadSamplesButton"
                             << "Load Sample/Example Files" << 1 << 2;
    QTest::newRow("remove containing") << "removeContainingButton"
                                       << "Remove Filenames Containing X" << 0 << 3;
    QTest::newRow("remove not containing") << "removeNotContainingButton"
                                           << "Remove Filenames Not Containing X" << 1 << 3;
}

void TestSourceListPanel::controls() {
    // The buttons in rows of two under the list and its size line, the list taking the
    // room the window gives the panel.
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, column);
    QFETCH(int, row);
    Host h;
    // Buttons are found by object name, so these names must stay as they are.
    auto* button = h.window.findChild<QPushButton*>(name);
    QVERIFY(button);
    // `withoutMnemonic` removes the shortcut marker before the caption is compared.
    QCOMPARE(withoutMnemonic(button->text()), caption);
    QCOMPARE(h.panel->commandButtons().indexOf(button), 2 * row + column);
    const QPushButton* first = h.panel->addFilesButton;
    const QPushButton* second = h.panel->addAllFilesInFolderButton;
    // Each button lines up with the first button of its column.
    QCOMPARE(button->x(), column == 0 ? first->x() : second->x());
    // Widths may differ by one pixel, where the layout splits an odd width between the two
    // columns.
    QVERIFY(std::abs(button->width() - first->width()) <= 1);
    // The row pitch is measured between the first button and the one in row 1. For example, row 3
    // must sit three pitches below the first row, so the rows must be evenly spaced.
    QCOMPARE(button->y(), first->y() + row * (h.panel->addFolderButton->y() - first->y()));
    // The two columns must not overlap.
    QVERIFY(first->x() + first->width() < second->x());
    // Top to bottom, the order is: list, size line, buttons.
    QVERIFY(h.panel->selectionSizeLabel->geometry().bottom() < first->y());
    QVERIFY(h.panel->sourceView->geometry().bottom() < h.panel->selectionSizeLabel->y());
    const int listHeight = h.panel->sourceView->height();
    // All 100 extra pixels of height must go to the list. QTRY waits, because the layout is
    // applied through events.
    h.window.resize(h.window.width(), h.window.height() + 100);
    QTRY_COMPARE(h.panel->sourceView->height(), listHeight + 100);
}

void TestSourceListPanel::listColumnAndHint() {
    Host h;
    auto* view = h.panel->sourceView;
    // The model has one header title for its single column.
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QString("Source File(s)"));
    // As wide as the list, or wider where the user drags its divider.
    QCOMPARE(view->header()->sectionSize(0), view->viewport()->width());
    // The column is made 300 pixels wider than the viewport, as a user dragging the divider would.
    view->header()->resizeSection(0, view->viewport()->width() + 300);
    // The window grows by 100, so the viewport grows by the same amount while the column keeps its
    // width: it is now viewport+200.
    h.window.resize(h.window.width() + 100, h.window.height());
    QTRY_COMPARE(view->header()->sectionSize(0), view->viewport()->width() + 200);
    // After 400 more pixels the viewport is wider than the column, which then stretches to fill
    // the viewport again.
    h.window.resize(h.window.width() + 400, h.window.height());
    QTRY_COMPARE(view->header()->sectionSize(0), view->viewport()->width());
    QCOMPARE(view->toolTip(), QString("Drag and drop files here. Double-click item to remove it. "
                                      "Move | line to right and out of window to reveal full "
                                      "names."));
}

void TestSourceListPanel::buttonsRunTheCommands() {
    Host h;
    // The scripted folder picker returns this path. The panel adds it as one entry with a trailing
    // slash.
    h.dialogs.answerPickFolder("/media/anna/Photos");
    h.panel->addFolderButton->click();
    QCOMPARE(h.list.entries(), QStringList{"/media/anna/Photos/"});
    QCOMPARE(h.rebuilds, 1);
    // The search text is lower case but removes the entry with capitals, so the match ignores case
    // here.
    h.dialogs.answerInput("photos");
    h.panel->removeContainingButton->click();
    QVERIFY(h.list.isEmpty());
    QCOMPARE(h.rebuilds, 2);
    // The command ends the busy state it used.
    QVERIFY(!WindowBusy::of(&h.window)->isBusy());
}

void TestSourceListPanel::busyWindowKeepsTheList() {
    Host h;
    h.list.append(QStringList{"/a", "/b"});
    // Marks the window busy with walking work. The panel's buttons follow this state.
    WindowBusy::of(&h.window)->begin(WindowBusy::Work::Walking);
    // The buttons are off while the window is busy.
    QVERIFY(!h.panel->clearSourcesButton->isEnabled());
    // Clicking the disabled button leaves the list at two entries and asks for no rebuild.
    h.panel->clearSourcesButton->click();
    QCOMPARE(h.list.count(), 2);
    QCOMPARE(h.rebuilds, 0);
    // The end must name the same kind of work as the begin.
    WindowBusy::of(&h.window)->end(WindowBusy::Work::Walking);
    QVERIFY(h.panel->clearSourcesButton->isEnabled());
    h.panel->clearSourcesButton->click();
    QVERIFY(h.list.isEmpty());
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::errorReportNamesTheHost() {
    // The value holds a NUL byte. The explicit length of 14 keeps that byte and the newline after
    // it in the file.
    TestTree::writeFile(SettingsStore::filePath(), QByteArray("[Quorvel]\nx=\0\n", 14));
    // The report name passed here must show up in the error message.
    Host h("SourceWindow");
    h.dialogs.answerInput("*");
    // The command fails while reading the damaged settings, and the panel shows one message
    // through the dialogs.
    h.panel->addAllFilesInFolderButton->click();
    // The file is removed before the checks, because a failed QVERIFY returns early.
    QFile::remove(SettingsStore::filePath());
    QVERIFY(!h.dialogs.messageTexts().isEmpty());
    QVERIFY(h.dialogs.messageTexts().first().contains(
        "in Tarnisk2021/08/31.SourceListCommands::addAllFilesInFolder (SourceWindow) at line "));
}

// `rows` are the rows the pointer passes through in turn. In the first case, "/3" is pressed at
// row 2 and taken through rows 1 and 0, ending first. In the second, "/1" goes straight from row 0
// to row 3.
void TestSourceListPanel::dragReorders_data() {
    QTest::addColumn<int>("pressRow");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("slow from third to first")
        << 2 << QList<int>{1, 0} << QStringList{"/3", "/1", "/2", "/4", "/5"};
    QTest::newRow("jump from first to fourth")
        << 0 << QList<int>{3} << QStringList{"/2", "/3", "/4", "/1", "/5"};
}

void TestSourceListPanel::dragReorders() {
    QFETCH(int, pressRow);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, expected);
    Host h;
    h.list.append(QStringList{"/1", "/2", "/3", "/4", "/5"});
    press(h, pressRow);
    // The drag cursor shows on the viewport as soon as the button goes down.
    QCOMPARE(h.viewport()->cursor().shape(), h.panel->sourceView->dragCursor().shape());
    for (const int row : rows)
        moveTo(h, h.rowPoint(row));
    release(h, h.rowPoint(rows.last()));
    QCOMPARE(h.list.entries(), expected);
    // The current row follows the moved entry to where it was dropped.
    QCOMPARE(h.panel->sourceView->currentIndex().row(), rows.last());
    // After release the viewport's cursor is unset again, so it falls back to its parent's cursor.
    QVERIFY(!h.viewport()->testAttribute(Qt::WA_SetCursor));
    // The plan takes the new order once, when the entry is let go.
    QCOMPARE(h.rebuilds, 1);
    // Moving with no button held changes nothing.
    moveTo(h, h.rowPoint(4));
    QCOMPARE(h.list.entries(), expected);
    // Nor does a click that moves no entry ask for a rebuild.
    press(h, 2);
    release(h, h.rowPoint(2));
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::dragScrollsNearTheBottomEdge() {
    Host h;
    // 100 entries are more than the list can show, so it can scroll.
    for (int i = 0; i < 100; ++i)
        h.list.append(QString("/file-%1").arg(i));
    auto* view = h.panel->sourceView;
    const int height = h.viewport()->height();
    // Finds `last`, the last row whose next row reaches or passes the viewport's bottom edge.
    int last = 0;
    while (view->visualRect(h.list.index(last + 1)).bottom() < height)
        ++last;
    QVERIFY(view->visualRect(h.list.index(last + 1)).bottom() >= height);
    // The entry pressed is the one just above `last`.
    press(h, last - 1);
    // Low in the last visible row: near the list's bottom edge.
    moveTo(h, QPoint(10, view->visualRect(h.list.index(last)).bottom()));
    // One move near the edge carried the entry down one place, to row `last`.
    QCOMPARE(h.list.at(last), QString("/file-%1").arg(last - 1));
    // The same move also scrolled the list...
    QVERIFY(view->verticalScrollBar()->value() > 0);
    // ...far enough that the row that was cut off is now shown whole.
    QVERIFY(view->visualRect(h.list.index(last + 1)).bottom() < height);
    // The release at the top ends the drag.
    release(h, QPoint(10, 10));
}

void TestSourceListPanel::slowDragThroughScrollingIsAPureMove_data() {
    // The number of scroll steps added by hand partway through the drag, as a wheel turn would.
    QTest::addColumn<int>("wheelRows");
    QTest::newRow("scrolled by the drag alone") << 0;
    QTest::newRow("a wheel turn during the drag") << 3;
}

// The pointer moves a few pixels at a time to the list's bottom edge and wiggles there
// while the list scrolls, until the held entry has passed 50 rows; then back up to the top
// edge. Every step moves the entry one place, so the passed entries keep their order.
void TestSourceListPanel::slowDragThroughScrollingIsAPureMove() {
    QFETCH(int, wheelRows);
    Host h;
    QStringList entries;
    for (int i = 0; i < 100; ++i)
        entries.append(QString("/n%1").arg(i));
    h.list.append(entries);
    auto* view = h.panel->sourceView;
    const int height = h.viewport()->height();
    // The entry at row 5 is held and dragged.
    const int held = 5;
    press(h, held);
    QPoint at = h.rowPoint(held);
    // Moves the pointer 3 pixels at a time toward `towardY`. Once there, it alternates between
    // `towardY` and 2 pixels back, so each move event differs. For example, going down with height
    // 300, it alternates between 299 and 297. It stops when the held entry reaches `row`, or after
    // 5000 steps.
    const auto dragUntil = [&](int row, int towardY) {
        const int direction = towardY > at.y() ? 1 : -1;
        for (int step = 0; step < 5000 && view->drag().dragRow() != row; ++step) {
            if ((towardY - at.y()) * direction > 0)
                at.ry() += 3 * direction;
            else
                at.ry() = towardY - (step % 2) * 2 * direction;
            moveTo(h, at);
            // At step 40 the scroll bar jumps by `wheelRows` in the direction of the drag.
            if (wheelRows && step == 40)
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() +
                                                    direction * wheelRows);
        }
    };
    // Down to the last pixel of the viewport, until the entry is at row 55.
    dragUntil(held + 50, height - 1);
    QCOMPARE(view->drag().dragRow(), held + 50);
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QStringList moved = entries;
    // QStringList::move gives the order of a single pure move from 5 to 55, which is what the list
    // must hold.
    moved.move(held, held + 50);
    QCOMPARE(h.list.entries(), moved);
    // Back to the top edge until the entry returns to row 5, which must restore the starting
    // order.
    dragUntil(held, 1);
    QCOMPARE(view->drag().dragRow(), held);
    QCOMPARE(h.list.entries(), entries);
    release(h, at);
}

void TestSourceListPanel::dropAddsFilesAfterTheDrop() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("folder");
    TestTree::writeFile(folder + "/a.txt");
    TestTree::writeFile(folder + "/sub/b.txt");
    // A file name starting with "~" is still added.
    const QString file = TestTree::writeFile(dir.filePath("~c.txt"));
    Host h;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(file)});
    const QPoint at = h.viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.viewport(), &enter);
    // URL data is accepted on entering.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.viewport(), &drop);
    QVERIFY(drop.isAccepted());
    // The folder expands to its files, including the subfolder's, ahead of the file, in the order
    // they were dropped. QTRY waits, because the adding finishes after the event.
    QTRY_COMPARE(h.list.entries(), (QStringList{folder + "/a.txt", folder + "/sub/b.txt", file}));
    // The whole drop asks for one rebuild.
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::sizeLineFollowsTheList() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("album");
    TestTree::writeFile(folder + "/a.txt", "aaaa");
    TestTree::writeFile(folder + "/sub/b.txt", "bbbbbb");
    const QString file = TestTree::writeFile(dir.filePath("c.txt"), "c");
    Host h;
    auto* line = h.window.findChild<QLabel*>("selectionSizeLabel");
    QVERIFY(line);
    // QTRY waits, because the size line is updated after the list changes.
    QTRY_COMPARE(line->text(), QString("0 files, 0 bytes"));
    h.dialogs.answerPickFolder(folder);
    h.panel->addFolderButton->click();
    h.list.append(file);
    // The folder's files hold 4 and 6 bytes and the file holds 1, so 3 files make 11 bytes.
    QTRY_COMPARE(line->text(), QString("3 files, 11 bytes"));
    h.dialogs.answerInput("album");
    h.panel->removeContainingButton->click();
    // Only c.txt is left, and a count of one uses the singular words.
    QTRY_COMPARE(line->text(), QString("1 file, 1 byte"));
    h.panel->clearSourcesButton->click();
    QTRY_COMPARE(line->text(), QString("0 files, 0 bytes"));
}

void TestSourceListPanel::dropRefusesOtherData() {
    Host h;
    QMimeData data;
    // Plain text, with no URLs.
    data.setText("/etc/passwd");
    const QPoint at = h.viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.viewport(), &enter);
    // Entering is refused for data without URLs.
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.viewport(), &drop);
    // Lets any queued work run, so an add that was wrongly started would show before the check.
    QCoreApplication::processEvents();
    QVERIFY(h.list.isEmpty());
}

void TestSourceListPanel::doubleClickRemovesTheEntry() {
    Host h;
    h.list.append(QStringList{"/a", "/b", "/c"});
    const QPoint at = h.rowPoint(1);
    // Press, release, double-click, release: the order in which a real double click arrives.
    press(h, 1);
    release(h, at);
    mouse(h.viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    release(h, at);
    QCOMPARE(h.list.entries(), (QStringList{"/a", "/c"}));
    // Removing by double-click asks for one rebuild.
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::deleteAndTheMenuRemoveTheEntry_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Delete") << "Delete";
    QTest::newRow("menu") << "menu";
}

void TestSourceListPanel::deleteAndTheMenuRemoveTheEntry() {
    QFETCH(QString, way);
    Host h;
    h.list.append(QStringList{"/a", "/b", "/c"});
    // Delete acts on the current row, here "/b".
    h.panel->sourceView->setCurrentIndex(h.list.index(1));
    if (way == "Delete") {
        QTest::keyClick(h.panel->sourceView, Qt::Key_Delete);
    } else {
        // The caller owns the menu that `contextMenu` returns, and unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(h.panel->contextMenu(1));
        // The action is found by object name.
        menu->findChild<QAction*>("removeAction")->trigger();
    }
    QCOMPARE(h.list.entries(), (QStringList{"/a", "/c"}));
    QCOMPARE(h.rebuilds, 1);
    // Nothing is removed while the window is busy.
    WindowBusy::of(&h.window)->begin(WindowBusy::Work::Walking);
    h.panel->sourceView->setCurrentIndex(h.list.index(0));
    // The key press removes nothing while the window is busy.
    QTest::keyClick(h.panel->sourceView, Qt::Key_Delete);
    QCOMPARE(h.list.entries(), (QStringList{"/a", "/c"}));
    WindowBusy::of(&h.window)->end(WindowBusy::Work::Walking);
}

void TestSourceListPanel::menuOpensTheContainingFolder_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("folder");
    // For a file, the folder holding it.
    QTest::newRow("file") << "/media/anna/Photos/beach.jpg"
                          << "/media/anna/Photos";
    // For a folder entry with a trailing slash, the folder above it.
    QTest::newRow("folder") << "/media/anna/Photos/"
                            << "/media/anna";
}

void TestSourceListPanel::menuOpensTheContainingFolder() {
    QFETCH(QString, entry);
    QFETCH(QString, folder);
    Host h;
    h.list.append(QStringList{"/a", entry});
    std::unique_ptr<QMenu> menu(h.panel->contextMenu(1));
    QStringList actions;
    for (const QAction* action : menu->actions())
        actions << action->text();
    // Exactly two actions, in this order, with their mnemonic markers.
    QCOMPARE(actions, (QStringList{"&Remove", "Open Containing &Folder"}));
    menu->findChild<QAction*>("openFolderAction")->trigger();
    // The folder reaches the Host's opener as a local file URL.
    QCOMPARE(h.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    // Opening the folder leaves the list as it was.
    QCOMPARE(h.list.count(), 2);
}

void TestSourceListPanel::focusShowsOnARow() {
    // A list that takes the focus by the keyboard draws it on its first row, choosing nothing.
    Host h;
    h.list.append(QStringList{"/a", "/b"});
    // At the start there is no current row.
    QVERIFY(!h.panel->sourceView->currentIndex().isValid());
    h.window.activateWindow();
    // Focus can only be checked in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&h.window));
    // Focus starts on a button, so the move to the list happens as by the Tab key.
    h.panel->addFilesButton->setFocus(Qt::TabFocusReason);
    h.panel->sourceView->setFocus(Qt::TabFocusReason);
    QVERIFY(h.panel->sourceView->hasFocus());
    // The focus lands on row 0...
    QCOMPARE(h.panel->sourceView->currentIndex().row(), 0);
    // ...while no row is selected.
    QVERIFY(h.panel->sourceView->selectionModel()->selectedRows().isEmpty());
}

void TestSourceListPanel::sampleFilesOpenThroughTheOpener() {
    // The sample files must be written into the program folder first, or the panel has nothing to
    // load.
    QVERIFY(saveSampleList(programFolder()).ok());
    Host h;
    // The scripted dialogs answer Yes to the message the button shows.
    h.dialogs.answerMessage(Dialogs::Answer::Yes);
    h.panel->loadSamplesButton->click();
    QVERIFY(h.list.count() >= 3);
    for (const QString& entry : h.list.entries())
        QVERIFY(entry.startsWith(programFolder() + "/Samples/"));
    // The Samples folder is passed to the opener once.
    QCOMPARE(h.opened, QList<QUrl>{QUrl::fromLocalFile(programFolder() + "/Samples/")});
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::dragIconLoads() {
    // The icon is loaded from the program folder and must load at 32 by 32.
    const QPixmap icon(programFile("drag.ico"));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    Host h;
    // The list's drag cursor is a bitmap cursor, not one of the standard shapes.
    QCOMPARE(h.panel->sourceView->dragCursor().shape(), Qt::BitmapCursor);
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSourceListPanel)
#include "tst_SourceListPanel.moc"
