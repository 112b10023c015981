#pragma once

#include "core/EntryCopier.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class CopyPlan;
class Dialogs;
class DriveList;
class SourceList;

// "Start Copying" of the main window: every source entry to every checked drive, entry
// after entry and, for each entry, drive after drive. The copy options only decide which
// drive row carries the animated status while a batch of drives is written.
//
// The run works on the entries and drive roots as they were when it started: a drive
// listed, unchecked or removed meanwhile is never written unless it was checked then. It
// counts every failure and names them in its final message; before that message every
// drive it wrote is synced, so the sticks can be pulled when it appears.
class AtOnceRun : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> setStatusLine = [](const QString&) {};
        // The window's plan rebuild (summary and drive count included).
        std::function<void()> rebuildPlan = [] {};
        std::function<void(bool)> setBusy = [](bool) {};
        // Scrolls the drive list so that a row is visible.
        std::function<void(int)> showDriveRow = [](int) {};
        std::function<void()> pump = [] {};
        // Each item's outcome, as it happens.
        std::function<void(const CopyOutcome&)> outcome = [](const CopyOutcome&) {};
    };

    AtOnceRun(SourceList& sources, DriveList& drives, const CopyPlan& plan, Dialogs& dialogs,
              Hooks hooks, QObject* parent = nullptr);

    // The batch size of the selected copy option: 1, 3, 5 or the custom count (0..255,
    // halves to even). Below 1 counts as 1, so the batches always advance.
    static int batchSize(bool option1, bool option2, bool option3, bool option4,
                         const QString& customCount);

    void PushButton2_Click(int batchSize);
    bool isRunning() const { return m_running; }
    // Cancels the file being copied (its temporary file is removed, the old destination
    // kept) and ends the run before the next copy.
    void stop();

    // The run's position, read by the timers (and tests).
    int CurrentDriveRow() const;
    int DotCount() const { return m_dotCount; }
    QTimer* Timer1() { return &m_timer1; }
    QTimer* Timer2() { return &m_timer2; }

    // The final message's failure lines: at most this many, then "and N more".
    static constexpr int kListedFailures = 20;
    static QString doneMessage(const QStringList& failures);

private:
    void RefreshList();
    void Timer2_Timer();
    void setCurrentDriveStatus(const QString& status);
    void copyEntryToDrive(const QString& entry, int slot);

    SourceList& m_sources;
    DriveList& m_drives;
    const CopyPlan& m_plan;
    Dialogs& m_dialogs;
    Hooks m_hooks;
    EntryCopier m_copier;
    QTimer m_timer1;
    QTimer m_timer2;

    bool m_running = false;
    // Slots 1..cnt: the roots of the drives checked at the start, in list order.
    QStringList m_checkedRoots;
    int m_slot = 0;
    QString m_currentRoot;
    int m_dotCount = 1;
    int m_copyObjects = 0;
    QStringList m_failures;
    QStringList m_unwritableRoots;
    QStringList m_writtenRoots;
};
