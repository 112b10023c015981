/*
 * POSIX helpers for single paths, plus a recursive folder merge that returns the number of items
 * that failed. CopyFolderQuiet rejects a missing source, a source that is not a folder, and a
 * destination inside the source; each of these counts as 1. It then hands off to mergeFolder.
 * mergeFolder reuses or creates each destination folder, copies regular files with copyFileNative,
 * recreates links with copyLink, and skips every other kind. When a device is given, it also skips
 * folders on other devices. Read-only files and folders in the way are not replaced.
 */
#include "core/FileOps.h"

#include "platform/FileCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

bool PathExists(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // An empty encoded name is reported as missing. stat follows links, so a dangling link counts
    // as absent.
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0;
}

void DeleteFileQuiet(const QString& path) {
    QCoreApplication::processEvents();
    const QByteArray native = QFile::encodeName(path);
    if (!native.isEmpty())
        ::unlink(native.constData());
}

void SetAttributesQuiet(const QString& path, int attributes) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // chmod would act on a link's target, which may lie anywhere; a link keeps no bits.
    if (native.isEmpty() || ::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return;
    // Bit 1 clears every write bit, otherwise only the owner's is added. For example, 0644 with 1
    // becomes 0444, and 0444 with 0 becomes 0644; chmod runs only on a change.
    mode_t mode = st.st_mode & 07777;
    if (attributes & 1)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (mode != (st.st_mode & 07777))
        ::chmod(native.constData(), mode);
}

namespace {

QByteArray withoutTrailingSeparator(QByteArray path) {
    // A lone "/" is kept, while "/a//" becomes "/a".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool sameItem(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `folder` (or, while it does not exist yet, its parent) is the folder
// `source` or lies anywhere below it: merging into it would copy the copy again and again.
bool liesWithin(const QByteArray& folder, const struct stat& source) {
    QByteArray probe = folder;
    struct stat here {};
    if (::stat(probe.constData(), &here) != 0) {
        const qsizetype slash = probe.lastIndexOf('/');
        // For a missing destination its parent is tested: "/x" gives "/", and a bare name gives
        // ".". If the parent is missing too, the answer is false.
        probe = slash > 0 ? probe.left(slash) : slash == 0 ? QByteArray("/") : QByteArray(".");
        if (::stat(probe.constData(), &here) != 0)
            return false;
    }
    // This climbs through ".." until it reaches the source or the root, where ".." is the folder
    // itself. For example, source /a and destination /a/b/c go from c to b to a and match.
    for (int depth = 0; depth < 2048; ++depth) {
        if (sameItem(here, source))
            return true;
        probe = joined(probe, "..");
        struct stat parent {};
        if (::stat(probe.constData(), &parent) != 0 || sameItem(parent, here))
            return false;
        here = parent;
    }
    return false;
}

bool copyLink(const QByteArray& source, const QByteArray& destination) {
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(source.constData(), target.data(), target.size());
        if (n < 0)
            return false;
        // readlink neither terminates the text nor reports truncation, so a full buffer is doubled
        // and read again. A 300-byte target reads 256, then 300 in 512.
        if (n < target.size()) {
            target.truncate(n);
            break;
        }
        target.resize(target.size() * 2);
    }
    struct stat old {};
    if (::lstat(destination.constData(), &old) == 0) {
        // The same rules as for a file: a folder is not replaced, nor a read-only file.
        if (S_ISDIR(old.st_mode) || (S_ISREG(old.st_mode) && (old.st_mode & S_IWUSR) == 0))
            return false;
        // symlink fails on an existing name, so any other link or file there is removed first.
        if (::unlink(destination.constData()) != 0)
            return false;
    }
    // The target is written as read, so a relative link stays relative to its new place.
    return ::symlink(target.constData(), destination.constData()) == 0;
}

QList<QByteArray> namesIn(const QByteArray& folder, bool* ok) {
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    *ok = dir != nullptr;
    if (!dir)
        return names;
    // Names come in directory order, unsorted.
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

// With `device`, folders of other file systems (mounts below the source) are passed over.
int mergeFolder(const QByteArray& source, const QByteArray& destination, mode_t mode,
                const dev_t* device) {
    static const std::atomic<int> neverCancel{0};
    struct stat existing {};
    if (::stat(destination.constData(), &existing) != 0) {
        // The source's permission bits plus the owner's rwx, so the folder's contents can always
        // be written into it.
        if (::mkdir(destination.constData(), (mode & 0777) | S_IRWXU) != 0)
            return 1;
    } else if (!S_ISDIR(existing.st_mode)) {
        return 1;
    }
    bool listed = false;
    const QList<QByteArray> names = namesIn(source, &listed);
    // An unreadable source folder counts as one failure, and nothing below it is tried.
    if (!listed)
        return 1;
    int failed = 0;
    for (const QByteArray& name : names) {
        const QByteArray from = joined(source, name);
        const QByteArray to = joined(destination, name);
        struct stat item {};
        // lstat keeps links as links, so a link to a folder is never descended into.
        if (::lstat(from.constData(), &item) != 0)
            ++failed;
        else if (S_ISDIR(item.st_mode) && device && item.st_dev != *device)
            continue;
        else if (S_ISDIR(item.st_mode))
            failed += mergeFolder(from, to, item.st_mode, device);
        else if (S_ISREG(item.st_mode))
            failed += copyFileNative(from, to, {}, neverCancel) ? 0 : 1;
        else if (S_ISLNK(item.st_mode))
            failed += copyLink(from, to) ? 0 : 1;
        // FIFOs, sockets and devices are not files to hand out on a stick.
    }
    return failed;
}

} // namespace

int CopyFolderQuiet(const QString& sourceFolder, const QString& destinationFolder,
                    bool stayOnFileSystem) {
    const QByteArray source = withoutTrailingSeparator(QFile::encodeName(sourceFolder));
    const QByteArray destination = withoutTrailingSeparator(QFile::encodeName(destinationFolder));
    struct stat sourceInfo {};
    if (source.isEmpty() || destination.isEmpty() || ::stat(source.constData(), &sourceInfo) != 0 ||
        !S_ISDIR(sourceInfo.st_mode) || liesWithin(destination, sourceInfo))
        return 1;
    // The device is passed only when the merge must stay on one file system.
    return mergeFolder(source, destination, sourceInfo.st_mode,
                       stayOnFileSystem ? &sourceInfo.st_dev : nullptr);
}
