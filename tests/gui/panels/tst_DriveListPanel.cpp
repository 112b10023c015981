// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveListing.h"
#include "core/run/CapacityLane.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/panels/DriveListPanel.h"
#include "gui/windows/AllDrivesOptionWindow.h"
#include "platform/UDisks2.h"
#include "platform/VolumeEvents.h"
#include "platform/Volumes.h"
#include "support/DriveOptionCaptions.h"
#include "support/FakeSysfs.h"
#include "support/FakeVolumes.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// Any name other than "SourceWindow", "MainWindow" included, gives the main window host.
DriveListPanel::Host hostOf(const QString& windowName) {
    return windowName == "SourceWindow" ? DriveListPanel::Host::SourceWindow
                                        : DriveListPanel::Host::MainWindow;
}

// A list window in miniature: a top-level widget holding the panel, counting rebuilds.
struct Window {
    // The rebuild callback captures this, so a Window must stay where it was built; the tests keep
    // each one on the stack and never copy it. The panel belongs to widget through its parent.
    Window(const QString& name, FakeVolumes& volumes, VolumeEvents& events,
           ScriptedDialogs& dialogs)
        : widget(new QWidget) {
        widget->setObjectName(name);
        panel = new DriveListPanel(
            hostOf(name), dialogs, [this] { ++rebuilds; }, volumes, &events, widget.get());
        (new QVBoxLayout(widget.get()))->addWidget(panel);
        // Shown at once, so that visibility checks, exposure waits and the option window hiding
        // its opener all act on a real window.
        widget->show();
    }
    // One string per row, in list order: the root, with " checked" added when the row is ticked.
    QStringList rows() const {
        QStringList out;
        for (const DriveRow& r : panel->driveList().rows())
            out << r.root + (r.checked ? " checked" : "");
        return out;
    }
    std::unique_ptr<QWidget> widget;
    DriveListPanel* panel = nullptr;
    int rebuilds = 0;
};

// Only a visible window counts, so an option window that was closed but not yet deleted is
// skipped. Returns null when none is open.
AllDrivesOptionWindow* openOptionWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "AllDrivesOptionWindow" && w->isVisible())
            return static_cast<AllDrivesOptionWindow*>(w);
    return nullptr;
}

// Column 1 by default, away from column 0, whose left edge holds the check box, so the click lands
// on the label and not on the box.
QPoint rowCenter(QTreeView* view, int row, int column = 1) {
    return view->visualRect(view->model()->index(row, column)).center();
}
} // namespace

class TestDriveListPanel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void ejectWithoutTheDiskServiceSaysWhy();
    void refreshKeepsTheUsersMarks();
    void marksStayWithTheirVolume();
    void sizeText_data();
    void sizeText();
    void statusSpokenWithItsProgress();
    void sticksAreKnownByTheirSerial();
    void checkDrivesFromTheMenu();
    void formatWithoutTheDiskServiceSaysWhy();
    void longRootsAndSpace();
    void checkToggleRebuildsEvenWhenBusy();
    void checkAllAndUncheckAll_data();
    void checkAllAndUncheckAll();
    void clearList();
    void deleteKey_data();
    void deleteKey();
    void doubleClick_data();
    void doubleClick();
    void volumeEvents();
    void eventsOfOneChangeListOnce();
    void volumeEventDuringAListingWaitsForIt();
    void optionButtonOpensOptionWindow_data();
    void optionButtonOpensOptionWindow();
    void showAllOnAndOff();
    void storedOnAtLoadCountsAsAClick();
    void optionWindowFitsItsText_data();
    void optionWindowFitsItsText();
    void openAndCloseWithoutAClickRelistsTheOpener();
    void aWindowNeverOpenedIsNotCreated();
    void realLoopImageIsListedAndFollowsMounts();
    void fourSticksUnmountedTogether();

private:
    // Shared by every test. init resets the fake table, its failure text, the unmounted count, the
    // unusable list and the recorded dialog calls.
    FakeVolumes m_volumes;
    // Tests emit its volumeArrived and volumeRemoved signals directly, as the system would on a
    // mount change.
    VolumeEvents m_events;
    // Records each message shown and answers with what a test set up.
    ScriptedDialogs m_dialogs;
};

void TestDriveListPanel::init() {
    // Removing the settings file leaves AllDrives unset, so each test starts with only E and F
    // listed. openAndCloseWithoutAClickRelistsTheOpener relies on the key reading as absent.
    QFile::remove(SettingsStore::filePath());
    // fourDrives holds "/", the cdrom, E and F in that order: E and F are at indexes 2 and 3, and
    // F is last. The first two are listed only while AllDrives is on.
    m_volumes.table = FakeVolumes::fourDrives();
    m_volumes.tableFailure.clear();
    m_volumes.unmounted = 0;
    m_volumes.unusable.clear();
    m_dialogs.clearCalls();
}

// Tests that expect a message clear the recorded calls before they end, so that the check below
// passes.
void TestDriveListPanel::cleanup() {
    // Option windows are top-level and belong to no Window. They are deleted here so that
    // openOptionWindow in the next test cannot find them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "AllDrivesOptionWindow")
            delete w;
    // No command here is expected to end in an error report.
    if (!QTest::currentTestFailed())
        QCOMPARE(m_dialogs.messageTexts(), QStringList());
}

void TestDriveListPanel::layout_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("reportName");
    QTest::newRow("main window") << "MainWindow"
                                 << "MainWindow";
    QTest::newRow("source window") << "SourceWindow"
                                   << "SourceWindow";
}

void TestDriveListPanel::layout() {
    QFETCH(QString, host);
    QFETCH(QString, reportName);
    Window window(host, m_volumes, m_events, m_dialogs);
    DriveListPanel* panel = window.panel;
    // The view is found by object name anywhere in the panel and must be the panel's driveView
    // member.
    QTreeView* list = panel->findChild<QTreeView*>("driveView");
    QCOMPARE(list, panel->driveView);
    QCOMPARE(list->toolTip(), QString("Double-click item to remove it."));
    QStringList headers;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        headers << list->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers,
             (QStringList{"Destination Drive", "Drive Label", "Status", "Size", "Free", "Stick"}));
    // Which stick each drive is shows in its tooltips; the column waits for the header's menu.
    QVERIFY(list->header()->isSectionHidden(5));
    // The list over its buttons: on the main window "Refresh List" and "Clear List" side by
    // side, then the marking buttons and the drive option; on the source window the drive
    // option first, the width of the list.
    const auto y = [](const QWidget* w) { return w->y(); };
    QVERIFY(list->geometry().bottom() < y(panel->refreshButton));
    // Equal tops put two buttons on one row.
    QCOMPARE(y(panel->refreshButton), y(panel->clearDrivesButton));
    QCOMPARE(y(panel->checkAllButton), y(panel->uncheckAllButton));
    QVERIFY(y(panel->refreshButton) < y(panel->checkAllButton));
    if (host == "MainWindow") {
        QCOMPARE(y(panel->driveOptionButton), y(panel->checkAllButton));
        // On the main window the option button sits on the marking buttons' row, right of Uncheck
        // All.
        QVERIFY(panel->uncheckAllButton->geometry().right() < panel->driveOptionButton->x());
    } else {
        QVERIFY(list->geometry().bottom() < y(panel->driveOptionButton));
        QVERIFY(y(panel->driveOptionButton) < y(panel->refreshButton));
        // On the source window it spans the list's full width.
        QCOMPARE(panel->driveOptionButton->width(), list->width());
    }
    // ElideMiddle keeps both ends of a long root visible: the mount folder and the stick's own
    // name.
    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    const QList<std::pair<QString, QString>> buttons{{"refreshButton", "Refresh List"},
                                                     {"clearDrivesButton", "Clear List"},
                                                     {"checkAllButton", "Check All"},
                                                     {"uncheckAllButton", "Uncheck All"},
                                                     {"driveOptionButton", "I Don't See My Drive"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = panel->findChild<QPushButton*>(name);
        QVERIFY2(b, qPrintable(name));
        // withoutMnemonic drops the accelerator marker so that the visible caption can be
        // compared.
        QCOMPARE(withoutMnemonic(b->text()), caption);
    }
    QCOMPARE(panel->driveOptionButton->objectName(), QString("driveOptionButton"));
    // hostName matches the object name the window was built with.
    QCOMPARE(panel->hostName(), reportName);
    // all() holds every live panel; aWindowNeverOpenedIsNotCreated walks it.
    QVERIFY(DriveListPanel::all().contains(panel));
}

void TestDriveListPanel::ejectWithoutTheDiskServiceSaysWhy() {
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    // contextMenu(0) builds the menu for row 0, and the unique_ptr deletes it at the end of the
    // test.
    const std::unique_ptr<QMenu> menu(window.panel->contextMenu(0));
    auto* eject = menu->findChild<QAction*>(QStringLiteral("ejectAction"));
    QVERIFY(eject && eject->isEnabled());
    // The action is enabled, yet triggering it only reports that the disk service is unavailable,
    // and the list stays as it was.
    eject->trigger();
    QCOMPARE(m_dialogs.messageTexts(), QStringList{UDisks2::notAvailableText()});
    // Cleared so that cleanup's no-message check passes.
    m_dialogs.clearCalls();
    QCOMPARE(window.rows(), (QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked"}));
}

void TestDriveListPanel::refreshKeepsTheUsersMarks() {
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    QCOMPARE(window.rows(), (QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked"}));
    // One rebuild from the first listing. Unticking F makes the second and the Refresh click the
    // third, and Refresh keeps F unticked.
    QCOMPARE(window.rebuilds, 1);
    DriveList& list = window.panel->driveList();
    QVERIFY(list.setData(list.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(window.rows(), (QStringList{"/media/anna/E/ checked", "/media/anna/F/"}));
    QCOMPARE(window.rebuilds, 2);
    QTest::mouseClick(window.panel->refreshButton, Qt::LeftButton);
    QCOMPARE(window.rows(), (QStringList{"/media/anna/E/ checked", "/media/anna/F/"}));
    QCOMPARE(window.rebuilds, 3);
    // The refresh has finished with the window when the click returns, so it is no longer busy.
    QVERIFY(!WindowBusy::of(window.widget.get())->isBusy());
}

void TestDriveListPanel::marksStayWithTheirVolume() {
    // Identities let the panel tell one volume from another mounted at the same root.
    m_volumes.table[2].identity = "uuid-E";
    m_volumes.table[3].identity = "uuid-F";
    Window window("SourceWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    DriveList& list = window.panel->driveList();
    // Processing events before each edit lets the panel finish the previous change. The
    // volumeArrived that follows then counts as a new change and is not merged with the last one,
    // as eventsOfOneChangeListOnce shows.
    const auto change = [&](auto edit) {
        QCoreApplication::processEvents();
        edit();
        emit m_events.volumeArrived("/media/anna/");
    };

    // Uncheck All, tick E, pull F, put in G: E and the new G are ticked, nothing else.
    QTest::mouseClick(window.panel->uncheckAllButton, Qt::LeftButton);
    QVERIFY(list.setData(list.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    // F's entry is kept, identity uuid-F included, so that the same volume can be put back.
    const FakeVolumes::Drive f = m_volumes.table.takeLast();
    change([&] {
        // Fields in order: root, type, label, a flag and the identity.
        m_volumes.table.append({"/media/anna/G/", DriveType::Removable, "G", false, "uuid-G"});
    });
    QCOMPARE(window.rows(), (QStringList{"/media/anna/E/ checked", "/media/anna/G/ checked"}));
    // F comes back as the user left it.
    change([&] { m_volumes.table.append(f); });
    // F comes back after G because the table lists it last now.
    QCOMPARE(window.rows(),
             (QStringList{"/media/anna/E/ checked", "/media/anna/G/ checked", "/media/anna/F/"}));
    // Another stick mounted where F was is a stick of its own, new and ticked.
    change([&] { m_volumes.table.last().identity = "uuid-F2"; });
    // Same root, new identity uuid-F2.
    QCOMPARE(window.rows().last(), QString("/media/anna/F/ checked"));
    // Check All marks the listed drives only: the first F, away, stays as it was left.
    QTest::mouseClick(window.panel->checkAllButton, Qt::LeftButton);
    // Check All ticked F2. Putting uuid-F back shows the first F as Uncheck All left it, unticked.
    change([&] { m_volumes.table.last().identity = "uuid-F"; });
    QCOMPARE(window.rows(),
             (QStringList{"/media/anna/E/ checked", "/media/anna/G/ checked", "/media/anna/F/"}));
    // The marks belong to this list: a fixed drive shown by the option starts unticked.
    QVERIFY(SettingsStore::write(SettingKeys::AllDrives, "1").ok());
    window.panel->listDrives();
    QCOMPARE(window.rows().first(), QString("/"));
}

// Sizes divide by 1024 at each step: 16,000,000,000 bytes are 14.90 GB, shown as "14.9 GB"; 1000
// bytes are 0.977 KB, rounded to "1.0 KB"; 2,000,398,934,016 bytes are 1.82 TB, shown as "1.8 TB".
// 500 MB has no decimal in either locale, and -1 gives no text.
void TestDriveListPanel::sizeText_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");
    // Empty: the locale the test runs in.
    QTest::addColumn<QString>("locale");
    QTest::newRow("unknown") << qint64(-1) << "" << QString();
    QTest::newRow("empty") << qint64(0) << "0 bytes" << QString();
    QTest::newRow("bytes") << qint64(999) << "999 bytes" << QString();
    QTest::newRow("just under a KB") << qint64(1000) << "1.0 KB" << QString();
    QTest::newRow("a 16 GB stick") << qint64(16'000'000'000) << "14.9 GB" << QString();
    QTest::newRow("3.2 GB") << qint64(3'435'973'837) << "3.2 GB" << QString();
    QTest::newRow("hundreds without a decimal")
        << qint64(500) * 1024 * 1024 << "500 MB" << QString();
    QTest::newRow("a 2 TB disk") << qint64(2'000'398'934'016) << "1.8 TB" << QString();
    QTest::newRow("German decimal comma") << qint64(16'000'000'000) << "14,9 GB"
                                          << "de_DE";
    QTest::newRow("German, hundreds") << qint64(500) * 1024 * 1024 << "500 MB"
                                      << "de_DE";
}

void TestDriveListPanel::sizeText() {
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QFETCH(QString, locale);
    // The default is captured and restored before QCOMPARE, which returns early on a mismatch and
    // would otherwise leave the German locale in place for later rows.
    const QLocale before;
    // An empty locale column keeps the current default.
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));
    const QString text = DriveList::sizeText(bytes);
    QLocale::setDefault(before);
    QCOMPARE(text, expected);
}

void TestDriveListPanel::statusSpokenWithItsProgress() {
    DriveList list;
    // DriveRow fields in order: root, label, status and checked.
    list.append(DriveRow{"/media/anna/A/", "A", "Waiting", true});
    const QModelIndex status = list.index(0, 2);
    QCOMPARE(status.data(Qt::AccessibleTextRole).toString(), QString("Waiting"));
    // With no progress set there is no description at all.
    QVERIFY(!status.data(Qt::AccessibleDescriptionRole).isValid());
    // The bar is painted: its percentage is heard once, in the status or after it.
    list.setProgress(0, 32, "Copying 32% · 9.8 MB/s · 0:31 left");
    QCOMPARE(status.data(Qt::AccessibleTextRole).toString(),
             QString("Copying 32% · 9.8 MB/s · 0:31 left"));
    QCOMPARE(status.data(Qt::AccessibleDescriptionRole).toString(), QString("32% done"));
    // This text has no percentage of its own, so the percentage follows the status: "Syncing…"
    // becomes "Syncing… 100%".
    list.setProgress(0, 100, "Syncing…");
    QCOMPARE(status.data(Qt::AccessibleTextRole).toString(), QString("Syncing… 100%"));
}

void TestDriveListPanel::sticksAreKnownByTheirSerial() {
    // Two sticks with the same label: the system's vendor, model and serial tell them apart.
    m_volumes.table.append({"/media/anna/KURS/", DriveType::Removable, "KURS", false, "uuid-1",
                            DriveSpace{}, StickIdentity{"SanDisk", "Cruzer Blade", "4C53", -1}});
    // StickIdentity holds vendor, model and serial, then a fourth value of -1. The two sticks
    // share a label and differ only in their serial.
    m_volumes.table.append({"/media/anna/KURS1/", DriveType::Removable, "KURS", false, "uuid-2",
                            DriveSpace{}, StickIdentity{"SanDisk", "Cruzer Blade", "4C54", -1}});
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    const QAbstractItemModel* model = window.panel->driveView->model();
    const int row = window.panel->driveList().indexOfRoot("/media/anna/KURS1/");
    // Column 0's tooltip is the root, then a line with vendor, model and serial. Column 1's
    // tooltip is that line alone, and column 5 displays it.
    QCOMPARE(model->index(row, 0).data(Qt::ToolTipRole).toString(),
             QString("/media/anna/KURS1/\nSanDisk Cruzer Blade, serial 4C54"));
    QCOMPARE(model->index(row, 1).data(Qt::ToolTipRole).toString(),
             QString("SanDisk Cruzer Blade, serial 4C54"));
    QCOMPARE(model->index(row, 5).data().toString(), QString("SanDisk Cruzer Blade, serial 4C54"));
    // A drive the system says nothing about has no second line.
    QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(),
             window.panel->driveList().at(0).root);

    // The header's menu shows the stick column, and hides it again.
    QHeaderView* header = window.panel->driveView->header();
    QVERIFY(header->isSectionHidden(5));
    // Emitting the signal directly opens the header's menu without a real right click.
    emit header->customContextMenuRequested(QPoint(5, 5));
    auto* show = header->findChild<QAction*>("showStickColumnAction");
    QVERIFY(show);
    show->trigger();
    QVERIFY(!header->isSectionHidden(5));
    QVERIFY(header->sectionSize(5) > 0);
    // The menus are the header's children, and deleting them here leaves no menu behind.
    for (QMenu* menu : header->findChildren<QMenu*>())
        delete menu;
}

// A small stick, checked from the drive list's menu: the window busy while it runs, the
// verdict in the Status column, a report at the end, and nothing of the check left on it.
void TestDriveListPanel::checkDrivesFromTheMenu() {
    QUORVEL_REQUIRE_MOUNTS();
    // An 8 MiB (8 << 20 bytes) ext4 image labelled CHECKME. kept.txt shows whether the check
    // leaves the user's files alone.
    auto stick = ScopedMount::ext4Image(8 << 20, false, "CHECKME");
    QVERIFY(stick);
    TestTree::writeFile(stick->path() + "/kept.txt", "kept");
    // Only this stick is in the fake table, so row 0 is this stick, ticked.
    m_volumes.table = {{stick->root(), DriveType::Removable, "CHECKME"}};
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    QCOMPARE(window.panel->driveList().checkedRoots(), QStringList{stick->root()});
    // Yes answers the "Check 1 drive?" question that comes first.
    m_dialogs.answerMessage(Dialogs::Answer::Yes);
    {
        // The menu lives only in this block; the check keeps running after the menu is deleted.
        const std::unique_ptr<QMenu> menu(window.panel->contextMenu(0));
        auto* check = menu->findChild<QAction*>("checkDrivesAction");
        QVERIFY(check);
        QCOMPARE(withoutMnemonic(check->text()), QString("Check Drives…"));
        check->trigger();
    }
    // The check is still running when trigger returns. On failure, the messages shown so far are
    // printed to tell why.
    QVERIFY2(window.panel->isChecking(), qPrintable(m_dialogs.messageTexts().join(" | ")));
    QVERIFY(WindowBusy::of(window.widget.get())->isBusy());
    // QTRY processes events while it polls, which lets the check run to its end within 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window.panel->isChecking(), 60000);
    QTRY_VERIFY(!WindowBusy::of(window.widget.get())->isBusy());
    const QStringList texts = m_dialogs.messageTexts();
    // Two messages in all: the question and the final report naming the stick.
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts[0].startsWith("Check 1 drive?"));
    QVERIFY2(texts[1].contains("CHECKME: "), qPrintable(texts[1]));
    QVERIFY(!window.panel->driveList().at(0).status.isEmpty());
    QCOMPARE(TestTree::listTree(stick->path()).filter("kept.txt").size(), 1);
    // The check's working folder, named by CapacityLane::kFolderName, is gone afterwards.
    QVERIFY(!QFileInfo::exists(stick->path() + "/" + CapacityLane::kFolderName));
    m_dialogs.clearCalls();
}

void TestDriveListPanel::formatWithoutTheDiskServiceSaysWhy() {
    const QString said = UDisks2::notAvailableText();
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    const std::unique_ptr<QMenu> menu(window.panel->contextMenu(0));
    auto* format = menu->findChild<QAction*>("formatAction");
    QVERIFY(format && format->isEnabled());
    format->trigger();
    // Nothing asked, nothing formatted: only why not.
    QCOMPARE(m_dialogs.messageTexts(), QStringList{said});
    // One call in all, so no question came before the message.
    QCOMPARE(m_dialogs.calls().size(), 1);
    m_dialogs.clearCalls();
}

void TestDriveListPanel::longRootsAndSpace() {
    const QString longRoot = "/media/newcomer-with-a-long-name/KURS 2026 STICK4/";
    // DriveSpace holds total bytes, then free bytes: 16,000,000,000 total is 14.9 GB and
    // 3,435,973,837 free is 3.2 GB.
    m_volumes.table.append({longRoot, DriveType::Removable, "KURS", false, "uuid-4",
                            DriveSpace{16'000'000'000, 3'435'973'837}});
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    const QAbstractItemModel* model = window.panel->driveView->model();
    const int row = window.panel->driveList().indexOfRoot(longRoot);
    QCOMPARE(model->index(row, 0).data(Qt::ToolTipRole).toString(), longRoot);
    QCOMPARE(model->index(row, 3).data().toString(), QString("14.9 GB"));
    QCOMPARE(model->index(row, 4).data().toString(), QString("3.2 GB free"));
    // Row 0 is E, which has no space recorded, so its Size cell is empty.
    QCOMPARE(model->index(0, 3).data().toString(), QString());

    // A run writes the stick: its room is read again when the run ends.
    window.panel->setRunning(true);
    // A change in free space during a run is not read. setRunning(false) reads it again:
    // 1,073,741,824 bytes is exactly 1 GiB, shown as "1.0 GB free".
    m_volumes.table.last().space.free = 1'073'741'824;
    QCOMPARE(model->index(row, 4).data().toString(), QString("3.2 GB free"));
    window.panel->setRunning(false);
    QCOMPARE(model->index(row, 4).data().toString(), QString("1.0 GB free"));
}

void TestDriveListPanel::checkToggleRebuildsEvenWhenBusy() {
    Window window("SourceWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    QTreeView* view = window.panel->driveView;
    QVERIFY(QTest::qWaitForWindowExposed(window.widget.get()));
    const int before = window.rebuilds;
    // A click on the check box of the first row, as the user makes it.
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    // Half the indicator width plus three pixels from the cell's left edge lands on the check box.
    const QPoint box(cell.left() + view->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 3,
                     cell.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(window.rows().first(), QString("/media/anna/E/"));
    // Unticking E rebuilds once.
    QCOMPARE(window.rebuilds, before + 1);

    WindowBusy::of(window.widget.get())->begin(WindowBusy::Work::Walking);
    // Busy does not block the toggle: E is ticked again and the plan is rebuilt.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(window.rows().first(), QString("/media/anna/E/ checked"));
    QCOMPARE(window.rebuilds, before + 2);
}

void TestDriveListPanel::checkAllAndUncheckAll_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Check All") << false << "checkAllButton"
                               << QStringList{"/ checked", "/media/anna/E/ checked",
                                              "/media/anna/F/ checked", "/media/cdrom/ checked"};
    QTest::newRow("Uncheck All") << false << "uncheckAllButton"
                                 << QStringList{"/", "/media/anna/E/", "/media/anna/F/",
                                                "/media/cdrom/"};
    QTest::newRow("Check All on an empty list") << true << "checkAllButton" << QStringList();
    QTest::newRow("Uncheck All on an empty list") << true << "uncheckAllButton" << QStringList();
}

void TestDriveListPanel::checkAllAndUncheckAll() {
    QFETCH(bool, empty);
    QFETCH(QString, button);
    QFETCH(QStringList, expected);
    // With AllDrives on, all four drives are listed, so Check All and Uncheck All act on every
    // row.
    QVERIFY(SettingsStore::write(SettingKeys::AllDrives, "1").ok());
    // Sorting by root gives "/", E, F and then the cdrom. The list follows the table's order, so
    // the expected rows are known.
    if (empty)
        m_volumes.table.clear();
    else
        std::sort(m_volumes.table.begin(), m_volumes.table.end(),
                  [](const auto& a, const auto& b) { return a.root < b.root; });
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    const int before = window.rebuilds;
    QTest::mouseClick(window.panel->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(window.rows(), expected);
    // Each button rebuilds once, even on an empty list where it changes nothing.
    QCOMPARE(window.rebuilds, before + 1);
}

void TestDriveListPanel::clearList() {
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    QTest::mouseClick(window.panel->clearDrivesButton, Qt::LeftButton);
    QCOMPARE(window.rows(), QStringList());
    // One rebuild from the listing and one from Clear List.
    QCOMPARE(window.rebuilds, 2);
}

void TestDriveListPanel::deleteKey_data() {
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selectedRow"); // -1: none
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("rebuilds");
    QTest::newRow("Delete removes the selected drive")
        << false << int(Qt::Key_Delete) << 1 << QStringList{"/media/anna/E/ checked"} << 1;
    // While the window is busy, Delete neither removes a row nor rebuilds.
    QTest::newRow("Delete while busy does nothing")
        << true << int(Qt::Key_Delete) << 1
        << QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked"} << 0;
    QTest::newRow("another key does nothing")
        << false << int(Qt::Key_Backspace) << 1
        << QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked"} << 0;
    // With no row selected, Delete removes nothing but still rebuilds once.
    QTest::newRow("Delete with nothing selected removes nothing")
        << false << int(Qt::Key_Delete) << -1
        << QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked"} << 1;
}

void TestDriveListPanel::deleteKey() {
    QFETCH(bool, busy);
    QFETCH(int, key);
    QFETCH(int, selectedRow);
    QFETCH(QStringList, expected);
    QFETCH(int, rebuilds);
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    QTreeView* view = window.panel->driveView;
    // Row 1 is F, so Delete leaves only E.
    if (selectedRow >= 0)
        view->setCurrentIndex(view->model()->index(selectedRow, 0));
    if (busy)
        WindowBusy::of(window.widget.get())->begin(WindowBusy::Work::Walking);
    const int before = window.rebuilds;
    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(window.rows(), expected);
    QCOMPARE(window.rebuilds - before, rebuilds);
}

void TestDriveListPanel::doubleClick_data() {
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("removes the drive") << false << QStringList{"/media/anna/F/ checked"};
    QTest::newRow("while busy removes nothing")
        << true << QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked"};
}

void TestDriveListPanel::doubleClick() {
    QFETCH(bool, busy);
    QFETCH(QStringList, expected);
    Window window("SourceWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    QTreeView* view = window.panel->driveView;
    QVERIFY(QTest::qWaitForWindowExposed(window.widget.get()));
    if (busy)
        WindowBusy::of(window.widget.get())->begin(WindowBusy::Work::Walking);
    const int before = window.rebuilds;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenter(view, 0));
    // The single click selects row 0, E. The double click then removes E unless the window is
    // busy.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowCenter(view, 0));
    QCOMPARE(window.rows(), expected);
    // The plan is rebuilt in every case.
    QCOMPARE(window.rebuilds - before, 1);
}

void TestDriveListPanel::volumeEvents() {
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    m_volumes.table.append({"/media/anna/G/", DriveType::Removable, "G"});
    const int before = window.rebuilds;

    // A listing also while the window is busy, which it leaves as it was.
    WindowBusy::of(window.widget.get())->begin(WindowBusy::Work::Walking);
    // While busy, the arrival still lists G, ticked.
    emit m_events.volumeArrived("/media/anna/G/");
    QCOMPARE(window.rows(), (QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked",
                                         "/media/anna/G/ checked"}));
    // The listing leaves the busy state alone; it ends only when the test ends it.
    QVERIFY(WindowBusy::of(window.widget.get())->isBusy());
    WindowBusy::of(window.widget.get())->end(WindowBusy::Work::Walking);
    QCOMPARE(window.rebuilds, before + 1);

    // Processing events closes the first change, so the removal below lists again.
    QCoreApplication::processEvents();
    // Drops "/", which was not listed.
    m_volumes.table.removeFirst();
    // The window is hidden, yet the removal still rebuilds.
    window.widget->hide();
    emit m_events.volumeRemoved("/");
    QCOMPARE(window.rebuilds, before + 2);
}

void TestDriveListPanel::eventsOfOneChangeListOnce() {
    Window window("SourceWindow", m_volumes, m_events, m_dialogs);
    window.panel->listDrives();
    const int before = window.rebuilds;
    // Four sticks unmounted together: the monitor reports them one after another.
    m_volumes.table.append({"/media/anna/G/", DriveType::Removable, "G"});
    m_volumes.table.append({"/media/anna/H/", DriveType::Removable, "H"});
    // Two arrivals emitted back to back are handled as one listing: G and H both appear with one
    // rebuild.
    emit m_events.volumeArrived("/media/anna/G/");
    emit m_events.volumeArrived("/media/anna/H/");
    QCOMPARE(window.rows().size(), 4);
    QCOMPARE(window.rebuilds, before + 1);
    QCoreApplication::processEvents();
    // Only "/" stays. It is not listed while AllDrives is unset, so the list ends empty after four
    // removals and one rebuild.
    m_volumes.table = {m_volumes.table.first()};
    for (const char* root :
         {"/media/anna/E/", "/media/anna/F/", "/media/anna/G/", "/media/anna/H/"})
        emit m_events.volumeRemoved(root);
    QCOMPARE(window.rows(), QStringList());
    QCOMPARE(window.rebuilds, before + 2);
    // The next change lists again.
    QCoreApplication::processEvents();
    m_volumes.table = FakeVolumes::fourDrives();
    // fourDrives again lists E and F, with a third rebuild.
    emit m_events.volumeArrived("/media/anna/E/");
    QCOMPARE(window.rows().size(), 2);
    QCOMPARE(window.rebuilds, before + 3);
}

void TestDriveListPanel::volumeEventDuringAListingWaitsForIt() {
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    // With tableFailure set, the first listing fails and an error message is shown.
    m_volumes.tableFailure = "Input/output error";
    bool sent = false;
    // While the error report of the first listing is open, a stick arrives.
    m_dialogs.onMessage = [&](const ScriptedDialogs::Call&) {
        if (sent)
            return;
        sent = true;
        m_volumes.tableFailure.clear();
        m_volumes.table.append({"/media/anna/G/", DriveType::Removable, "G"});
        emit m_events.volumeArrived("/media/anna/G/");
    };
    window.panel->listDrives();
    // Unhooked here because the callback refers to the local sent.
    m_dialogs.onMessage = nullptr;
    QCOMPARE(window.rows(), (QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked",
                                         "/media/anna/G/ checked"}));
    // The arrival is listed once the failed listing ends, giving E, F and G in two rebuilds with
    // only the one error message.
    QCOMPARE(window.rebuilds, 2);
    QCOMPARE(m_dialogs.messageTexts().size(), 1);
    m_dialogs.clearCalls();
}

void TestDriveListPanel::optionButtonOpensOptionWindow_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("openedFromMainWindow");
    QTest::newRow("from the main window") << "MainWindow" << true;
    QTest::newRow("from the source window") << "SourceWindow" << false;
}

void TestDriveListPanel::optionButtonOpensOptionWindow() {
    QFETCH(QString, host);
    QFETCH(bool, openedFromMainWindow);
    Window window(host, m_volumes, m_events, m_dialogs);
    // A fixed frame lets the option window's centre be compared with the opener's.
    window.widget->setGeometry(60, 50, 700, 500);
    QVERIFY(QTest::qWaitForWindowExposed(window.widget.get()));
    // frameGeometry includes the title bar, as the option window's does below.
    const QPoint openerCentre = window.widget->frameGeometry().center();
    QTest::mouseClick(window.panel->driveOptionButton, Qt::LeftButton);
    QPointer<AllDrivesOptionWindow> options = openOptionWindow();
    QVERIFY(options);
    // It opens over the window it came from, centred on it.
    QVERIFY2((options->frameGeometry().center() - openerCentre).manhattanLength() <= 4,
             qPrintable(QString("%1,%2 over %3,%4")
                            .arg(options->frameGeometry().center().x())
                            .arg(options->frameGeometry().center().y())
                            .arg(openerCentre.x())
                            .arg(openerCentre.y())));
    // openedFromMainWindow records which host opened the window.
    QCOMPARE(options->openedFromMainWindow, openedFromMainWindow);
    // The opener is hidden while the option window is open.
    QVERIFY(!window.widget->isVisible());
    QCOMPARE(options->windowTitle(), QString("Quorvel"));
    QCOMPARE(withoutMnemonic(options->showAllCheck->text()),
             QString("Enable \"Seeing\" All Drives"));
    QVERIFY(options->warningLabel->text().startsWith(
        "Check this checkbox if you want to show all drives"));
    // The box starts unticked because init removed the stored setting.
    QVERIFY(!options->showAllCheck->isChecked());

    // OK shows the opener again. The option window is hidden and deleted later, and the QPointer
    // turns null once QTRY has processed events.
    QTest::mouseClick(options->okButton, Qt::LeftButton);
    QVERIFY(window.widget->isVisible());
    QVERIFY(options.isNull() || !options->isVisible());
    QTRY_VERIFY(options.isNull());
}

void TestDriveListPanel::showAllOnAndOff() {
    Window main("MainWindow", m_volumes, m_events, m_dialogs);
    Window source("SourceWindow", m_volumes, m_events, m_dialogs);
    main.panel->listDrives();
    source.panel->listDrives();
    QTest::mouseClick(source.panel->driveOptionButton, Qt::LeftButton);
    AllDrivesOptionWindow* options = openOptionWindow();
    QVERIFY(options);

    // A click 8 pixels from the left at half height hits the box and not its text.
    QTest::mouseClick(options->showAllCheck, Qt::LeftButton, {},
                      QPoint(8, options->showAllCheck->height() / 2));
    // The click writes the setting as "1" at once.
    QCOMPARE(SettingsStore::read(SettingKeys::AllDrives, 0), QString("1"));
    // With all drives shown the list follows the table: "/" and the cdrom unticked, then E and F
    // with their marks.
    const QStringList all{"/", "/media/cdrom/", "/media/anna/E/ checked", "/media/anna/F/ checked"};
    // Both windows are re-listed at once, whichever opened the option window.
    for (Window* w : {&main, &source}) {
        QCOMPARE(w->rows(), all);
        // The option button's caption changes on both panels.
        QCOMPARE(withoutMnemonic(w->panel->driveOptionButton->text()),
                 QString(kShowOnlyUsbCaption));
    }
    options->close();
    // Closing shows the source window again, still listing all four drives.
    QVERIFY(source.widget->isVisible());
    QCOMPARE(source.rows(), all);

    QTest::mouseClick(main.panel->driveOptionButton, Qt::LeftButton);
    options = openOptionWindow();
    QVERIFY(options);
    // Reopened from the main window, the box shows the stored "1".
    QVERIFY(options->showAllCheck->isChecked());
    QVERIFY(options->openedFromMainWindow);
    QTest::mouseClick(options->showAllCheck, Qt::LeftButton, {},
                      QPoint(8, options->showAllCheck->height() / 2));
    // Unticking stores "0", and both lists go back to E and F with the other caption.
    QCOMPARE(SettingsStore::read(SettingKeys::AllDrives, 0), QString("0"));
    options->close();
    QVERIFY(main.widget->isVisible());
    for (Window* w : {&main, &source}) {
        QCOMPARE(w->rows(), (QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked"}));
        QCOMPARE(withoutMnemonic(w->panel->driveOptionButton->text()), QString(kSeeMyDriveCaption));
    }
}

void TestDriveListPanel::optionWindowFitsItsText_data() {
    QTest::addColumn<int>("unmounted");
    QTest::addColumn<QStringList>("unusable");
    QTest::addColumn<QString>("line");
    QTest::newRow("every stick mounted") << 0 << QStringList() << "";
    QTest::newRow("one stick not mounted")
        << 1 << QStringList()
        << "1 stick is plugged in but not mounted, so not listed. Open it in the file manager to "
           "mount it; it is then listed at once.";
    QTest::newRow("a stick whose folder cannot be named")
        << 0 << QStringList{QString::fromUtf8("/media/anna/caf\uFFFD")}
        << QString::fromUtf8("1 stick is mounted at a folder whose name is not valid UTF-8 "
                             "(/media/anna/caf\uFFFD), so not listed: mount it at a folder with "
                             "a readable name to use it.");
    QTest::newRow("three sticks not mounted")
        << 3 << QStringList()
        << "3 sticks are plugged in but not mounted, so not listed. Open them in the file "
           "manager to mount them; they are then listed at once.";
}

void TestDriveListPanel::optionWindowFitsItsText() {
    QFETCH(int, unmounted);
    QFETCH(QStringList, unusable);
    QFETCH(QString, line);
    // These are what the fake volumes report besides the mounted table: a count of sticks not
    // mounted and folders that cannot be named.
    m_volumes.unmounted = unmounted;
    m_volumes.unusable = unusable;
    Window window("MainWindow", m_volumes, m_events, m_dialogs);
    QTest::mouseClick(window.panel->driveOptionButton, Qt::LeftButton);
    AllDrivesOptionWindow* options = openOptionWindow();
    QVERIFY(options);
    QVERIFY(QTest::qWaitForWindowExposed(options));
    QVERIFY(options->warningLabel->text().contains("all drives mounted on this computer"));
    QVERIFY(!options->warningLabel->text().contains("Windows"));
    // The second line shows only when it has text.
    QCOMPARE(options->unmountedLabel->isVisible(), !line.isEmpty());
    QCOMPARE(options->unmountedLabel->text(), line);
    // Each text has the height it needs; OK lies below them and inside the window.
    QList<QLabel*> texts{options->warningLabel};
    if (!line.isEmpty())
        texts << options->unmountedLabel;
    for (QLabel* text : texts) {
        // heightForWidth gives the height a wrapped label needs at its width, so no line of text
        // is cut off.
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        QVERIFY(options->okButton->y() > text->geometry().bottom());
    }
    // When there is a second line, it sits below the warning.
    QVERIFY(options->unmountedLabel->y() > options->warningLabel->geometry().bottom() ||
            line.isEmpty());
    QVERIFY(options->rect().contains(options->okButton->geometry()));
    // The build places HAND-M.CUR beside the program: the hand shows over OK.
    QVERIFY(HoverPointer::of(options)->customPointer().has_value());
    // (2, 2) is on the bare window near its corner, so the pointer is the arrow.
    QTest::mouseMove(options->windowHandle(), QPoint(2, 2));
    QCOMPARE(options->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(options->windowHandle(), options->okButton->geometry().center());
    QCOMPARE(options->cursor().shape(), Qt::BitmapCursor);
    options->close();
}

void TestDriveListPanel::storedOnAtLoadCountsAsAClick() {
    // A stored "2", neither "0" nor "1", reads as on: the box opens ticked and the value is
    // written back as "1".
    QVERIFY(SettingsStore::write(SettingKeys::AllDrives, "2").ok());
    Window main("MainWindow", m_volumes, m_events, m_dialogs);
    Window source("SourceWindow", m_volumes, m_events, m_dialogs);
    QTest::mouseClick(main.panel->driveOptionButton, Qt::LeftButton);
    QVERIFY(openOptionWindow());
    QVERIFY(openOptionWindow()->showAllCheck->isChecked());
    QCOMPARE(SettingsStore::read(SettingKeys::AllDrives, 0), QString("1"));
    // Neither panel had listed its drives before. Opening the window with the option on lists both
    // once, and the source window shows all four drives.
    QCOMPARE(main.rebuilds, 1);
    QCOMPARE(source.rebuilds, 1);
    QCOMPARE(source.rows().size(), 4);
}

void TestDriveListPanel::openAndCloseWithoutAClickRelistsTheOpener() {
    Window source("SourceWindow", m_volumes, m_events, m_dialogs);
    source.panel->listDrives();
    DriveList& list = source.panel->driveList();
    // Unticking E makes the second rebuild after the listing.
    list.setData(list.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    QTest::mouseClick(source.panel->driveOptionButton, Qt::LeftButton);
    AllDrivesOptionWindow* options = openOptionWindow();
    QVERIFY(options);
    // Closed by its close box.
    options->close();
    // Closing without a click lists the opener again, the third rebuild, and keeps E unticked.
    // Nothing is written, so AllDrives still reads as absent.
    QVERIFY(source.widget->isVisible());
    QCOMPARE(source.rows(), (QStringList{"/media/anna/E/", "/media/anna/F/ checked"}));
    QCOMPARE(source.rebuilds, 3);
    QCOMPARE(SettingsStore::read(SettingKeys::AllDrives, QString("absent")), QString("absent"));
}

void TestDriveListPanel::aWindowNeverOpenedIsNotCreated() {
    Window source("SourceWindow", m_volumes, m_events, m_dialogs);
    QTest::mouseClick(source.panel->driveOptionButton, Qt::LeftButton);
    AllDrivesOptionWindow* options = openOptionWindow();
    QVERIFY(options);
    // Taken while the option window is open, so this count includes it.
    const QWidgetList before = QApplication::topLevelWidgets();
    QTest::mouseClick(options->showAllCheck, Qt::LeftButton, {},
                      QPoint(8, options->showAllCheck->height() / 2));
    options->close();
    // Only the source window's panel exists. Ticking the option lists that panel again and builds
    // no main window for it.
    for (DriveListPanel* panel : DriveListPanel::all())
        QCOMPARE(panel->host(), DriveListPanel::Host::SourceWindow);
    QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
    // Four rows, with all drives shown.
    QCOMPARE(source.rows().size(), 4);
}

void TestDriveListPanel::realLoopImageIsListedAndFollowsMounts() {
    QUORVEL_REQUIRE_MOUNTS();
    // FakeSysfs lets a loop device count as removable; none of the machine's own drives does.
    FakeSysfs sysfs;
    auto first = ScopedMount::ext4Image(8 << 20, false, "FIRST");
    QVERIFY(first);
    QVERIFY(sysfs.makeRemovable(first->device()));
    QWidget host;
    int rebuilds = 0;
    // Built without the fake table or event source, this panel lists the real mounts and follows
    // real mount changes.
    auto* panel = new DriveListPanel(
        DriveListPanel::Host::MainWindow, m_dialogs, [&] { ++rebuilds; }, &host);
    host.show();
    panel->listDrives();
    // Returns a pointer into the current rows, looked up again after each change.
    const auto rowOf = [&](const QString& root) -> const DriveRow* {
        for (const DriveRow& r : panel->driveList().rows())
            if (r.root == root)
                return &r;
        return nullptr;
    };
    const DriveRow* row = rowOf(first->root());
    QVERIFY(row);
    QVERIFY(row->checked);
    QCOMPARE(row->label, QString("FIRST"));
    // No other drive of this machine is offered: none is removable.
    QCOMPARE(panel->driveList().count(), 1);

    // A stick put in while the window is open is listed by the volume event alone.
    auto second = ScopedMount::ext4Image(8 << 20, false, "SECOND");
    QVERIFY(second);
    QVERIFY(sysfs.makeRemovable(second->device()));
    // The fake tree calls it removable only after its mount; the next mount is looked at.
    auto poke = ScopedMount::tmpfs(1 << 16);
    // The row appears once the event has been handled, ticked like any new stick.
    QTRY_VERIFY(rowOf(second->root()) && rowOf(second->root())->checked);
    QCOMPARE(rowOf(second->root())->label, QString("SECOND"));
    // A listing made on an event leaves the window not busy.
    QVERIFY(!WindowBusy::of(&host)->isBusy());
    const QString secondRoot = second->root();
    // Resetting unmounts the second stick; its row goes and the first stays.
    second.reset();
    QTRY_VERIFY(!rowOf(secondRoot));
    QVERIFY(rowOf(first->root()));
    // At least three rebuilds: the first listing, the arrival and the removal.
    QVERIFY(rebuilds >= 3);
}

void TestDriveListPanel::fourSticksUnmountedTogether() {
    QUORVEL_REQUIRE_MOUNTS();
    FakeSysfs sysfs;
    std::vector<std::unique_ptr<ScopedMount>> sticks;
    QStringList roots;
    for (int i = 0; i < 4; ++i) {
        // Four 8 MiB ext4 images with the same label, each marked removable.
        sticks.push_back(ScopedMount::ext4Image(8 << 20, false, QStringLiteral("KURS 2026")));
        QVERIFY(sticks.back());
        QVERIFY(sysfs.makeRemovable(sticks.back()->device()));
        roots << sticks.back()->root();
    }
    // Sorted because the panel lists these four in root order and listed() keeps that order.
    roots.sort();
    QWidget host;
    auto* panel = new DriveListPanel(
        DriveListPanel::Host::MainWindow, m_dialogs, [] {}, &host);
    host.show();
    panel->listDrives();
    // Only the four sticks' rows count, in panel order, so other mounts cannot upset the
    // comparison.
    const auto listed = [&] {
        QStringList out;
        for (const DriveRow& r : panel->driveList().rows())
            if (roots.contains(r.root))
                out << r.root;
        return out;
    };
    QCOMPARE(listed(), roots);

    // Lazy unmounts detach all four at once, so their events come together.
    for (auto& stick : sticks)
        stick->lazyUnmount();
    // None is listed, and no error report came up (cleanup checks).
    QTRY_COMPARE(listed(), QStringList());
    // A stick that comes after them is listed after anything they could still cause. The
    // fake tree calls it removable only after its mount; the next mount makes the
    // monitor look again.
    auto later = ScopedMount::ext4Image(8 << 20, false, QStringLiteral("LATER"));
    QVERIFY(later && sysfs.makeRemovable(later->device()));
    // A 1 MiB tmpfs mount, made after LATER, is the next mount the monitor looks at.
    auto nudge = ScopedMount::tmpfs(1 << 20);
    QVERIFY(nudge);
    QTRY_VERIFY(panel->driveList().indexOfRoot(later->root()) >= 0);
    // By the time LATER is listed, none of the four has come back.
    QCOMPARE(listed(), QStringList());
}

QTEST_MAIN(TestDriveListPanel)
#include "tst_DriveListPanel.moc"
