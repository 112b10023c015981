#include "platform/Volumes.h"

#include "platform/VolumeEvents.h"
#include "platform/linux/LinuxVolumes.h"
#include "platform/linux/VolumeMonitor.h"

#include <QCoreApplication>
#include <QPointer>

Volumes& systemVolumes() {
    static LinuxVolumes volumes;
    return volumes;
}

VolumeEvents* systemVolumeEvents() {
    static QPointer<VolumeMonitor> monitor;
    if (!monitor)
        monitor = new VolumeMonitor(systemVolumes(), QCoreApplication::instance());
    return monitor;
}
