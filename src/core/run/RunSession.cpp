// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/RunSession.h"

#include "platform/DesktopNotifier.h"
#include "platform/SleepInhibitor.h"

#include <algorithm>

namespace {
// A notification is glanced at; the window's report has every line.
constexpr int kNoticeLines = 4;
} // namespace

RunSession::RunSession(QObject* parent)
    : RunSession(QDBusConnection::systemBus(), QDBusConnection::sessionBus(), parent) {}

RunSession::RunSession(const QDBusConnection& systemBus, const QDBusConnection& sessionBus,
                       QObject* parent)
    : QObject(parent), m_inhibitor(new SleepInhibitor(systemBus, this)),
      m_notifier(new DesktopNotifier(sessionBus, this)) {}

void RunSession::runStarted(CopyRun* run) {
    // Dropping the previous run's connection first keeps a lane that ends late in an earlier run
    // from landing in this report.
    disconnect(m_laneEnded);
    m_report = RunReport();
    // The inhibitor is taken even when `run` is null, so runEnded can always release it.
    m_inhibitor->acquire();
    if (!run)
        return;
    m_laneEnded = connect(run, &CopyRun::laneEnded, this,
                          [this](const RunDrive& drive, const LaneOutcome& outcome) {
                              // Lanes are kept in the order laneEnded fires, which sets the order
                              // of shortfallLines.
                              m_report.lanes.append({drive, outcome});
                              // One stopped lane marks the whole report stopped.
                              if (outcome.result == LaneOutcome::Result::Stopped)
                                  m_report.stopped = true;
                          });
}

void RunSession::runEnded(bool windowActive) {
    // Disconnecting before the report is read keeps it fixed while the notice is built.
    disconnect(m_laneEnded);
    m_inhibitor->release();
    // Every lane that began writing has ended by now; with none, there is nothing to tell.
    if (!windowActive && !m_report.lanes.isEmpty()) {
        const Notice message = notice(m_report);
        m_notifier->notify(message.summary, message.body);
    }
}

RunSession::Notice RunSession::notice(const RunReport& report) {
    Notice message{report.headline(), QString()};
    // A full success names the drive when there is one and gives the count otherwise, so no
    // shortfall list is built.
    if (report.allComplete()) {
        const auto count = report.lanes.size();
        message.body = count == 1
                           ? tr("%1 received everything.").arg(report.lanes.first().drive.name)
                           : tr("All %1 drives received everything.").arg(count);
        return message;
    }
    QStringList lines = report.shortfallLines();
    // The body stays at most kNoticeLines lines: with 7 shortfall lines, 3 are kept and "and 4
    // more drives" follows (7 − 3). Exactly 4 lines are all shown.
    if (lines.size() > kNoticeLines) {
        const auto more = lines.size() - (kNoticeLines - 1);
        lines.resize(kNoticeLines - 1);
        //: The last line of a notification that lists only the first few drives.
        lines.append(tr("and %1 more drives").arg(more));
    }
    message.body = lines.join(QLatin1Char('\n'));
    return message;
}
