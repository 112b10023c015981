// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DriveFileSystem.h"

#include "platform/FileHandle.h"
#include "platform/Status.h"
#include "platform/linux/MountTable.h"
#include "platform/linux/UdevData.h"
#include "platform/linux/VolumeLabels.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Values of statfs's f_type that learnDriveFileSystem switches on: the FUSE value sends it on to
// the mount table and the device, while each of the others sets the kind in the switch itself.
constexpr unsigned long kExt4Magic = 0xEF53;
constexpr unsigned long kFatMagic = 0x4d44;
constexpr unsigned long kExfatMagic = 0x2011BAB0;
constexpr unsigned long kNtfsMagic = 0x5346544e;
constexpr unsigned long kNtfs3Magic = 0x7366746e;
constexpr unsigned long kFuseMagic = 0x65735546;

// The kinds FUSE drivers name themselves by ("fuse.fusefat"), in the kernel's words.
QString kindOfDriver(const QString& driver) {
    // Maps the driver's name to a kernel kind. For example, "fusefat" gives "vfat", and any name
    // starting with "exfat" or "ntfs" gives "exfat" or "ntfs"; any other name is returned
    // unchanged.
    if (driver == QLatin1String("fusefat") || driver == QLatin1String("fatfuse"))
        return QStringLiteral("vfat");
    if (driver.startsWith(QLatin1String("exfat")))
        return QStringLiteral("exfat");
    if (driver.startsWith(QLatin1String("ntfs")))
        return QStringLiteral("ntfs");
    return driver;
}

// The kind of a block device's file system: udev's record, else the superblock itself
// where this user may read it.
QString kindOfDevice(const QString& device) {
    struct stat st {};
    // Only a block device has a device number that udev files its properties under, keyed as
    // "major:minor", such as "8:1" for major 8 and minor 1.
    if (::stat(QFile::encodeName(device).constData(), &st) == 0 && S_ISBLK(st.st_mode)) {
        const QString number =
            QStringLiteral("%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
        const QString type =
            UdevData::properties(UdevData::folder(), number).value(QStringLiteral("ID_FS_TYPE"));
        // An empty ID_FS_TYPE, meaning no record or no such key, falls through to reading the
        // volume itself.
        if (!type.isEmpty())
            return type;
    }
    // Also reached for a path that cannot be stat'ed or is not a block device.
    return VolumeLabels::fromDevice(device).type;
}

std::optional<MountEntry> mountOfDevice(dev_t device) {
    // A failure to read or to parse the system mount table yields no entry, and callers then treat
    // the mount as unknown.
    const Result<QByteArray> text = readMountTableText(QString::fromLatin1(kSystemMountTable));
    if (!text)
        return std::nullopt;
    const Result<QList<MountEntry>> table = parseMountTable(text.value());
    if (!table)
        return std::nullopt;
    // Entries are matched by device number, not by path, so the mount is found whatever path led
    // to the root folder.
    std::optional<MountEntry> found;
    // The last mount of the device is the one in sight.
    for (const MountEntry& entry : table.value())
        if (entry.major == major(device) && entry.minor == minor(device))
            found = entry;
    return found;
}

} // namespace

// If statfs or stat of the open root fails, a default DriveFileSystem is returned with none of the
// fields below set.
DriveFileSystem learnDriveFileSystem(int rootFolder) {
    DriveFileSystem fs;
    struct statfs info {};
    struct stat root {};
    if (::fstatfs(rootFolder, &info) != 0 || ::fstat(rootFolder, &root) != 0)
        return fs;
    // f_bsize is taken as the cluster size for every kind, FUSE included.
    fs.clusterBytes = info.f_bsize;
    const auto magic = static_cast<unsigned long>(info.f_type);
    // The mount is looked up by the root's st_dev. Its source counts as the device only when it is
    // a /dev/ path, so any other source leaves the device empty.
    const std::optional<MountEntry> mount = mountOfDevice(root.st_dev);
    if (mount && mount->source.startsWith(QLatin1String("/dev/")))
        fs.device = mount->source;
    switch (magic) {
    case kExt4Magic:
        // The mount table's name is preferred here; "ext4" is only the fallback when no mount was
        // found.
        fs.type = mount ? mount->fsType : QStringLiteral("ext4");
        return fs;
    case kFatMagic:
        fs.type = QStringLiteral("vfat");
        return fs;
    case kExfatMagic:
        fs.type = QStringLiteral("exfat");
        return fs;
    case kNtfsMagic:
    case kNtfs3Magic:
        fs.type = QStringLiteral("ntfs");
        return fs;
    // For FUSE the type stays unset inside the switch, and only the user-space flag is set; the
    // kind is worked out after the switch.
    case kFuseMagic:
        fs.userSpaceDriver = true;
        break;
    default:
        // Any other value takes the mount table's name, or an empty type when there is no mount.
        fs.type = mount ? mount->fsType : QString();
        return fs;
    }
    // Without a mount entry, a FUSE file system keeps an empty type.
    if (!mount)
        return fs;
    // For example, a mount type "fuse.fusefat" gives "fusefat" after the five-character prefix,
    // which maps to "vfat". Any other FUSE type asks the device instead, and only when a /dev/
    // source was found; otherwise the type stays empty.
    if (mount->fsType.startsWith(QLatin1String("fuse.")))
        fs.type = kindOfDriver(mount->fsType.mid(5));
    else if (!fs.device.isEmpty())
        fs.type = kindOfDevice(fs.device);
    return fs;
}

// Only a user-space driver with a known device is flushed. Kernel drivers, an unknown device and a
// device that cannot be opened all return 0; only a failing fsync returns its errno.
int flushDevice(const DriveFileSystem& fs) {
    if (!fs.userSpaceDriver || fs.device.isEmpty())
        return 0;
    const FileHandle device = FileHandle::take(
        ::open(QFile::encodeName(fs.device).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!device)
        return 0;
    return ::fsync(device.fd()) == 0 ? 0 : errno;
}

namespace {

// The device a user-space driver reads, opened; or, in `why`, why it cannot be.
FileHandle openDriversDevice(const DriveFileSystem& fs, QString* why) {
    // The message names the type, or "FUSE" when even that is unknown; `why` is written only when
    // no handle can be returned.
    if (fs.device.isEmpty()) {
        *why =
            QCoreApplication::translate(
                "DriveFileSystem", "its file system driver (%1) does not say which device it reads")
                .arg(fs.type.isEmpty() ? QStringLiteral("FUSE") : fs.type);
        return FileHandle();
    }
    FileHandle device = FileHandle::take(
        ::open(QFile::encodeName(fs.device).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // The text carries the device path and the system's wording for the errno that the handle kept
    // from open.
    if (!device)
        *why = QCoreApplication::translate("DriveFileSystem", "its device %1 cannot be opened (%2)")
                   .arg(fs.device, systemErrorText(device.error()));
    return device;
}

} // namespace

// An empty string means the medium can be reached. Nothing is checked for a kernel driver; for a
// user-space driver its device must open, and the opened handle itself is discarded.
QString mediumOutOfReach(const DriveFileSystem& fs) {
    QString why;
    if (fs.userSpaceDriver)
        openDriversDevice(fs, &why);
    return why;
}

// Returns an empty string on success or for a kernel driver. After the flush, the device's cached
// pages are dropped, so that later reads through the driver come from the medium rather than from
// the page cache.
QString readFromMediumNext(const DriveFileSystem& fs) {
    if (!fs.userSpaceDriver)
        return QString();
    QString why;
    const FileHandle device = openDriversDevice(fs, &why);
    if (!device)
        return why;
    // Dirty pages would stay in the cache; the flush writes them first.
    if (::fsync(device.fd()) != 0)
        return QCoreApplication::translate("DriveFileSystem",
                                           "its device %1 could not be flushed (%2)")
            .arg(fs.device, systemErrorText(errno));
    ::posix_fadvise(device.fd(), 0, 0, POSIX_FADV_DONTNEED);
    return QString();
}

// Returns -1 for a missing device, a path that is not a block device, an unreadable or unparsable
// size file, or a size of 0. For example, a size file holding 15633408 gives 15633408 × 512 =
// 8004304896 bytes.
qint64 deviceBytes(const DriveFileSystem& fs) {
    struct stat st {};
    if (fs.device.isEmpty() || ::stat(QFile::encodeName(fs.device).constData(), &st) != 0 ||
        !S_ISBLK(st.st_mode))
        return -1;
    // The kernel's own record, which every user may read, in sectors of 512 bytes.
    QFile size(
        QStringLiteral("/sys/dev/block/%1:%2/size").arg(major(st.st_rdev)).arg(minor(st.st_rdev)));
    if (!size.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 sectors = size.readAll().trimmed().toLongLong(&ok);
    return ok && sectors > 0 ? sectors * 512 : -1;
}
