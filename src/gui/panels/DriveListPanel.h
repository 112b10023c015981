// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drives/DriveList.h"
#include "core/drives/DriveListHost.h"
#include "platform/UDisks2.h"

#include <QString>
#include <QWidget>
#include <functional>

class CapacityCheck;
class Dialogs;
class QMenu;
class QPushButton;
class QTreeView;
class StickFormatter;
class VolumeEvents;
class Volumes;

// The destination-drive list of a list window with its commands: the list driveView with
// check boxes, "Refresh List", "Clear List", "Check All", "Uncheck All" and the
// drive-option button, laid out as the host window draws them; the list takes the room the
// panel is given. It re-lists the drives on
// every volume arrival and removal while it exists. Every change of the list ends with the
// host's plan rebuild.
//
// The host says which window it is: that picks the window's drive listing, the layout, and
// the names the error report gives the window and its drive-option button.
class DriveListPanel : public QWidget, private DriveListHost {
    Q_OBJECT
public:
    enum class Host { MainWindow, SourceWindow };

    DriveListPanel(Host host, Dialogs& dialogs, std::function<void()> rebuildPlan,
                   QWidget* parent = nullptr);
    // With the drives and volume events of the caller's choosing (tests).
    DriveListPanel(Host host, Dialogs& dialogs, std::function<void()> rebuildPlan, Volumes& volumes,
                   VolumeEvents* events, QWidget* parent = nullptr);
    ~DriveListPanel() override;

    Host host() const { return m_host; }
    // The host window's name, as the error reports give it.
    QString hostName() const;
    DriveList& driveList() override { return m_list; }

    // Every panel that exists, oldest first: the show-all-drives option re-lists them all.
    static QList<DriveListPanel*> all();

    // listMainWindowDrives or listSourceWindowDrives for this window, then the sticks
    // UDisks2 knows that are not mounted.
    void listDrives();

    QTreeView* driveView = nullptr;
    QPushButton* refreshButton = nullptr;     // "Refresh List"
    QPushButton* clearDrivesButton = nullptr; // "Clear List"
    QPushButton* checkAllButton = nullptr;    // "Check All"
    QPushButton* uncheckAllButton = nullptr;  // "Uncheck All"
    QPushButton* driveOptionButton = nullptr;

    void refresh();
    void clearList();
    void checkAll();
    void uncheckAll();
    void openAllDrivesOption();
    void checkChanged();
    void keyPressed(int key);
    void removeDoubleClicked();
    // Volume arrival or removal: only a logical volume (device type 2) re-lists, once for
    // all the events of one change.
    void volumeChanged();

    // While a run writes the drives, the list stays as it was when the run started: its
    // commands and check marks are off, and drive events are kept for one listing after
    // the run, so the rows and their statuses keep naming the drives being written.
    void setRunning(bool running);
    bool isRunning() const { return m_list.isLocked(); }
    // Reads the size and free room of every listed drive again (after a run wrote them).
    void refreshSpace();

    // Where UDisks2 runs, sticks plugged in but not mounted are listed greyed ("Not
    // mounted") and mounted by a double-click, and a listed drive can be ejected. Null:
    // the list shows the mount table alone. The panel does not own it.
    void setUDisks2(UDisks2* udisks) { m_udisks = udisks; }
    // Where the panel learns the drives, and UDisks2 where it runs (none: it does not).
    Volumes& volumes() { return m_volumes; }
    UDisks2* udisks() const { return m_udisks; }
    // Lists the drives again now, or once the run has ended: a run keeps the rows naming
    // the drives it writes.
    void listWhenFree();
    // Whether UDisks2 has yet to answer which sticks are not mounted (tests).
    bool askingForNotMounted() const { return m_askingForNotMounted; }
    // The menu a right-click on a row opens ("Eject"); the caller shows and deletes it.
    QMenu* contextMenu(int row);
    // Unmounts and powers off the drive at `root`, the window busy until UDisks2 answers;
    // refused while a run writes the drives, a failure (a file still open on it) said in a
    // message.
    void ejectDrive(const QString& root);
    // Whether drives can be ejected here (UDisks2 runs).
    bool canEject() const;
    // Mounts the greyed row's stick, the window busy until UDisks2 answers, then lists
    // the drives again. Refused while the window is busy.
    void mountRow(int row);
    // "Check Drives…": writes the free space of every ticked drive full and reads it back,
    // all at once, the progress and then the verdict in the Status column, and a report at
    // the end. While a check runs, the same menu entry stops it.
    void checkDrives();
    // "Format…": asks for a label, then once whether to format the ticked sticks (each by
    // its label, identity and size), formats them through UDisks2 and lists them again.
    void formatDrives();
    bool isChecking() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setDriveOptionShown(bool allShown) override { showDriveOption(allShown); }
    // "I Don't See My Drive", or while every drive is shown "Show Only USB Drives In List".
    void showDriveOption(bool allShown);
    void rebuildPlan() override;
    // The sticks UDisks2 last named as not mounted; each listing asks again, without waiting,
    // and lists once more when the answer differs.
    QList<DriveRow> notMountedRows() override;
    void askForNotMounted();

    // The list over its buttons, arranged as the host window draws them.
    void layOut();
    // Gives the status column the width the list has room for (see the .cpp).
    void fitStatusColumn();
    QString location(const QString& handler) const;
    void markAll(bool checked, const QString& handler);
    void removeSelected();
    // The buttons are on unless a run goes or the window is busy.
    void updateCommands();

    Host m_host;
    Dialogs& m_dialogs;
    std::function<void()> m_rebuildPlan;
    Volumes& m_volumes;
    UDisks2* m_udisks = nullptr;
    CapacityCheck* m_check = nullptr;
    StickFormatter* m_formatter = nullptr;
    QList<UnmountedVolume> m_notMounted;
    bool m_askingForNotMounted = false;
    bool m_askAgain = false;
    DriveList m_list;
    bool m_listAfterRun = false;
    // A volume event has been listed and the event loop has not turned since.
    bool m_eventListed = false;
};
