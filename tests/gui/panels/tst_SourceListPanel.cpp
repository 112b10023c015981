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

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A list window reduced to what the panel needs: the panel at its place, the list, the
// dialogs and a count of plan rebuilds.
struct Host {
    // `reportName` is the window's name in the error report.
    explicit Host(const QString& reportName = "Form6",
                  const SourceListPanel::Layout& layout = SourceListPanel::kMainWindowLayout) {
        window.setObjectName("ListWindow");
        window.resize(twipsToPixels(15960), twipsToPixels(7245));
        panel = new SourceListPanel(
            list, dialogs, reportName, layout, [this] { ++rebuilds; }, &window);
        panel->setUrlOpener([this](const QUrl& url) { opened.append(url); });
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
    }
    QWidget* viewport() const { return panel->sourceView->viewport(); }
    QPoint rowPoint(int row) const {
        return panel->sourceView->visualRect(list.index(row)).center();
    }

    QWidget window;
    SourceList list;
    ScriptedDialogs dialogs;
    SourceListPanel* panel = nullptr;
    int rebuilds = 0;
    QList<QUrl> opened;
};

void mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons,
           Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void press(Host& h, int row) {
    mouse(h.viewport(), QEvent::MouseButtonPress, h.rowPoint(row), Qt::LeftButton);
}
void moveTo(Host& h, const QPoint& at) {
    mouse(h.viewport(), QEvent::MouseMove, at, Qt::LeftButton, Qt::NoButton);
}
void release(Host& h, const QPoint& at) {
    mouse(h.viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
}
} // namespace

class TestSourceListPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetApplicationTitle(); }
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
    void sampleFilesOpenThroughTheOpener();
    void dragIconLoads();
};

void TestSourceListPanel::controls_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    const QList<std::tuple<const char*, const char*, int, int>> buttons{
        {"addFilesButton", "Add Files", 120, 0},
        {"addAllFilesInFolderButton", "Add All Files In Folder", 4080, 0},
        {"addFolderButton", "Add Folder", 120, 1},
        {"clearSourcesButton", "Clear List", 4080, 1},
        {"loadListButton", "Load List Of Files From Text File", 120, 2},
        {"loadSamplesButton", "Load Sample/Example Files", 4080, 2},
        {"removeContainingButton", "Remove Filenames Containing X", 120, 3},
        {"removeNotContainingButton", "Remove Filenames Not Contain.X", 4080, 3}};
    for (const auto& [host, top] :
         {std::pair{"main window", 5200}, std::pair{"source window", 3250}}) {
        for (const auto& [name, caption, left, row] : buttons)
            QTest::addRow("%s %s", host, name)
                << host << name << caption << QRect(left, top + row * 510, 3840, 405);
    }
    QTest::newRow("main window list") << "main window"
                                      << "sourceView" << QString() << QRect(120, 630, 7800, 3375);
    QTest::newRow("source window list") << "source window"
                                        << "sourceView" << QString() << QRect(120, 630, 7800, 2295);
    // The selection's size, in the room the list gave up under it.
    QTest::newRow("main window size line")
        << "main window"
        << "SelectionSize" << QString() << QRect(120, 4005, 7800, 240);
    QTest::newRow("source window size line")
        << "source window"
        << "SelectionSize" << QString() << QRect(120, 2925, 7800, 240);
}

void TestSourceListPanel::controls() {
    QFETCH(QString, host);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    const bool main = host == "main window";
    Host h(main ? "Form6" : "Form3",
           main ? SourceListPanel::kMainWindowLayout : SourceListPanel::kSourceWindowLayout);
    auto* control = h.window.findChild<QWidget*>(name);
    QVERIFY(control);
    if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), caption);
    const QRect inWindow(control->mapTo(&h.window, QPoint(0, 0)), control->size());
    QCOMPARE(inWindow, twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void TestSourceListPanel::listColumnAndHint() {
    Host h;
    auto* view = h.panel->sourceView;
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QString("Source File(s)"));
    QCOMPARE(view->header()->sectionSize(0), twipsToPixels(7000));
    QCOMPARE(view->toolTip(), QString("Drag and drop files here. Double-click item to remove it. "
                                      "Move | line to right and out of window to reveal full "
                                      "names."));
}

void TestSourceListPanel::buttonsRunTheCommands() {
    Host h;
    h.dialogs.answerPickFolder("/media/anna/Photos");
    h.panel->addFolderButton->click();
    QCOMPARE(h.list.entries(), QStringList{"/media/anna/Photos/"});
    QCOMPARE(h.rebuilds, 1);
    h.dialogs.answerInput("photos");
    h.panel->removeContainingButton->click();
    QVERIFY(h.list.isEmpty());
    QCOMPARE(h.rebuilds, 2);
    QVERIFY(!WindowBusy::of(&h.window)->isBusy());
}

void TestSourceListPanel::busyWindowKeepsTheList() {
    Host h;
    h.list.append(QStringList{"/a", "/b"});
    WindowBusy::of(&h.window)->begin(WindowBusy::Work::Walking);
    // The buttons are off while the window is busy.
    QVERIFY(!h.panel->clearSourcesButton->isEnabled());
    h.panel->clearSourcesButton->click();
    QCOMPARE(h.list.count(), 2);
    QCOMPARE(h.rebuilds, 0);
    WindowBusy::of(&h.window)->end(WindowBusy::Work::Walking);
    QVERIFY(h.panel->clearSourcesButton->isEnabled());
    h.panel->clearSourcesButton->click();
    QVERIFY(h.list.isEmpty());
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::errorReportNamesTheHost() {
    TestTree::writeFile(SettingsStore::filePath(), QByteArray("[Quorvel]\nx=\0\n", 14));
    Host h("Form3", SourceListPanel::kSourceWindowLayout);
    h.dialogs.answerInput("*");
    h.panel->addAllFilesInFolderButton->click();
    QFile::remove(SettingsStore::filePath());
    QVERIFY(!h.dialogs.messageTexts().isEmpty());
    QVERIFY(h.dialogs.messageTexts().first().contains(
        "in Tarnisk2021/08/31.Form3.PushButton4_Click at line 104"));
}

void TestSourceListPanel::dragReorders_data() {
    QTest::addColumn<int>("pressRow");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("slow from third to first")
        << 2 << QList<int>{1, 0} << QStringList{"/3", "/1", "/2", "/4", "/5"};
    QTest::newRow("jump from first to fourth")
        << 0 << QList<int>{3} << QStringList{"/4", "/2", "/3", "/1", "/5"};
}

void TestSourceListPanel::dragReorders() {
    QFETCH(int, pressRow);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, expected);
    Host h;
    h.list.append(QStringList{"/1", "/2", "/3", "/4", "/5"});
    press(h, pressRow);
    QCOMPARE(h.viewport()->cursor().shape(), h.panel->sourceView->dragCursor().shape());
    for (const int row : rows)
        moveTo(h, h.rowPoint(row));
    release(h, h.rowPoint(rows.last()));
    QCOMPARE(h.list.entries(), expected);
    QCOMPARE(h.panel->sourceView->currentIndex().row(), rows.last());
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
    for (int i = 0; i < 100; ++i)
        h.list.append(QString("/file-%1").arg(i));
    auto* view = h.panel->sourceView;
    const int height = h.viewport()->height();
    int last = 0;
    while (view->visualRect(h.list.index(last + 1)).bottom() < height)
        ++last;
    QVERIFY(view->visualRect(h.list.index(last + 1)).bottom() >= height);
    press(h, last - 1);
    // Low in the last visible row: near the list's bottom edge.
    moveTo(h, QPoint(10, view->visualRect(h.list.index(last)).bottom()));
    QCOMPARE(h.list.at(last), QString("/file-%1").arg(last - 1));
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QVERIFY(view->visualRect(h.list.index(last + 1)).bottom() < height);
    release(h, QPoint(10, 10));
}

void TestSourceListPanel::slowDragThroughScrollingIsAPureMove_data() {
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
    const int held = 5;
    press(h, held);
    QPoint at = h.rowPoint(held);
    const auto dragUntil = [&](int row, int towardY) {
        const int direction = towardY > at.y() ? 1 : -1;
        for (int step = 0; step < 5000 && view->drag().dragRow() != row; ++step) {
            if ((towardY - at.y()) * direction > 0)
                at.ry() += 3 * direction;
            else
                at.ry() = towardY - (step % 2) * 2 * direction;
            moveTo(h, at);
            if (wheelRows && step == 40)
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() +
                                                    direction * wheelRows);
        }
    };
    dragUntil(held + 50, height - 1);
    QCOMPARE(view->drag().dragRow(), held + 50);
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QStringList moved = entries;
    moved.move(held, held + 50);
    QCOMPARE(h.list.entries(), moved);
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
    const QString file = TestTree::writeFile(dir.filePath("~c.txt"));
    Host h;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(file)});
    const QPoint at = h.viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(h.list.entries(), (QStringList{folder + "/a.txt", folder + "/sub/b.txt", file}));
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::sizeLineFollowsTheList() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("album");
    TestTree::writeFile(folder + "/a.txt", "aaaa");
    TestTree::writeFile(folder + "/sub/b.txt", "bbbbbb");
    const QString file = TestTree::writeFile(dir.filePath("c.txt"), "c");
    Host h;
    auto* line = h.window.findChild<QLabel*>("SelectionSize");
    QVERIFY(line);
    QTRY_COMPARE(line->text(), QString("0 files, 0 bytes"));
    h.dialogs.answerPickFolder(folder);
    h.panel->addFolderButton->click();
    h.list.append(file);
    QTRY_COMPARE(line->text(), QString("3 files, 11 bytes"));
    h.dialogs.answerInput("album");
    h.panel->removeContainingButton->click();
    QTRY_COMPARE(line->text(), QString("1 file, 1 byte"));
    h.panel->clearSourcesButton->click();
    QTRY_COMPARE(line->text(), QString("0 files, 0 bytes"));
}

void TestSourceListPanel::dropRefusesOtherData() {
    Host h;
    QMimeData data;
    data.setText("/etc/passwd");
    const QPoint at = h.viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.viewport(), &drop);
    QCoreApplication::processEvents();
    QVERIFY(h.list.isEmpty());
}

void TestSourceListPanel::doubleClickRemovesTheEntry() {
    Host h;
    h.list.append(QStringList{"/a", "/b", "/c"});
    const QPoint at = h.rowPoint(1);
    press(h, 1);
    release(h, at);
    mouse(h.viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    release(h, at);
    QCOMPARE(h.list.entries(), (QStringList{"/a", "/c"}));
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::sampleFilesOpenThroughTheOpener() {
    QVERIFY(SaveSampleList(programFolder()).ok());
    Host h;
    h.dialogs.answerMessage(Dialogs::Answer::Yes);
    h.panel->loadSamplesButton->click();
    QVERIFY(h.list.count() >= 3);
    for (const QString& entry : h.list.entries())
        QVERIFY(entry.startsWith(programFolder() + "/Samples/"));
    QCOMPARE(h.opened, QList<QUrl>{QUrl::fromLocalFile(programFolder() + "/Samples/")});
    QCOMPARE(h.rebuilds, 1);
}

void TestSourceListPanel::dragIconLoads() {
    const QPixmap icon(programFile("drag.ico"));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    Host h;
    QCOMPARE(h.panel->sourceView->dragCursor().shape(), Qt::BitmapCursor);
}

QTEST_MAIN(TestSourceListPanel)
#include "tst_SourceListPanel.moc"
