// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Volumes.h"
#include "platform/linux/MountTable.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <tuple>

class DriveClassifier;

// Where the volume layer reads the system. Tests point these at fixture files.
struct VolumeSeams {
    QString mountTable = QString::fromLatin1(kSystemMountTable);
    // Empty: the folder named by QUORVEL_SYSFS when it is set, else /sys, read at each use.
    QString sysfsRoot;
    // The device folder, holding the device nodes and disk/by-label.
    QString devRoot = QStringLiteral("/dev");
    // Empty: the udev database of UdevData::folder(), read at each use.
    QString udevData;
    // The swap areas in use; their disks are the system's own.
    QString swaps = QStringLiteral("/proc/swaps");
};

// The drives of a Linux system: the mounts of the mount table that are volumes a user
// could copy to, each typed from sysfs. Used from one thread.
class LinuxVolumes : public Volumes {
public:
    explicit LinuxVolumes(VolumeSeams seams = VolumeSeams());

    Result<QList<DriveInfo>> drives() override;
    int driveType(const QString& root) override;
    Result<QString> volumeLabel(const QString& root) override;
    StickIdentity identity(const QString& root) override;
    int unmountedRemovableDisks() override;
    QStringList unusableMountPoints() override;

    QString sysfsRoot() const;
    QString udevDataFolder() const;
    const VolumeSeams& seams() const { return m_seams; }

    // The drive root of a mount point.
    static QString rootOf(const QString& mountPoint);

private:
    // What tells the volume at a mount from every other: the file system's UUID (udev's
    // word, else a by-uuid link, else the superblock for a removable drive when it can be
    // read), else its device and mount point.
    QString identityOf(const MountEntry& mount, const DriveClassifier& classifier, int type);
    // udev's properties of the block device behind a mount, in its sysfs folder.
    QHash<QString, QString> udevProperties(const MountEntry& mount,
                                           const QString& deviceFolder) const;
    // The block devices of the swap areas in use.
    QList<MountEntry> swapAreas() const;

    // The visible mounts of the table as it is now. The table is read at every call; it is
    // parsed again only when its text has changed, since a listing looks at it once per
    // listed drive.
    Result<QList<MountEntry>> currentMounts();

    VolumeSeams m_seams;
    QByteArray m_tableText;
    QList<MountEntry> m_mounts;
    QSet<QString> m_systemDisks;
    // The mount table text, sysfs root and swap count m_systemDisks was found for.
    std::tuple<QByteArray, QString, qsizetype> m_systemDisksFor;
};
