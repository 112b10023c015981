// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/plan/CopyPlan.h"
#include "core/run/Lane.h"
#include "core/sources/SourceList.h"
#include "gui/windows/PlanPreview.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class AtOnceRun;
class DriveTally;
class QCheckBox;
class Dialogs;
class DriveList;
class DriveListPanel;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QAction;
class QPushButton;
class QRadioButton;
class SourceListPanel;
class VolumeEvents;
class Volumes;

// The main window of the at-once mode: the source list with its commands on the left; the
// drive list, the preview, the copy options, "Start Copying" and the status line on the
// right. It loads once, when it is made; "< Back" and the drive-option button only hide
// it, so the lists and options survive a trip to another window. Closing it ends the
// program and makes the next start open it again.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // `showChooser` shows the mode chooser for "< Back"; `endProgram` ends the program
    // when the window is closed (QCoreApplication::quit when empty).
    MainWindow(Dialogs& dialogs, std::function<void()> showChooser,
               std::function<void()> endProgram = {}, QWidget* parent = nullptr);
    // With the drives and volume events of the caller's choosing (tests).
    MainWindow(Dialogs& dialogs, std::function<void()> showChooser,
               std::function<void()> endProgram, Volumes& volumes, VolumeEvents* events,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    SourceList& sourceList() { return m_sources; }
    DriveList& driveList();
    // The plan rows, never shown; previewView is the user's preview of them.
    const CopyPlan& copyPlan() const { return m_plan; }
    AtOnceRun& run() { return *m_run; }
    // True from "Start Copying" until the run has ended and its message is answered.
    bool isCopying() const { return m_copying; }

    SourceListPanel* sourcePanel = nullptr;
    DriveListPanel* drivePanel = nullptr;
    QPushButton* backButton = nullptr; // "< Back"
    QPushButton* helpButton = nullptr; // "Help"
    QGroupBox* depthFrame = nullptr;
    QLabel* depthQuestion = nullptr; // "How many subfolders would you like to preserve ..."
    QSpinBox* depthSpin = nullptr;   // the subfolders to preserve, 0 to kMostFoldersKept
    QPushButton* depthHelpButton = nullptr;
    QGroupBox* previewFrame = nullptr;
    PlanPreview* previewView = nullptr; // the preview, a block of rows at a time
    QGroupBox* copyOptionsFrame = nullptr;
    QRadioButton* oneAtATimeOption = nullptr;
    QRadioButton* threeAtATimeOption = nullptr;
    QRadioButton* fiveAtATimeOption = nullptr;
    QRadioButton* customCountOption = nullptr;
    QSpinBox* driveCountSpin = nullptr;       // the drive count of customCountOption, 1 to 255
    QPushButton* batchHelpButton = nullptr;   // "?"
    QCheckBox* verifyCheck = nullptr;         // "Verify after copying"
    QCheckBox* onlyChangedCheck = nullptr;    // "Copy only changed files"
    QToolButton* moreOptionsButton = nullptr; // "…": the menu of the rarer copy options
    QAction* compareContentAction = nullptr;  // "Compare File Contents, Not Size And Time"
    QAction* mirrorAction = nullptr;          // "Remove Files That Are Not In The Set"
    QAction* formatFirstAction = nullptr;     // "Format Before Copying", never stored
    QPushButton* startStopButton = nullptr;   // "Start Copying"
    QLabel* statusLabel = nullptr;            // the status line
    QToolButton* saveReportButton = nullptr;  // "Save Run Report…", once a run has written

    void startOrStop();
    void showDepthHelp();
    void showHelp();
    void showBatchHelp();
    void backToChooser();
    // One handler for the four copy options (index 1..4): all four settings are stored,
    // and driveCountSpin takes input only while the fourth is selected.
    void copyOptionChosen(int index);
    void storeDriveCount();
    void depthChanged();

    // The most folders the depth box keeps: deeper than any real path, so also what an
    // older stored depth meant that kept every folder (a negative or fractional one).
    static constexpr int kMostFoldersKept = 99;
    // The box values for stored texts, which older versions let be anything.
    static int depthFromSetting(const QString& stored);
    static int driveCountFromSetting(const QString& stored);

    // The plan, the preview and the drive statuses built again from the lists and depthSpin.
    void rebuildPlan();
    // With a re-issue option on, the preview's lines of what each ticked drive gets are
    // worked out again.
    void retally();
    // What the copy options say of the files the sticks already hold.
    RunOptions reissueChoices() const;

    // The texts of the three help buttons.
    static QString preserveDepthHelp();
    static QString contactHelp();
    // The Help button: what the modes and options do, where a folder lands, the contact.
    static QString mainHelp();
    static QString batchHelp();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The system's drives and UDisks2 where `volumes` is null.
    MainWindow(Dialogs& dialogs, std::function<void()> showChooser,
               std::function<void()> endProgram, Volumes* volumes, VolumeEvents* events,
               QWidget* parent);
    void buildControls(Volumes* volumes, VolumeEvents* events);
    void load();
    void endProgram();
    void setRunning(bool running);
    // The status line while a run goes: the run's text with dots running after it.
    void animateStatusLine();
    // Asks `question` (whether to stop the run) before the window goes; true when it may go
    // now. When the user stops the run, `after` follows once the run has ended.
    bool mayLeave(const QString& question, std::function<void()> after);
    void runEnded();
    // "Stopping…" on a button that cannot be pressed until the run has ended.
    void showStopping();

    Dialogs& m_dialogs;
    std::function<void()> m_showChooser;
    std::function<void()> m_endProgram;
    SourceList m_sources;
    CopyPlan m_plan;
    AtOnceRun* m_run = nullptr;
    DriveTally* m_tally = nullptr;
    bool m_copying = false;
    bool m_rebuildAfterRun = false;
    std::function<void()> m_afterRun;
    QTimer m_statusTimer;
    int m_statusDots = 1;
};
