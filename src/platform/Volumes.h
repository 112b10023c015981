// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QList>
#include <QString>

class VolumeEvents;

// Drive types as the program tests them; only Removable decides anything by default.
namespace DriveType {
inline constexpr int Unknown = 0;
inline constexpr int Removable = 2;
inline constexpr int Fixed = 3;
inline constexpr int Remote = 4;
inline constexpr int Optical = 5;
inline constexpr int RamDisk = 6;
} // namespace DriveType

// One drive the system offers: its root (the mount point followed by '/', or "/" for the
// file-system root), its type and what tells it from every other volume: the file
// system's UUID, else its device and mount point. Sticks come back at the mount point
// another stick had, so the root alone does not say which stick is in.
struct DriveInfo {
    QString root;
    int type = DriveType::Unknown;
    QString identity = QString();
};

// The room of a drive's file system in bytes; -1 where it cannot be read.
struct DriveSpace {
    qint64 total = -1;
    qint64 free = -1;
};

// Which physical stick a drive is, as its maker describes it: the same label is often on
// twenty sticks, a serial number on one. Empty texts where the system does not say.
struct StickIdentity {
    QString vendor;
    QString model;
    QString serial;
    // The whole stick's size in bytes; -1 where unknown.
    qint64 capacity = -1;

    bool isEmpty() const { return vendor.isEmpty() && model.isEmpty() && serial.isEmpty(); }
    // "SanDisk Cruzer Blade, serial 4C530001230512117461", or what of it is known.
    QString text() const;
};

// Where the program learns which drives exist. Every call looks at the system afresh.
class Volumes {
public:
    virtual ~Volumes() = default;

    // Every drive now, roots in path order; fails when the mount table cannot be read.
    virtual Result<QList<DriveInfo>> drives() = 0;
    // The type of the drive at a root now; Unknown when no drive has that root.
    virtual int driveType(const QString& root) = 0;
    // The volume label of the drive at a root: empty when it has none or it cannot be
    // read; a failure when no drive has that root any more.
    virtual Result<QString> volumeLabel(const QString& root) = 0;
    // The size and free room of the file system at a root now.
    virtual DriveSpace space(const QString& root);
    // The kind of file system at a root ("vfat", "exfat", "ext4" ...), empty when unknown.
    virtual QString fileSystem(const QString& root);
    // Which stick holds the drive at a root.
    virtual StickIdentity identity(const QString& root) {
        Q_UNUSED(root);
        return {};
    }
    // How many removable disks are plugged in with nothing of them mounted (nor in use as
    // swap or below another device): sticks the list cannot show.
    virtual int unmountedRemovableDisks() { return 0; }
    // The mount points of removable drives that are left out because their names are not
    // valid UTF-8 (shown with U+FFFD in place of what cannot be read).
    virtual QStringList unusableMountPoints() { return {}; }
};

// The system's drives.
Volumes& systemVolumes();
