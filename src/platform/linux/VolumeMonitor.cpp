// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/VolumeMonitor.h"

#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <libmount/libmount.h>

namespace {
// Keeps the drives' order and gives one root for each drive the rule accepts.
QStringList shownRoots(const QList<DriveInfo>& drives, const VolumeMonitor::ShownRule& shown) {
    QStringList roots;
    for (const DriveInfo& d : drives)
        if (shown(d))
            roots.append(d.root);
    return roots;
}
} // namespace

bool VolumeMonitor::removableOnly(const DriveInfo& drive) {
    return drive.type == DriveType::Removable;
}

// Sets up kernel notice of mount-table changes through libmount. If no monitor or descriptor can
// be had, it polls every 1000 ms instead. The drive list read at the end is the baseline, so
// drives already present give no arrival event; if that list cannot be read, the baseline is
// empty.
VolumeMonitor::VolumeMonitor(Volumes& volumes, ShownRule shown, int settleMilliseconds,
                             QObject* parent)
    : VolumeEvents(parent), m_volumes(volumes), m_shown(std::move(shown)) {
    m_monitor = mnt_new_monitor();
    const int fd = m_monitor && mnt_monitor_enable_kernel(m_monitor, 1) == 0
                       ? mnt_monitor_get_fd(m_monitor)
                       : -1;
    if (fd >= 0) {
        m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &VolumeMonitor::onKernelChange);
        m_timer = new QTimer(this);
        // Single-shot and not started here. onKernelChange starts it, so one rescan follows
        // settleMilliseconds after the first notice of a burst, not one per notice.
        m_timer->setSingleShot(true);
        m_timer->setInterval(settleMilliseconds);
        connect(m_timer, &QTimer::timeout, this, &VolumeMonitor::rescan);
    } else {
        // Released and nulled here, so in polling mode the destructor releases nothing more.
        if (m_monitor)
            mnt_unref_monitor(m_monitor);
        m_monitor = nullptr;
        startPolling(1000);
    }
    m_drives = m_volumes.drives().valueOr({});
}

VolumeMonitor::VolumeMonitor(Volumes& volumes, int pollMilliseconds, ShownRule shown,
                             QObject* parent)
    : VolumeEvents(parent), m_volumes(volumes), m_shown(std::move(shown)) {
    startPolling(pollMilliseconds);
    m_drives = m_volumes.drives().valueOr({});
}

VolumeMonitor::~VolumeMonitor() {
    // The notifier goes before the monitor whose descriptor it watches.
    delete m_notifier;
    if (m_monitor)
        mnt_unref_monitor(m_monitor);
}

QStringList VolumeMonitor::roots() const {
    return shownRoots(m_drives, m_shown);
}

// A repeating timer: every timeout rescans, whether or not anything changed.
void VolumeMonitor::startPolling(int milliseconds) {
    m_timer = new QTimer(this);
    m_timer->setInterval(milliseconds);
    connect(m_timer, &QTimer::timeout, this, &VolumeMonitor::rescan);
    m_timer->start();
}

void VolumeMonitor::onKernelChange() {
    // Drain every pending notice; one look at the table, once the burst has settled,
    // covers them all.
    const char* file = nullptr;
    int type = 0;
    while (mnt_monitor_next_change(m_monitor, &file, &type) == 0) {
    }
    // A timer that is already running is left alone, so later notices in the burst do not push the
    // rescan back. Example: with a 300 ms settle and notices at 0, 100 and 250 ms, one rescan runs
    // at 300 ms.
    if (!m_timer->isActive())
        m_timer->start();
}

void VolumeMonitor::rescan() {
    const Result<QList<DriveInfo>> drives = m_volumes.drives();
    // A table that cannot be read says nothing about the drives: no removals for it.
    if (!drives)
        return;
    // Both lists go through the same rule, so a drive that stops passing it counts as removed.
    // Example: before /a and /b, now /b and /c gives the removal of /a, then the arrival of /c.
    const QStringList before = shownRoots(m_drives, m_shown);
    const QStringList now = shownRoots(drives.value(), m_shown);
    const QSet<QString> beforeSet(before.cbegin(), before.cend());
    const QSet<QString> nowSet(now.cbegin(), now.cend());
    QStringList removed;
    for (const QString& root : before)
        if (!nowSet.contains(root))
            removed.append(root);
    QStringList arrived;
    for (const QString& root : now)
        if (!beforeSet.contains(root))
            arrived.append(root);
    // The new state is kept before anyone hears of it, so a handler that looks again
    // (or waits in a dialog while the table changes) sees no event twice.
    m_drives = drives.value();
    for (const QString& root : removed)
        emit volumeRemoved(root);
    for (const QString& root : arrived)
        emit volumeArrived(root);
}
