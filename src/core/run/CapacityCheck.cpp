// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/CapacityCheck.h"

#include "platform/ThreadPriority.h"

#include <QLocale>
#include <QMetaObject>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <thread>

// Writing fills 0–50 and reading fills 50–100, both measured against one half size. With 1000
// bytes to write and 400 written: 400*50/1000 = 20. After writing, with 1000 written and 500 of
// 1000 read: 1500*50/1000 = 75.
int CheckProgress::percent() const {
    if (phase == CapacityLane::Ended)
        return 100;
    // Once writing has ended, what was written is what is read.
    const bool writingDone = phase != CapacityLane::Waiting && phase != CapacityLane::Writing;
    const qint64 half = writingDone ? bytesToRead : bytesToWrite;
    // A half of zero gives 0 while still writing and 100 once writing has ended, so there is no
    // division by zero.
    if (half <= 0)
        return writingDone ? 100 : 0;
    const double done =
        static_cast<double>(std::min(bytesWritten, half) + std::min(bytesRead, half));
    return std::clamp(static_cast<int>(done * 50 / static_cast<double>(half)), 0, 100);
}

QString CheckProgress::text() const {
    QStringList parts;
    switch (phase) {
    case CapacityLane::Waiting:
        return tr("Waiting");
    case CapacityLane::Syncing:
        return tr("Syncing…");
    case CapacityLane::Cleaning:
        return tr("Removing the check's files…");
    case CapacityLane::Ended:
        return QString();
    case CapacityLane::Writing:
        parts.append(tr("Writing %1%").arg(percent()));
        break;
    case CapacityLane::Reading:
        parts.append(tr("Reading %1%").arg(percent()));
        break;
    }
    // The speed and the time left are added only when snapshot() has measured them; otherwise the
    // text is just the phase and its percentage.
    if (bytesPerSecond > 0)
        //: A speed in megabytes a second, with one decimal.
        parts.append(tr("%1 MB/s").arg(QLocale().toString(bytesPerSecond / 1e6, 'f', 1)));
    if (secondsLeft >= 0)
        //: The time still needed, "0:31 left".
        parts.append(tr("%1 left").arg(clockText(secondsLeft)));
    return parts.join(QStringLiteral(" · "));
}

bool CapacityReport::allHoldWhatTheyClaim() const {
    // A stopped check, or one with no drives, does not count as passing, even when every drive
    // that ended held what it claims.
    return !stopped && !drives.isEmpty() &&
           std::all_of(drives.cbegin(), drives.cend(),
                       [](const Drive& d) { return d.result.holdsWhatItClaims(); });
}

QStringList CapacityReport::lines() const {
    QStringList lines;
    for (const Drive& d : drives)
        lines.append(d.drive.name + QStringLiteral(": ") + d.result.text());
    return lines;
}

// There is one slot per drive; the lane runs on the slot's thread, while the other fields are
// touched only on this object's thread.
struct CapacityCheck::Slot {
    RunDrive drive;
    std::unique_ptr<CapacityLane> lane;
    std::thread thread;
    bool ended = false;
    CapacityResult result;
    // The phase the samples belong to, and (milliseconds since the start, bytes written
    // and read) of its last few seconds.
    int sampledPhase = CapacityLane::Waiting;
    std::deque<std::pair<qint64, qint64>> samples;
};

CapacityCheck::CapacityCheck(QObject* parent) : QObject(parent) {
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &CapacityCheck::tellProgress);
}

CapacityCheck::~CapacityCheck() {
    // All lanes are asked to stop first and joined afterwards, so they wind down together rather
    // than each being asked only after the one before has been joined.
    for (auto& slot : m_slots)
        slot->lane->requestStop();
    for (auto& slot : m_slots)
        if (slot->thread.joinable())
            slot->thread.join();
}

void CapacityCheck::start(const QList<RunDrive>& drives) {
    // Only an Idle check starts; nothing shown here returns the state to Idle, so a second start
    // on the same object is ignored.
    if (m_state != State::Idle)
        return;
    m_state = State::Running;
    m_clock.start();
    for (const RunDrive& drive : drives) {
        auto slot = std::make_unique<Slot>();
        slot->drive = drive;
        std::function<void()> beforeReading;
        if (m_beforeReading)
            beforeReading = [hook = m_beforeReading, root = drive.root] { hook(root); };
        slot->lane = std::make_unique<CapacityLane>(drive.root, std::move(beforeReading));
        // Every slot is created before any thread starts, so m_slots is not resized while threads
        // run.
        m_slots.push_back(std::move(slot));
    }
    for (int i = 0; i < static_cast<int>(m_slots.size()); ++i) {
        CapacityLane* lane = m_slots[static_cast<size_t>(i)]->lane.get();
        // The thread captures the slot's index; when the lane ends, laneFinished is posted back to
        // this object's thread through a queued invocation.
        m_slots[static_cast<size_t>(i)]->thread = std::thread([this, lane, i] {
            // Below the window, so that clicks and redraws come first.
            lowerThisThread(2);
            lane->run();
            QMetaObject::invokeMethod(
                this, [this, i] { laneFinished(i); }, Qt::QueuedConnection);
        });
    }
    m_progressTimer.start();
    // With no drive at all, the check ends as soon as the caller is back in its loop.
    if (m_slots.empty())
        QMetaObject::invokeMethod(this, &CapacityCheck::endIfDone, Qt::QueuedConnection);
}

bool CapacityCheck::isChecking(const QString& root) const {
    return std::any_of(m_slots.cbegin(), m_slots.cend(),
                       [&root](const auto& s) { return !s->ended && s->drive.root == root; });
}

void CapacityCheck::stop() {
    if (m_state != State::Running)
        return;
    m_state = State::Stopping;
    // The report is marked stopped even if the remaining lanes then finish normally.
    m_stopRequested = true;
    for (auto& slot : m_slots)
        if (!slot->ended)
            slot->lane->requestStop();
}

void CapacityCheck::laneFinished(int index) {
    Slot& slot = *m_slots[static_cast<size_t>(index)];
    // The lane has already returned from run() when this is posted, so the join only waits for the
    // thread to exit.
    slot.thread.join();
    slot.ended = true;
    slot.result = slot.lane->result();
    emit driveChecked(slot.drive, slot.result);
    endIfDone();
}

void CapacityCheck::endIfDone() {
    if (!isActive())
        return;
    if (std::any_of(m_slots.cbegin(), m_slots.cend(), [](const auto& s) { return !s->ended; }))
        return;
    // The check ends when the last lane has ended; the timer stops, so no progress follows the
    // ended signal.
    m_state = State::Ended;
    m_progressTimer.stop();
    CapacityReport report;
    report.stopped = m_stopRequested;
    for (const auto& slot : m_slots)
        report.drives.append({slot->drive, slot->result});
    emit ended(report);
}

CheckProgress CapacityCheck::snapshot(Slot& slot) {
    const CapacityLane& lane = *slot.lane;
    CheckProgress p;
    // The counters are read one by one, so a snapshot can mix moments; percent() caps each counter
    // and clamps the result to 0–100.
    p.phase = static_cast<CapacityLane::Phase>(lane.phase.load());
    p.bytesWritten = lane.bytesWritten.load(std::memory_order_relaxed);
    p.bytesToWrite = lane.bytesToWrite.load(std::memory_order_relaxed);
    p.bytesRead = lane.bytesRead.load(std::memory_order_relaxed);
    p.bytesToRead = lane.bytesToRead.load(std::memory_order_relaxed);
    // A speed is the phase's own: writing and reading go at their own pace, and a sync
    // moves no counter.
    if (slot.sampledPhase != p.phase) {
        slot.sampledPhase = p.phase;
        slot.samples.clear();
    }
    const qint64 now = m_clock.elapsed();
    const qint64 done = p.bytesWritten + p.bytesRead;
    slot.samples.emplace_back(now, done);
    // Samples older than three seconds are dropped, but at least two are kept, so the speed covers
    // about the last three seconds.
    while (slot.samples.size() > 2 && now - slot.samples.front().first > 3000)
        slot.samples.pop_front();
    const auto& first = slot.samples.front();
    const qint64 span = now - first.first;
    // The speed needs at least 500 ms of samples and some progress in a writing or reading phase;
    // otherwise the speed and the time left keep their defaults.
    if (span >= 500 && done > first.second &&
        (p.phase == CapacityLane::Writing || p.phase == CapacityLane::Reading)) {
        p.bytesPerSecond =
            static_cast<double>(done - first.second) * 1000.0 / static_cast<double>(span);
        // While writing, reading all of it is still to come, at about the same pace.
        const qint64 left =
            p.phase == CapacityLane::Writing
                ? std::max<qint64>(p.bytesToWrite - p.bytesWritten, 0) + p.bytesToWrite
                : std::max<qint64>(p.bytesToRead - p.bytesRead, 0);
        p.secondsLeft = static_cast<int>(static_cast<double>(left) / p.bytesPerSecond);
    }
    return p;
}

void CapacityCheck::tellProgress() {
    // Only lanes that have not ended are sampled, so a finished drive's progress is not sent
    // again.
    for (auto& slot : m_slots)
        if (!slot->ended)
            emit progress(slot->drive, snapshot(*slot));
}
