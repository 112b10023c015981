// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/CapacityLane.h"
#include "core/run/CopyRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

// Where one drive's check stands, as the window shows it.
struct CheckProgress {
    Q_DECLARE_TR_FUNCTIONS(CheckProgress)

public:
    CapacityLane::Phase phase = CapacityLane::Waiting;
    qint64 bytesWritten = 0;
    qint64 bytesToWrite = 0;
    qint64 bytesRead = 0;
    qint64 bytesToRead = 0;
    // Over the last few seconds of the phase; 0 until known.
    double bytesPerSecond = 0;
    // Of the whole check; -1 until known.
    int secondsLeft = -1;

    // The whole check's share done, 0..100: writing is its first half, reading its second.
    int percent() const;
    // "Writing 21% · 14.8 MB/s · 0:31 left", "Syncing…", "Reading 63% · 15.1 MB/s · 0:12
    // left", "Removing the check's files…".
    QString text() const;
};

// What a check found on each drive, in the order the drives were given.
struct CapacityReport {
    struct Drive {
        RunDrive drive;
        CapacityResult result;
    };
    QList<Drive> drives;
    bool stopped = false;

    // True when every drive holds what it claims.
    bool allHoldWhatTheyClaim() const;
    // One line a drive: "STICK2: all 14.8 GB free space reads back correctly".
    QStringList lines() const;
};

// Checks the real capacity of many drives at once, each in a lane of its own on its own
// thread (see CapacityLane). Everything it tells, it tells through its signals on the
// thread it lives on (the window thread); nothing waits in a loop.
//
// States: Idle → Running (lanes) → Stopping (on request) → Ended.
class CapacityCheck : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Running, Stopping, Ended };

    explicit CapacityCheck(QObject* parent = nullptr);
    // Stops and waits for the lanes, which remove their files: a check never outlives its
    // owner, nor leaves files behind it.
    ~CapacityCheck() override;

    // Checks every drive at the same time. Ignored unless Idle.
    void start(const QList<RunDrive>& drives);
    // Every lane stops writing or reading at its next chunk and removes its files; `ended`
    // follows once they all have.
    void stop();
    // For tests: called on a lane's thread with its drive root once what it wrote is synced,
    // before it is read back. Set before `start`.
    void setBeforeReadingForTests(std::function<void(const QString&)> hook) {
        m_beforeReading = std::move(hook);
    }

    State state() const { return m_state; }
    bool isActive() const { return m_state == State::Running || m_state == State::Stopping; }
    bool isChecking(const QString& root) const;

    // How often progress is told, per drive.
    static constexpr int kProgressIntervalMs = 100;

signals:
    void progress(const RunDrive& drive, const CheckProgress& snapshot);
    void driveChecked(const RunDrive& drive, const CapacityResult& result);
    void ended(const CapacityReport& report);

private:
    struct Slot;
    void laneFinished(int index);
    void tellProgress();
    void endIfDone();
    CheckProgress snapshot(Slot& slot);

    State m_state = State::Idle;
    std::vector<std::unique_ptr<Slot>> m_slots;
    QTimer m_progressTimer;
    // Times the progress samples that give each lane's speed.
    QElapsedTimer m_clock;
    bool m_stopRequested = false;
    std::function<void(const QString&)> m_beforeReading;
};
