// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileCopy.h"

#include "platform/FileSystem.h"
#include "platform/FolderReading.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Bytes between two progress reports (and between two checks of the cancel request).
constexpr qint64 kChunkBytes = 8 << 20;
constexpr size_t kBufferBytes = 1 << 20;

// Moves bytes from one descriptor to the other at their current offsets: in the kernel
// where it can (copy_file_range, same file system), by read and write where it cannot.
class ChunkMover {
public:
    ChunkMover(bool inKernel, const CopyData* onData)
        : m_inKernel(inKernel && !onData), m_onData(onData) {}

    // True when the last failure was the source's (a read), not the destination's.
    bool failedOnRead() const { return m_failedOnRead; }

    // Returns the bytes moved, fewer than `length` only at the end of the source, or -1
    // with errno set.
    qint64 move(int in, int out, qint64 length) {
        qint64 done = 0;
        while (done < length) {
            const qint64 n = m_inKernel ? moveInKernel(in, out, length - done)
                                        : moveThroughBuffer(in, out, length - done);
            if (n < 0)
                return -1;
            if (n == 0) {
                if (!m_inKernel)
                    return done;
                // Some file systems answer 0 before the real end; reading tells for sure.
                m_inKernel = false;
                continue;
            }
            done += n;
        }
        return done;
    }

private:
    qint64 moveInKernel(int in, int out, qint64 length) {
        for (;;) {
            const ssize_t n =
                ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(length), 0);
            if (n >= 0)
                return n;
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                errno == EBADF || errno == ETXTBSY || errno == EPERM) {
                m_inKernel = false;
                return moveThroughBuffer(in, out, length);
            }
            return -1;
        }
    }

    qint64 moveThroughBuffer(int in, int out, qint64 length) {
        // Sized to the need: a small file must not pay for a large buffer.
        const size_t want = static_cast<size_t>(std::min<qint64>(length, kBufferBytes));
        if (m_bufferBytes < want) {
            m_buffer.reset(new char[want]);
            m_bufferBytes = want;
        }
        ssize_t got;
        do {
            got = ::read(in, m_buffer.get(), want);
        } while (got < 0 && errno == EINTR);
        m_failedOnRead = got < 0;
        if (got <= 0)
            return got;
        if (m_onData)
            (*m_onData)(m_buffer.get(), got, m_readOffset);
        m_readOffset += got;
        ssize_t put = 0;
        while (put < got) {
            const ssize_t n = ::write(out, m_buffer.get() + put, static_cast<size_t>(got - put));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            put += n;
        }
        return got;
    }

    bool m_inKernel;
    const CopyData* m_onData;
    qint64 m_readOffset = 0;
    bool m_failedOnRead = false;
    std::unique_ptr<char[]> m_buffer;
    size_t m_bufferBytes = 0;
};

bool isCancelled(const std::atomic<int>& cancelRequest) {
    return cancelRequest.load(std::memory_order_relaxed) != 0;
}

// Whether a failure to keep an attribute only says that the file system cannot keep it
// (FAT and exFAT have no permissions; fusefat answers ENOSYS, others EPERM or EINVAL).
bool attributeNotKept(int error) {
    return error == ENOSYS || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP ||
           error == EINVAL || error == EACCES;
}

// Keeps the mode bits and times where the file system keeps them; only a failure of the
// drive itself (an I/O error, a stick pulled) fails the copy.
bool keepAttributes(int fd, const struct stat& source) {
    if (::fchmod(fd, source.st_mode & 0777) != 0 && !attributeNotKept(errno))
        return false;
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (::futimens(fd, times) != 0 && !attributeNotKept(errno))
        return false;
    return true;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the open source is still the file whose size and times the copy began with.
bool sourceUnchanged(int in, const struct stat& before) {
    struct stat now {};
    if (::fstat(in, &now) != 0)
        return false;
    return now.st_size == before.st_size && sameTime(now.st_mtim, before.st_mtim) &&
           sameTime(now.st_ctim, before.st_ctim);
}

} // namespace

QByteArray temporaryName() {
    return QByteArray(kTemporaryPrefix) +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36).left(8);
}

bool isTemporaryName(const QByteArray& name) {
    const qsizetype prefix = static_cast<qsizetype>(qstrlen(kTemporaryPrefix));
    if (!name.startsWith(kTemporaryPrefix) || name.size() == prefix || name.size() > prefix + 13)
        return false;
    for (qsizetype i = prefix; i < name.size(); ++i) {
        const char c = name.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

namespace {

// Creates a file under a new hidden temporary name in `folder`; returns its descriptor,
// or -1 with errno.
int createTemporary(int folder, QByteArray* temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName();
        const int fd =
            ::openat(folder, temporary->constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Held while the copy lives, so that the next run can tell a file a killed run left
        // behind from one a run still writes.
        if (fd >= 0)
            ::flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// An unnamed file is given its name through /proc, which needs no privilege; without /proc
// copies use temporary names.
bool canNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Gives the unnamed file `fd` the name `name` in `folder`; returns 0 or the error number.
int linkUnnamed(int fd, int folder, const QByteArray& name) {
    const QByteArray self = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

// Gives the complete unnamed file `fd` the name `name` and returns 0, or the error number.
// When a file took that name during the copy, it is treated as it would have been had it
// been there from the start: a read-only file is kept and a folder refused, any other is to
// be replaced, so the new file is linked under a new temporary name, returned in
// `temporary`, for the caller to rename over it.
int nameUnnamed(int fd, int folder, const QByteArray& name, QByteArray* temporary) {
    int failure = linkUnnamed(fd, folder, name);
    if (failure != EEXIST)
        return failure;
    struct stat appeared {};
    if (::fstatat(folder, name.constData(), &appeared, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(appeared.st_mode))
            return EISDIR;
        if (S_ISREG(appeared.st_mode) && (appeared.st_mode & S_IWUSR) == 0)
            return EACCES;
    }
    for (int attempt = 0; attempt < 100 && failure == EEXIST; ++attempt) {
        *temporary = temporaryName();
        failure = linkUnnamed(fd, folder, *temporary);
    }
    return failure;
}

// Copies the open source, from its current offset, to a new file in the destination folder
// that carries the destination's name only once it is complete. Where no file of that name
// exists and the file system allows it (ext4, XFS, Btrfs, tmpfs), the new file has no name
// at all until then, so nothing of a copy cut short, even by a crash or a pulled stick,
// stays on the drive; elsewhere (FAT, exFAT, or when replacing a file) it is written under
// a hidden temporary name that is renamed over the destination. Returns 0, or the error
// number of the failure, in which case no trace of the new file is left.
int writeAndReplace(int in, const struct stat& source, int folderFd, const QByteArray& name,
                    bool replacing, const CopyProgress& progress,
                    const std::atomic<int>& cancelRequest, bool* sourceSide, const CopyData* onData,
                    const CopyFaultHook* fault) {
    // Everything below goes through the open destination folder, not its path: when the
    // stick is pulled (a lazy unmount) during the copy, the path leads to the empty mount
    // point, while the open folder still leads to the stick, where the temporary file
    // must be removed.
    struct Folder {
        int fd;
        int get() const { return fd; }
    } folder{folderFd};
    QByteArray temporary;
    FileHandle out;
    bool unnamed = false;
    if (!replacing && canNameUnnamedFiles()) {
        out = FileHandle::take(::openat(folder.get(), ".", O_RDWR | O_TMPFILE | O_CLOEXEC, 0600));
        unnamed = out.valid();
    }
    if (!out.valid()) {
        out = FileHandle::take(createTemporary(folder.get(), &temporary));
        if (!out.valid())
            return errno;
    }

    int failure = 0;
    const qint64 total = source.st_size;
    qint64 written = 0;
    qint64 onMedium = 0;
    // A file of a single chunk is left to the drive's final sync; waiting for each small
    // file would multiply the time of a many-file copy.
    const bool paced = total > kChunkBytes;
    // A file that fits in one buffer is read and written: the kernel's route saves nothing
    // on so little, and between two file systems it would only fail first.
    ChunkMover mover(total > static_cast<qint64>(kBufferBytes), onData);
    if (progress)
        progress(total, 0);
    if (isCancelled(cancelRequest))
        failure = ECANCELED;
    int chunk = 0;
    while (!failure && written < total) {
        const qint64 want = std::min(kChunkBytes, total - written);
        if (fault && *fault) {
            failure = (*fault)(folder.get(), name, ++chunk);
            if (failure)
                break;
        }
        const qint64 moved = mover.move(in, out.fd(), want);
        if (moved < 0) {
            failure = errno;
            *sourceSide = mover.failedOnRead();
            break;
        }
        const qint64 chunkStart = written;
        written += moved;
        if (moved < want) {
            // The source shrank while it was copied: what was read is not the file.
            failure = kSourceChanged;
            *sourceSide = true;
            break;
        }
        if (paced) {
            // The drive works on this chunk while the previous one is awaited.
            startWriteOut(out.fd(), chunkStart, moved);
            const qint64 settled = written >= total ? written : chunkStart;
            failure = awaitWriteOut(out.fd(), onMedium, settled - onMedium);
            if (failure)
                break;
            onMedium = settled;
        } else {
            onMedium = written;
        }
        if (progress)
            progress(total, onMedium);
        if (isCancelled(cancelRequest))
            failure = ECANCELED;
    }
    if (!failure && !sourceUnchanged(in, source)) {
        failure = kSourceChanged;
        *sourceSide = true;
    }
    if (!failure && !keepAttributes(out.fd(), source))
        failure = errno;
    if (unnamed) {
        if (!failure)
            failure = nameUnnamed(out.fd(), folder.get(), name, &temporary);
        // A file that never got a name vanishes with its descriptor.
        if (failure)
            return failure;
        if (temporary.isEmpty()) {
            // Named in place. On some file systems the last write error only shows on
            // closing; the name is then given up again.
            failure = out.closeReporting();
            if (failure)
                ::unlinkat(folder.get(), name.constData(), 0);
            return failure;
        }
        // Under a temporary name, to replace a file: as for any temporary file below.
    }
    if (!failure)
        failure = out.closeReporting();
    if (!failure &&
        ::renameat(folder.get(), temporary.constData(), folder.get(), name.constData()) != 0)
        failure = errno;
    if (failure) {
        out.close();
        ::unlinkat(folder.get(), temporary.constData(), 0);
    }
    return failure;
}

// Removes the older file `name` to make room, only while the name still leads to the file
// that was looked at: never another that took the name since, nor the source.
bool removeOlder(int folder, const QByteArray& name, const struct stat& old,
                 const struct stat& source) {
    struct stat now {};
    if (::fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (now.st_dev != old.st_dev || now.st_ino != old.st_ino ||
        (now.st_dev == source.st_dev && now.st_ino == source.st_ino))
        return false;
    return ::unlinkat(folder, name.constData(), 0) == 0;
}

// True when removing the old file would leave room for the new one. Only then may the old
// file go before the new one is complete: otherwise a copy that fails anyway would take it.
bool oldMakesRoom(qint64 available, const struct stat& source, const struct stat& old) {
    const qint64 oldBytes = static_cast<qint64>(old.st_blocks) * 512;
    return available >= 0 && old.st_nlink == 1 && available + oldBytes >= source.st_size;
}

} // namespace

int copyFileInto(int folder, const QByteArray& name, const QByteArray& source,
                 const CopyProgress& progress, const std::atomic<int>& cancelRequest,
                 bool* sourceSide, const CopyData* onData, const CopyFaultHook* fault) {
    bool sideOfSource = false;
    if (!sourceSide)
        sourceSide = &sideOfSource;
    *sourceSide = true;
    if (source.isEmpty())
        return ENOENT;

    // Look before opening: opening a FIFO waits for a writer, and a device may act on open.
    struct stat sourceInfo {};
    if (::stat(source.constData(), &sourceInfo) != 0)
        return errno;
    if (S_ISDIR(sourceInfo.st_mode))
        return EISDIR;
    if (!S_ISREG(sourceInfo.st_mode))
        return ENOTSUP;
    const FileHandle in =
        FileHandle::take(::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!in.valid())
        return errno;
    if (::fstat(in.fd(), &sourceInfo) != 0)
        return errno;
    if (!S_ISREG(sourceInfo.st_mode))
        return ENOTSUP;
    // O_NONBLOCK stays on: it has no effect on a regular file.
    if (sourceInfo.st_size > kChunkBytes)
        ::posix_fadvise(in.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);

    *sourceSide = false;
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/'))
        return EINVAL;
    struct stat old {};
    bool oldExists = ::fstatat(folder, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    // The file already in place is the source itself (a stick that is both the master and
    // a destination): it is what the copy would make, and must never be removed or replaced.
    if (oldExists && old.st_dev == sourceInfo.st_dev && old.st_ino == sourceInfo.st_ino)
        return 0;
    if (oldExists && S_ISDIR(old.st_mode))
        return EISDIR;
    // A read-only file on the drive is kept, as a read-only file is anywhere else; the
    // runs make the destination writable first when they mean to replace it.
    if (oldExists && S_ISREG(old.st_mode) && (old.st_mode & S_IWUSR) == 0)
        return EACCES;
    oldExists = oldExists && S_ISREG(old.st_mode);

    // Once the older file has gone to make room, stopping would lose both; the new copy
    // is then finished whatever is asked.
    static const std::atomic<int> neverCancel{0};
    const std::atomic<int>* cancel = &cancelRequest;
    if (oldExists) {
        const qint64 available = freeSpaceOf(folder);
        if (available >= 0 && available < sourceInfo.st_size &&
            oldMakesRoom(available, sourceInfo, old)) {
            if (isCancelled(cancelRequest))
                return ECANCELED;
            if (removeOlder(folder, name, old, sourceInfo)) {
                oldExists = false;
                cancel = &neverCancel;
            }
        }
    }
    int failure = writeAndReplace(in.fd(), sourceInfo, folder, name, oldExists, progress, *cancel,
                                  sourceSide, onData, fault);
    // The estimate of free room leaves out the file system's own bookkeeping; when the
    // drive turned out too full after all, the old file goes and the copy runs once more.
    if (failure == ENOSPC && oldExists && !isCancelled(cancelRequest) &&
        oldMakesRoom(freeSpaceOf(folder), sourceInfo, old)) {
        if (::lseek(in.fd(), 0, SEEK_SET) == 0 && removeOlder(folder, name, old, sourceInfo)) {
            *sourceSide = false;
            failure = writeAndReplace(in.fd(), sourceInfo, folder, name, false, progress,
                                      neverCancel, sourceSide, onData, fault);
        }
    }
    return failure;
}

int removeLeftoverTemporaries(int folder) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return 0;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return 0;
    }
    QList<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (isTemporaryName(name))
            found.append(name);
    }
    ::closedir(dir);
    int removed = 0;
    const time_t now = ::time(nullptr);
    for (const QByteArray& name : std::as_const(found)) {
        struct stat look {};
        if (::fstatat(folder, name.constData(), &look, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(look.st_mode)) {
            // A link is made and renamed in a moment; one that has stood for a minute was
            // left behind.
            if (now - look.st_mtim.tv_sec > 60 && ::unlinkat(folder, name.constData(), 0) == 0)
                ++removed;
            continue;
        }
        if (!S_ISREG(look.st_mode))
            continue;
        const FileHandle file = FileHandle::take(
            ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // A copy still being written holds its lock.
        if (!file || ::flock(file.fd(), LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat opened {};
        if (::fstat(file.fd(), &opened) == 0 && opened.st_ino == look.st_ino &&
            ::unlinkat(folder, name.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}
