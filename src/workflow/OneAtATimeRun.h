#pragma once

#include "core/EntryCopier.h"

#include <QObject>
#include <QString>
#include <functional>

class Dialogs;
class DriveList;
class SourceList;

// The log window's run: every source entry onto one drive, then the next drive. The
// drives are the ones checked in the source window, or else the drive that arrived last in
// the slot. Each step is written to the run log; nothing failed is logged as copied.
class OneAtATimeRun : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> addLogItem = [](const QString&) {};
        std::function<void(const QString&)> setStatusLine = [](const QString&) {};
        std::function<void(bool)> setBusy = [](bool) {};
        // The source window's plan rebuild.
        std::function<void()> rebuildPlan = [] {};
        std::function<void()> pump = [] {};
    };

    OneAtATimeRun(const SourceList& sources, const DriveList& drives, Dialogs& dialogs,
                  Hooks hooks, QObject* parent = nullptr);

    // The root of the volume that arrived last in the slot; empty after a removal. It
    // lives as long as the program, across log windows.
    static QString& SlotDrive();

    int DriveCounter = 1;

    // One run. A call while a run is going on is remembered, and one more run follows
    // when the current one ends, instead of a run inside the run.
    void CopyFiles();
    // The log window became active: numbering starts again at drive 1.
    void Form_Activate();
    void volumeArrived(int deviceType, const QString& root);
    void volumeRemoved(int deviceType, const QString& root);

    bool isRunning() const { return m_running; }
    // Ends the run before its next entry; the file being copied is cancelled with its
    // temporary file removed. No further runs start.
    void stop();

    static QString driveRow(int driveCounter);

private:
    void runOnce();
    bool fillDrive(const QString& root);

    const SourceList& m_sources;
    const DriveList& m_drives;
    Dialogs& m_dialogs;
    Hooks m_hooks;
    EntryCopier m_copier;
    bool m_running = false;
    bool m_runRequested = false;
    bool m_stopped = false;
};
