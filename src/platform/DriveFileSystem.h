// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// What the program learns once about the file system that holds a drive: which kind it
// is, whose rules its names and files follow, and how to reach the medium past every
// cache when the drive is read back.
struct DriveFileSystem {
    // The kind in the kernel's words ("ext4", "vfat", "exfat", "ntfs", "tmpfs" ...), for a
    // FUSE driver the kind it serves; empty when it cannot be told.
    QString type;
    // The block device that holds it ("/dev/sdb1"); empty where none is known.
    QString device;
    // The driver runs in user space (FUSE): its own reads of the device go through the
    // device's cache, which dropping a file's cached pages does not reach.
    bool userSpaceDriver = false;
    // The unit the file system allocates in, which every file is rounded up to; 0 when
    // unknown.
    qint64 clusterBytes = 0;
};

// Looks at the file system of the open drive root `rootFolder` (its mount point `root`).
DriveFileSystem learnDriveFileSystem(int rootFolder);

// After the drive's own sync: writes what a user-space driver left in the device's cache
// to the medium. 0, or the error number of the failed flush; 0 where there is nothing to
// do or the device cannot be opened (the lane's sync is then all there is).
int flushDevice(const DriveFileSystem& fs);

// Makes the next reads of the drive's files come from its medium rather than from a cache
// a file's own pages are not part of (a user-space driver reads through the device's
// cache). Returns an empty text when the reads will reach the medium, else why they cannot
// ("the exFAT driver's device cannot be opened: Permission denied").
QString readFromMediumNext(const DriveFileSystem& fs);
// Why readFromMediumNext would fail, without flushing or dropping anything; empty when it
// would not.
QString mediumOutOfReach(const DriveFileSystem& fs);

// The size of the block device that holds the file system, as the device tells the
// computer (what a stick claims to hold); -1 where there is no such device or it cannot
// be read.
qint64 deviceBytes(const DriveFileSystem& fs);
