// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/Lane.h"
#include "core/run/Manifest.h"
#include "core/run/Preflight.h"
#include "platform/Volumes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>

class DriveList;
struct DriveRow;

// A drive a run writes: its root (ending in '/') and the name people know it by (its
// label, or the root when it has none).
struct RunDrive {
    QString root;
    QString name;
    // Which stick it is (vendor, model, serial, capacity), where the system says.
    StickIdentity stick = {};

    static RunDrive labelled(const QString& root, const QString& label,
                             const StickIdentity& stick = {}) {
        return {root, label.isEmpty() ? root : label, stick};
    }
    // The drive of a row of the drive list, with which stick it is.
    static RunDrive of(const DriveRow& row);
    // The ticked drives of the list, in its order.
    static QList<RunDrive> checkedIn(const DriveList& list);
};

// The drives as the check before a run looks at them.
QList<DriveToCheck> drivesToCheck(const QList<RunDrive>& drives);

// A duration as the status texts give it: "0:31", "12:05", "1:02:03".
QString clockText(int seconds);

// Where one lane stands, as the window shows it.
struct LaneProgress {
    Q_DECLARE_TR_FUNCTIONS(LaneProgress)

public:
    Lane::Phase phase = Lane::Waiting;
    qint64 bytesDone = 0;
    qint64 bytesPlanned = 0;
    int filesDone = 0;
    int filesPlanned = 0;
    // While the drive is read back.
    qint64 bytesVerified = 0;
    qint64 bytesToVerify = 0;
    // The source path of the item being written.
    QString currentFile;
    // Over the last few seconds; 0 until known.
    double bytesPerSecond = 0;
    // -1 until known.
    int secondsLeft = -1;

    // 0..100.
    int percent() const;
    // "Copying 42% · 9.8 MB/s · 0:31 left", "Syncing…", "Verifying 63%…".
    QString text() const;
};

// What a run did to each drive, in the order the drives were given.
struct RunReport {
    Q_DECLARE_TR_FUNCTIONS(RunReport)

public:
    struct DriveResult {
        RunDrive drive;
        LaneOutcome outcome;
    };
    QList<DriveResult> lanes;
    bool stopped = false;
    // Names the run in its report, so a lab can match its sticks to it.
    QString runId = QString();
    QDateTime started = QDateTime();
    QDateTime ended = QDateTime();

    // True when every drive received everything.
    bool allComplete() const;
    // "Done.", "Copying was stopped." or "Copying finished with problems.".
    QString headline() const;
    // What a run that gave every drive everything did, one fact a line: the drives, the
    // files on each, the bytes written in all, whether they were read back, the time taken.
    QStringList summaryLines() const;
    // One line per drive that fell short: "STICK3: 2 of 309 files not copied (no space
    // left on the drive)".
    QStringList shortfallLines() const;
    // What each drive received, one a line: "STICK2: 309 files, 204 MB in 0:42, all
    // copied", "STICK3: 307 of 309 files, 200 MB in 0:40, 2 not copied", with which stick it
    // is after its name where the system says ("STICK2 (SanDisk Cruzer, serial 4C53...)").
    // A drive that was never written has no line (shortfallLines() says why).
    QStringList closingLines() const;
    // Every failure of every drive, one a line: "STICK3: /src/a.txt: no space left...".
    QStringList failureLines() const;
    // The text of the drive's Status column: "Done", "Done, 3 not copied", "Removed",
    // "Cannot be written: <reason>", "Stopped".
    static QString statusText(const LaneOutcome& outcome);
};

// One copy of the source entries to many drives: it lists the entries once (the
// manifest), then writes each drive in a lane of its own, up to a number of lanes at
// once, each on its own thread. Everything it tells, it tells through its signals on the
// thread it lives on (the window thread); nothing waits in a loop.
//
// States: Idle → Preparing (listing) → Running (lanes) → Stopping (on request) → Ended.
class CopyRun : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Preparing, Running, Stopping, Ended };

    explicit CopyRun(QObject* parent = nullptr);
    // Stops and waits for the lanes: a run never outlives its owner.
    ~CopyRun() override;

    // Starts the run: `entries` as the source list holds them, to `drives`, at most
    // `lanesAtOnce` of them at a time (below 1 counts as 1), in the order given; when a
    // lane ends, the next drive starts; `preserveDepth` places the entries as the preview
    // does. Ignored unless Idle.
    void start(const QStringList& entries, const QList<RunDrive>& drives, int lanesAtOnce,
               double preserveDepth = 0);
    // The same with a depth for each entry (see ManifestEntry).
    void start(const QList<ManifestEntry>& entries, const QList<RunDrive>& drives, int lanesAtOnce);
    // With the check on, the run looks at every drive once the manifest is listed, tells
    // `checked` and waits for `proceed` (or `stop`) before it writes anything. Set before
    // `start`.
    void setCheckFirst(bool check) { m_checkFirst = check; }
    // Every drive is read back after its sync and compared with the source. Set before
    // `start`.
    void setVerify(bool verify) { m_options.verify = verify; }
    // Everything the run does besides writing the set. Set before `start`.
    void setOptions(const RunOptions& options) { m_options = options; }
    const RunOptions& options() const { return m_options; }
    // For tests: called on a lane's thread with its drive root between sync and read-back.
    void setBeforeVerifyForTests(std::function<void(const QString&)> hook) {
        m_beforeVerify = std::move(hook);
    }
    // Writes the drives after the check, leaving out the drives whose roots are given;
    // those end as NotStarted with the reason "too small".
    void proceed(const QStringList& leaveOut = {});
    // Adds a drive to a run that has not ended; it starts as soon as a lane is free.
    // Returns false (and does nothing) once the run is stopping or has ended.
    bool addDrive(const RunDrive& drive);
    // While set, a run whose lanes have all ended waits for drives still to come (sticks
    // being formatted) instead of ending; clearing it ends such a run. A stop ends the run
    // either way.
    void setAwaitingDrives(bool awaiting);
    // No new lane or item starts; see Lane::requestStop. `ended` follows once every lane
    // has synced what it wrote.
    void stop();

    State state() const { return m_state; }
    // True from start until ended.
    bool isActive() const {
        return m_state == State::Preparing || m_state == State::Running ||
               m_state == State::Stopping;
    }
    bool isWriting(const QString& root) const;
    int drivesCount() const { return static_cast<int>(m_slots.size()); }
    int lanesStarted() const { return m_started; }
    int lanesActive() const;
    // The whole run's share done, 0..1: bytes over all drives, and files where there are
    // no bytes.
    double share() const;
    const Manifest& manifest() const { return m_manifest; }

    // How often progress is told, per lane.
    static constexpr int kProgressIntervalMs = 100;

signals:
    // The drives were looked at; the run waits for `proceed` or `stop`.
    void checked(const PreflightReport& report);
    // The manifest is listed; lanes start now.
    void prepared(int files, qint64 bytes);
    void laneStarted(const RunDrive& drive);
    void progress(const RunDrive& drive, const LaneProgress& snapshot);
    void groupDone(const RunDrive& drive, const GroupResult& result);
    void itemFailed(const RunDrive& drive, const ItemFailure& failure);
    void laneEnded(const RunDrive& drive, const LaneOutcome& outcome);
    void ended(const RunReport& report);

private:
    struct Slot;
    void manifestReady(Manifest manifest, PreflightReport check);
    void beginWriting();
    void startLanes();
    void laneFinished(int index);
    void tellProgress();
    void endIfDone();
    LaneProgress snapshot(Slot& slot);
    const RunDrive& driveAt(int index) const;

    State m_state = State::Idle;
    std::vector<std::unique_ptr<Slot>> m_slots;
    int m_lanesAtOnce = 1;
    int m_started = 0;
    Manifest m_manifest;
    std::atomic<int> m_cancelListing{0};
    std::thread m_lister;
    QTimer m_progressTimer;
    // Times the progress samples that give each lane's speed.
    QElapsedTimer m_clock;
    bool m_stopRequested = false;
    bool m_checkFirst = false;
    bool m_awaitingDrives = false;
    RunOptions m_options;
    std::function<void(const QString&)> m_beforeVerify;
    bool m_awaitingGo = false;
    QString m_runId;
    QDateTime m_startedAt;
};
