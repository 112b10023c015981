// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/QuietFileOps.h"

#include "platform/Status.h"

#include "platform/FileCopy.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

bool PathExists(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // An empty encoded name counts as absent and is never passed to stat.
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
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    mode_t mode = st.st_mode & 07777;
    // With bit 1 set, every write bit is removed; without it, only the owner's write bit is added,
    // so group and others keep theirs. For example, 0664 becomes 0444 with the bit, and 0444
    // becomes 0644 without it.
    if (attributes & 1)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    // chmod runs only when the mode actually changes.
    if (mode != (st.st_mode & 07777))
        ::chmod(native.constData(), mode);
}

namespace {

QByteArray withoutTrailingSeparator(QByteArray path) {
    // A lone "/" is kept: "/a//" becomes "/a", and "/" stays "/".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    // A folder that already ends in a slash gets no second one: ("/", "x") gives "/x" and ("/a",
    // "x") gives "/a/x".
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
    // A destination that does not exist yet is judged by its parent: "/a/b" probes "/a", "/x"
    // probes "/", and a bare "b" probes ".".
    if (::stat(probe.constData(), &here) != 0) {
        const qsizetype slash = probe.lastIndexOf('/');
        probe = slash > 0 ? probe.left(slash) : slash == 0 ? QByteArray("/") : QByteArray(".");
        if (::stat(probe.constData(), &here) != 0)
            return false;
    }
    // The walk climbs by appending ".." and compares device and inode with the source at each
    // level; the 2048-step bound ends it in any case.
    for (int depth = 0; depth < 2048; ++depth) {
        if (sameItem(here, source))
            return true;
        probe = joined(probe, "..");
        struct stat parent {};
        // At the top, ".." is the same item as the folder itself, so the walk ends there with
        // false.
        if (::stat(probe.constData(), &parent) != 0 || sameItem(parent, here))
            return false;
        here = parent;
    }
    return false;
}

bool copyLink(const QByteArray& source, const QByteArray& destination) {
    QByteArray target;
    // The link's own target text is copied as it stands and is never followed.
    if (readLink(source, &target) != 0)
        return false;
    struct stat old {};
    if (::lstat(destination.constData(), &old) == 0) {
        // The same rules as for a file: a folder is not replaced, nor a read-only file.
        if (S_ISDIR(old.st_mode) || (S_ISREG(old.st_mode) && (old.st_mode & S_IWUSR) == 0))
            return false;
        // Any other existing item is removed first, because symlink fails on a name that is taken.
        if (::unlink(destination.constData()) != 0)
            return false;
    }
    return ::symlink(target.constData(), destination.constData()) == 0;
}

// What a merge needs besides its two folders: the file system to stay on (or none), the
// cancel request, and where to note the first failure.
struct MergeContext {
    // Null means the merge may cross into folders of other file systems.
    const dev_t* device = nullptr;
    const std::atomic<int>* cancel = nullptr;
    QString* firstFailure = nullptr;
    // Counts every failure, while only the first one's text is kept, and only when firstFailure
    // was given and is still empty.
    int failed = 0;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed) != 0; }
    void fail(const QByteArray& path, const QString& reason) {
        ++failed;
        if (firstFailure && firstFailure->isEmpty())
            *firstFailure = QFile::decodeName(path) + QStringLiteral(": ") + reason;
    }
};

void mergeFolder(const QByteArray& source, const QByteArray& destination, mode_t mode,
                 MergeContext& context) {
    // This gives copyFileNative, which takes a reference, a flag that stays zero when the caller
    // passed no cancel request.
    static const std::atomic<int> neverCancel{0};
    struct stat existing {};
    if (::stat(destination.constData(), &existing) != 0) {
        // The folder is made with the source's permission bits plus full owner rights, so the
        // merge can always write into it; the process umask still applies.
        if (::mkdir(destination.constData(), (mode & 0777) | S_IRWXU) != 0)
            return context.fail(destination, systemErrorText(errno));
    } else if (!S_ISDIR(existing.st_mode)) {
        // When a non-folder holds the name, that one failure is recorded and the whole subtree is
        // skipped.
        return context.fail(destination, systemErrorText(ENOTDIR));
    }
    QList<FolderEntry> entries;
    if (const int error = listFolder(source, &entries))
        return context.fail(source, systemErrorText(error));
    for (const FolderEntry& entry : std::as_const(entries)) {
        const QByteArray& name = entry.name;
        // Cancellation is checked before each entry; the rest of this folder is skipped, and each
        // enclosing level records its own ECANCELED on its next entry.
        if (context.cancelled())
            return context.fail(source, systemErrorText(ECANCELED));
        const QByteArray from = joined(source, name);
        const QByteArray to = joined(destination, name);
        struct stat item {};
        // lstat is used so that a link is copied as a link rather than followed.
        if (::lstat(from.constData(), &item) != 0) {
            context.fail(from, systemErrorText(errno));
        } else if (S_ISDIR(item.st_mode) && context.device && item.st_dev != *context.device) {
            continue;
        } else if (S_ISDIR(item.st_mode)) {
            // The subfolder is created with the source subfolder's own mode.
            mergeFolder(from, to, item.st_mode, context);
        } else if (S_ISREG(item.st_mode)) {
            const Status s =
                copyFileNative(from, to, {}, context.cancel ? *context.cancel : neverCancel);
            if (!s)
                context.fail(from, s.error());
        } else if (S_ISLNK(item.st_mode)) {
            // Reports the errno left by the step of copyLink that failed.
            if (!copyLink(from, to))
                context.fail(from, systemErrorText(errno));
        }
        // FIFOs, sockets and devices are not files to hand out on a stick.
    }
}

} // namespace

int CopyFolderQuiet(const QString& sourceFolder, const QString& destinationFolder,
                    bool stayOnFileSystem, const std::atomic<int>* cancel, QString* firstFailure) {
    // Trailing slashes are removed so that joined and liesWithin work on plain paths.
    const QByteArray source = withoutTrailingSeparator(QFile::encodeName(sourceFolder));
    const QByteArray destination = withoutTrailingSeparator(QFile::encodeName(destinationFolder));
    struct stat sourceInfo {};
    MergeContext context;
    context.cancel = cancel;
    context.firstFailure = firstFailure;
    if (source.isEmpty() || destination.isEmpty() || ::stat(source.constData(), &sourceInfo) != 0) {
        // An empty path is reported as ENOENT; otherwise the errno from stat is reported.
        context.fail(source, systemErrorText(source.isEmpty() ? ENOENT : errno));
        return context.failed;
    }
    if (!S_ISDIR(sourceInfo.st_mode)) {
        context.fail(source, systemErrorText(ENOTDIR));
        return context.failed;
    }
    // This check runs before anything is created, so a refused merge leaves the destination
    // untouched.
    if (liesWithin(destination, sourceInfo)) {
        context.fail(destination, QStringLiteral("The destination lies inside the source"));
        return context.failed;
    }
    // This points into sourceInfo, which outlives the whole recursive merge.
    context.device = stayOnFileSystem ? &sourceInfo.st_dev : nullptr;
    mergeFolder(source, destination, sourceInfo.st_mode, context);
    // The count of failures; 0 means every entry was copied.
    return context.failed;
}
