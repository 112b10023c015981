// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/DeviceFaults.h"

#include <QFile>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace DeviceFaults {

// Opens the file read-only and asks FIEMAP for just one extent; it returns -1 when the open or the
// ioctl fails, or when the file has no mapped extent yet.
qint64 physicalOffset(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    // Zeroed room for the fiemap header plus exactly one extent, aligned so it can be treated as a
    // struct fiemap.
    alignas(struct fiemap) char space[sizeof(struct fiemap) + sizeof(struct fiemap_extent)] = {};
    auto* map = reinterpret_cast<struct fiemap*>(space);
    map->fm_start = 0;
    // Maps from byte 0 to the end of the file; FIEMAP_FLAG_SYNC flushes pending writes first, so
    // freshly written data already has a place on the device.
    map->fm_length = ~0ULL;
    map->fm_flags = FIEMAP_FLAG_SYNC;
    map->fm_extent_count = 1;
    const int result = ::ioctl(fd, FS_IOC_FIEMAP, map);
    ::close(fd);
    if (result != 0 || map->fm_mapped_extents < 1)
        return -1;
    // fe_physical is the byte offset of the first extent on the device.
    return static_cast<qint64>(map->fm_extents[0].fe_physical);
}

bool flipByte(const QString& device, qint64 offset) {
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR);
    if (fd < 0)
        return false;
    char byte = 0;
    bool ok = ::pread(fd, &byte, 1, offset) == 1;
    // XOR with the nonzero 0x5a always changes the byte; if the read failed, ok is false and the
    // write is skipped.
    byte = static_cast<char>(byte ^ 0x5a);
    ok = ok && ::pwrite(fd, &byte, 1, offset) == 1 && ::fsync(fd) == 0;
    ::ioctl(fd, BLKFLSBUF, 0);
    ::close(fd);
    return ok;
}

} // namespace DeviceFaults
