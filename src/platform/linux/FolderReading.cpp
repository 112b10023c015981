// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FolderReading.h"

#include "platform/linux/MountTable.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// FolderStream keeps its directory stream as an untyped pointer; each use casts it back here to
// the DIR that opendir returned.
DIR* dirOf(void* dir) {
    return static_cast<DIR*>(dir);
}

// DT_UNKNOWN, which comes from file systems that do not fill d_type, is kept apart from Other,
// which takes devices, pipes, sockets and any type not named here.
FileKind kindOfEntry(unsigned char type) {
    switch (type) {
    case DT_REG:
        return FileKind::File;
    case DT_DIR:
        return FileKind::Folder;
    case DT_LNK:
        return FileKind::Link;
    case DT_UNKNOWN:
        return FileKind::Unknown;
    default:
        return FileKind::Other;
    }
}

} // namespace

// An empty path opens the root folder. errno is taken in the initializer right after opendir,
// before another call can overwrite it; m_error stays 0 when the folder opened.
FolderStream::FolderStream(const QByteArray& path)
    : m_dir(::opendir(path.isEmpty() ? "/" : path.constData())), m_error(m_dir ? 0 : errno) {}

FolderStream::~FolderStream() {
    if (m_dir)
        ::closedir(dirOf(m_dir));
}

// -1 when the folder could not be opened; the descriptor belongs to the stream and closedir in the
// destructor closes it.
int FolderStream::fd() const {
    return m_dir ? ::dirfd(dirOf(m_dir)) : -1;
}

// Returns false both at the end of the folder and when it never opened; a readdir error also ends
// the loop as an end, since errno is not looked at.
bool FolderStream::next(Entry* entry) {
    if (!m_dir)
        return false;
    while (const dirent* e = ::readdir(dirOf(m_dir))) {
        const char* name = e->d_name;
        // Skips only the exact names "." and ".."; names such as ".hidden" or "..x" are returned.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // The name points into readdir's buffer, which the next readdir or closedir on this stream
        // may reuse, so a caller must copy it before calling next again.
        entry->name = name;
        entry->length = static_cast<qsizetype>(std::strlen(name));
        entry->kind = kindOfEntry(e->d_type);
        return true;
    }
    return false;
}

// A null known goes straight to the system check. With owner and mode known, the owner's read bit
// alone decides for this user's own files (mode 0044 owned by this user gives false), and a
// non-owner is refused without a system call when neither group nor others have the read bit.
bool mayReadEntry(int folder, const char* name, const FileInfo* known) {
    if (known) {
        if (known->owner == ::geteuid())
            return (known->mode & S_IRUSR) != 0;
        if ((known->mode & (S_IRGRP | S_IROTH)) == 0)
            return false;
    }
    // Groups and access control lists: the system decides.
    return ::faccessat(folder, name, R_OK, AT_EACCESS) == 0;
}

// Reads the hex mask after "CapEff:" and tests CAP_DAC_OVERRIDE (bit 1) and CAP_DAC_READ_SEARCH
// (bit 2): "CapEff: 0000000000000004" gives 4, bit 2, true. Unreadable files, another uid map, no
// CapEff line or an unparsable number all give false.
bool overridesReadPermission() {
    // The capability counts only in the system's own user namespace: in another, it would
    // not hold for files of owners the namespace does not map.
    QFile status(QStringLiteral("/proc/self/status"));
    QFile uidMap(QStringLiteral("/proc/self/uid_map"));
    if (!status.open(QIODevice::ReadOnly) || !uidMap.open(QIODevice::ReadOnly))
        return false;
    // This text maps every user id to itself, the mapping of the initial namespace; simplified()
    // folds the kernel's column padding into single spaces.
    if (uidMap.readAll().simplified() != "0 0 4294967295")
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("CapEff:"))
            continue;
        bool ok = false;
        // mid(7) drops the seven characters of "CapEff:".
        const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
        constexpr qulonglong kDacOverride = 1ULL << 1;
        constexpr qulonglong kDacReadSearch = 1ULL << 2;
        return ok && (caps & (kDacOverride | kDacReadSearch)) != 0;
    }
    return false;
}

bool permissionFollowsCommonRule(int fd) {
    // Network and user-space file systems ask their server instead.
    struct statfs fs {};
    // A failed fstatfs gives false, as does every type not listed; fd may be any descriptor open
    // on the file system.
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case ISOFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC:
    case SQUASHFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// Compares the kernel's type names exactly, as the mount table spells them; the set is built once,
// on the first call.
bool isPseudoFileSystem(const QString& type) {
    static const QSet<QString> kTypes{
        QStringLiteral("proc"),        QStringLiteral("sysfs"),   QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),      QStringLiteral("cgroup"),  QStringLiteral("cgroup2"),
        QStringLiteral("debugfs"),     QStringLiteral("tracefs"), QStringLiteral("securityfs"),
        QStringLiteral("pstore"),      QStringLiteral("bpf"),     QStringLiteral("configfs"),
        QStringLiteral("fusectl"),     QStringLiteral("mqueue"),  QStringLiteral("hugetlbfs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("autofs"),  QStringLiteral("efivarfs"),
        QStringLiteral("rpc_pipefs"),  QStringLiteral("nsfs"),    QStringLiteral("selinuxfs"),
        QStringLiteral("smackfs"),     QStringLiteral("devfs")};
    return kTypes.contains(type);
}

// Device numbers built with makedev(major, minor), the form st_dev holds. A read or parse failure
// of the mount table gives an empty set, so then no device counts as pseudo.
QSet<quint64> pseudoFileSystemDevices() {
    QSet<quint64> devices;
    const Result<QByteArray> text = readMountTableText(QString::fromLatin1(kSystemMountTable));
    if (!text.ok())
        return devices;
    const Result<QList<MountEntry>> table = parseMountTable(text.value());
    if (!table.ok())
        return devices;
    for (const MountEntry& mount : table.value())
        if (isPseudoFileSystem(mount.fsType))
            devices.insert(makedev(mount.major, mount.minor));
    return devices;
}

// realpath resolves links, "." and "..", and allocates its result with malloc, hence free; a path
// that does not exist or cannot be resolved gives an empty array. The added slash makes prefix
// tests match whole names: "/media/F/" is no prefix of "/media/FG/x".
QByteArray canonicalFolder(const QByteArray& path) {
    char* resolved = ::realpath(path.isEmpty() ? "/" : path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray folder(resolved);
    std::free(resolved);
    if (!folder.endsWith('/'))
        folder.append('/');
    return folder;
}

FileHandle openFileToRead(const QByteArray& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer, O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of child
    // processes.
    return FileHandle::take(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}
