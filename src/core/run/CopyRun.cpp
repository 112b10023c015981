// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/CopyRun.h"

#include "core/drives/DriveList.h"

#include "platform/ThreadPriority.h"

#include <QFile>
#include <QLocale>
#include <QMetaObject>
#include <QUuid>
#include <algorithm>
#include <deque>

RunDrive RunDrive::of(const DriveRow& row) {
    return labelled(row.root, row.label, row.stick);
}

// Only ticked rows are taken, in the list's order, which is the order the run starts their lanes
// in and its report lists them in.
QList<RunDrive> RunDrive::checkedIn(const DriveList& list) {
    QList<RunDrive> drives;
    for (const DriveRow& row : list.rows())
        if (row.checked)
            drives.append(of(row));
    return drives;
}

QList<DriveToCheck> drivesToCheck(const QList<RunDrive>& drives) {
    QList<DriveToCheck> toCheck;
    toCheck.reserve(drives.size());
    for (const RunDrive& drive : drives)
        toCheck.append({drive.root, drive.name});
    return toCheck;
}

// The hours part appears only from an hour up: 65 gives "1:05", and 3723 splits into 1, 2 and 3,
// giving "1:02:03".
QString clockText(int seconds) {
    const int h = seconds / 3600;
    const int m = seconds / 60 % 60;
    const int s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

namespace {

// The kind that cost the most files, for a one-line reason.
FailureKind mainKind(const LaneOutcome& outcome) {
    // An empty notCopied leaves WriteFailed. On a tie the kind met first in the iteration keeps
    // the place, because only a strictly larger count replaces it.
    FailureKind kind = FailureKind::WriteFailed;
    int most = -1;
    for (auto it = outcome.notCopied.cbegin(); it != outcome.notCopied.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            kind = it.key();
        }
    }
    return kind;
}

} // namespace

// The share comes from the verify bytes while verifying, else from bytes, else from files; with
// nothing planned it is 100 once the lane has left Waiting. The cast truncates, so 199 of 200
// bytes gives 99, and the clamp keeps a lane that did more than planned at 100.
int LaneProgress::percent() const {
    double share = 0;
    if (phase == Lane::Verifying)
        share = bytesToVerify > 0
                    ? static_cast<double>(bytesVerified) / static_cast<double>(bytesToVerify)
                    : 1;
    else if (bytesPlanned > 0)
        share = static_cast<double>(bytesDone) / static_cast<double>(bytesPlanned);
    else if (filesPlanned > 0)
        share = static_cast<double>(filesDone) / filesPlanned;
    else if (phase != Lane::Waiting)
        share = 1;
    return std::clamp(static_cast<int>(share * 100), 0, 100);
}

// Only Copying goes past the switch. Speed and time left are added only once snapshot() has
// measured them; 9.8e6 bytes a second shows as "9.8 MB/s" in the user's locale.
QString LaneProgress::text() const {
    switch (phase) {
    case Lane::Waiting:
        return tr("Waiting");
    case Lane::Syncing:
        return tr("Syncing…");
    case Lane::Verifying:
        return tr("Verifying %1%…").arg(percent());
    case Lane::Ended:
        return QString();
    case Lane::Copying:
        break;
    }
    QStringList parts{tr("Copying %1%").arg(percent())};
    if (bytesPerSecond > 0)
        //: A speed in megabytes a second, with one decimal.
        parts.append(tr("%1 MB/s").arg(QLocale().toString(bytesPerSecond / 1e6, 'f', 1)));
    if (secondsLeft >= 0)
        //: The time still needed, "0:31 left".
        parts.append(tr("%1 left").arg(clockText(secondsLeft)));
    return parts.join(QStringLiteral(" · "));
}

// A report with no lanes and no stop counts as complete, since all_of holds on an empty range.
bool RunReport::allComplete() const {
    return !stopped && std::all_of(lanes.cbegin(), lanes.cend(), [](const DriveResult& lane) {
        return lane.outcome.result == LaneOutcome::Result::Complete;
    });
}

QString RunReport::headline() const {
    if (allComplete())
        return tr("Done.");
    return stopped ? tr("Copying was stopped.") : tr("Copying finished with problems.");
}

// Bytes are summed over all drives, while the file count is taken from the first drive alone. When
// some drive was not verified and none gave a reason, the line says verifying was off.
QStringList RunReport::summaryLines() const {
    if (lanes.isEmpty())
        return {};
    qint64 bytes = 0;
    qint64 longestMs = 0;
    int verifiedDrives = 0;
    QStringList notVerified;
    for (const DriveResult& lane : lanes) {
        bytes += lane.outcome.bytesWritten;
        longestMs = std::max(longestMs, lane.outcome.elapsedMs);
        if (lane.outcome.verified)
            ++verifiedDrives;
        else if (!lane.outcome.notVerifiedReason.isEmpty())
            notVerified.append(lane.drive.name);
    }
    // The run's own span: drives written a few at a time follow one another. A report
    // without it (made up of lanes alone) takes its longest drive.
    const qint64 spanMs = started.isValid() && ended.isValid() ? started.msecsTo(ended) : longestMs;
    // Rounded to the nearest second: 1499 ms gives 1 and 1500 ms gives 2; a negative span counts
    // as 0.
    const int seconds = static_cast<int>((std::max<qint64>(spanMs, 0) + 500) / 1000);
    const int drives = static_cast<int>(lanes.size());
    const int files = lanes.first().outcome.filesPlanned;
    QString verify;
    if (verifiedDrives == drives)
        verify = tr("Verified: every file read back and found equal to the source");
    else if (!notVerified.isEmpty())
        verify = tr("Verified: no, the drives could not be read back past their cache (%1)")
                     .arg(notVerified.join(QStringLiteral(", ")));
    else
        verify = tr("Verified: no (\"Verify after copying\" is off)");
    //: Label and value lines of the report after a run; %1 is a number.
    return {tr("Drives: %1").arg(drives), tr("Files on each drive: %1").arg(files),
            tr("Written: %1 in all").arg(sizeText(bytes)), verify,
            tr("Time taken: %1").arg(clockText(seconds))};
}

QString RunReport::statusText(const LaneOutcome& outcome) {
    switch (outcome.result) {
    case LaneOutcome::Result::Complete:
        if (outcome.verified)
            return tr("Verified");
        if (!outcome.notVerifiedReason.isEmpty())
            return tr("Copied, not verified: %1").arg(outcome.notVerifiedReason);
        return tr("Done");
    case LaneOutcome::Result::CompleteWithFailures:
        // A verify failure heads the status only when it is the lane's only problem: nothing left
        // uncopied and the sync done. For example, verifyFailed 2 gives "Verify failed: 2 files
        // differ".
        if (outcome.verifyFailed > 0 && outcome.filesNotCopied() == 0 && !outcome.notSynced)
            return tr("Verify failed: %n file(s) differ(s)", nullptr, outcome.verifyFailed);
        if (!outcome.shortfallText().isEmpty())
            return tr("Done, %1").arg(outcome.shortfallText());
        return tr("Done, with problems");
    case LaneOutcome::Result::Removed:
        return tr("Removed");
    case LaneOutcome::Result::CannotBeWritten:
        return tr("Cannot be written: %1").arg(outcome.reason);
    case LaneOutcome::Result::Stopped:
        return tr("Stopped");
    case LaneOutcome::Result::NotStarted:
        if (!outcome.reason.isEmpty())
            return tr("Not written: %1").arg(outcome.reason);
        return tr("Not written");
    }
    return QString();
}

// A complete drive gives a line only when it was not verified for a reason. A drive that never
// wrote gives its reason, or "copying was stopped" when there is none.
QStringList RunReport::shortfallLines() const {
    QStringList lines;
    for (const DriveResult& lane : lanes) {
        const LaneOutcome& o = lane.outcome;
        const QString& name = lane.drive.name;
        switch (o.result) {
        case LaneOutcome::Result::Complete:
            if (!o.notVerifiedReason.isEmpty())
                lines.append(tr("%1: copied, not verified: %2").arg(name, o.notVerifiedReason));
            break;
        case LaneOutcome::Result::CannotBeWritten:
            lines.append(tr("%1: cannot be written: %2").arg(name, o.reason));
            break;
        case LaneOutcome::Result::NotStarted:
            lines.append(tr("%1: not written (%2)")
                             .arg(name, o.reason.isEmpty() ? tr("copying was stopped") : o.reason));
            break;
        case LaneOutcome::Result::CompleteWithFailures:
        case LaneOutcome::Result::Removed:
        case LaneOutcome::Result::Stopped:
            // A lane that fell short first gives its verify count. Then it gives either its
            // uncopied count with its costliest kind ("2 of 309 files not copied (no space left on
            // the drive)"), or its first failure when nothing else explains it, or a plain
            // removal. A missing sync adds a line of its own.
            if (o.verifyFailed > 0)
                lines.append(tr("%1: verify failed: %n file(s) differ(s) from the source", nullptr,
                                o.verifyFailed)
                                 .arg(name));
            if (o.filesNotCopied() > 0)
                //: %1 is a drive; %2 of its %3 files were not copied because of %4.
                lines.append(tr("%1: %2 of %3 files not copied (%4)")
                                 .arg(name, QString::number(o.filesNotCopied()),
                                      QString::number(o.filesPlanned),
                                      failureSentence(mainKind(o))));
            else if (!o.failures.isEmpty() && o.verifyFailed == 0 && !o.notSynced)
                lines.append(name + QStringLiteral(": ") + o.failures.first().text());
            else if (o.result == LaneOutcome::Result::Removed)
                lines.append(name + QStringLiteral(": ") +
                             failureSentence(FailureKind::DriveRemoved));
            if (o.notSynced)
                lines.append(
                    tr("%1: not synced: what was written may not all be on the drive").arg(name));
            break;
        }
    }
    return lines;
}

// One line per drive that was written, from its end state, its file count, its bytes and its time.
QStringList RunReport::closingLines() const {
    QStringList lines;
    for (const DriveResult& lane : lanes) {
        const LaneOutcome& o = lane.outcome;
        QString end;
        switch (o.result) {
        case LaneOutcome::Result::Complete:
            end = o.verified                       ? tr("all copied and verified")
                  : !o.notVerifiedReason.isEmpty() ? tr("all copied, not verified")
                                                   : tr("all copied");
            break;
        case LaneOutcome::Result::CompleteWithFailures:
            end = o.shortfallText();
            if (end.isEmpty())
                end = tr("copied with problems");
            break;
        case LaneOutcome::Result::Removed:
            end = tr("removed, %1 not copied").arg(o.filesNotCopied());
            break;
        case LaneOutcome::Result::Stopped:
            end = tr("stopped, %1 not copied").arg(o.filesNotCopied());
            break;
        case LaneOutcome::Result::CannotBeWritten:
        case LaneOutcome::Result::NotStarted:
            // The continue moves to the next lane, so a drive that was never written gets no line.
            continue;
        }
        // Unchanged files count as present: 300 copied and 7 unchanged of 309 give "307 of 309
        // files (7 unchanged)".
        const int has = o.filesCopied + o.filesUnchanged;
        QString files = has == o.filesPlanned
                            ? tr("%n file(s)", nullptr, o.filesPlanned)
                            //: "307 of 309 files": the drive has 307 of the set's 309.
                            : tr("%1 of %n file(s)", nullptr, o.filesPlanned).arg(has);
        // Files left as they were count apart from those written.
        if (o.filesUnchanged > 0)
            files = tr("%1 (%2 unchanged)").arg(files, QString::number(o.filesUnchanged));
        if (o.removed > 0)
            //: What the drive received, then how many files or folders the run removed.
            end = tr("%1, %2 removed").arg(end, QString::number(o.removed));
        // Labels repeat across a box of sticks; the maker's serial number tells them apart.
        const QString stick = lane.drive.stick.text();
        const QString name = stick.isEmpty()
                                 ? lane.drive.name
                                 //: A drive's name, then which stick it is (maker, model, serial).
                                 : tr("%1 (%2)").arg(lane.drive.name, stick);
        //: "STICK2: 309 files, 204 MB in 0:42, all copied": drive, files, size, time, end.
        lines.append(tr("%1: %2, %3 in %4, %5")
                         .arg(name, files, sizeText(o.bytesWritten),
                              clockText(static_cast<int>((o.elapsedMs + 500) / 1000)), end));
    }
    return lines;
}

// A removed drive gets one more line after its item failures, with the lane's reason as the
// system's words. An empty reason leaves just "the drive was removed".
QStringList RunReport::failureLines() const {
    QStringList lines;
    for (const DriveResult& lane : lanes) {
        const QString name = lane.drive.name + QStringLiteral(": ");
        for (const ItemFailure& failure : lane.outcome.failures)
            lines.append(name + failure.text());
        if (lane.outcome.result == LaneOutcome::Result::Removed)
            lines.append(
                name +
                ItemFailure{QString(), FailureKind::DriveRemoved, lane.outcome.reason}.reason());
    }
    return lines;
}

// The state of one drive in the run. Slots are only appended and are held by unique_ptr, so the
// index that a lane's callbacks capture, and references taken to a slot, stay valid while addDrive
// grows the vector.
struct CopyRun::Slot {
    RunDrive drive;
    std::unique_ptr<Lane> lane;
    std::thread thread;
    bool started = false;
    // Left out after the check: too small for the selection.
    bool leftOut = false;
    bool ended = false;
    // Milliseconds since the run began, when the lane started.
    qint64 startedAt = 0;
    LaneOutcome outcome;
    // (milliseconds since the run began, bytes done), the last few seconds of them.
    std::deque<std::pair<qint64, qint64>> samples;
};

const RunDrive& CopyRun::driveAt(int index) const {
    return m_slots[static_cast<size_t>(index)]->drive;
}

// The timer starts only when writing begins; it then calls tellProgress every kProgressIntervalMs
// on this object's thread.
CopyRun::CopyRun(QObject* parent) : QObject(parent) {
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &CopyRun::tellProgress);
}

// Cancelling the listing and asking every lane to stop before any join keeps the joins from
// waiting for a whole tree to be listed or a whole drive to be written.
CopyRun::~CopyRun() {
    m_cancelListing.store(1);
    for (auto& slot : m_slots)
        if (slot->lane)
            slot->lane->requestStop();
    if (m_lister.joinable())
        m_lister.join();
    for (auto& slot : m_slots)
        if (slot->thread.joinable())
            slot->thread.join();
}

void CopyRun::start(const QStringList& entries, const QList<RunDrive>& drives, int lanesAtOnce,
                    double preserveDepth) {
    start(entriesAtDepth(entries, preserveDepth), drives, lanesAtOnce);
}

void CopyRun::start(const QList<ManifestEntry>& entries, const QList<RunDrive>& drives,
                    int lanesAtOnce) {
    // A run starts once: any later call, even after Ended, does nothing.
    if (m_state != State::Idle)
        return;
    // The state must be Preparing before the drives are added, because addDrive refuses drives in
    // Idle.
    m_state = State::Preparing;
    m_runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_startedAt = QDateTime::currentDateTimeUtc();
    // Values below 1, such as 0, become 1.
    m_lanesAtOnce = std::max(lanesAtOnce, 1);
    for (const RunDrive& drive : drives)
        addDrive(drive);
    // The check covers only the drives given here; a drive added later through addDrive is not
    // checked.
    const QList<DriveToCheck> toCheck =
        m_checkFirst ? drivesToCheck(drives) : QList<DriveToCheck>();
    // Listing a large tree, and looking for its files on every drive, take a while; the
    // window goes on meanwhile.
    m_lister = std::thread([this, entries, toCheck, options = m_options] {
        Manifest manifest = buildManifest(entries, m_cancelListing);
        PreflightReport check;
        if (!toCheck.isEmpty())
            check = checkDrives(manifest, toCheck, m_cancelListing, options);
        QMetaObject::invokeMethod(
            this,
            [this, m = std::move(manifest), c = std::move(check)]() mutable {
                manifestReady(std::move(m), std::move(c));
            },
            Qt::QueuedConnection);
    });
}

// While Preparing, the drive only waits for beginWriting; while Running, it starts at once if a
// lane is free.
bool CopyRun::addDrive(const RunDrive& drive) {
    if (m_state != State::Preparing && m_state != State::Running)
        return false;
    auto slot = std::make_unique<Slot>();
    slot->drive = drive;
    m_slots.push_back(std::move(slot));
    if (m_state == State::Running)
        startLanes();
    return true;
}

// Clearing the flag can end a run whose lanes have all ended already.
void CopyRun::setAwaitingDrives(bool awaiting) {
    m_awaitingDrives = awaiting;
    if (!awaiting)
        endIfDone();
}

void CopyRun::manifestReady(Manifest manifest, PreflightReport check) {
    // The lister posts this call as its last step, so the join only waits for its thread to
    // return.
    m_lister.join();
    m_manifest = std::move(manifest);
    // A run stopped during the listing is already Stopping here, so it writes nothing, and
    // endIfDone ends it with every drive NotStarted. With the check on, the run waits for proceed
    // or stop and does not reach endIfDone.
    if (m_state == State::Preparing) {
        if (m_checkFirst) {
            m_awaitingGo = true;
            emit checked(check);
            return;
        }
        beginWriting();
    }
    endIfDone();
}

// Roots are matched exactly against each slot's drive root. If every drive is left out, no lane
// starts and endIfDone ends the run at once.
void CopyRun::proceed(const QStringList& leaveOut) {
    if (!m_awaitingGo || m_state != State::Preparing)
        return;
    m_awaitingGo = false;
    for (auto& slot : m_slots)
        if (leaveOut.contains(slot->drive.root))
            slot->leftOut = true;
    beginWriting();
    endIfDone();
}

// m_clock starts here, so lane start times and speed samples count from the start of writing, not
// from the start of the listing.
void CopyRun::beginWriting() {
    m_state = State::Running;
    m_clock.start();
    emit prepared(m_manifest.totalFiles, m_manifest.totalBytes);
    m_progressTimer.start();
    startLanes();
}

int CopyRun::lanesActive() const {
    return static_cast<int>(std::count_if(m_slots.cbegin(), m_slots.cend(),
                                          [](const auto& s) { return s->started && !s->ended; }));
}

bool CopyRun::isWriting(const QString& root) const {
    return std::any_of(m_slots.cbegin(), m_slots.cend(), [&root](const auto& s) {
        return s->started && !s->ended && s->drive.root == root;
    });
}

// Starts drives in slot order until m_lanesAtOnce lanes run, recounting lanesActive on each turn
// so the slot just started counts. With two lanes at once and five drives, the first two start
// here, and each laneFinished starts the next.
void CopyRun::startLanes() {
    if (m_state != State::Running)
        return;
    for (int i = 0; i < static_cast<int>(m_slots.size()) && lanesActive() < m_lanesAtOnce; ++i) {
        Slot& slot = *m_slots[static_cast<size_t>(i)];
        if (slot.started || slot.leftOut)
            continue;
        slot.started = true;
        slot.startedAt = m_clock.elapsed();
        ++m_started;
        Lane::Events events;
        // The lane calls these on its own thread; each one posts to this object's thread and names
        // the drive by its index.
        events.groupDone = [this, i](const GroupResult& result) {
            QMetaObject::invokeMethod(
                this, [this, i, result] { emit groupDone(driveAt(i), result); },
                Qt::QueuedConnection);
        };
        events.itemFailed = [this, i](const ItemFailure& failure) {
            QMetaObject::invokeMethod(
                this, [this, i, failure] { emit itemFailed(driveAt(i), failure); },
                Qt::QueuedConnection);
        };
        // Unlike the other events, the test hook runs on the lane's thread itself.
        if (m_beforeVerify)
            events.beforeVerify = [this, root = slot.drive.root] { m_beforeVerify(root); };
        slot.lane =
            std::make_unique<Lane>(m_manifest, slot.drive.root, std::move(events), m_options);
        emit laneStarted(slot.drive);
        Lane* lane = slot.lane.get();
        slot.thread = std::thread([this, lane, i] {
            // Two steps below the window, so that clicks and redraws come first on a
            // machine whose processors the lanes keep busy.
            lowerThisThread(2);
            lane->run();
            QMetaObject::invokeMethod(
                this, [this, i] { laneFinished(i); }, Qt::QueuedConnection);
        });
    }
}

// The lane's thread posted this as its last act, so the join does not wait on the copy, and the
// outcome is read only after the lane has finished.
void CopyRun::laneFinished(int index) {
    Slot& slot = *m_slots[static_cast<size_t>(index)];
    slot.thread.join();
    slot.ended = true;
    slot.outcome = slot.lane->outcome();
    // Elapsed time runs from the slot's start on m_clock; the start date is then derived back from
    // the end date by that span.
    slot.outcome.elapsedMs = m_clock.elapsed() - slot.startedAt;
    slot.outcome.ended = QDateTime::currentDateTimeUtc();
    slot.outcome.started = slot.outcome.ended.addMSecs(-slot.outcome.elapsedMs);
    // A last progress before laneEnded lets the window show the lane's final numbers.
    emit progress(slot.drive, snapshot(slot));
    emit laneEnded(slot.drive, slot.outcome);
    // The freed lane goes to the next waiting drive before the run checks whether it is done.
    startLanes();
    endIfDone();
}

void CopyRun::stop() {
    if (!isActive() || m_state == State::Stopping)
        return;
    m_stopRequested = true;
    m_cancelListing.store(1);
    for (auto& slot : m_slots)
        if (slot->lane && !slot->ended)
            slot->lane->requestStop();
    // While the list is made, its end ends the run; after the check, the run ends now.
    const bool listing = m_lister.joinable();
    m_awaitingGo = false;
    m_state = State::Stopping;
    if (!listing)
        endIfDone();
}

// The run ends only when there is no lister and no active lane. Drives not yet started, or drives
// still awaited, keep it open only while Running; after a stop they end as NotStarted.
void CopyRun::endIfDone() {
    if (m_state != State::Running && m_state != State::Stopping)
        return;
    if (m_lister.joinable() || lanesActive() > 0)
        return;
    const bool pending = std::any_of(m_slots.cbegin(), m_slots.cend(),
                                     [](const auto& s) { return !s->started && !s->leftOut; });
    if ((pending || m_awaitingDrives) && m_state == State::Running)
        return;
    m_state = State::Ended;
    m_progressTimer.stop();
    RunReport report;
    report.stopped = m_stopRequested;
    report.runId = m_runId;
    report.started = m_startedAt;
    report.ended = QDateTime::currentDateTimeUtc();
    for (auto& slot : m_slots) {
        LaneOutcome outcome = slot->outcome;
        // A drive that never started reports all its files as not copied: under NoSpace when the
        // check left it out, otherwise under Stopped. With 309 files, notCopied[Stopped] is 309.
        if (!slot->started) {
            outcome.result = LaneOutcome::Result::NotStarted;
            outcome.filesPlanned = m_manifest.totalFiles;
            outcome.notCopied[slot->leftOut ? FailureKind::NoSpace : FailureKind::Stopped] =
                m_manifest.totalFiles;
            if (slot->leftOut)
                outcome.reason = RunReport::tr("too small for the selection");
        }
        report.lanes.append({slot->drive, outcome});
    }
    emit ended(report);
}

// Each drive weighs the same: an ended lane counts 1, a running lane its share of bytes or files,
// and a lane not started 0. Four drives, one ended and one half done, give (1 + 0.5) / 4 = 0.375.
double CopyRun::share() const {
    if (m_slots.empty())
        return 0;
    double done = 0;
    for (const auto& slot : m_slots) {
        if (!slot->lane)
            continue;
        if (slot->ended) {
            done += 1;
        } else if (m_manifest.totalBytes > 0) {
            done += static_cast<double>(slot->lane->bytesDone.load()) /
                    static_cast<double>(m_manifest.totalBytes);
        } else if (m_manifest.totalFiles > 0) {
            done += static_cast<double>(slot->lane->filesDone.load()) / m_manifest.totalFiles;
        }
    }
    return std::min(done / static_cast<double>(m_slots.size()), 1.0);
}

// Without a lane, the slot shows Waiting with the planned totals. The counters are read one at a
// time, so they can come from slightly different moments.
LaneProgress CopyRun::snapshot(Slot& slot) {
    LaneProgress p;
    p.bytesPlanned = m_manifest.totalBytes;
    p.filesPlanned = m_manifest.totalFiles;
    if (!slot.lane)
        return p;
    const Lane& lane = *slot.lane;
    p.phase = static_cast<Lane::Phase>(lane.phase.load());
    p.bytesDone = lane.bytesDone.load(std::memory_order_relaxed);
    p.bytesVerified = lane.bytesVerified.load(std::memory_order_relaxed);
    p.bytesToVerify = lane.bytesToVerify.load(std::memory_order_relaxed);
    p.filesDone = lane.filesDone.load(std::memory_order_relaxed);
    const int item = lane.currentItem.load(std::memory_order_relaxed);
    // A currentItem below 0, or past the last item, leaves the file name empty.
    if (item >= 0 && item < m_manifest.items.size())
        p.currentFile = QFile::decodeName(m_manifest.items.at(item).source);

    const qint64 now = m_clock.elapsed();
    slot.samples.emplace_back(now, p.bytesDone);
    // Samples older than 3 seconds are dropped, but two always stay, so there is an older point to
    // measure from.
    while (slot.samples.size() > 2 && now - slot.samples.front().first > 3000)
        slot.samples.pop_front();
    const auto& first = slot.samples.front();
    const qint64 span = now - first.first;
    // Speed needs 500 ms of samples and some growth. 10 MB at 1000 ms and 30 MB at 3000 ms give
    // 20e6 × 1000 / 2000 = 10e6 bytes a second, and with 100 MB planned, (100e6 − 30e6) / 10e6 = 7
    // seconds left. A stalled lane keeps 0 and −1, which text() leaves out.
    if (span >= 500 && p.bytesDone > first.second) {
        p.bytesPerSecond =
            static_cast<double>(p.bytesDone - first.second) * 1000.0 / static_cast<double>(span);
        p.secondsLeft =
            static_cast<int>(static_cast<double>(p.bytesPlanned - p.bytesDone) / p.bytesPerSecond);
    }
    return p;
}

void CopyRun::tellProgress() {
    for (auto& slot : m_slots)
        if (slot->started && !slot->ended)
            emit progress(slot->drive, snapshot(*slot));
}
