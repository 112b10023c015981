// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileAttributes.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

// Only the directory bit is carried over; every other mode maps to 0.
int attributesFromMode(mode_t mode) {
    return S_ISDIR(mode) ? FileAttribute::Directory : 0;
}

// An empty path fails with ENOENT before any system call. A link is described by its target when
// that resolves, and by the link itself when it does not, so a dangling link still gets
// attributes.
Result<int> fileAttributes(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat own {};
    if (native.isEmpty() || ::lstat(native.constData(), &own) != 0)
        return Result<int>::failure(systemErrorText(native.isEmpty() ? ENOENT : errno));
    struct stat target = own;
    if (S_ISLNK(own.st_mode) && ::stat(native.constData(), &target) != 0)
        target = own;
    return attributesFromMode(target.st_mode);
}
