// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/AtOnceRun.h"

#include "core/drives/DriveList.h"
#include "core/drives/StickFormatter.h"
#include "core/plan/CopyPlan.h"
#include "core/plan/DestinationClashes.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/Messages.h"
#include "core/run/FormatThenCopy.h"
#include "core/sources/SourceList.h"
#include "platform/UDisks2.h"

#include <QSet>
#include <algorithm>
#include <cmath>

// The run keeps references, not copies, so the source list, drive list, plan and dialogs must
// outlive it.
AtOnceRun::AtOnceRun(SourceList& sources, DriveList& drives, const CopyPlan& plan, Dialogs& dialogs,
                     QObject* parent)
    : QObject(parent), m_sources(sources), m_drives(drives), m_plan(plan), m_dialogs(dialogs) {}

// The first true flag wins, in the order one, three, five, custom, and with none set the result is
// 1. A custom count of 300 is clamped to 255, and a count of 0 or -4 is clamped to 0 and then
// raised to 1.
int AtOnceRun::batchSize(bool one, bool three, bool five, bool custom, int customCount) {
    int size = 0;
    if (one)
        size = 1;
    else if (three)
        size = 3;
    else if (five)
        size = 5;
    else if (custom)
        size = std::clamp(customCount, 0, 255);
    return std::max(size, 1);
}

bool AtOnceRun::isRunning() const {
    // QPointer members become null once their object is deleted, so before the first run, or after
    // an engine is gone, this reads as not running.
    return (m_copy && m_copy->isActive()) || (m_formatThenCopy && m_formatThenCopy->isActive());
}

// Before any run m_copy is null and nothing happens.
void AtOnceRun::stop() {
    // A format-first run stops through its engine too.
    if (m_copy)
        m_copy->stop();
}

// The row is looked up by root on every call, so a status reaches the drive's current row even
// after the list has changed.
void AtOnceRun::setStatus(const QString& root, const QString& status) {
    m_drives.setStatus(m_drives.indexOfRoot(root), status);
}

// Each row shows, in this order of preference: the result stored for its root, "Ready" when it is
// checked, or nothing. A drive that failed in the last run therefore keeps its failure text even
// when it is unchecked.
void AtOnceRun::showStatuses() {
    for (int i = 0; i < m_drives.count(); ++i) {
        const DriveRow& row = m_drives.at(i);
        const auto result = m_results.constFind(row.root);
        m_drives.setStatus(i, result != m_results.cend() ? *result
                              : row.checked              ? tr("Ready")
                                                         : QString());
    }
}

void AtOnceRun::startOrStop(const Parameters& parameters) {
    if (isRunning()) {
        stop();
        return;
    }
    // With an empty plan the user is told, and m_parameters is left as it was.
    if (m_plan.isEmpty()) {
        notice(m_dialogs, tr("No files added."));
        return;
    }
    // The entries are read once here; the run works on this list even if the sources change while
    // it goes.
    const QStringList entries = m_sources.entries();
    // The parameters are stored before any question is asked, because makeCopyRun, startFormatted
    // and offerEject read them later.
    m_parameters = parameters;
    const double depth = parameters.preserveDepth;
    // Declining the clash question ends here, before any status changes or any signal is emitted.
    if (!confirmClashes(entries, depth))
        return;
    if (parameters.formatFirst) {
        // The format path takes over and returns; its copy engine is made only after the user
        // confirms the format.
        formatThenCopy(entries, m_drives.checkedRoots());
        return;
    }
    const QList<RunDrive> drives = RunDrive::checkedIn(m_drives);
    // makeCopyRun replaces any earlier engine and connects the lane signals; the ended and checked
    // connections below are added only on this plain path.
    makeCopyRun();
    // The questions open once the engine's signal has returned, from the event loop.
    connect(m_copy, &CopyRun::ended, this, &AtOnceRun::onEnded, Qt::QueuedConnection);
    connect(m_copy, &CopyRun::checked, this, &AtOnceRun::onChecked, Qt::QueuedConnection);
    // With a check first, the engine's checked signal reaches onChecked, and copying goes on only
    // through its proceed() or stop().
    m_copy->setCheckFirst(true);
    // The flag is reset for each run, so a cancel in an earlier run does not hide this run's
    // report.
    m_cancelled = false;
    // The old results are cleared here, so statuses of drives outside this run fall back to
    // "Ready" or empty on the next showStatuses.
    m_results.clear();
    for (const RunDrive& drive : std::as_const(drives))
        setStatus(drive.root, LaneProgress::tr("Waiting"));
    // runningChanged is emitted before the engine starts, so the window holds its lists before any
    // lane signal arrives.
    emit runningChanged(true);
    m_copy->start(entries, drives, parameters.batchSize, depth);
}

void AtOnceRun::formatThenCopy(const QStringList& entries, const QStringList& roots) {
    // One question at a time: the sticks of a press before are still being looked at.
    if (roots.isEmpty() ||
        (m_formatter && m_formatter->state() == StickFormatter::State::Preparing))
        return;
    // UDisks2 is handed over only when setStickCare also gave a Volumes, because the formatter
    // made below dereferences both.
    const QString reason = StickFormatter::unavailableReason(m_volumes ? m_udisks : nullptr);
    if (!reason.isEmpty()) {
        notice(m_dialogs, reason, Dialogs::Icon::Exclamation);
        return;
    }
    // An empty label means the user cancelled the label question.
    const QString label = askFormatLabel(m_dialogs, m_drives, roots);
    if (label.isEmpty())
        return;
    // deleteLater defers deleting the earlier formatter to the event loop; m_formatter points at
    // the new one from here on.
    if (m_formatter)
        m_formatter->deleteLater();
    // Nothing else writes these drives meanwhile: the run is this window's only one.
    m_formatter = new StickFormatter(
        *m_volumes, *m_udisks, [] { return false; }, this);
    // A refusal is only shown; no status or running state is changed here.
    connect(m_formatter, &StickFormatter::refused, this, [this](const FormatRefusal& refusal) {
        notice(m_dialogs, refusal.text, Dialogs::Icon::Exclamation);
    });
    // Asked from the event loop, as the engine's questions are.
    connect(
        m_formatter, &StickFormatter::prepared, this,
        [this, entries] {
            //: After the list of sticks to format: what happens once they are formatted.
            const QString question =
                m_formatter->question() + QStringLiteral("\n\n") +
                tr("Each stick is filled with the set as soon as it is formatted.");
            // Declining cancels the formatter; no engine was made and no status was changed yet,
            // so nothing else needs undoing.
            if (!confirm(m_dialogs, question, Dialogs::Icon::Exclamation)) {
                m_formatter->cancel();
                return;
            }
            // The entries captured when the format was asked are the ones copied, even if the
            // sources changed while the question was open.
            startFormatted(entries);
        },
        Qt::QueuedConnection);
    m_formatter->prepare({roots, QString(), label});
}

void AtOnceRun::startFormatted(const QStringList& entries) {
    makeCopyRun();
    if (m_formatThenCopy)
        m_formatThenCopy->deleteLater();
    // FormatThenCopy is given the formatter and the fresh engine as references; all three are
    // children of this object.
    m_formatThenCopy = new FormatThenCopy(*m_formatter, *m_copy, this);
    connect(m_formatThenCopy, &FormatThenCopy::stickFormatted, this,
            [this](const FormatOutcome& outcome) {
                // The row is found by the stick's old root, before remounted() moves it to the new
                // one.
                const int row = m_drives.indexOfRoot(outcome.stick.root);
                if (outcome.ok) {
                    // The row names the stick where it is now, for its lane's progress.
                    m_drives.remounted(row, outcome.newRoot, outcome.stick.newLabel,
                                       outcome.stick.fileSystem);
                    // On success the status goes through the new root, since the row now carries
                    // it; on failure the old root is still the row's.
                    setStatus(outcome.newRoot, LaneProgress::tr("Waiting"));
                } else {
                    setStatus(outcome.stick.root,
                              RunReport::statusText(FormatThenCopy::notWritten(outcome)));
                }
                // drivesFormatted is emitted for each outcome, whether it succeeded or not.
                emit drivesFormatted();
            });
    connect(
        m_formatThenCopy, &FormatThenCopy::ended, this,
        [this](const RunReport& report) { onEnded(report); }, Qt::QueuedConnection);
    m_cancelled = false;
    m_results.clear();
    // Only the sticks being formatted show "Formatting…"; the other rows keep what they showed.
    for (const FormatStick& stick : m_formatter->sticks())
        setStatus(stick.root, tr("Formatting…"));
    emit runningChanged(true);
    // Here the entries are placed at their depth before starting, while the plain run passes the
    // depth to CopyRun::start itself.
    if (!m_formatThenCopy->start(entriesAtDepth(entries, m_parameters.preserveDepth),
                                 m_parameters.batchSize)) {
        // Refused at the last moment (the formatter said why).
        showStatuses();
        emit runningChanged(false);
    }
}

void AtOnceRun::makeCopyRun() {
    if (m_copy)
        m_copy->deleteLater();
    m_copy = new CopyRun(this);
    connect(m_copy, &CopyRun::laneStarted, this, [this](const RunDrive& drive) {
        const int row = m_drives.indexOfRoot(drive.root);
        // The row may not be found when the drive has left the list; setProgress still gets that
        // index, but driveStarted is emitted only for a row that exists.
        m_drives.setProgress(row, 0, LaneProgress::tr("Copying %1%").arg(0));
        if (row >= 0)
            emit driveStarted(row);
    });
    connect(m_copy, &CopyRun::progress, this,
            [this](const RunDrive& drive, const LaneProgress& snapshot) {
                // The last snapshot of a lane is skipped, because laneEnded writes the lane's
                // result and a late progress text would overwrite it.
                if (snapshot.phase == Lane::Ended)
                    return;
                m_drives.setProgress(m_drives.indexOfRoot(drive.root), snapshot.percent(),
                                     snapshot.text());
            });
    connect(m_copy, &CopyRun::laneEnded, this,
            [this](const RunDrive& drive, const LaneOutcome& outcome) {
                const QString status = RunReport::statusText(outcome);
                // The result is kept in m_results, so showStatuses shows it again after later plan
                // rebuilds until the next run.
                m_results.insert(drive.root, status);
                setStatus(drive.root, status);
            });
    // The window's per-run choices are merged into the base options from setRunOptions;
    // verification is set separately.
    m_copy->setOptions(m_runOptions.withChoices(m_parameters.choices));
    m_copy->setVerify(m_parameters.verify);
}

bool AtOnceRun::confirmClashes(const QStringList& entries, double depth) {
    const QList<DestinationClash> clashes = findDestinationClashes(entries, depth);
    if (clashes.isEmpty())
        return true;
    // A set is used because one entry can clash with several: clashes (0,1) and (0,2) involve 3
    // entries, not 4.
    QSet<int> involved;
    for (const DestinationClash& clash : clashes)
        involved << clash.earlier << clash.later;
    return confirm(m_dialogs, tr("%1 entries would be written to the same place on each drive; "
                                 "the later one would replace the earlier. Copy anyway?")
                                  .arg(involved.size()));
}

void AtOnceRun::onChecked(const PreflightReport& report) {
    // Stopped while the answer was on its way here.
    if (!m_copy || m_copy->state() != CopyRun::State::Preparing)
        return;
    // With nothing to ask, copying begins at once without a dialog.
    if (!report.needsAsking()) {
        m_copy->proceed();
        return;
    }
    const QList<DriveCheck> small = report.tooSmall();
    //: A button: copy now.
    QStringList buttons{tr("Copy")};
    // The skip button is offered only when some drive is too small, so Cancel is always the last
    // button: index 1 of two, or index 2 of three.
    if (!small.isEmpty())
        buttons.append(tr("Skip drives that are too small"));
    buttons.append(tr("Cancel"));
    const int answer =
        m_dialogs.choose(applicationTitle(), report.question(), buttons, Dialogs::Icon::Question);
    if (answer == 0) {
        m_copy->proceed();
    } else if (answer == buttons.size() - 1) {
        // Nothing was written: the run ends without a report.
        m_cancelled = true;
        m_copy->stop();
    } else {
        QStringList leaveOut;
        for (const DriveCheck& drive : small)
            leaveOut.append(drive.root);
        // The too-small drives are passed as roots to leave out; the others proceed.
        m_copy->proceed(leaveOut);
    }
}

QString AtOnceRun::statusText() const {
    if (!m_copy)
        return tr("Status: Ready");
    if (m_copy->state() == CopyRun::State::Stopping)
        return tr("Status: Stopping");
    // Formatting is checked before Preparing, so a format-first run shows this line while sticks
    // are still being formatted.
    if (m_formatThenCopy && m_formatThenCopy->isActive() && m_formatter &&
        m_formatter->state() == StickFormatter::State::Formatting)
        return tr("Status: Formatting and copying");
    if (m_copy->state() == CopyRun::State::Preparing)
        return tr("Status: Copying");
    //: The window's status line: %1 of the %2 drives started, %3 percent of the run done.
    return tr("Status: Copying %1 of %2 drives · %3% ")
        .arg(m_copy->lanesStarted())
        .arg(m_copy->drivesCount())
        .arg(static_cast<int>(std::floor(m_copy->share() * 100)));
}

AtOnceRun::EndMessage AtOnceRun::endMessage(const RunReport& report) {
    // "Done." stays the first line, so the good news reads first.
    if (report.allComplete())
        return {report.headline() + QStringLiteral("\n\n") +
                    report.summaryLines().join(QLatin1Char('\n')),
                QString(), false};
    EndMessage message;
    message.problems = true;
    message.text = report.headline();
    const QStringList lines = report.shortfallLines();
    if (!lines.isEmpty())
        message.text += QStringLiteral("\n\n") + lines.join(QStringLiteral("\n"));
    // The details list every failure, while the main text names only the drives that fell short.
    message.details = report.failureLines().join(QStringLiteral("\n"));
    return message;
}

void AtOnceRun::onEnded(const RunReport& report) {
    // A run cancelled at the preflight question leaves m_lastReport holding the previous run's
    // report.
    if (m_cancelled) {
        for (const RunReport::DriveResult& lane : report.lanes)
            setStatus(lane.drive.root, tr("Ready"));
        emit runningChanged(false);
        emit ended();
        return;
    }
    m_lastReport = report;
    // Lanes that ran have their result from laneEnded; the rest never started.
    for (const RunReport::DriveResult& lane : report.lanes) {
        if (lane.outcome.result != LaneOutcome::Result::NotStarted)
            continue;
        const QString status = RunReport::statusText(lane.outcome);
        m_results.insert(lane.drive.root, status);
        setStatus(lane.drive.root, status);
    }
    // The window learns that the run has stopped before the modal final message opens.
    emit runningChanged(false);
    const EndMessage message = endMessage(report);
    if (message.problems)
        m_dialogs.messageWithDetails(applicationTitle(), message.text, message.details,
                                     Dialogs::Icon::Exclamation, Dialogs::Buttons::Ok);
    else
        notice(m_dialogs, message.text);
    // The eject offer follows the final message, and ended is emitted only after both have been
    // answered.
    offerEject(report);
    emit ended();
}

void AtOnceRun::offerEject(const RunReport& report) {
    QStringList finished;
    for (const RunReport::DriveResult& lane : report.lanes)
        if (lane.outcome.result == LaneOutcome::Result::Complete)
            finished.append(lane.drive.root);
    // A partial lane is never offered for ejecting: only lanes whose result is Complete are
    // collected above.
    if (finished.isEmpty() || !m_parameters.canEject)
        return;
    // The %n count chooses the plural form through the installed translation, which is why English
    // needs its plural file too.
    const QString text = tr("%n drive(s) is/are finished and can be taken out once it is/they "
                            "are ejected.",
                            nullptr, static_cast<int>(finished.size()));
    if (m_dialogs.choose(applicationTitle(), text, {tr("Eject Finished Drives"), tr("Keep Them")},
                         Dialogs::Icon::Question) == 0)
        emit ejectRequested(finished);
}
