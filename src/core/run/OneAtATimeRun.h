// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/CopyRun.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Dialogs;
class DriveList;
class SourceList;

// The log window's run: every source entry onto the drives checked in the source window,
// or else onto the drive that arrived last in the slot, each in a lane of the copy engine.
// A drive that arrives later is filled on its own, at once, beside any drive still being
// filled. Each drive and each entry is written to the run log; nothing failed is logged as
// copied.
class OneAtATimeRun : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> addLogItem = [](const QString&) {};
        std::function<void(const QString&)> setStatusLine = [](const QString&) {};
        std::function<void(bool)> setBusy = [](bool) {};
        // The source window's plan rebuild.
        std::function<void()> rebuildPlan = [] {};
        // The source window's depth of folders to keep, as its preview uses it.
        std::function<double()> preserveDepth = [] { return 0.0; };
        // "Verify after copying".
        std::function<bool()> verify = [] { return false; };
        // Every lane has ended and its rows are written.
        std::function<void()> ended = [] {};
    };

    OneAtATimeRun(const SourceList& sources, const DriveList& drives, Dialogs& dialogs, Hooks hooks,
                  QObject* parent = nullptr);

    // The root of the volume that arrived last in the slot; empty after a removal. It
    // lives as long as the program, across log windows.
    static QString& slotDrive();

    int nextDriveNumber = 1;

    // Fills the checked drives, or else the slot drive.
    void fillDrives();
    // The log window became active: numbering starts again at drive 1.
    void startSeries();
    // A volume arrived: it alone is filled, at once.
    void volumeArrived(int deviceType, const QString& root);
    void volumeRemoved(int deviceType, const QString& root);

    bool isRunning() const { return m_copy && m_copy->isActive(); }
    // Stops the lanes (see CopyRun::stop); no further drive is filled.
    void stop();
    // stop() was called: the run ends, or has ended, for good.
    bool stopRequested() const { return m_stopped; }
    CopyRun* copyRun() const { return m_copy; }

    static QString driveRow(int driveCounter);

private:
    void fill(const QList<RunDrive>& drives);
    RunDrive runDrive(const QString& root) const;
    QString prefix(const RunDrive& drive) const;
    void onEnded(const RunReport& report);

    const SourceList& m_sources;
    const DriveList& m_drives;
    Dialogs& m_dialogs;
    Hooks m_hooks;
    QPointer<CopyRun> m_copy;
    bool m_stopped = false;
};
