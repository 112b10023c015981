// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/OneAtATimeRun.h"
#include "platform/Volumes.h"

#include "core/drives/DriveList.h"
#include "core/sources/SourceList.h"

#include <algorithm>

namespace {
// The four texts are only marked here for lupdate under the "OneAtATimeRun" context; they are
// translated where they are used, through the class's tr(), which looks them up in that same
// context.
const char* const kFinishedStatus = QT_TRANSLATE_NOOP(
    "OneAtATimeRun", "Finished copying. Please insert the next drive in the same slot.");
const char* const kInsertNextRow = QT_TRANSLATE_NOOP(
    "OneAtATimeRun", "Please insert the next drive in the same slot or press 'Finished' button");
const char* const kRemovedStatus = QT_TRANSLATE_NOOP(
    "OneAtATimeRun", "Drive removed. Please insert the next drive in the same slot.");
const char* const kNothingToFill =
    QT_TRANSLATE_NOOP("OneAtATimeRun", "Insert a drive, or tick drives in the source window");
// Slots served together; more sticks than this wait for a free lane.
constexpr int kLanesAtOnce = 32;
} // namespace

// Only references to the two lists are kept, so both must outlive the run; every fill reads the
// checked drives and the source entries again at that moment.
OneAtATimeRun::OneAtATimeRun(const SourceList& sources, const DriveList& drives, QObject* parent)
    : QObject(parent), m_sources(sources), m_drives(drives) {}

// A function-local static, built on the first call, so every OneAtATimeRun in the program shares
// one slot value; volumeArrived sets it and volumeRemoved clears it.
QString& OneAtATimeRun::slotDrive() {
    static QString slotDrive;
    return slotDrive;
}

// Counter 1 gives the series' opening row and higher counters an "inserted" row; zero or below
// falls through to a bare "Drive #n". For example, the third lane started in a series logs "Drive
// #3 inserted".
QString OneAtATimeRun::driveRow(int driveCounter) {
    if (driveCounter == 1)
        return tr("Copy multiple drives started with Drive #%1").arg(driveCounter);
    if (driveCounter > 1)
        return tr("Drive #%1 inserted").arg(driveCounter);
    return tr("Drive #%1").arg(driveCounter);
}

void OneAtATimeRun::startSeries() {
    startSeries(Parameters());
}

// Resets the report and the numbering before filling, so each series numbers its drives from 1 and
// reports only its own lanes; a stop is not undone here, so after stop() fillDrives returns at
// once.
void OneAtATimeRun::startSeries(const Parameters& parameters) {
    m_parameters = parameters;
    m_seriesReport = RunReport();
    nextDriveNumber = 1;
    fillDrives();
}

void OneAtATimeRun::stop() {
    // The flag is set before the lanes are stopped, so a later volumeArrived or fillDrives starts
    // nothing new.
    m_stopped = true;
    if (m_copy)
        m_copy->stop();
}

RunDrive OneAtATimeRun::runDrive(const QString& root) const {
    const int row = m_drives.indexOfRoot(root);
    // A root the drive list does not know still gets a drive, made by RunDrive::labelled from the
    // root and an empty string.
    return row >= 0 ? RunDrive::of(m_drives.at(row)) : RunDrive::labelled(root, QString());
}

QString OneAtATimeRun::prefix(const RunDrive& drive) const {
    // Rows of drives filled side by side say which drive they are about.
    return m_copy && m_copy->drivesCount() > 1 ? drive.name + QStringLiteral(": ") : QString();
}

// Checked drives win; the slot drive is used only when none is checked, and with neither the
// window says what it waits for.
void OneAtATimeRun::fillDrives() {
    if (m_stopped)
        return;
    QList<RunDrive> drives;
    for (const QString& root : m_drives.checkedRoots())
        drives.append(runDrive(root));
    if (drives.isEmpty() && !slotDrive().isEmpty())
        drives.append(runDrive(slotDrive()));
    if (!drives.isEmpty()) {
        fill(drives);
        return;
    }
    // Otherwise the window would stay blank, with nothing saying what it waits for.
    emit logItem(tr(kNothingToFill));
    //: The window's status line; %1 says what the window waits for or does.
    emit statusLineChanged(tr("Status: %1").arg(tr(kNothingToFill)));
}

// While a copy is active, the new drives join its lanes, skipping any it is already writing, so
// the same drive is never filled twice at once. Otherwise the old CopyRun is dropped with
// deleteLater, which is needed because this can run from its own ended signal, and a fresh one is
// wired up.
void OneAtATimeRun::fill(const QList<RunDrive>& drives) {
    if (m_copy && m_copy->isActive()) {
        for (const RunDrive& drive : drives)
            if (!m_copy->isWriting(drive.root))
                m_copy->addDrive(drive);
        return;
    }
    if (m_copy)
        m_copy->deleteLater();
    m_copy = new CopyRun(this);
    connect(m_copy, &CopyRun::laneStarted, this, [this](const RunDrive& drive) {
        // Drives are numbered in the order their lanes start, not the order they were passed in.
        emit logItem(driveRow(nextDriveNumber), drive);
        ++nextDriveNumber;
        emit statusLineChanged(tr("Status: Copying.."));
    });
    connect(m_copy, &CopyRun::progress, this,
            [this](const RunDrive& drive, const LaneProgress& snapshot) {
                // A lane's closing snapshot is not shown; laneEnded writes that drive's closing
                // rows instead.
                if (snapshot.phase == Lane::Ended)
                    return;
                emit statusLineChanged(tr("Status: %1").arg(prefix(drive) + snapshot.text()));
            });
    connect(m_copy, &CopyRun::groupDone, this,
            [this](const RunDrive& drive, const GroupResult& result) {
                emit logItem(prefix(drive) + result.logText(), drive);
            });
    connect(m_copy, &CopyRun::laneEnded, this,
            [this](const RunDrive& drive, const LaneOutcome& outcome) {
                // A one-lane report lets RunReport's closing and shortfall texts be reused for a
                // single drive as soon as it ends.
                RunReport one;
                one.lanes.append({drive, outcome});
                // What the drive received first, then why anything fell short.
                for (const QString& line : one.closingLines() + one.shortfallLines())
                    emit logItem(line, drive);
                if (outcome.result == LaneOutcome::Result::Removed)
                    emit statusLineChanged(tr(kRemovedStatus));
            });
    connect(m_copy, &CopyRun::ended, this, &OneAtATimeRun::onEnded);
    emit busyChanged(true);
    // Options and verify are set before start() so that the first lane already runs with them.
    m_copy->setOptions(m_runOptions.withChoices(m_parameters.choices));
    m_copy->setVerify(m_parameters.verify);
    m_copy->start(m_sources.entries(), drives, kLanesAtOnce, m_parameters.preserveDepth);
}

void OneAtATimeRun::onEnded(const RunReport& report) {
    // The id and start time are taken while the series report has no lanes yet, so the first run
    // that filled a drive names the whole series. Ended is always the latest run's, and stopped
    // stays true once any run was stopped.
    if (m_seriesReport.lanes.isEmpty()) {
        m_seriesReport.runId = report.runId;
        m_seriesReport.started = report.started;
    }
    m_seriesReport.lanes += report.lanes;
    m_seriesReport.ended = report.ended;
    m_seriesReport.stopped = m_seriesReport.stopped || report.stopped;
    const bool removed = std::any_of(report.lanes.cbegin(), report.lanes.cend(),
                                     [](const RunReport::DriveResult& l) {
                                         return l.outcome.result == LaneOutcome::Result::Removed;
                                     });
    // A stopped run neither asks for a new plan nor asks for the next drive.
    if (!report.stopped) {
        emit rebuildPlanRequested();
        // After a pull the line keeps saying so.
        emit statusLineChanged(tr(removed ? kRemovedStatus : kFinishedStatus));
        emit logItem(tr(kInsertNextRow));
    }
    emit busyChanged(false);
    emit ended();
}

void OneAtATimeRun::volumeArrived(const QString& root) {
    // The slot is recorded even after a stop, so it stays current; only the drive that arrived is
    // filled.
    slotDrive() = root;
    if (!m_stopped)
        fill({runDrive(root)});
}

void OneAtATimeRun::volumeRemoved(const QString& root) {
    // Whichever volume left, the slot is cleared.
    Q_UNUSED(root);
    emit statusLineChanged(tr(kRemovedStatus));
    slotDrive().clear();
}
