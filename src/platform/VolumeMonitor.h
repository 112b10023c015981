// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VolumeEvents.h"
#include "platform/Volumes.h"

#include <QStringList>
#include <functional>

class QSocketNotifier;
class QTimer;
struct libmnt_monitor;

// Turns changes of the mount table into volume events: after a change it lists the drives
// again and reports every root that the drive list would now show and did not as an
// arrival, and every one it showed and would no longer as a removal, in path order,
// removals first. Every other mount change (a tmpfs, a container's mounts, a loop image,
// a network share) gives no event at all.
class VolumeMonitor : public VolumeEvents {
    Q_OBJECT
public:
    // Whether the drive list shows a drive; asked afresh at every look, so a change of the
    // show-all option takes effect without an event of its own.
    using ShownRule = std::function<bool(const DriveInfo&)>;
    // Removable drives only, the list's default.
    static bool removableOnly(const DriveInfo& drive);

    // Woken by the kernel whenever this process's mount table changes; a burst of changes
    // (several sticks unmounted together) is looked at once, settleMilliseconds after its
    // first notice. Where that cannot be set up, the table is looked at every second.
    explicit VolumeMonitor(Volumes& volumes, ShownRule shown = removableOnly,
                           int settleMilliseconds = 100, QObject* parent = nullptr);
    // Looks at the table every pollMilliseconds (for tables that are plain files).
    VolumeMonitor(Volumes& volumes, int pollMilliseconds, ShownRule shown = removableOnly,
                  QObject* parent = nullptr);
    ~VolumeMonitor() override;

    // Lists the drives now and reports what changed since the last look.
    void rescan();
    // The roots the drive list shows, as of the last look.
    QStringList roots() const;
    bool isKernelNotified() const { return m_notifier != nullptr; }

private:
    void startPolling(int milliseconds);
    void onKernelChange();

    Volumes& m_volumes;
    ShownRule m_shown;
    libmnt_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_timer = nullptr;
    // Every drive of the last look, shown or not: a root is judged by the rule of the
    // moment on both sides, so switching the option never looks like drives coming.
    QList<DriveInfo> m_drives;
};
