// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QList>
#include <QString>

// One line of the mount table, its escapes decoded.
struct MountEntry {
    QString mountPoint;
    QString source;
    QString fsType;
    // The folder of the file system that is mounted there: "/" for a whole volume, another
    // path for a bind mount of a folder or a btrfs subvolume.
    QString fsRoot;
    QString fsOptions;
    unsigned int major = 0;
    unsigned int minor = 0;
    // False when the mount point's bytes are not valid UTF-8 and the decoded text names
    // another folder.
    bool nameIsText = true;
};

inline constexpr const char* kSystemMountTable = "/proc/self/mountinfo";

// The text of a mount table file, read whole.
Result<QByteArray> readMountTableText(const QString& path);
// Parses the text of a mount table in the kernel's mountinfo format, entries in its own
// order (mount order).
Result<QList<MountEntry>> parseMountTable(const QByteArray& text);

// The visible mount of each mount point: where mounts are stacked on one folder, the last
// one hides the others.
QList<MountEntry> visibleMounts(const QList<MountEntry>& table);
