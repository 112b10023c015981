// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/MountTable.h"

#include <QFile>
#include <QHash>
#include <cstdio>
#include <libmount/libmount.h>
#include <sys/sysmacros.h>

namespace {
QString decoded(const char* s) {
    // A null pointer from libmount becomes an empty string.
    return s ? QFile::decodeName(s) : QString();
}
} // namespace

Result<QByteArray> readMountTableText(const QString& path) {
    // Kernel tables report no size; they are read to their end.
    QFile file(path);
    // Failures of both the open and the read come back as failures carrying Qt's message.
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(file.errorString());
    QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(file.errorString());
    return text;
}

Result<QList<MountEntry>> parseMountTable(const QByteArray& text) {
    // Empty text is an empty table, not an error.
    if (text.isEmpty())
        return QList<MountEntry>();
    libmnt_table* table = mnt_new_table();
    // fmemopen reads the array's bytes in place; the cast only fits its signature, and mode "r"
    // does not write. The stream is closed before text can go away.
    FILE* stream =
        fmemopen(const_cast<char*>(text.constData()), static_cast<size_t>(text.size()), "r");
    if (!table || !stream) {
        if (stream)
            std::fclose(stream);
        mnt_unref_table(table);
        return Result<QList<MountEntry>>::failure(systemErrorText(ENOMEM));
    }
    // "mountinfo" names the format to libmount; a negative result is a negated errno.
    const int rc = mnt_table_parse_stream(table, stream, "mountinfo");
    std::fclose(stream);
    if (rc < 0) {
        mnt_unref_table(table);
        return Result<QList<MountEntry>>::failure(systemErrorText(-rc));
    }
    QList<MountEntry> entries;
    libmnt_iter* it = mnt_new_iter(MNT_ITER_FORWARD);
    libmnt_fs* fs = nullptr;
    while (it && mnt_table_next_fs(table, it, &fs) == 0) {
        MountEntry e;
        const char* target = mnt_fs_get_target(fs);
        e.mountPoint = decoded(target);
        // If the decoded name does not encode back to the same bytes, it names another folder; a
        // null target counts as text.
        e.nameIsText = !target || QFile::encodeName(e.mountPoint) == QByteArray(target);
        e.source = decoded(mnt_fs_get_source(fs));
        e.fsType = decoded(mnt_fs_get_fstype(fs));
        e.fsRoot = decoded(mnt_fs_get_root(fs));
        e.fsOptions = decoded(mnt_fs_get_fs_options(fs));
        const dev_t devno = mnt_fs_get_devno(fs);
        e.major = major(devno);
        e.minor = minor(devno);
        // Entries without a mount point are dropped.
        if (!e.mountPoint.isEmpty())
            entries.append(e);
    }
    mnt_free_iter(it);
    mnt_unref_table(table);
    return entries;
}

// A later mount at a point replaces the earlier one in its slot, so the list keeps the order of
// each point's first appearance: A, B, A2 gives A2, B.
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
