// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

class Dialogs;
class DriveListPanel;
class Volumes;
class QCheckBox;
class QLabel;
class QPushButton;

// The show-all-drives option window. Its check box switches the setting AllDrives and
// re-lists the drive list of each list window that exists; closing it re-lists the drives
// of the window that opened it and shows that window again.
class AllDrivesOptionWindow : public QWidget {
    Q_OBJECT
public:
    // Loads the window from the setting. A stored "on" sets the check box, which counts as
    // a click. The drives are asked how many sticks are plugged in but not mounted.
    AllDrivesOptionWindow(Dialogs& dialogs, Volumes& volumes, QWidget* parent = nullptr);

    // The line said when sticks are plugged in but not mounted; empty for none.
    static QString unmountedText(int sticks);
    // The line said for sticks left out because their mount points cannot be named.
    static QString unusableText(const QStringList& mountPoints);

    // Set by the opener right after showing this window: the drive list whose button
    // opened it: openedFromMainWindow is then true from the main window, false from the
    // one-at-a-time source window.
    void setOpener(DriveListPanel* panel);
    bool openedFromMainWindow = false;

    QCheckBox* showAllCheck = nullptr;
    QLabel* warningLabel = nullptr;
    // Below the warning: why a stick that is plugged in may not be listed (not mounted, or
    // mounted where the program cannot name the folder).
    QLabel* unmountedLabel = nullptr;
    QPushButton* okButton = nullptr;

    void applyShowAll();
    void closeOptions();

protected:
    // Closing never refuses.
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    // The check box over the texts and OK, the window as high as the texts need.
    void layOut();

    Dialogs& m_dialogs;
    Volumes& m_volumes;
    QPointer<DriveListPanel> m_opener;
    QCursor m_handPointer;
};
