// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxVolumes.h"

#include "platform/linux/DriveClassifier.h"
#include "platform/linux/UdevData.h"
#include "platform/linux/VolumeLabels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace {
// Reads at most 64 bytes of a one-value file, trimmed; a missing or unreadable file gives an empty
// string, which callers treat as no value.
QString readLine(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.read(64).trimmed());
}

// The space, tab, newline and backslash escapes of a name in a kernel table.
QString decodeTableName(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool ok = false;
        // A backslash with three more bytes after it is read as an octal code, so "\040" gives 32,
        // a space, and the three digits are skipped; when they are not octal the backslash is kept
        // as it stands.
        const int code =
            field[i] == '\\' && i + 3 < field.size() ? field.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok) {
            out.append(static_cast<char>(code));
            i += 3;
        } else {
            out.append(field[i]);
        }
    }
    // decodeName turns the bytes into text by the locale's file-name encoding.
    return QFile::decodeName(out);
}

// Compares in the form rootOf gives, so "/media/F" and "/media/F/" find the same mount; the first
// match in list order is returned.
std::optional<MountEntry> mountAt(const QList<MountEntry>& visible, const QString& root) {
    for (const MountEntry& m : visible)
        if (LinuxVolumes::rootOf(m.mountPoint) == root)
            return m;
    return std::nullopt;
}
} // namespace

LinuxVolumes::LinuxVolumes(VolumeSeams seams) : m_seams(std::move(seams)) {}

// The seam wins, then QUORVEL_SYSFS, then /sys; the environment is read at every call.
QString LinuxVolumes::sysfsRoot() const {
    if (!m_seams.sysfsRoot.isEmpty())
        return m_seams.sysfsRoot;
    const QString fromEnvironment = qEnvironmentVariable("QUORVEL_SYSFS");
    return fromEnvironment.isEmpty() ? QStringLiteral("/sys") : fromEnvironment;
}

QString LinuxVolumes::udevDataFolder() const {
    return m_seams.udevData.isEmpty() ? UdevData::folder() : m_seams.udevData;
}

QHash<QString, QString> LinuxVolumes::udevProperties(const MountEntry& mount,
                                                     const QString& deviceFolder) const {
    if (deviceFolder.isEmpty())
        return {};
    // The device's own number; a btrfs mount carries an anonymous one.
    QString number = readLine(deviceFolder + QStringLiteral("/dev"));
    // With no dev file, the mount's own number is used, e.g. major 8, minor 1 gives "8:1"; a major
    // of 0 marks an anonymous device, and the number is left empty.
    if (number.isEmpty() && mount.major != 0)
        number = QStringLiteral("%1:%2").arg(mount.major).arg(mount.minor);
    return UdevData::properties(udevDataFolder(), number);
}

QList<MountEntry> LinuxVolumes::swapAreas() const {
    QList<MountEntry> areas;
    QFile file(m_seams.swaps);
    if (!file.open(QIODevice::ReadOnly))
        return areas;
    // The first line names the columns; its type column reads "Type".
    for (const QByteArray& line : file.readAll().split('\n')) {
        // simplified() folds the column padding into single spaces, so field 0 is the device name
        // and field 1 its type; only "partition" lines are kept, which leaves out swap files and
        // the header line.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields.at(1) == "partition") {
            MountEntry area;
            area.source = decodeTableName(fields.at(0));
            areas.append(area);
        }
    }
    return areas;
}

QString LinuxVolumes::identityOf(const MountEntry& mount, const DriveClassifier& classifier,
                                 int type) {
    const QString device = classifier.blockDevice(mount);
    const QString byPlace = mount.source + QLatin1Char(' ') + mount.mountPoint;
    // Without a block device the identity is source and mount point joined by a space, e.g. "tmpfs
    // /run/user".
    if (device.isEmpty())
        return byPlace;
    const QString kernelName = QFileInfo(device).fileName();
    QString uuid = udevProperties(mount, device).value(QStringLiteral("ID_FS_UUID"));
    if (uuid.isEmpty())
        uuid =
            VolumeLabels::fromLinks(m_seams.devRoot + QStringLiteral("/disk/by-uuid"), kernelName);
    // The superblock is read only for a removable drive, and only when udev and the links gave no
    // UUID.
    if (uuid.isEmpty() && type == DriveType::Removable)
        uuid = VolumeLabels::fromDevice(m_seams.devRoot + QLatin1Char('/') + kernelName).uuid;
    // Without a UUID the identity is the kernel name and mount point, e.g. "sdb1 /media/F"; with
    // one, "UUID=" and the UUID.
    return uuid.isEmpty() ? kernelName + QLatin1Char(' ') + mount.mountPoint
                          : QStringLiteral("UUID=") + uuid;
}

QString LinuxVolumes::rootOf(const QString& mountPoint) {
    // Adds one trailing slash: "/media/F" gives "/media/F/", and "/" stays "/".
    return mountPoint.endsWith(QLatin1Char('/')) ? mountPoint : mountPoint + QLatin1Char('/');
}

Result<QList<MountEntry>> LinuxVolumes::currentMounts() {
    const Result<QByteArray> text = readMountTableText(m_seams.mountTable);
    if (!text)
        return Result<QList<MountEntry>>::failure(text.error());
    // The empty-text test also covers the first call. A parse failure returns before the cache is
    // touched, so the old mounts and text stay and the next call parses again.
    if (text.value() != m_tableText || m_tableText.isEmpty()) {
        const Result<QList<MountEntry>> table = parseMountTable(text.value());
        if (!table)
            return table;
        m_mounts = visibleMounts(table.value());
        m_tableText = text.value();
    }
    return m_mounts;
}

Result<QList<DriveInfo>> LinuxVolumes::drives() {
    const Result<QList<MountEntry>> mounts = currentMounts();
    if (!mounts)
        return Result<QList<DriveInfo>>::failure(mounts.error());
    const QList<MountEntry>& visible = mounts.value();
    const DriveClassifier classifier(sysfsRoot());
    // The swap areas join the mounts, so a disk that holds only swap still counts among the
    // system's disks.
    const QSet<QString> systemDisks = classifier.systemDisks(visible + swapAreas());
    QList<DriveInfo> found;
    for (const MountEntry& m : visible) {
        const int type = classifier.classify(m, systemDisks);
        // A type of 0 leaves the mount out of the list.
        if (type != 0)
            found.append(DriveInfo{rootOf(m.mountPoint), type, identityOf(m, classifier, type)});
    }
    // Path order: folder by folder, so a folder comes right before what lies inside it
    // ("/media/F/" before "/media/F G/" and "/media-x/").
    QList<std::pair<QString, DriveInfo>> keyed;
    keyed.reserve(found.size());
    for (const DriveInfo& d : found)
        keyed.append({QString(d.root).replace(QLatin1Char('/'), QChar(1)), d});
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // keyed holds exactly the drives of found, so the sorted drives are written back in place.
    for (qsizetype i = 0; i < keyed.size(); ++i)
        found[i] = keyed.at(i).second;
    return found;
}

int LinuxVolumes::driveType(const QString& root) {
    const Result<QList<MountEntry>> mounts = currentMounts();
    if (!mounts)
        return DriveType::Unknown;
    const QList<MountEntry>& visible = mounts.value();
    const std::optional<MountEntry> mount = mountAt(visible, root);
    if (!mount)
        return DriveType::Unknown;
    const DriveClassifier classifier(sysfsRoot());
    // A listing asks this for each drive it lists; the system's disks are found once per
    // state of the tables.
    const QList<MountEntry> swaps = swapAreas();
    // m_tableText was just brought up to date by currentMounts; the system's disks are found again
    // only when the table text, sysfs root or number of swap areas differs from those of the last
    // search.
    if (m_systemDisksFor != std::make_tuple(m_tableText, sysfsRoot(), swaps.size())) {
        m_systemDisks = classifier.systemDisks(visible + swaps);
        m_systemDisksFor = std::make_tuple(m_tableText, sysfsRoot(), swaps.size());
    }
    const int type = classifier.classify(*mount, m_systemDisks);
    return type;
}

// Lists mounts whose mount point bytes are not valid text but which would be removable drives. The
// system's disks are looked up only when the first such mount turns up, so with none, swaps are
// never read.
QStringList LinuxVolumes::unusableMountPoints() {
    const QList<MountEntry> visible = currentMounts().valueOr({});
    const DriveClassifier classifier(sysfsRoot());
    QSet<QString> systemDisks;
    bool systemDisksFound = false;
    QStringList found;
    for (MountEntry m : visible) {
        if (m.nameIsText)
            continue;
        if (!systemDisksFound) {
            systemDisks = classifier.systemDisks(visible + swapAreas());
            systemDisksFound = true;
        }
        // Judged as if its name could be read.
        m.nameIsText = true;
        if (classifier.classify(m, systemDisks) == DriveType::Removable)
            found.append(m.mountPoint);
    }
    return found;
}

int LinuxVolumes::unmountedRemovableDisks() {
    const DriveClassifier classifier(sysfsRoot());
    QSet<QString> inUse;
    // Every device behind a visible mount or swap area marks its whole disk as in use.
    const QList<MountEntry> used = currentMounts().valueOr({}) + swapAreas();
    for (const MountEntry& m : used) {
        const QString device = classifier.blockDevice(m);
        if (!device.isEmpty())
            inUse.insert(classifier.wholeDisk(device));
    }
    const QDir block(sysfsRoot() + QStringLiteral("/block"));
    int count = 0;
    for (const QString& name : block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        // The /sys/block entries are links; the canonical path is the device folder, the form held
        // in inUse.
        const QString disk = QFileInfo(block.filePath(name)).canonicalFilePath();
        // An empty card reader reports no size.
        if (disk.isEmpty() || readLine(disk + QStringLiteral("/size")).toLongLong() <= 0 ||
            inUse.contains(disk) || !classifier.isRemovableDisk(disk))
            continue;
        // A partition held by an encrypted or combined device is in use.
        bool held = !QDir(disk + QStringLiteral("/holders"))
                         .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        const QDir parts(disk);
        // Only subfolders holding a "partition" file are partitions; other subfolders of the disk
        // folder are passed over.
        for (const QString& part : parts.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = parts.filePath(part);
            if (!QFileInfo::exists(folder + QStringLiteral("/partition")))
                continue;
            held = held || !QDir(folder + QStringLiteral("/holders"))
                                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        }
        // A disk counts only when no holder sits on it or on any of its partitions.
        if (!held)
            ++count;
    }
    return count;
}

StickIdentity LinuxVolumes::identity(const QString& root) {
    // On any failure to find the mount or its device, the identity comes back with its fields
    // unset.
    StickIdentity stick;
    const Result<QList<MountEntry>> mounts = currentMounts();
    if (!mounts)
        return stick;
    const std::optional<MountEntry> mount = mountAt(mounts.value(), root);
    if (!mount)
        return stick;
    const DriveClassifier classifier(sysfsRoot());
    const QString device = classifier.blockDevice(*mount);
    if (device.isEmpty())
        return stick;
    // udev gives a partition its disk's properties, as it reads them from the stick.
    const QHash<QString, QString> udev = udevProperties(*mount, device);
    // The encoded value is preferred, the plain one taken when it decodes to nothing; underscores
    // then become spaces and runs of spaces one.
    const auto property = [&udev](const char* encoded, const char* plain) {
        QString text = UdevData::decoded(udev.value(QString::fromLatin1(encoded)));
        if (text.isEmpty())
            text = udev.value(QString::fromLatin1(plain));
        return text.replace(QLatin1Char('_'), QLatin1Char(' ')).simplified();
    };
    stick.vendor = property("ID_VENDOR_ENC", "ID_VENDOR");
    stick.model = property("ID_MODEL_ENC", "ID_MODEL");
    stick.serial = udev.value(QStringLiteral("ID_SERIAL_SHORT"));
    // Vendor, model and size are read from the whole disk's folder, or from the device's own when
    // no whole disk is found.
    const QString disk = classifier.wholeDisk(device);
    const QString folder = disk.isEmpty() ? device : disk;
    // The kernel's own words where udev keeps none.
    if (stick.vendor.isEmpty())
        stick.vendor = readLine(folder + QStringLiteral("/device/vendor")).simplified();
    if (stick.model.isEmpty())
        stick.model = readLine(folder + QStringLiteral("/device/model")).simplified();
    bool ok = false;
    // sysfs counts size in 512-byte units whatever the device's sector size, so 60062500 gives
    // 30752000000 bytes; an unparsable size leaves capacity unset.
    const qint64 sectors = readLine(folder + QStringLiteral("/size")).toLongLong(&ok);
    if (ok)
        stick.capacity = sectors * 512;
    return stick;
}

Result<QString> LinuxVolumes::volumeLabel(const QString& root) {
    const Result<QList<MountEntry>> mounts = currentMounts();
    if (!mounts)
        return Result<QString>::failure(mounts.error());
    const std::optional<MountEntry> mount = mountAt(mounts.value(), root);
    // A root with no visible mount fails with ENODEV's text, while a mount without a block device
    // succeeds with an empty label.
    if (!mount)
        return Result<QString>::failure(systemErrorText(ENODEV));
    const QString device = DriveClassifier(sysfsRoot()).blockDevice(*mount);
    if (device.isEmpty())
        return QString();
    // As lsblk: udev's record of the device, then the by-label links, then the superblock
    // itself where this user may read it.
    const QHash<QString, QString> udev = udevProperties(*mount, device);
    const QString fromUdev = UdevData::label(udev);
    // When udev knows the file system's type, its answer stands even when empty: the volume has no
    // label, and the links and superblock are not consulted.
    if (!fromUdev.isEmpty() || udev.contains(QStringLiteral("ID_FS_TYPE")))
        return fromUdev;
    const QString kernelName = QFileInfo(device).fileName();
    const QString published =
        VolumeLabels::fromLinks(m_seams.devRoot + QStringLiteral("/disk/by-label"), kernelName);
    if (!published.isEmpty())
        return published;
    return VolumeLabels::fromDevice(m_seams.devRoot + QLatin1Char('/') + kernelName).label;
}
