#pragma once

#include "platform/Volumes.h"
#include "platform/linux/MountTable.h"

#include <QString>

// Where the volume layer reads the system. Tests point these at fixture files.
struct VolumeSeams {
    QString mountTable = QString::fromLatin1(kSystemMountTable);
    // Empty: the folder named by QUORVEL_SYSFS when it is set, else /sys, read at each use.
    QString sysfsRoot;
    // The device folder, holding the device nodes and disk/by-label.
    QString devRoot = QStringLiteral("/dev");
};

// The drives of a Linux system: the mounts of the mount table that are volumes a user
// could copy to, each typed from sysfs. Used from one thread.
class LinuxVolumes : public Volumes {
public:
    explicit LinuxVolumes(VolumeSeams seams = VolumeSeams());

    Result<QList<DriveInfo>> drives() override;
    int driveType(const QString& root) override;
    Result<QString> volumeLabel(const QString& root) override;

    QString sysfsRoot() const;
    const VolumeSeams& seams() const { return m_seams; }

    // The drive root of a mount point.
    static QString rootOf(const QString& mountPoint);

private:
    // The visible mounts of the table as it is now. The table is read at every call; it is
    // parsed again only when its text has changed, since a listing looks at it once per
    // listed drive.
    Result<QList<MountEntry>> currentMounts();

    VolumeSeams m_seams;
    QByteArray m_tableText;
    QList<MountEntry> m_mounts;
};
