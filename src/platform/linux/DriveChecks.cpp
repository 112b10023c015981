// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DriveChecks.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The folder with one separator at its end.
QString asFolder(QString path) {
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path + QLatin1Char('/');
}
} // namespace

bool FolderExists(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CanWriteTo(const QString& folder) {
    return probeWrite(folder).ok();
}

Status probeWrite(const QString& folder) {
    const FileHandle opened = openFolder(QFile::encodeName(folder));
    const int error = opened ? probeWriteAt(opened.fd()) : opened.error();
    return error ? Status::failure(systemErrorText(error)) : Status::success();
}

int probeWriteAt(int folder) {
    // Any existing name is passed over, not only folders: a file that happens to be
    // called temp0000 must not make a writable drive look write-protected. A file system
    // that says every name exists ends the search rather than holding it for ever.
    constexpr int kNames = 10000;
    for (int i = 0; i < kNames; ++i) {
        const QByteArray name = QByteArrayLiteral("temp000") + QByteArray::number(i);
        if (::mkdirat(folder, name.constData(), 0700) == 0) {
            ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

namespace {
bool& plainFoldersAllowed() {
    static bool allowed = false;
    return allowed;
}
} // namespace

void setPlainFoldersCountAsDrives(bool allowed) {
    plainFoldersAllowed() = allowed;
}

Status checkStillMounted(const QString& driveRoot) {
    if (plainFoldersAllowed())
        return Status::success();
    const QByteArray native = QFile::encodeName(asFolder(driveRoot));
    struct stat here {};
    struct stat parent {};
    if (::stat(native.constData(), &here) != 0)
        return Status::failure(systemErrorText(errno));
    if (::stat((native + "..").constData(), &parent) != 0)
        return Status::failure(systemErrorText(errno));
    // "/" is its own parent.
    if (here.st_dev == parent.st_dev && here.st_ino != parent.st_ino)
        return Status::failure(QStringLiteral("The drive is no longer mounted there"));
    return Status::success();
}

Status probeDriveRoot(const QString& driveRoot) {
    const Status mounted = checkStillMounted(driveRoot);
    if (!mounted)
        return mounted;
    return probeWrite(asFolder(driveRoot));
}
