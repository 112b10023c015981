// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/panels/DriveListPanel.h"
#include "gui/panels/SourceListPanel.h"
#include "gui/panels/SourceListView.h"
#include "gui/windows/AllDrivesOptionWindow.h"
#include "gui/windows/SourceWindow.h"
#include "platform/VolumeEvents.h"
#include "platform/Volumes.h"
#include "support/FakeSysfs.h"
#include "support/FakeVolumes.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace {

// Flattens each drive row into one string: the root, then " checked" when ticked, then the status
// when there is one. A ticked ready drive gives the root followed by " checked Ready", and an
// unticked drive with no status gives the bare root. A whole list can then be checked with one
// QCOMPARE.
QStringList driveRows(SourceWindow& form) {
    QStringList out;
    for (const DriveRow& r : form.driveList().rows())
        out << r.root + (r.checked ? " checked" : "") + (r.status.isEmpty() ? "" : " " + r.status);
    return out;
}

// Builds the text a copy-plan row is expected to hold, so expected rows are spelled exactly as the
// plan spells them.
QString planRow(const QString& source, const QString& destination) {
    return source + " will be copied to " + destination;
}

// Finds the first visible top-level widget carrying the option window's object name, or returns
// null when none is open. The static_cast assumes that object name marks an AllDrivesOptionWindow.
AllDrivesOptionWindow* visibleOptionWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "AllDrivesOptionWindow" && w->isVisible())
            return static_cast<AllDrivesOptionWindow*>(w);
    return nullptr;
}
} // namespace

class TestSourceWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: removes the settings file, resets the fake mount table to fourDrives,
    // clears recorded dialog calls and zeroes the three link counters. m_volumes and m_events are
    // members that persist across tests, so resetting them here is what keeps the tests apart.
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void readsFromTopToBottom();
    void noHelpOptionsSummaryOrVisiblePlan();
    void loadListsDrivesAndRebuildsThePlan();
    void nextButton_data();
    void nextButton();
    void backKeepsListsAndMarks();
    void closingStoresThreeAndEndsTheProgram();
    void planDepth_data();
    void planDepth();
    void driveOptionButtonOpensTheOptionWindow();
    void volumeEventsWhileHiddenRelistTheDrives();
    void realStickWhileHiddenIsListed();

private:
    std::unique_ptr<SourceWindow> makeForm(SourceWindow::Links links = {});
    SourceWindow::Links countingLinks();

    // A fake mount table that the form lists drives from. Tests append entries to simulate sticks,
    // and those entries are seen only when the form lists the drives again.
    FakeVolumes m_volumes;
    // Emits volume arrival and removal signals by hand, so tests can simulate hot-plugging without
    // real devices.
    VolumeEvents m_events;
    // Records every dialog request and returns the answers that tests script in advance.
    ScriptedDialogs m_dialogs;
    // These three counters record how often the back, next-run and close links were reached.
    int m_chooserShown = 0;
    int m_logOpened = 0;
    int m_ended = 0;
};

void TestSourceWindow::init() {
    QFile::remove(SettingsStore::filePath());
    m_volumes.table = FakeVolumes::fourDrives();
    m_dialogs.clearCalls();
    m_chooserShown = 0;
    m_logOpened = 0;
    m_ended = 0;
}

// Deleting every option window after each test stops visibleOptionWindow in a later test from
// finding one opened here. topLevelWidgets returns a copied list, so deleting during the loop does
// not disturb the iteration.
void TestSourceWindow::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "AllDrivesOptionWindow")
            delete w;
}

// Each link only increments its counter. depthText is left unset, so the form falls back to the
// stored setting for the plan depth.
SourceWindow::Links TestSourceWindow::countingLinks() {
    SourceWindow::Links links;
    links.showChooser = [this] { ++m_chooserShown; };
    links.openLogWindow = [this] { ++m_logOpened; };
    links.endProgram = [this] { ++m_ended; };
    return links;
}

// A Links without showChooser is treated as not filled in and replaced with countingLinks. A
// default argument therefore gets the counting links, while planDepth passes counting links with
// depthText set and keeps them. The form is shown before it is returned, so every test starts from
// a visible window.
std::unique_ptr<SourceWindow> TestSourceWindow::makeForm(SourceWindow::Links links) {
    if (!links.showChooser)
        links = countingLinks();
    auto form = std::make_unique<SourceWindow>(m_dialogs, std::move(links), m_volumes, &m_events);
    form->show();
    return form;
}

// Views get an empty caption because layout compares the text of push buttons only.
void TestSourceWindow::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("back") << "backButton"
                          << "< Back";
    QTest::newRow("sources") << "sourceView"
                             << "";
    QTest::newRow("selection size") << "selectionSizeLabel"
                                    << "0 files, 0 bytes";
    QTest::newRow("add files") << "addFilesButton"
                               << "Add Files";
    QTest::newRow("add all") << "addAllFilesInFolderButton"
                             << "Add All Files In Folder";
    QTest::newRow("add folder") << "addFolderButton"
                                << "Add Folder";
    QTest::newRow("clear sources") << "clearSourcesButton"
                                   << "Clear List";
    QTest::newRow("load list") << "loadListButton"
                               << "Load List Of Files From Text File";
    QTest::newRow("samples") << "loadSamplesButton"
                             << "Load Sample/Example Files";
    QTest::newRow("remove containing") << "removeContainingButton"
                                       << "Remove Filenames Containing X";
    QTest::newRow("remove not containing") << "removeNotContainingButton"
                                           << "Remove Filenames Not Containing X";
    QTest::newRow("drives") << "driveView"
                            << "";
    QTest::newRow("drive option") << "driveOptionButton"
                                  << "I Don't See My Drive";
    QTest::newRow("refresh") << "refreshButton"
                             << "Refresh List";
    QTest::newRow("clear drives") << "clearDrivesButton"
                                  << "Clear List";
    QTest::newRow("check all") << "checkAllButton"
                               << "Check All";
    QTest::newRow("uncheck all") << "uncheckAllButton"
                                 << "Uncheck All";
    QTest::newRow("next") << "nextButton"
                          << "Next >";
}

void TestSourceWindow::layout() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto form = makeForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->objectName(), QString("SourceWindow"));
    // 8040 / 15 by 8970 / 15 is 536 by 598 pixels.
    QCOMPARE(form->size(), QSize(8040 / 15, 8970 / 15));
    // Requiring exactly one match catches a duplicated object name as well as a missing one.
    const QList<QWidget*> named = form->findChildren<QWidget*>(name);
    QCOMPARE(named.size(), 1);
    QWidget* control = named.first();
    if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(withoutMnemonic(button->text()), caption);
    // mapTo converts the control's origin into form coordinates, because a control inside a panel
    // has geometry relative to that panel. The control's whole rectangle must then lie inside the
    // form.
    QVERIFY(
        form->rect().contains(QRect(control->mapTo(form.get(), QPoint(0, 0)), control->size())));
}

void TestSourceWindow::readsFromTopToBottom() {
    // One column: back, the sources with their buttons in rows of two, the drives with
    // theirs, on; extra height goes to the two lists.
    auto form = makeForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QList<QStringList> rows{{"backButton"},
                                  {"sourceView"},
                                  {"selectionSizeLabel"},
                                  {"addFilesButton", "addAllFilesInFolderButton"},
                                  {"addFolderButton", "clearSourcesButton"},
                                  {"loadListButton", "loadSamplesButton"},
                                  {"removeContainingButton", "removeNotContainingButton"},
                                  {"driveView"},
                                  {"driveOptionButton"},
                                  {"refreshButton", "clearDrivesButton"},
                                  {"checkAllButton", "uncheckAllButton"},
                                  {"nextButton"}};
    // Gives a control's top edge in form coordinates, or -1 when no control has that name. A
    // missing name then fails the strictly-below check, since -1 is never greater than the row
    // above.
    const auto top = [&](const QString& name) {
        const auto* w = form->findChild<QWidget*>(name);
        return w ? w->mapTo(form.get(), QPoint(0, 0)).y() : -1;
    };
    int above = -1;
    for (const QStringList& row : rows) {
        // Each row's first control must start strictly below the previous row. QVERIFY2 names the
        // failing control in the message.
        QVERIFY2(top(row.first()) > above, qPrintable(row.first()));
        // Every control in the row must share the first control's top edge, so paired buttons sit
        // side by side.
        for (const QString& partner : row)
            QCOMPARE(top(partner), top(row.first()));
        above = top(row.first());
    }
    auto* sources = form->findChild<QWidget*>("sourceView");
    auto* drives = form->findChild<QWidget*>("driveView");
    const int sourceHeight = sources->height();
    const int driveHeight = drives->height();
    // After 200 extra pixels of height, QTRY_COMPARE waits for the layout to settle. It requires
    // the two lists together to absorb all 200 pixels, so no other control may grow.
    form->resize(form->width(), form->height() + 200);
    QTRY_COMPARE(sources->height() + drives->height(), sourceHeight + driveHeight + 200);
}

// The sorted list of all 15 push-button names must match exactly, so any added or removed button
// fails. The form may also contain no check box, radio button, line edit or text edit.
void TestSourceWindow::noHelpOptionsSummaryOrVisiblePlan() {
    auto form = makeForm();
    QStringList buttons;
    for (QPushButton* b : form->findChildren<QPushButton*>())
        buttons << b->objectName();
    buttons.sort();
    QCOMPARE(buttons,
             (QStringList{"addAllFilesInFolderButton", "addFilesButton", "addFolderButton",
                          "backButton", "checkAllButton", "clearDrivesButton", "clearSourcesButton",
                          "driveOptionButton", "loadListButton", "loadSamplesButton", "nextButton",
                          "refreshButton", "removeContainingButton", "removeNotContainingButton",
                          "uncheckAllButton"}));
    QVERIFY(form->findChildren<QCheckBox*>().isEmpty());
    QVERIFY(form->findChildren<QRadioButton*>().isEmpty());
    QVERIFY(form->findChildren<QLineEdit*>().isEmpty());
    QVERIFY(form->findChildren<QTextEdit*>().isEmpty());
    // Two lists on screen; the plan is a model no view shows.
    QCOMPARE(form->findChildren<QTreeView*>().size(), 2);
    // No item view uses the copy plan as its model, so the plan is built but never displayed.
    for (QAbstractItemView* view : form->findChildren<QAbstractItemView*>())
        QVERIFY(view->model() != &form->copyPlan());
    QCOMPARE(form->copyPlan().objectName(), QString("copyPlan"));
}

void TestSourceWindow::loadListsDrivesAndRebuildsThePlan() {
    auto form = makeForm();
    QCOMPARE(form->windowTitle(), QString("Quorvel"));
    QVERIFY(!form->windowIcon().isNull());
    QVERIFY(form->autoFillBackground());
    // The build places HAND-M.CUR beside the program.
    QVERIFY(HoverPointer::of(form.get())->customPointer().has_value());

    // Removable drives listed and checked; the rebuild marked them ready.
    QCOMPARE(driveRows(*form),
             (QStringList{"/media/anna/E/ checked Ready", "/media/anna/F/ checked Ready"}));
    QVERIFY(form->sourceList().isEmpty());
    QVERIFY(form->copyPlan().isEmpty());
    QCOMPARE(form->drivePanel->host(), DriveListPanel::Host::SourceWindow);
    QVERIFY(DriveListPanel::all().contains(form->drivePanel));

    // Every edit rebuilds the plan: two files to two drives, then one drive unchecked.
    QTemporaryDir dir;
    const QString a = TestTree::writeFile(dir.filePath("a.txt"));
    const QString b = TestTree::writeFile(dir.filePath("b.txt"));
    // Scripting the open-files answer makes the Add Files click append a and b without any user
    // input.
    m_dialogs.answerOpenFiles({a, b});
    QTest::mouseClick(form->sourcePanel->addFilesButton, Qt::LeftButton);
    // Rows run source by source, and within each source drive by drive: 2 files times 2 drives
    // gives 4 rows.
    QCOMPARE(form->copyPlan().rows(),
             (QStringList{planRow(a, "/media/anna/E/a.txt"), planRow(a, "/media/anna/F/a.txt"),
                          planRow(b, "/media/anna/E/b.txt"), planRow(b, "/media/anna/F/b.txt")}));
    // Unticking row 1 (F) halves the plan to 2 rows and clears F's Ready status.
    form->driveList().setChecked(1, false);
    QCOMPARE(form->copyPlan().rows(),
             (QStringList{planRow(a, "/media/anna/E/a.txt"), planRow(b, "/media/anna/E/b.txt")}));
    QCOMPARE(driveRows(*form), (QStringList{"/media/anna/E/ checked Ready", "/media/anna/F/"}));
    QCOMPARE(m_dialogs.calls().size(), 1); // the file dialog, nothing else
}

// Each row fills the source list, optionally unticks every drive, scripts the answer to the
// existing-files question, and states whether the log window should open.
void TestSourceWindow::nextButton_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<bool>("checkDrives");
    // The answer to what to do with files the sticks already hold; empty when not asked.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("empty source list") << QStringList() << true << "" << false;
    QTest::newRow("entries, replace")
        << QStringList{"/home/anna/a.txt", "/home/anna/docs/"} << true << "Replace Them" << true;
    QTest::newRow("entries, skip those")
        << QStringList{"/home/anna/a.txt"} << true << "Skip Those" << true;
    QTest::newRow("entries, cancel")
        << QStringList{"/home/anna/a.txt"} << true << "Cancel" << false;
    // The run waits for a drive in the slot when none is checked.
    QTest::newRow("entries, no drive checked")
        << QStringList{"/home/anna/a.txt"} << false << "Replace Them" << true;
}

// Recorded calls are cleared after setup, so only the dialogs raised by Next are counted.
void TestSourceWindow::nextButton() {
    QFETCH(QStringList, sources);
    QFETCH(bool, checkDrives);
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    auto form = makeForm();
    form->sourceList().append(sources);
    if (!checkDrives)
        QTest::mouseClick(form->drivePanel->uncheckAllButton, Qt::LeftButton);
    m_dialogs.clearCalls();
    if (!answer.isEmpty())
        m_dialogs.answerChoice(answer);

    QTest::mouseClick(form->nextButton, Qt::LeftButton);

    // The log window opens and the form hides only when the list has entries and the answer is
    // Replace Them or Skip Those. An empty list or Cancel leaves the form visible.
    QCOMPARE(m_logOpened, opens ? 1 : 0);
    QCOMPARE(form->isVisible(), !opens);
    if (!answer.isEmpty()) {
        // Asked once for the whole series, with the three answers.
        QCOMPARE(m_dialogs.calls().size(), 1);
        QCOMPARE(m_dialogs.calls()[0].kind, ScriptedDialogs::Kind::Choice);
        QCOMPARE(m_dialogs.calls()[0].filter, QString("Replace Them|Skip Those|Cancel"));
        QVERIFY(m_dialogs.calls()[0].text.startsWith("A stick may already hold files"));
        // The form keeps existing files only for the Skip Those answer, and replaces them for
        // Replace Them.
        QCOMPARE(form->keepsExistingFiles(), answer == "Skip Those");
    } else {
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QString("No files added."));
        QCOMPARE(messages[0].title, QString("Quorvel"));
        QCOMPARE(messages[0].buttons, Dialogs::Buttons::Ok);
        QCOMPARE(messages[0].icon, Dialogs::Icon::None);
        QCOMPARE(m_dialogs.calls().size(), 1);
    }
    // Next never changes the source list, whatever the answer.
    QCOMPARE(form->sourceList().entries(), sources);
    QCOMPARE(m_chooserShown, 0);
}

// After F and E are set up, unticking row 0 leaves 2 sources times 1 drive, which is 2 plan rows.
// Going back must reach the chooser link once and hide the form.
void TestSourceWindow::backKeepsListsAndMarks() {
    auto form = makeForm();
    form->sourceList().append(QStringList{"/home/anna/a.txt", "/home/anna/b.txt"});
    form->driveList().setChecked(0, false);
    const QStringList drives = driveRows(*form);
    const QStringList plan = form->copyPlan().rows();
    QCOMPARE(plan.size(), 2);

    QTest::mouseClick(form->backButton, Qt::LeftButton);
    QCOMPARE(m_chooserShown, 1);
    QVERIFY(form->isHidden());

    // Back through the chooser and the insert-first-drive window: the window is shown as
    // it was left, without loading again (a drive that came without an event stays out).
    m_volumes.table.append({"/media/anna/G/", DriveType::Removable, "G"});
    form->showAgain();
    QVERIFY(form->isVisible());
    QCOMPARE(form->sourceList().entries(), (QStringList{"/home/anna/a.txt", "/home/anna/b.txt"}));
    QCOMPARE(driveRows(*form), drives);
    QCOMPARE(form->copyPlan().rows(), plan);
    QVERIFY(m_dialogs.calls().isEmpty());
    QCOMPARE(m_logOpened, 0);
}

// "0" is stored first, so reading "3" afterwards proves that closing wrote the value rather than
// finding an old one. Closing also ends the program once and raises no dialog.
void TestSourceWindow::closingStoresThreeAndEndsTheProgram() {
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, "0").ok());
    auto form = makeForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(form->close());
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, QString()), QString("3"));
    QCOMPARE(m_ended, 1);
    QVERIFY(m_dialogs.calls().isEmpty());
}

// stored is the Preserve setting, and a null string means nothing is written. For the source
// /data/trip/photos/1.txt, depth 1 keeps "photos" and depth 2 keeps "trip/photos". " 2nd" acts as
// 2, while "deep" keeps just the file name. When depthText is set, the main window's text wins
// over the stored value: "1" keeps "photos", and an empty box keeps the bare file name even though
// "2" is stored.
void TestSourceWindow::planDepth_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<QString>("mainWindowText");
    QTest::addColumn<QString>("destination");
    QTest::newRow("nothing stored") << QString() << false << QString() << "/media/anna/E/1.txt";
    QTest::newRow("stored 1") << "1" << false << QString() << "/media/anna/E/photos/1.txt";
    QTest::newRow("stored 2 with letters")
        << " 2nd" << false << QString() << "/media/anna/E/trip/photos/1.txt";
    QTest::newRow("stored letters") << "deep" << false << QString() << "/media/anna/E/1.txt";
    QTest::newRow("main window wins") << "2" << true << "1"
                                      << "/media/anna/E/photos/1.txt";
    QTest::newRow("main window empty box") << "2" << true << ""
                                           << "/media/anna/E/1.txt";
}

void TestSourceWindow::planDepth() {
    QFETCH(QString, stored);
    QFETCH(bool, mainWindow);
    QFETCH(QString, mainWindowText);
    QFETCH(QString, destination);
    if (!stored.isNull())
        QVERIFY(SettingsStore::write(SettingKeys::Preserve, stored).ok());
    SourceWindow::Links links = countingLinks();
    if (mainWindow)
        links.depthText = [&] { return mainWindowText; };
    auto form = makeForm(links);
    form->sourceList().append("/data/trip/photos/1.txt");
    // Unticking F leaves one drive, so the plan has exactly one row.
    form->driveList().setChecked(1, false);
    QCOMPARE(form->copyPlan().rows(), QStringList{planRow("/data/trip/photos/1.txt", destination)});

    // The depth is read again at every rebuild.
    if (mainWindow)
        mainWindowText = "3";
    else
        QVERIFY(SettingsStore::write(SettingKeys::Preserve, "3").ok());
    // The refresh keeps F unticked.
    QTest::mouseClick(form->drivePanel->refreshButton, Qt::LeftButton);
    // With depth 3, the three folders "data/trip/photos" are kept under E.
    QCOMPARE(form->copyPlan().rows(), QStringList{planRow("/data/trip/photos/1.txt",
                                                          "/media/anna/E/data/trip/photos/1.txt")});
}

// The option button opens an option window that is marked as not opened from the main window, and
// hides this form. OK must list the drives again, so G, added without an event, appears last,
// ticked and Ready. The form shows again without reaching the chooser link or raising a dialog.
void TestSourceWindow::driveOptionButtonOpensTheOptionWindow() {
    auto form = makeForm();
    QTest::mouseClick(form->drivePanel->driveOptionButton, Qt::LeftButton);
    AllDrivesOptionWindow* options = visibleOptionWindow();
    QVERIFY(options);
    QVERIFY(!options->openedFromMainWindow);
    QVERIFY(form->isHidden());

    // Returning lists the drives again and shows this window.
    m_volumes.table.append({"/media/anna/G/", DriveType::Removable, "G"});
    QTest::mouseClick(options->okButton, Qt::LeftButton);
    QVERIFY(form->isVisible());
    QCOMPARE(driveRows(*form).last(), QString("/media/anna/G/ checked Ready"));
    QCOMPARE(m_chooserShown, 0);
    QVERIFY(m_dialogs.calls().isEmpty());
}

// Next with one source hides the form, because the run has opened. An arrival event then lists the
// drives again while the form is hidden: three ticked rows, with a plan row for G last.
void TestSourceWindow::volumeEventsWhileHiddenRelistTheDrives() {
    auto form = makeForm();
    form->sourceList().append("/home/anna/a.txt");
    QTest::mouseClick(form->nextButton, Qt::LeftButton);
    QVERIFY(form->isHidden());

    m_volumes.table.append({"/media/anna/G/", DriveType::Removable, "G"});
    emit m_events.volumeArrived("/media/anna/G/");
    QCOMPARE(driveRows(*form),
             (QStringList{"/media/anna/E/ checked Ready", "/media/anna/F/ checked Ready",
                          "/media/anna/G/ checked Ready"}));
    // The plan follows, ready for the run that reads the list.
    QCOMPARE(form->copyPlan().rows().last(), planRow("/home/anna/a.txt", "/media/anna/G/a.txt"));
    // Listing the drives again after the event must leave the window not busy.
    QVERIFY(!WindowBusy::of(form.get())->isBusy());

    // A later change of the mount table, after the event loop has turned.
    QCoreApplication::processEvents();
    // Index 2 of the table holds E's entry, as the rows expected below show. The removal event
    // then leaves F and G.
    m_volumes.table.removeAt(2);
    emit m_events.volumeRemoved("/media/anna/E/");
    QCOMPARE(driveRows(*form),
             (QStringList{"/media/anna/F/ checked Ready", "/media/anna/G/ checked Ready"}));
    // One source times the two drives that remain gives 2 plan rows.
    QCOMPARE(form->copyPlan().count(), 2);
    QVERIFY(form->isHidden());
    // Only the question "Next >" asks for the series.
    QCOMPARE(m_dialogs.calls().size(), 1);
}

// The form is built without the fake table and event emitter, so it sees real mounts. FakeSysfs
// lets the test mark a device as removable.
void TestSourceWindow::realStickWhileHiddenIsListed() {
    QUORVEL_REQUIRE_MOUNTS();
    FakeSysfs sysfs;
    SourceWindow form(m_dialogs, countingLinks());
    form.show();
    form.sourceList().append("/home/anna/a.txt");
    QTest::mouseClick(form.nextButton, Qt::LeftButton);
    QVERIFY(form.isHidden());
    // Returns the row whose root matches, or null. It is called again for every check because the
    // list changes as the stick comes and goes.
    const auto rowOf = [&](const QString& root) -> const DriveRow* {
        for (const DriveRow& r : form.driveList().rows())
            if (r.root == root)
                return &r;
        return nullptr;
    };

    // 8 << 20 is 8388608 bytes: an 8 MiB ext4 image labelled "SLOT".
    auto stick = ScopedMount::ext4Image(8 << 20, false, "SLOT");
    QVERIFY(stick);
    QVERIFY(sysfs.makeRemovable(stick->device()));
    // The mount is noticed asynchronously, so QTRY_VERIFY waits until the stick is listed and
    // ticked.
    QTRY_VERIFY(rowOf(stick->root()) && rowOf(stick->root())->checked);
    QCOMPARE(rowOf(stick->root())->label, QString("SLOT"));
    QVERIFY(form.copyPlan().rows().contains(planRow("/home/anna/a.txt", stick->root() + "a.txt")));

    const QString root = stick->root();
    // Destroying the ScopedMount takes the stick away, and the form must drop its row while
    // staying hidden.
    stick.reset();
    QTRY_VERIFY(!rowOf(root));
    QVERIFY(form.isHidden());
    // Only the question "Next >" asks for the series.
    QCOMPARE(m_dialogs.calls().size(), 1);
}

QTEST_MAIN(TestSourceWindow)
#include "tst_SourceWindow.moc"
