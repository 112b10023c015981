// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DriveChecks.h"

#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The folder with one separator at its end.
QString asFolder(QString path) {
    // Trailing separators go first, then exactly one is added: "/media/stick//" gives
    // "/media/stick/", and "/" becomes "" and then "/".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path + QLatin1Char('/');
}
} // namespace

bool folderExists(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    // stat follows links, so a link to a folder counts; an empty encoded path counts as missing.
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

Status checkStillMounted(const QString& driveRoot) {
    const QByteArray native = QFile::encodeName(asFolder(driveRoot));
    struct stat here {};
    struct stat parent {};
    if (::stat(native.constData(), &here) != 0)
        return Status::failure(systemErrorText(errno));
    // The single separator from asFolder makes this "/media/stick/..", the mount point's parent.
    if (::stat((native + "..").constData(), &parent) != 0)
        return Status::failure(systemErrorText(errno));
    // "/" is its own parent.
    if (here.st_dev == parent.st_dev && here.st_ino != parent.st_ino)
        return Status::failure(
            QCoreApplication::translate("DriveChecks", "The drive is no longer mounted there"));
    // Either stat failing, as when the folder is gone, returns the system's error text instead of
    // this.
    return Status::success();
}
