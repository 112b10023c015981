#include "core/plan/PathHelpers.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString FileNameOf(const QString& path, QChar separator) {
    const qsizetype last = path.lastIndexOf(separator);
    if (last < 0)
        return path;
    return path.mid(last + 1);
}

namespace {
QString collapsePairs(const QString& text, QChar separator) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out.append(text[i]);
        if (text[i] == separator && i + 1 < n && text[i + 1] == separator)
            ++i; // the pair becomes one, and its second half is not scanned again
    }
    return out;
}
} // namespace

QString CleanPath(const QString& path, QChar separator) {
    if (separator != QLatin1Char('\\') || path.isEmpty() || path[0] != separator)
        return collapsePairs(path, separator);
    qsizetype k = 1;
    while (k < path.size() && path[k] == separator)
        ++k;
    return QString(2, separator) + collapsePairs(path.mid(k), separator);
}

bool FolderExists(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString dotComponentOf(const QString& path, QChar separator) {
    for (const QStringView part : QStringView(path).split(separator)) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return part.toString();
    }
    return QString();
}

bool CanWriteTo(const QString& folder) {
    return probeWrite(folder).ok();
}

Status probeWrite(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = fd < 0 ? errno : probeWriteAt(fd);
    if (fd >= 0)
        ::close(fd);
    return error ? Status::failure(systemErrorText(error)) : Status::success();
}

int probeWriteAt(int folder) {
    // Any existing name is passed over, not only folders: a file that happens to be
    // called temp0000 must not make a writable drive look write-protected.
    for (int i = 0;; ++i) {
        const QByteArray name = QByteArrayLiteral("temp000") + QByteArray::number(i);
        if (::mkdirat(folder, name.constData(), 0700) == 0) {
            ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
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
    const QByteArray native = QFile::encodeName(CleanPath(driveRoot + kSeparator));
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
    return probeWrite(CleanPath(driveRoot + kSeparator));
}
