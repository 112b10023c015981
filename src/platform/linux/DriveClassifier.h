// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/linux/MountTable.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Decides from the mount table and sysfs what kind of drive a mount is. Every sysfs read
// goes below one root, so a small fake tree can stand in for /sys.
class DriveClassifier {
public:
    explicit DriveClassifier(const QString& sysfsRoot);

    // The mount points of the system's own mounts, which are never drives.
    static bool isSystemMountPoint(const QString& mountPoint);

    // The sysfs folder of the block device behind a mount, empty when there is none: from
    // the device number of the mount, else (btrfs, whose mounts carry an anonymous device
    // number) from the device named as the mount's source.
    QString blockDevice(const MountEntry& mount) const;
    QString wholeDisk(const QString& deviceFolder) const;

    // Whether a mount point is one the running system keeps its own files at: "/", /home,
    // and /boot, /usr, /var, /srv, /opt with what lies below them.
    static bool isSystemPath(const QString& mountPoint);
    // Whether a mount shows a folder of a volume rather than the volume (or a btrfs
    // subvolume of it).
    static bool isFolderBind(const MountEntry& mount);
    // The disks the running system lives on: those of the mounts at a system path and of
    // the swap areas given (entries whose source names the device). Such a disk is never
    // removable, whatever bus it sits on.
    QSet<QString> systemDisks(const QList<MountEntry>& mounts) const;

    // The drive type of a mount, or 0 when the mount is not a drive at all.
    int classify(const MountEntry& mount, const QSet<QString>& systemDisks) const;

    // Whether a disk (a sysfs folder of a whole disk) is one a user plugs in and pulls.
    bool isRemovableDisk(const QString& disk) const;

private:
    // A disk, or the disks a device-mapper or RAID device is made of.
    QStringList underlyingDisks(const QString& disk, int depth = 0) const;
    bool isHotPluggable(const QString& disk) const;
    QString resolve(const QString& relativePath) const;

    QString m_root;
};
