#include "platform/Volumes.h"

#include "drives/Drives.h"
#include "platform/VolumeEvents.h"
#include "platform/linux/LinuxVolumes.h"
#include "platform/linux/VolumeMonitor.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStorageInfo>

DriveSpace Volumes::space(const QString& root) {
    const QStorageInfo storage(root);
    if (!storage.isValid() || !storage.isReady())
        return {};
    // The room this user may fill, as the copy will meet it.
    return {storage.bytesTotal(), storage.bytesAvailable()};
}

Volumes& systemVolumes() {
    static LinuxVolumes volumes;
    return volumes;
}

VolumeEvents* systemVolumeEvents() {
    static QPointer<VolumeMonitor> monitor;
    if (!monitor)
        // The events follow the drive list's own rule, so a mount the list would not show
        // (a tmpfs, a container, another user's disk) reaches no window.
        monitor =
            new VolumeMonitor(systemVolumes(), isShownDrive, 100, QCoreApplication::instance());
    return monitor;
}
