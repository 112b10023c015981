// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/CopyRun.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

class CopyPlan;
class Dialogs;
class DriveList;
class FormatThenCopy;
class SourceList;
class StickFormatter;
class UDisks2;
class Volumes;

// "Start Copying" of the main window: every source entry to every checked drive, through
// the copy engine. The copy options say how many drives are written at a time; each drive
// is written completely and synced in a lane of its own, and when a lane ends the next
// checked drive starts, so with one at a time a finished stick can be handed out while the
// others fill.
//
// The run works on the entries and drives as they were when it started. Each drive's
// Status column shows its progress, then its result, which stays until the next run. The
// questions before and after writing are asked from the event loop, once the engine's
// signal has returned. The
// final message is "Done." when every drive received everything, and otherwise names each
// drive that fell short, with every failure in its details.
class AtOnceRun : public QObject {
    Q_OBJECT
public:
    // What the window gives a run when it starts.
    struct Parameters {
        // Drives written at a time (batchSize below).
        int batchSize = 1;
        // The depth box's folders to keep, which places the entries as the preview shows.
        double preserveDepth = 0;
        // "Verify after copying".
        bool verify = false;
        // "Copy only changed files", by contents with compareContent; "Remove files not in
        // the set": the choices of RunOptions::withChoices.
        RunOptions choices;
        // Whether finished drives can be ejected (unmount, power off).
        bool canEject = false;
        // "Format Before Copying": a label, one question naming every ticked stick, then
        // each stick is formatted through UDisks2 and filled in a lane as soon as it is
        // mounted again (FormatThenCopy).
        bool formatFirst = false;
    };

    AtOnceRun(SourceList& sources, DriveList& drives, const CopyPlan& plan, Dialogs& dialogs,
              QObject* parent = nullptr);

    // The number of drives written at a time for the selected copy option: 1, 3, 5 or the
    // custom count (at most 255). Below 1 counts as 1.
    static int batchSize(bool one, bool three, bool five, bool custom, int customCount);

    // Where sticks are formatted from: the system's drives and UDisks2. Without UDisks2 a
    // run that would format says why it cannot.
    void setStickCare(Volumes* volumes, const UDisks2* udisks) {
        m_volumes = volumes;
        m_udisks = udisks;
    }

    // Starts a run; while one goes, the same button stops it.
    void startOrStop(const Parameters& parameters);
    bool isRunning() const;
    // Stops the run: see CopyRun::stop. The final message follows once every drive
    // written is synced.
    void stop();
    // The engine of the current or last run (tests).
    CopyRun* copyRun() const { return m_copy; }
    // What every run does besides writing the set (the tests' seams); "Verify after
    // copying" is the window's.
    void setRunOptions(const RunOptions& options) { m_runOptions = options; }

    // The status line as the run stands, without the dots the window animates after it:
    // "Status: Copying 2 of 5 drives · 40% ".
    QString statusText() const;

    // The final message of a run: title-less text, details and icon.
    struct EndMessage {
        QString text;
        QString details;
        bool problems = false;
    };
    static EndMessage endMessage(const RunReport& report);

    // The run is the one writer of the drive list's Status column: progress while it goes,
    // then each drive's result, which stays until the next run or clearResults; a drive
    // without a result says "Ready" when checked. The window calls this after each plan
    // rebuild.
    void showStatuses();
    void clearResults() { m_results.clear(); }
    // The report of the last run that wrote (for "Save Run Report"); no drives before one.
    const RunReport& lastReport() const { return m_lastReport; }

signals:
    // The window turns its start button into a stop button and holds the lists while a
    // run goes.
    void runningChanged(bool running);
    // A drive's lane started: the window scrolls its row into view.
    void driveStarted(int row);
    // The user chose to eject the drives that received everything.
    void ejectRequested(const QStringList& roots);
    // The run has ended and its final message has been answered.
    void ended();
    // Sticks were formatted: they have new file systems, and perhaps new mount points, that
    // the drive list learns by listing the drives again once the run has ended.
    void drivesFormatted();

private:
    // The engine for a run of m_parameters, its lanes' progress and results shown in the
    // Status column.
    void makeCopyRun();
    // "Format Before Copying": asks the label, then once; see Parameters::formatFirst.
    void formatThenCopy(const QStringList& entries, const QStringList& roots);
    void startFormatted(const QStringList& entries);
    // Asks before a run in which entries would replace one another on every drive.
    bool confirmClashes(const QStringList& entries, double depth);
    void onChecked(const PreflightReport& report);
    // After the report: the drives that received everything can be ejected at once.
    void offerEject(const RunReport& report);
    void onEnded(const RunReport& report);
    void setStatus(const QString& root, const QString& status);

    SourceList& m_sources;
    DriveList& m_drives;
    const CopyPlan& m_plan;
    Dialogs& m_dialogs;
    Parameters m_parameters;
    QPointer<CopyRun> m_copy;
    Volumes* m_volumes = nullptr;
    const UDisks2* m_udisks = nullptr;
    QPointer<StickFormatter> m_formatter;
    QPointer<FormatThenCopy> m_formatThenCopy;
    RunOptions m_runOptions;
    QMap<QString, QString> m_results;
    RunReport m_lastReport;
    bool m_cancelled = false;
};
