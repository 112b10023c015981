// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileSystem.h"

#include "platform/FolderReading.h"
#include "platform/OpenBeneath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Anything that is not a regular file, a folder or a link, such as a device or a FIFO, is Other.
FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return FileKind::File;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISLNK(mode))
        return FileKind::Link;
    return FileKind::Other;
}

// Turns a 0 or -1 result into 0 or errno; it must run before any other call can change errno.
int errorOf(int result) {
    return result == 0 ? 0 : errno;
}

// Fills info only on success; on failure info is left untouched and the errno is returned.
int statWith(int folder, const char* name, int flags, FileInfo* info) {
    struct stat st {};
    if (::fstatat(folder, name, &st, flags) != 0)
        return errno;
    info->kind = kindOf(st.st_mode);
    info->size = st.st_size;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    info->mode = st.st_mode & 07777;
    info->owner = st.st_uid;
    info->device = st.st_dev;
    info->inode = st.st_ino;
    info->names = st.st_nlink;
    // st_blocks counts 512-byte units whatever the file system's block size, so 8 blocks give 4096
    // allocated bytes.
    info->allocated = static_cast<qint64>(st.st_blocks) * 512;
    // Nanoseconds since the epoch: for example, 1 s and 500 ns give 1000000500.
    info->modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return 0;
}

} // namespace

// An empty name sets AT_EMPTY_PATH, so statAt(fd, {}, ...) describes the open descriptor itself;
// the functions below use this to look again at a file once it is opened.
int statAt(int folder, const QByteArray& name, FileInfo* info, Links links) {
    const int flags = (links == Links::DontFollow ? AT_SYMLINK_NOFOLLOW : 0) |
                      (name.isEmpty() ? AT_EMPTY_PATH : 0);
    return statWith(folder, name.constData(), flags, info);
}

// Unlike statAt, an empty name does not turn into AT_EMPTY_PATH; name is a NUL-terminated C string
// such as a dirent's d_name.
int statEntry(int folder, const char* name, FileInfo* info, Links links) {
    return statWith(folder, name, links == Links::DontFollow ? AT_SYMLINK_NOFOLLOW : 0, info);
}

int statPath(const QByteArray& path, FileInfo* info, Links links) {
    // An empty path names nothing, as it does for stat().
    if (path.isEmpty())
        return ENOENT;
    // A relative path resolves against the process's current directory.
    return statAt(AT_FDCWD, path, info, links);
}

// A path that is not a folder fails, and the handle keeps ENOTDIR.
FileHandle openFolder(const QByteArray& path) {
    return FileHandle::take(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FileHandle openFolderBeneath(int root, const QByteArray& relative) {
    return FileHandle::take(openBeneath(root, relative, O_RDONLY | O_DIRECTORY));
}

FileHandle openFileBeneath(int root, const QByteArray& relative) {
    return FileHandle::take(openBeneath(root, relative, O_RDONLY));
}

// The process umask still applies to mode, as it does for mkdirat.
int makeFolderAt(int folder, const QByteArray& name, quint32 mode) {
    return errorOf(::mkdirat(folder, name.constData(), mode));
}

// The target is stored as given and is not checked to exist.
int makeLinkAt(int folder, const QByteArray& name, const QByteArray& target) {
    return errorOf(::symlinkat(target.constData(), folder, name.constData()));
}

// Both names are in the same folder; an existing file named `to` is replaced in one step, as
// rename does.
int renameAt(int folder, const QByteArray& from, const QByteArray& to) {
    return errorOf(::renameat(folder, from.constData(), folder, to.constData()));
}

// Without AT_REMOVEDIR a folder fails here; removeTreeAt removes folders.
int removeAt(int folder, const QByteArray& name) {
    return errorOf(::unlinkat(folder, name.constData(), 0));
}

// Returns 0 for links, folders and other kinds, which are left as they are, and for files that are
// already writable; only a regular file lacking the owner's write bit is changed.
int makeWritableAt(int folder, const QByteArray& name) {
    // Most files are new or writable and need no more than the look.
    FileInfo look;
    if (const int error = statAt(folder, name, &look, Links::DontFollow))
        return error;
    if (look.kind != FileKind::File || (look.mode & S_IWUSR) != 0)
        return 0;
    // Looked at again once open, as the name may have been replaced in between.
    const FileHandle file = FileHandle::take(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file)
        return file.error();
    FileInfo opened;
    // The check goes through the descriptor, so the fchmod below acts on exactly the file seen
    // here. O_NOFOLLOW keeps a link that was put in place of the name from being opened.
    if (const int error = statAt(file.fd(), {}, &opened))
        return error;
    if (opened.kind != FileKind::File || (opened.mode & S_IWUSR) != 0)
        return 0;
    // Adds only S_IWUSR to the bits seen once the file is open: 0444 becomes 0644.
    return errorOf(::fchmod(file.fd(), opened.mode | S_IWUSR));
}

// The list is cleared first, so on failure it is empty. A second descriptor is opened because
// closedir closes the one that fdopendir takes, while `folder` stays open for the caller.
int listFolderAt(int folder, QList<FolderEntry>* entries) {
    entries->clear();
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return errno;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        const int error = errno;
        ::close(listing);
        return error;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // Some file systems leave d_type as DT_UNKNOWN, and such entries stay Unknown.
        FileKind kind = FileKind::Unknown;
        if (entry->d_type == DT_REG)
            kind = FileKind::File;
        else if (entry->d_type == DT_DIR)
            kind = FileKind::Folder;
        else if (entry->d_type == DT_LNK)
            kind = FileKind::Link;
        else if (entry->d_type != DT_UNKNOWN)
            kind = FileKind::Other;
        entries->append(FolderEntry{name, kind});
    }
    ::closedir(dir);
    return 0;
}

// Links and files are removed without following them. A folder is emptied depth-first through
// descriptors and then removed. The first error stops everything and is returned, leaving whatever
// was not yet removed.
int removeTreeAt(int folder, const QByteArray& name) {
    FileInfo look;
    if (const int error = statAt(folder, name, &look, Links::DontFollow))
        return error;
    if (look.kind != FileKind::Folder)
        return errorOf(::unlinkat(folder, name.constData(), 0));
    const FileHandle inner = FileHandle::take(
        ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner)
        return inner.error();
    // Another file system mounted inside is left alone.
    FileInfo opened;
    // For example, a folder on device 2049 holding a mount on 2050 gives EXDEV. The error is
    // passed up, so every folder above it is left in place.
    if (statAt(inner.fd(), {}, &opened) != 0 || opened.device != look.device)
        return EXDEV;
    QList<FolderEntry> entries;
    if (const int error = listFolderAt(inner.fd(), &entries))
        return error;
    for (const FolderEntry& entry : std::as_const(entries))
        if (const int error = removeTreeAt(inner.fd(), entry.name))
            return error;
    return errorOf(::unlinkat(folder, name.constData(), AT_REMOVEDIR));
}

// A link at `name` is followed, as fchmodat with flags 0 does, and only the 07777 bits of mode are
// used.
int setModeAt(int folder, const QByteArray& name, quint32 mode) {
    return errorOf(::fchmodat(folder, name.constData(), mode & 07777, 0));
}

int readLink(const QByteArray& link, QByteArray* target) {
    // A link's target may have grown since it was looked at: the buffer grows until the
    // whole target fits.
    QByteArray buffer(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t n =
            ::readlink(link.constData(), buffer.data(), static_cast<size_t>(buffer.size()));
        if (n < 0)
            return errno;
        // readlink adds no NUL and fills the whole buffer when the target may be cut off, so only
        // a count below the size proves the target is complete. For example, a 300-byte target is
        // read again with 512 bytes.
        if (n < buffer.size()) {
            buffer.truncate(n);
            *target = buffer;
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Cleared first, so a failed listing leaves no entries; unlike listFolderAt, this goes by path
// through FolderStream.
int listFolder(const QByteArray& path, QList<FolderEntry>* entries) {
    entries->clear();
    // An empty path names nothing, as it does for opendir().
    if (path.isEmpty())
        return ENOENT;
    FolderStream folder(path);
    if (!folder.isOpen())
        return folder.error();
    FolderStream::Entry entry;
    while (folder.next(&entry))
        entries->append(FolderEntry{QByteArray(entry.name, entry.length), entry.kind});
    return 0;
}

// Retries on EINTR. A return of 0 means end of file; -1 sets *error, which is otherwise left
// untouched.
qint64 readNext(int fd, char* buffer, qint64 size, int* error) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, static_cast<size_t>(size));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            *error = errno;
            return -1;
        }
    }
}

// Only a hint to the kernel, and its result is not checked; pages not yet written stay cached.
void dropCachedPages(int fd) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
}

// syncfs flushes the whole file system holding fd, not just that file.
int syncFileSystemOf(int fd) {
    return errorOf(::syncfs(fd));
}

// Returns -1 when the sizes are unknown. Root counts f_bfree, which includes the blocks kept back
// for root, while others count f_bavail. For example, 1000 free fragments of 4096 bytes give
// 4096000.
qint64 freeSpaceOf(int fd) {
    struct statvfs fs {};
    // Some user-space drivers (fusefat) give no sizes at all.
    if (::fstatvfs(fd, &fs) != 0 || fs.f_blocks == 0)
        return -1;
    const auto blocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
    return static_cast<qint64>(blocks) * static_cast<qint64>(fs.f_frsize);
}

// A read-only mount gives EROFS before the access check. faccessat uses the effective ids through
// AT_EACCESS, unlike mayWrite, whose access call uses the real ones.
int mayWriteAt(int folder) {
    struct statvfs fs {};
    if (::fstatvfs(folder, &fs) == 0 && (fs.f_flag & ST_RDONLY))
        return EROFS;
    return errorOf(::faccessat(folder, ".", W_OK, AT_EACCESS));
}

int mayWrite(const QByteArray& path) {
    return errorOf(::access(path.constData(), W_OK));
}

// With O_EXCL and O_NOFOLLOW, any existing name, a link included, fails with EEXIST instead of
// being opened or followed.
FileHandle createFileAt(int folder, const QByteArray& name, quint32 mode) {
    return FileHandle::take(::openat(folder, name.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

// *written always tells how much went out, on failure too, so a caller can see a partial write.
int writeFully(int fd, const char* data, qint64 size, qint64* written) {
    *written = 0;
    while (*written < size) {
        const ssize_t n = ::write(fd, data + *written, static_cast<size_t>(size - *written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A file system that takes nothing and names no error is full.
        if (n == 0)
            return ENOSPC;
        *written += n;
    }
    return 0;
}

// Reads until `size` bytes or end of file without moving the file offset, so a count below `size`
// means the end was reached. On -1, *error holds the errno, and the bytes read so far are not
// reported.
qint64 readFullyAt(int fd, char* buffer, qint64 size, qint64 offset, int* error) {
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, buffer + got, static_cast<size_t>(size - got), offset + got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return -1;
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// Offset 0 with length 0 covers the whole file up to its end.
void expectSequentialReads(int fd) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// Only starts writeback of the range and does not wait; awaitWriteOut waits for it.
void startWriteOut(int fd, qint64 offset, qint64 length) {
    ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
}

// Waits for earlier writeback of the range, writes what is still dirty and waits again, then drops
// the range from the cache. Only EIO, ENOSPC and EDQUOT are reported; any other failure counts as
// success.
int awaitWriteOut(int fd, qint64 offset, qint64 length) {
    if (length <= 0)
        return 0;
    if (::sync_file_range(fd, offset, length,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                              SYNC_FILE_RANGE_WAIT_AFTER) != 0 &&
        (errno == EIO || errno == ENOSPC || errno == EDQUOT))
        return errno;
    ::posix_fadvise(fd, offset, length, POSIX_FADV_DONTNEED);
    return 0;
}

// fdatasync writes the data and only the metadata needed to read it back.
int syncFileData(int fd) {
    return errorOf(::fdatasync(fd));
}

// The total size, not free space; returns -1 where the driver reports no blocks, as in
// freeSpaceOf.
qint64 sizeOfFileSystem(int fd) {
    struct statvfs fs {};
    if (::fstatvfs(fd, &fs) != 0 || fs.f_blocks == 0)
        return -1;
    return static_cast<qint64>(fs.f_blocks) * static_cast<qint64>(fs.f_frsize);
}
