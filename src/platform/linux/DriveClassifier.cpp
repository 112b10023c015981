// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/DriveClassifier.h"

#include "platform/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <libmount/libmount.h>

namespace {
QByteArray readAttribute(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(64).trimmed();
}

QString subsystemOf(const QString& folder) {
    const QString target = QFileInfo(folder + QStringLiteral("/subsystem")).symLinkTarget();
    return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

bool isRamFileSystem(const QString& type) {
    return type == QLatin1String("tmpfs") || type == QLatin1String("ramfs");
}

bool isOpticalFileSystem(const QString& type) {
    return type == QLatin1String("iso9660") || type == QLatin1String("udf");
}

// A FUSE mount has no block device; its source tells whether it reaches over the network
// ("host:path", "remote:", "//server/share").
bool looksRemote(const QString& source) {
    if (source.startsWith(QLatin1String("//")))
        return true;
    const qsizetype colon = source.indexOf(QLatin1Char(':'));
    const qsizetype slash = source.indexOf(QLatin1Char('/'));
    return colon > 0 && (slash < 0 || colon < slash);
}

bool isRemoteFileSystem(const QString& type, const QString& source) {
    const QByteArray t = type.toUtf8();
    if (mnt_fstype_is_netfs(t.constData()))
        return true;
    if (type == QLatin1String("ceph") || type == QLatin1String("davfs"))
        return true;
    return type.startsWith(QLatin1String("fuse")) && type != QLatin1String("fuseblk") &&
           looksRemote(source);
}

bool isUnderOrAt(const QString& path, const QString& folder) {
    // Without building "folder/": this runs for every mount of a large table.
    return path.startsWith(folder) &&
           (path.size() == folder.size() || path.at(folder.size()) == QLatin1Char('/'));
}

// Hot-plug buses as lsblk's HOTPLUG column counts them. An MMC card counts only when it
// is an SD card: eMMC sits on the same bus and is soldered in.
bool onHotPlugBus(const QString& folder) {
    const QString subsystem = subsystemOf(folder);
    if (subsystem == QLatin1String("usb") || subsystem == QLatin1String("firewire") ||
        subsystem == QLatin1String("ieee1394"))
        return true;
    if (subsystem == QLatin1String("mmc"))
        return readAttribute(folder + QStringLiteral("/type")) == "SD";
    return false;
}
} // namespace

DriveClassifier::DriveClassifier(const QString& sysfsRoot) {
    const QString canonical = QFileInfo(sysfsRoot).canonicalFilePath();
    m_root = canonical.isEmpty() ? sysfsRoot : canonical;
}

bool DriveClassifier::isSystemMountPoint(const QString& mountPoint) {
    // udisks mounts sticks below /run/media on several distributions.
    if (isUnderOrAt(mountPoint, QStringLiteral("/run/media")) &&
        mountPoint != QLatin1String("/run/media"))
        return false;
    static const char* const systemFolders[] = {"/proc", "/sys", "/dev", "/run", "/boot"};
    for (const char* folder : systemFolders)
        if (isUnderOrAt(mountPoint, QLatin1String(folder)))
            return true;
    return false;
}

bool DriveClassifier::isFolderBind(const MountEntry& mount) {
    if (mount.fsRoot == QLatin1String("/"))
        return false;
    char* subvolume = nullptr;
    size_t length = 0;
    const QByteArray options = mount.fsOptions.toUtf8();
    const bool isSubvolume =
        mount.fsType == QLatin1String("btrfs") &&
        mnt_optstr_get_option(options.constData(), "subvol", &subvolume, &length) == 0 &&
        QString::fromUtf8(subvolume, static_cast<qsizetype>(length)) == mount.fsRoot;
    return !isSubvolume;
}

QString DriveClassifier::resolve(const QString& relativePath) const {
    return QFileInfo(m_root + QLatin1Char('/') + relativePath).canonicalFilePath();
}

QString DriveClassifier::blockDevice(const MountEntry& mount) const {
    if (mount.major != 0) {
        const QString byNumber =
            resolve(QStringLiteral("dev/block/%1:%2").arg(mount.major).arg(mount.minor));
        if (!byNumber.isEmpty())
            return byNumber;
    }
    if (!mount.source.startsWith(QLatin1String("/dev/")))
        return {};
    // /dev/mapper/name and /dev/disk/by-*/ links lead to the kernel's own name.
    const QString node = QFileInfo(mount.source).canonicalFilePath();
    const QString name = QFileInfo(node.isEmpty() ? mount.source : node).fileName();
    return resolve(QStringLiteral("class/block/") + name);
}

QString DriveClassifier::wholeDisk(const QString& deviceFolder) const {
    if (QFileInfo::exists(deviceFolder + QStringLiteral("/partition")))
        return QFileInfo(deviceFolder).absolutePath();
    return deviceFolder;
}

QStringList DriveClassifier::underlyingDisks(const QString& disk, int depth) const {
    const QDir slaves(disk + QStringLiteral("/slaves"));
    const QStringList names = slaves.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    if (names.isEmpty() || depth > 8)
        return {disk};
    QStringList disks;
    for (const QString& name : names) {
        const QString slave = QFileInfo(slaves.filePath(name)).canonicalFilePath();
        if (!slave.isEmpty())
            disks += underlyingDisks(wholeDisk(slave), depth + 1);
    }
    return disks;
}

bool DriveClassifier::isSystemPath(const QString& mountPoint) {
    if (mountPoint == QLatin1String("/") || mountPoint == QLatin1String("/home"))
        return true;
    static const char* const systemFolders[] = {"/boot", "/usr", "/var", "/srv", "/opt"};
    for (const char* folder : systemFolders)
        if (isUnderOrAt(mountPoint, QLatin1String(folder)))
            return true;
    return false;
}

QSet<QString> DriveClassifier::systemDisks(const QList<MountEntry>& mounts) const {
    QSet<QString> disks;
    for (const MountEntry& m : mounts) {
        // A swap area comes without a mount point. A folder of a stick bound into /srv
        // does not make the stick the system's.
        if (!m.mountPoint.isEmpty() && (!isSystemPath(m.mountPoint) ||
                                        (m.mountPoint != QLatin1String("/") && isFolderBind(m))))
            continue;
        const QString device = blockDevice(m);
        if (device.isEmpty())
            continue;
        const QString disk = wholeDisk(device);
        disks.insert(disk);
        for (const QString& d : underlyingDisks(disk))
            disks.insert(d);
    }
    return disks;
}

bool DriveClassifier::isHotPluggable(const QString& disk) const {
    const QString top = m_root + QStringLiteral("/devices");
    QStringList chain;
    for (QString folder = disk; folder.startsWith(top + QLatin1Char('/'));
         folder = QFileInfo(folder).absolutePath())
        chain.append(folder);
    // As lsblk's hot-plug column: a disk on a USB, FireWire or SD bus can be pulled,
    // whatever the firmware says of the port (many call every port "fixed"). Elsewhere the
    // kernel's word on the nearest port that has one decides.
    for (const QString& folder : chain)
        if (onHotPlugBus(folder))
            return true;
    for (const QString& folder : chain) {
        const QByteArray word = readAttribute(folder + QStringLiteral("/removable"));
        if (word == "removable")
            return true;
        if (word == "fixed")
            return false;
    }
    return false;
}

bool DriveClassifier::isRemovableDisk(const QString& disk) const {
    return readAttribute(disk + QStringLiteral("/removable")) == "1" || isHotPluggable(disk);
}

int DriveClassifier::classify(const MountEntry& mount, const QSet<QString>& systemDisks) const {
    if (isSystemMountPoint(mount.mountPoint))
        return 0;
    // A folder whose name is not valid UTF-8 cannot be named again from the text the
    // program holds: files would land nowhere, so it is no drive here.
    if (!mount.nameIsText)
        return 0;
    // A bind mount of a folder shows part of a volume that is listed elsewhere.
    if (isFolderBind(mount))
        return 0;
    if (isRamFileSystem(mount.fsType))
        return DriveType::RamDisk;
    if (isRemoteFileSystem(mount.fsType, mount.source))
        return DriveType::Remote;
    if (mnt_fstype_is_pseudofs(mount.fsType.toUtf8().constData()))
        return 0;
    const QString device = blockDevice(mount);
    if (device.isEmpty())
        return isOpticalFileSystem(mount.fsType) ? DriveType::Optical : DriveType::Fixed;
    const QString disk = wholeDisk(device);
    if (QFileInfo(disk).fileName().startsWith(QLatin1String("sr")) ||
        isOpticalFileSystem(mount.fsType))
        return DriveType::Optical;
    const QStringList parts = underlyingDisks(disk);
    if (systemDisks.contains(disk))
        return DriveType::Fixed;
    for (const QString& part : parts) {
        if (systemDisks.contains(part) || !isRemovableDisk(part))
            return DriveType::Fixed;
    }
    return DriveType::Removable;
}
