// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/CopyRun.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class CopyPlan;
class Dialogs;
class DriveList;
class SourceList;

// "Start Copying" of the main window: every source entry to every checked drive, through
// the copy engine. The copy options say how many drives are written at a time; each drive
// is written completely and synced in a lane of its own, and when a lane ends the next
// checked drive starts, so with one at a time a finished stick can be handed out while the
// others fill.
//
// The run works on the entries and drives as they were when it started. Each drive's
// Status column shows its progress, then its result, which stays until the next run. The
// final message is "Done." when every drive received everything, and otherwise names each
// drive that fell short, with every failure in its details.
class AtOnceRun : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> setStatusLine = [](const QString&) {};
        // The window turns its start button into a stop button and holds the lists while
        // a run goes.
        std::function<void(bool)> setRunning = [](bool) {};
        // Scrolls the drive list so that a row is visible.
        std::function<void(int)> showDriveRow = [](int) {};
        // The depth box's folders to keep, which places the entries as the preview shows.
        std::function<double()> preserveDepth = [] { return 0.0; };
        // Whether finished drives can be ejected, and ejecting them (unmount, power off).
        std::function<bool()> canEject = [] { return false; };
        std::function<void(const QStringList&)> eject = [](const QStringList&) {};
        // "Verify after copying".
        std::function<bool()> verify = [] { return false; };
        // How many dots fit after a status text on the status line.
        std::function<int(const QString&)> dotsThatFit = [](const QString&) { return 100; };
        // The run has ended and its final message has been answered.
        std::function<void()> ended = [] {};
    };

    AtOnceRun(SourceList& sources, DriveList& drives, const CopyPlan& plan, Dialogs& dialogs,
              Hooks hooks, QObject* parent = nullptr);

    // The number of drives written at a time for the selected copy option: 1, 3, 5 or the
    // custom count (0..255, halves to even). Below 1 counts as 1.
    static int batchSize(bool one, bool three, bool five, bool custom, const QString& customCount);

    // Starts a run; while one goes, the same button stops it.
    void startOrStop(int batchSize);
    bool isRunning() const { return m_copy && m_copy->isActive(); }
    // Stops the run: see CopyRun::stop. The final message follows once every drive
    // written is synced.
    void stop();
    // The engine of the current or last run (tests).
    CopyRun* copyRun() const { return m_copy; }
    // What every run does besides writing the set (the tests' seams); "Verify after
    // copying" is the window's.
    void setRunOptions(const RunOptions& options) { m_runOptions = options; }

    int statusDots() const { return m_dotCount; }
    QTimer* statusTimer() { return &m_statusTimer; }

    // The final message of a run: title-less text, details and icon.
    struct EndMessage {
        QString text;
        QString details;
        bool problems = false;
    };
    static EndMessage endMessage(const RunReport& report);

    // The results the last run left in the Status column, by drive root. A plan rebuild
    // sets every status afresh; the window puts these back after it until the next run.
    const QMap<QString, QString>& results() const { return m_results; }
    void applyResults();
    void clearResults() { m_results.clear(); }

private:
    void animateStatusLine();
    // Asks before a run in which entries would replace one another on every drive.
    bool confirmClashes(const QStringList& entries, double depth);
    void onChecked(const PreflightReport& report);
    // After the report: the drives that received everything can be ejected at once.
    void offerEject(const RunReport& report);
    void onEnded(const RunReport& report);
    QString statusBase() const;

    SourceList& m_sources;
    DriveList& m_drives;
    const CopyPlan& m_plan;
    Dialogs& m_dialogs;
    Hooks m_hooks;
    QPointer<CopyRun> m_copy;
    RunOptions m_runOptions;
    QTimer m_statusTimer;
    int m_dotCount = 1;
    QMap<QString, QString> m_results;
    bool m_cancelled = false;
};
