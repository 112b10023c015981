// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/CopyRun.h"

#include <QObject>
#include <QPointer>
#include <QString>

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
    // What the log window gives the series when it starts.
    struct Parameters {
        // The source window's depth of folders to keep, as its preview uses it.
        double preserveDepth = 0;
        // "Verify after copying".
        bool verify = false;
        // The answer the source window had about files already on the sticks (keepExisting:
        // skip them rather than replace them), and "Copy only changed files", by contents
        // with compareContent: the choices of RunOptions::withChoices.
        RunOptions choices;
    };

    OneAtATimeRun(const SourceList& sources, const DriveList& drives, QObject* parent = nullptr);

    // The root of the volume that arrived last in the slot; empty after a removal. It
    // lives as long as the program, across log windows.
    static QString& slotDrive();

    // Every drive the series filled so far, for "Save Run Report": the runs of one series
    // make one report, named by the first run's id.
    const RunReport& seriesReport() const { return m_seriesReport; }

    int nextDriveNumber = 1;

    // Fills the checked drives, or else the slot drive.
    void fillDrives();
    // The log window became active: numbering starts again at drive 1, and every drive of
    // the series is filled with these parameters.
    void startSeries(const Parameters& parameters);
    // ... with depth 0 and no verify.
    void startSeries();
    // A volume arrived: it alone is filled, at once.
    void volumeArrived(const QString& root);
    void volumeRemoved(const QString& root);

    bool isRunning() const { return m_copy && m_copy->isActive(); }
    // Stops the lanes (see CopyRun::stop); no further drive is filled.
    void stop();
    // stop() was called: the run ends, or has ended, for good.
    bool stopRequested() const { return m_stopped; }
    CopyRun* copyRun() const { return m_copy; }
    // What every run does besides writing the set (the tests' seams); "Verify after
    // copying" is the window's.
    void setRunOptions(const RunOptions& options) { m_runOptions = options; }

    static QString driveRow(int driveCounter);

signals:
    // A row for the run log, and the drive it is about (none: a row of the series).
    void logItem(const QString& text, const RunDrive& drive = {});
    void statusLineChanged(const QString& text);
    // True while drives are being filled.
    void busyChanged(bool busy);
    // The drives were filled and the series goes on: the source window's plan is built
    // again for the next drive.
    void rebuildPlanRequested();
    // Every lane has ended and its rows are written.
    void ended();

private:
    void fill(const QList<RunDrive>& drives);
    RunDrive runDrive(const QString& root) const;
    QString prefix(const RunDrive& drive) const;
    void onEnded(const RunReport& report);

    const SourceList& m_sources;
    const DriveList& m_drives;
    Parameters m_parameters;
    QPointer<CopyRun> m_copy;
    RunOptions m_runOptions;
    bool m_stopped = false;
    RunReport m_seriesReport;
};
