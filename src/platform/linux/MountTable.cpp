#include "platform/linux/MountTable.h"

#include <QFile>
#include <QHash>
#include <libmount/libmount.h>
#include <sys/sysmacros.h>

namespace {
QString text(const char* s) {
    return s ? QFile::decodeName(s) : QString();
}
} // namespace

Result<QList<MountEntry>> readMountTable(const QString& path) {
    libmnt_table* table = mnt_new_table();
    if (!table)
        return Result<QList<MountEntry>>::failure(systemErrorText(ENOMEM));
    const int rc = mnt_table_parse_file(table, QFile::encodeName(path).constData());
    if (rc < 0) {
        mnt_unref_table(table);
        return Result<QList<MountEntry>>::failure(systemErrorText(-rc));
    }
    QList<MountEntry> entries;
    libmnt_iter* it = mnt_new_iter(MNT_ITER_FORWARD);
    libmnt_fs* fs = nullptr;
    while (it && mnt_table_next_fs(table, it, &fs) == 0) {
        MountEntry e;
        e.mountPoint = text(mnt_fs_get_target(fs));
        e.source = text(mnt_fs_get_source(fs));
        e.fsType = text(mnt_fs_get_fstype(fs));
        e.fsRoot = text(mnt_fs_get_root(fs));
        e.fsOptions = text(mnt_fs_get_fs_options(fs));
        const dev_t devno = mnt_fs_get_devno(fs);
        e.major = major(devno);
        e.minor = minor(devno);
        if (!e.mountPoint.isEmpty())
            entries.append(e);
    }
    mnt_free_iter(it);
    mnt_unref_table(table);
    return entries;
}

QList<MountEntry> visibleMounts(const QList<MountEntry>& table) {
    QList<MountEntry> visible;
    QHash<QString, qsizetype> at;
    for (const MountEntry& e : table) {
        const auto found = at.constFind(e.mountPoint);
        if (found != at.constEnd()) {
            visible[*found] = e;
        } else {
            at.insert(e.mountPoint, visible.size());
            visible.append(e);
        }
    }
    return visible;
}
