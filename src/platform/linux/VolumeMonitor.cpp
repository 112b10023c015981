#include "platform/linux/VolumeMonitor.h"

#include "platform/Volumes.h"

#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <libmount/libmount.h>

namespace {
QStringList rootsOf(const QList<DriveInfo>& drives) {
    QStringList roots;
    for (const DriveInfo& d : drives)
        roots.append(d.root);
    return roots;
}
} // namespace

VolumeMonitor::VolumeMonitor(Volumes& volumes, QObject* parent)
    : VolumeEvents(parent), m_volumes(volumes) {
    m_monitor = mnt_new_monitor();
    const int fd = m_monitor && mnt_monitor_enable_kernel(m_monitor, 1) == 0
                       ? mnt_monitor_get_fd(m_monitor)
                       : -1;
    if (fd >= 0) {
        m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &VolumeMonitor::onKernelChange);
    } else {
        if (m_monitor)
            mnt_unref_monitor(m_monitor);
        m_monitor = nullptr;
        startPolling(1000);
    }
    m_roots = rootsOf(m_volumes.drives().valueOr({}));
}

VolumeMonitor::VolumeMonitor(Volumes& volumes, int pollMilliseconds, QObject* parent)
    : VolumeEvents(parent), m_volumes(volumes) {
    startPolling(pollMilliseconds);
    m_roots = rootsOf(m_volumes.drives().valueOr({}));
}

VolumeMonitor::~VolumeMonitor() {
    delete m_notifier;
    if (m_monitor)
        mnt_unref_monitor(m_monitor);
}

void VolumeMonitor::startPolling(int milliseconds) {
    m_timer = new QTimer(this);
    m_timer->setInterval(milliseconds);
    connect(m_timer, &QTimer::timeout, this, &VolumeMonitor::rescan);
    m_timer->start();
}

void VolumeMonitor::onKernelChange() {
    // Drain every pending notice; one look at the table covers them all.
    const char* file = nullptr;
    int type = 0;
    while (mnt_monitor_next_change(m_monitor, &file, &type) == 0) {
    }
    rescan();
}

void VolumeMonitor::rescan() {
    const Result<QList<DriveInfo>> drives = m_volumes.drives();
    // A table that cannot be read says nothing about the drives: no removals for it.
    if (!drives)
        return;
    const QStringList now = rootsOf(drives.value());
    const QSet<QString> before(m_roots.cbegin(), m_roots.cend());
    const QSet<QString> after(now.cbegin(), now.cend());
    QStringList removed;
    for (const QString& root : m_roots)
        if (!after.contains(root))
            removed.append(root);
    QStringList arrived;
    for (const QString& root : now)
        if (!before.contains(root))
            arrived.append(root);
    // The new state is kept before anyone hears of it, so a handler that looks again
    // (or waits in a dialog while the table changes) sees no event twice.
    m_roots = now;
    for (const QString& root : removed)
        emit volumeRemoved(kVolumeDeviceType, root);
    for (const QString& root : arrived)
        emit volumeArrived(kVolumeDeviceType, root);
}
