#pragma once

#include "platform/VolumeEvents.h"

#include <QStringList>

class QSocketNotifier;
class QTimer;
class Volumes;
struct libmnt_monitor;

// Turns changes of the mount table into volume events: after each change it lists the
// drives again and reports every new root as an arrival and every vanished one as a
// removal, in path order, removals first. Mounts that are not drives give no events.
class VolumeMonitor : public VolumeEvents {
    Q_OBJECT
public:
    // Woken by the kernel whenever this process's mount table changes; where that cannot
    // be set up, the table is looked at every second instead.
    explicit VolumeMonitor(Volumes& volumes, QObject* parent = nullptr);
    // Looks at the table every pollMilliseconds (for tables that are plain files).
    VolumeMonitor(Volumes& volumes, int pollMilliseconds, QObject* parent = nullptr);
    ~VolumeMonitor() override;

    // Lists the drives now and reports what changed since the last look.
    void rescan();
    // The drive roots as of the last look.
    const QStringList& roots() const { return m_roots; }
    bool isKernelNotified() const { return m_notifier != nullptr; }

private:
    void startPolling(int milliseconds);
    void onKernelChange();

    Volumes& m_volumes;
    libmnt_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_timer = nullptr;
    QStringList m_roots;
};
