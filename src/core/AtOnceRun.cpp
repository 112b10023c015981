/*
 * Runs the main window's copy on the GUI thread. PushButton2_Click walks every source entry and,
 * for each one, copies it to the checked drives in batches of batchSize through EntryCopier,
 * pumping events between steps so the window keeps responding. Two timers run alongside: the 300
 * ms one marks a slot's drive "Copying" and stops once the copier's current item no longer reports
 * State() 1, and the 100 ms one animates a dotted status line and scrolls to the current drive.
 * Failures from item outcomes, unwritable drives and the final sync collect in m_failures for the
 * done message. Each step runs through a Trap with a numbered step.
 */
#include "core/AtOnceRun.h"

#include "core/ApplicationTitle.h"
#include "core/CopyPlan.h"
#include "core/DriveSync.h"
#include "core/ErrorReport.h"
#include "core/clsProgressCopy.h"
#include "drives/DriveList.h"
#include "shell/SettingsStore.h"
#include "sources/SourceList.h"

#include <algorithm>

AtOnceRun::AtOnceRun(SourceList& sources, DriveList& drives, const CopyPlan& plan, Dialogs& dialogs,
                     Hooks hooks, QObject* parent)
    : QObject(parent), m_sources(sources), m_drives(drives), m_plan(plan), m_dialogs(dialogs),
      m_hooks(std::move(hooks)), m_copier(dialogs) {
    m_copier.pump = [this] { m_hooks.pump(); };
    m_copier.copying = [this] {
        m_hooks.setStatusLine(QStringLiteral("Status: Copying.."));
        setCurrentDriveStatus(QStringLiteral("Copying.."));
    };
    connect(&m_timer1, &QTimer::timeout, this, &AtOnceRun::RefreshList);
    connect(&m_timer2, &QTimer::timeout, this, &AtOnceRun::Timer2_Timer);
}

// The first true option wins. Custom text that does not parse counts as 0 and is clamped to
// 0..255, then raised to at least 1: "300" gives 255, "abc" gives 1.
int AtOnceRun::batchSize(bool option1, bool option2, bool option3, bool option4,
                         const QString& customCount) {
    int size = 0;
    if (option1)
        size = 1;
    else if (option2)
        size = 3;
    else if (option3)
        size = 5;
    else if (option4)
        size = std::clamp(SettingText::toWholeNumber(customCount).valueOr(0), 0, 255);
    return std::max(size, 1);
}

// Returns -1 when the current root is no longer in the drive list; status updates are then
// skipped.
int AtOnceRun::CurrentDriveRow() const {
    return m_drives.indexOfRoot(m_currentRoot);
}

void AtOnceRun::setCurrentDriveStatus(const QString& status) {
    const int row = CurrentDriveRow();
    if (row >= 0)
        m_drives.setStatus(row, status);
}

// Failure lines are joined with CRLF. With 25 failures, the first 20 are shown, followed by "and 5
// more".
QString AtOnceRun::doneMessage(const QStringList& failures) {
    QString text = QStringLiteral("Done.");
    if (failures.isEmpty())
        return text;
    text += QStringLiteral("\r\n\r\n");
    const qsizetype shown = std::min<qsizetype>(failures.size(), kListedFailures);
    text += failures.mid(0, shown).join(QStringLiteral("\r\n"));
    if (failures.size() > shown)
        text += QStringLiteral("\r\nand %1 more").arg(failures.size() - shown);
    return text;
}

void AtOnceRun::stop() {
    if (m_running)
        m_copier.stop();
}

// `slot` is 1-based. An unwritable drive is recorded and reported once. While it is still listed,
// later entries try it again; once it has left the list, it is skipped silently. Only roots that
// were not refused are collected for the final sync.
void AtOnceRun::copyEntryToDrive(const QString& entry, int slot) {
    const QString root = m_checkedRoots.at(slot - 1);
    if (m_unwritableRoots.contains(root) && m_drives.indexOfRoot(root) < 0)
        return; // gone for good; already named once
    QString driveError;
    const EntryCopier::Result r = m_copier.copyEntry(entry, root, &driveError);
    if (r == EntryCopier::Result::DriveNotWritable) {
        if (!m_unwritableRoots.contains(root)) {
            m_unwritableRoots.append(root);
            m_failures.append(driveNotWritableText(root, driveError));
        }
        return;
    }
    if (!m_writtenRoots.contains(root))
        m_writtenRoots.append(root);
}

// Returns at once if a run is already going: the event pumping inside the loops can deliver a
// second click.
void AtOnceRun::PushButton2_Click(int batchSize) {
    if (m_running)
        return;
    Trap trap(m_dialogs, QStringLiteral("Form6.PushButton2_Click"));
    if (m_plan.isEmpty()) {
        notice(m_dialogs, QStringLiteral("No files added."));
        return;
    }
    m_running = true;
    const int size = std::max(batchSize, 1);
    const QStringList entries = m_sources.entries();
    m_checkedRoots = m_drives.checkedRoots();
    const int cnt = static_cast<int>(m_checkedRoots.size());
    // With cnt=7 and size=3, limit is 10, so b takes 1, 4, 7 and 10; at b=10 the inner loops stop
    // at once because j > cnt. With cnt=2 and size=3, limit is 3, so only b=1 runs.
    const int limit = cnt < size ? size : cnt + size;
    m_failures.clear();
    m_unwritableRoots.clear();
    m_writtenRoots.clear();
    // Set again on every run. m_copyObjects counts the finished items; RefreshList reads that
    // count.
    m_copier.outcome = [this](const CopyOutcome& o) {
        if (!o.ok)
            m_failures.append(o.source + QStringLiteral(" to ") + o.destination +
                              QStringLiteral(": ") + o.reason);
        ++m_copyObjects;
        m_hooks.outcome(o);
    };

    trap.step(100, [&] {
        m_timer1.setInterval(300);
        m_timer1.start();
        m_copyObjects = 0;
        m_timer2.setInterval(100);
        m_timer2.start();
        m_dotCount = 1;
    });

    for (const QString& entry : entries) {
        if (m_copier.stopped())
            break;
        trap.step(102, [&] {
            m_hooks.setBusy(true);
            m_hooks.pump();
        });
        for (int b = 1; b <= limit && !m_copier.stopped(); b += size) {
            m_hooks.pump();
            // This loop only moves m_currentRoot, leaving it on the batch's last drive. For cnt=7,
            // size=3 and b=1, that is slot 3, so the animated status sits on that row while slots
            // 1 to 3 are written.
            for (int j = b; j <= b + size - 1 && j <= cnt; ++j) {
                m_hooks.pump();
                m_currentRoot = m_checkedRoots.at(j - 1);
                m_hooks.pump();
            }
            for (int j = b; j <= b + size - 1 && j <= cnt && !m_copier.stopped(); ++j) {
                m_slot = j;
                m_hooks.pump();
                trap.step(104, [&] { copyEntryToDrive(entry, j); });
                m_hooks.pump();
            }
        }
    }

    trap.step(106, [&] { m_timer2.stop(); });
    // A stopped run skips the sync, and it also skips the done message below.
    if (!m_copier.stopped()) {
        m_failures += syncDrivesKeepingWindowsAlive(m_writtenRoots);
    }
    trap.step(108, [&] { m_hooks.rebuildPlan(); });
    trap.step(110, [&] { m_hooks.setStatusLine(QStringLiteral("Status: Ready")); });
    m_running = false;
    if (!m_copier.stopped())
        trap.step(112, [&] { notice(m_dialogs, doneMessage(m_failures)); });
    trap.step(114, [&] {
        m_timer1.stop();
        m_hooks.setBusy(false);
    });
    m_currentRoot.clear();
    m_slot = 0;
}

void AtOnceRun::RefreshList() {
    Trap trap(m_dialogs, QStringLiteral("Form6.RefreshList"));
    bool busy = false;
    trap.step(100, [&] {
        // m_slot is 0 before the first copy, which keeps at(m_slot - 1) from being reached with
        // -1.
        if (m_copyObjects > 0 && m_slot > 0 && m_slot < m_checkedRoots.size()) {
            const int row = m_drives.indexOfRoot(m_checkedRoots.at(m_slot - 1));
            if (row >= 0)
                m_drives.setStatus(row, QStringLiteral("Copying"));
        }
        const clsProgressCopy* current = m_copier.current();
        busy = current && current->State() == 1;
    });
    trap.step(102, [&] {
        if (!busy) {
            m_timer1.stop();
            m_copyObjects = 0;
        }
    });
}

void AtOnceRun::Timer2_Timer() {
    Trap trap(m_dialogs, QStringLiteral("Form6.Timer2_Timer"));
    trap.step(100, [&] { m_hooks.pump(); });
    trap.step(102, [&] {
        // The dots grow by one per tick and start over at a single dot once the count passes 100.
        if (m_dotCount > 100)
            m_dotCount = 1;
    });
    const QString dots(m_dotCount, QLatin1Char('.'));
    trap.step(104, [&] {
        m_hooks.setStatusLine(QStringLiteral("Status: Copying") + dots);
        setCurrentDriveStatus(QStringLiteral("Copying") + dots);
    });
    trap.step(106, [&] { ++m_dotCount; });
    trap.step(108, [&] {
        const int row = CurrentDriveRow();
        if (row >= 0)
            m_hooks.showDriveRow(row);
        m_hooks.pump();
    });
}
