/*
 * Copies the source entries onto each target drive in turn, logging each step through the Hooks
 * callbacks. CopyFiles guards against reentry and loops runOnce while more runs are requested.
 * runOnce fixes the roots: the checked drives, or else the shared slot drive that volumeArrived
 * sets and volumeRemoved clears. It then fills each root with fillDrive, syncs the drives that
 * filled, and logs the finishing rows. stop sets a flag that every loop checks, and DriveCounter
 * numbers the drive rows across runs.
 */
#include "workflow/OneAtATimeRun.h"

#include "core/DriveSync.h"
#include "core/ErrorReport.h"
#include "core/PathHelpers.h"
#include "drives/DriveList.h"
#include "sources/SourceList.h"

namespace {
const char* const kFinishedStatus =
    "Finished copying. Please insert the next drive in the same slot.";
const char* const kInsertNextRow =
    "Please insert the next drive in the same slot or press 'Finished' button";
const char* const kRemovedStatus = "Drive removed. Please insert the next drive in the same slot.";
} // namespace

OneAtATimeRun::OneAtATimeRun(const SourceList& sources, const DriveList& drives, Dialogs& dialogs,
                             Hooks hooks, QObject* parent)
    : QObject(parent), m_sources(sources), m_drives(drives), m_dialogs(dialogs),
      m_hooks(std::move(hooks)), m_copier(dialogs) {
    // pumpAfterStart and the pump callback let the copier hand control back to the window's event
    // loop during a copy.
    m_copier.pump = [this] { m_hooks.pump(); };
    m_copier.copying = [this] { m_hooks.setStatusLine(QStringLiteral("Status: Copying..")); };
    m_copier.pumpAfterStart = true;
    // Each entry's outcome becomes one log row, either "X copied" or "X not copied: reason".
    m_copier.outcome = [this](const CopyOutcome& o) {
        m_hooks.addLogItem(o.ok ? o.subject + QStringLiteral(" copied")
                                : o.subject + QStringLiteral(" not copied: ") + o.reason);
    };
}

QString& OneAtATimeRun::SlotDrive() {
    // A function-local static, so every OneAtATimeRun shares one slot drive.
    static QString slotDrive;
    return slotDrive;
}

// Example: 1 gives "Copy multiple drives started with Drive #1", and 3 gives "Drive #3 inserted".
QString OneAtATimeRun::driveRow(int driveCounter) {
    QString row;
    if (driveCounter == 1)
        row += QStringLiteral("Copy multiple drives started with ");
    row += QStringLiteral("Drive #") + QString::number(driveCounter);
    if (driveCounter > 1)
        row += QStringLiteral(" inserted");
    return row;
}

void OneAtATimeRun::Form_Activate() {
    DriveCounter = 1;
    CopyFiles();
}

void OneAtATimeRun::stop() {
    // Clearing the request keeps CopyFiles from looping again, and m_stopped makes later calls
    // return at once.
    m_stopped = true;
    m_runRequested = false;
    m_copier.stop();
}

void OneAtATimeRun::CopyFiles() {
    if (m_stopped)
        return;
    // A call from inside a run, for instance from an event handled while a copy is pumping, only
    // sets the request flag. The loop below then runs once more, however many such calls came in.
    if (m_running) {
        m_runRequested = true;
        return;
    }
    m_running = true;
    do {
        m_runRequested = false;
        runOnce();
    } while (m_runRequested && !m_stopped);
    m_running = false;
}

void OneAtATimeRun::runOnce() {
    Trap trap(m_dialogs, QStringLiteral("Form4.CopyFiles"));
    // The roots are chosen once: a drive list refreshed during the run, or a slot emptied
    // by a removal, never redirects the copies to another place.
    QStringList roots;
    bool slotRun = false;
    trap.step(100, [&] {
        roots = m_drives.checkedRoots();
        // The slot drive is used only when no drive is checked.
        if (roots.isEmpty() && !SlotDrive().isEmpty()) {
            roots = {SlotDrive()};
            slotRun = true;
        }
    });
    if (roots.isEmpty())
        return;

    QStringList filled;
    for (const QString& root : std::as_const(roots)) {
        if (m_stopped)
            break;
        if (fillDrive(root))
            filled.append(root);
        trap.step(102, [&] { m_hooks.pump(); });
        // Checked drives each take a number. A slot run takes one number, added after its
        // finishing rows, even if the fill failed.
        if (!slotRun)
            ++DriveCounter;
    }
    // A stop skips the sync and the finishing rows but still clears the busy state.
    if (m_stopped) {
        m_hooks.setBusy(false);
        return;
    }
    // Only drives that filled completely are synced, and each failure that comes back is logged as
    // its own row.
    for (const QString& failure : syncDrivesKeepingWindowsAlive(filled))
        trap.step(104, [&] { m_hooks.addLogItem(failure); });
    if (slotRun) {
        trap.step(106, [&] { m_hooks.pump(); });
    } else {
        trap.step(108, [&] { m_hooks.rebuildPlan(); });
    }
    trap.step(110, [&] { m_hooks.setStatusLine(QString::fromLatin1(kFinishedStatus)); });
    trap.step(112, [&] { m_hooks.addLogItem(QString::fromLatin1(kInsertNextRow)); });
    if (slotRun)
        ++DriveCounter;
    trap.step(114, [&] { m_hooks.setBusy(false); });
}

// Returns false when the drive cannot be written, either at the start or during an entry. Other
// failed entries are logged by the copier's outcome callback and copying goes on. A stop between
// entries returns true, but runOnce then returns before any sync.
bool OneAtATimeRun::fillDrive(const QString& root) {
    Trap trap(m_dialogs, QStringLiteral("Form4.CopyFiles"));
    trap.step(200, [&] { m_hooks.addLogItem(driveRow(DriveCounter)); });
    trap.step(202, [&] {
        m_hooks.setBusy(true);
        m_hooks.pump();
        m_hooks.pump();
    });
    // A drive that fails the first probe gets no copies at all.
    const Status writable = probeDriveRoot(root);
    if (!writable) {
        trap.step(204, [&] { m_hooks.addLogItem(driveNotWritableText(root, writable.error())); });
        return false;
    }
    const QStringList entries = m_sources.entries();
    for (const QString& entry : entries) {
        if (m_stopped)
            break;
        QString driveError;
        EntryCopier::Result r = EntryCopier::Result::Done;
        trap.step(206, [&] { r = m_copier.copyEntry(entry, root, &driveError); });
        if (r == EntryCopier::Result::DriveNotWritable) {
            // The drive went away (or turned read-only) during the run.
            trap.step(208, [&] { m_hooks.addLogItem(driveNotWritableText(root, driveError)); });
            return false;
        }
    }
    return true;
}

void OneAtATimeRun::volumeArrived(int deviceType, const QString& root) {
    // Only deviceType 2 is handled; other values are ignored.
    if (deviceType != 2)
        return;
    m_hooks.pump();
    SlotDrive() = root;
    m_hooks.pump();
    // If a run is already going on, this only requests one more run, which then finds the new slot
    // drive.
    CopyFiles();
    m_hooks.pump();
}

void OneAtATimeRun::volumeRemoved(int deviceType, const QString& root) {
    Q_UNUSED(root);
    if (deviceType != 2)
        return;
    m_hooks.pump();
    m_hooks.setStatusLine(QString::fromLatin1(kRemovedStatus));
    // A run already going on keeps the roots it chose.
    SlotDrive().clear();
    m_hooks.pump();
}
