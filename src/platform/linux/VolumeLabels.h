// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Volume labels of block devices, by the device's kernel name (such as "sdb1").
namespace VolumeLabels {
// The name udev published as a link to the device in a by-label (or by-uuid) folder,
// decoded; empty when there is none.
QString fromLinks(const QString& byLabelFolder, const QString& kernelName);
// The label and UUID read from the file system's superblock; empty when there is none
// or the device cannot be read (it can only by root, mostly).
struct Superblock {
    QString label;
    QString uuid;
    // The file system's kind as blkid names it ("vfat", "exfat", "ntfs", "ext4").
    QString type;
};
Superblock fromDevice(const QString& deviceNode);
// A by-label link name with udev's \xNN escapes turned back into the label's bytes.
QString decodeLinkName(const QString& name);
} // namespace VolumeLabels
