// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/log/SpreadsheetDesktop.h"

#include <QWidget>
#include <functional>

class BackgroundWork;
class Dialogs;
class DriveList;
class OneAtATimeRun;
class QLabel;
class QPushButton;
class QTreeView;
class RunLog;
class SourceList;

// The log window of the one-at-a-time mode: it fills the drive in the slot (or the checked
// drives of the source window) when it opens and again each time a volume arrives, and
// logs every step. The source window makes one per opening with new; closing shows the
// source window again and deletes this one with its log.
//
// Closing during a run, by "Finished" or the title bar, asks whether to stop copying; on
// yes the run stops (a file whose older copy is still on the drive is abandoned, one whose
// older copy already made room is finished, every drive is synced) and the window closes
// once it has ended, so no run ever goes on against a closed window. A log with rows not yet
// saved is offered for saving first ("Save the log?").
class LogWindow : public QWidget {
    Q_OBJECT
public:
    struct Links {
        // The source window's plan rebuild (rebuildSourceWindowPlan).
        std::function<void()> rebuildPlan;
        std::function<void()> show;
        // The folders to keep, as the source window's preview places the entries.
        std::function<double()> preserveDepth;
        // Whether files the sticks already hold are kept rather than replaced.
        std::function<bool()> keepExisting;
    };

    LogWindow(const SourceList& sources, const DriveList& drives, Dialogs& dialogs,
              Links sourceWindow, QWidget* parent = nullptr);

    // Where "Save Log To Excel File" finds the spreadsheet application; the desktop's own
    // unless replaced.
    void setSpreadsheetDesktop(SpreadsheetDesktop desktop);

    // The first run of this opening: drive number 1, then the drives filled. The source window
    // calls it after showing the window; the window's first activation calls it too, and
    // whichever comes second does nothing.
    void startFirstRun();

    RunLog& runLog() { return *m_log; }
    OneAtATimeRun& run() { return *m_run; }

    QTreeView* logView = nullptr;
    QLabel* statusLineLabel = nullptr;
    QPushButton* finishedButton = nullptr;
    QPushButton* saveTextButton = nullptr;
    QPushButton* saveWorkbookButton = nullptr;
    QPushButton* saveReportButton = nullptr; // "Save Run Report…", once a stick is filled

public slots:
    // Volume events of the drive layer: device type 2 is a volume, root its drive root.
    void onVolumeArrived(const QString& root);
    void onVolumeRemoved(const QString& root);

signals:
    // The window has closed. It deletes itself once control is back in the event loop;
    // a receiver must not delete it.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void finish();
    void saveLogAsText();
    void saveLogAsWorkbook();
    // Completes a close that had to wait for the run (the only reason it is stopped).
    void closeIfRequested();
    // True when no run goes; otherwise asks whether to stop it.
    bool mayClose();
    // True when the log may go with the window: every row saved, or the user chose not to
    // keep them. Choosing to save starts the text export, and the window finishes once it
    // has written every row.
    bool mayDiscardLog();

    Dialogs& m_dialogs;
    Links m_sourceWindow;
    SpreadsheetDesktop m_desktop;
    RunLog* m_log = nullptr;
    OneAtATimeRun* m_run = nullptr;
    BackgroundWork* m_saving = nullptr;
    bool m_activated = false;
    bool m_closed = false;
    bool m_followNewest = true;
    bool m_finishAfterSaving = false;
};
