// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileAttributes.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

int attributesFromMode(const QString& name, mode_t mode, bool isLink) {
    int value = 0;
    if (S_ISDIR(mode))
        value |= FileAttribute::Directory;
    else if (S_ISREG(mode))
        value |= FileAttribute::Archive;
    if (isLink)
        value |= FileAttribute::Alias;
    if ((mode & S_IWUSR) == 0 && !S_ISLNK(mode))
        value |= FileAttribute::ReadOnly;
    if (name.startsWith(QLatin1Char('.')))
        value |= FileAttribute::Hidden;
    return value;
}

Result<int> fileAttributes(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat own {};
    if (native.isEmpty() || ::lstat(native.constData(), &own) != 0)
        return Result<int>::failure(systemErrorText(native.isEmpty() ? ENOENT : errno));
    const bool isLink = S_ISLNK(own.st_mode);
    struct stat target = own;
    if (isLink && ::stat(native.constData(), &target) != 0)
        target = own;
    QString name = path;
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return attributesFromMode(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1), target.st_mode,
                              isLink);
}
