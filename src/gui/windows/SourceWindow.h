// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/plan/CopyPlan.h"
#include "core/sources/SourceList.h"

#include <QString>
#include <QWidget>
#include <functional>

class Dialogs;
class DriveList;
class DriveListPanel;
class QPushButton;
class SourceListPanel;
class VolumeEvents;
class Volumes;

// The source window of the one-at-a-time mode: the source list and the drive list with
// their commands, "< Back" to the mode chooser and "Next >" to the log window. Its copy
// plan is kept up to date but never shown. It is made once and only hidden afterwards;
// while hidden it keeps re-listing its drives on every volume arrival and removal, so a
// stick put in during a series is in the list when the user comes back. Closing it ends
// the program, and the next start opens it again.
class SourceWindow : public QWidget {
    Q_OBJECT
public:
    // What the window reaches outside itself.
    struct Links {
        // Shows the mode chooser.
        std::function<void()> showChooser;
        // Makes a fresh log window, shows it and lets it start its first run.
        std::function<void()> openLogWindow;
        // The text of the main window's depth box while that window exists; the stored
        // setting Preserve when left empty.
        std::function<QString()> depthText;
        // Ends the program; the application's quit when left empty.
        std::function<void()> endProgram;
    };

    // Loads the window: its controls, conventions and a first listing of the drives.
    SourceWindow(Dialogs& dialogs, Links links, QWidget* parent = nullptr);
    // With the drives and volume events of the caller's choosing (tests).
    SourceWindow(Dialogs& dialogs, Links links, Volumes& volumes, VolumeEvents* events,
                 QWidget* parent = nullptr);

    // The depth text the plan uses when no main window gives one.
    static QString storedDepthText();

    SourceList& sourceList() { return m_sources; }
    DriveList& driveList();
    // The preview of what goes where, kept for the run and never shown.
    CopyPlan& copyPlan() { return m_plan; }
    // rebuildSourceWindowPlan with the current depth. It reports nothing itself: a
    // failure reaches the trap of the command that asked for the rebuild.
    void rebuildPlan();
    // Shows the window again as it was left (the log window closing, the option window
    // returning); the load does not run again.
    void showAgain();

    SourceListPanel* sourcePanel = nullptr;
    DriveListPanel* drivePanel = nullptr;
    QPushButton* backButton = nullptr; // "< Back"
    QPushButton* nextButton = nullptr; // "Next >"

    void backToChooser();
    // "Next >": asks once for the series what to do with files the sticks already hold
    // (replace them, or skip those), then opens the log window, which fills each stick
    // without asking again.
    void goToLogWindow();
    // The answer of the last "Next >": keep the files the sticks already hold.
    bool keepsExistingFiles() const { return m_keepExisting; }

protected:
    // The user closed the window.
    void closeEvent(QCloseEvent* event) override;

private:
    SourceWindow(Dialogs& dialogs, Links links, Volumes* volumes, VolumeEvents* events,
                 QWidget* parent);
    void load();

    Dialogs& m_dialogs;
    Links m_links;
    SourceList m_sources;
    CopyPlan m_plan;
    bool m_keepExisting = false;
};
