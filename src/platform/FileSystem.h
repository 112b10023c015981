// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FileHandle.h"

#include <QByteArray>
#include <QList>

// What the copy engine asks of the file system, one function per system call it needs,
// on descriptors and on paths in the file system's own bytes. Every function that can
// fail returns 0 or the system's error number, which the engine turns into a failure kind.

enum class FileKind : quint8 {
    File,
    Folder,
    Link,
    // FIFOs, sockets and devices.
    Other,
    // Only in a folder's listing, where the file system does not say.
    Unknown,
};

struct FileInfo {
    FileKind kind = FileKind::Other;
    // Bytes of a file; the length of a link's target.
    qint64 size = 0;
    // The permission bits (07777).
    quint32 mode = 0;
    // The owner's user number.
    quint32 owner = 0;
    quint64 device = 0;
    quint64 inode = 0;
    // How many names the file has.
    quint64 names = 0;
    // Bytes the file takes on its medium, the room its removal gives back.
    qint64 allocated = 0;
    // The last change of its content, in nanoseconds since 1970.
    qint64 modifiedNs = 0;
};

enum class Links { Follow, DontFollow };

struct FolderEntry {
    QByteArray name;
    // As the folder tells it, without looking at the file: may be Unknown.
    FileKind kind = FileKind::Unknown;
};

// Looks at `path`, or at the link itself with DontFollow.
int statPath(const QByteArray& path, FileInfo* info, Links links = Links::Follow);
// Looks at `name` (a relative path) in the open folder `folder`; an empty name is the
// folder itself.
int statAt(int folder, const QByteArray& name, FileInfo* info, Links links = Links::Follow);
// The same for a name that is not empty, without a copy of it: for walks through folders
// of many files.
int statEntry(int folder, const char* name, FileInfo* info, Links links = Links::Follow);

// Opens a folder by its path, for working beneath it.
FileHandle openFolder(const QByteArray& path);
// Opens a folder or a file for reading inside `root` by the rules of openBeneath: no link,
// no other file system and no way out is taken.
FileHandle openFolderBeneath(int root, const QByteArray& relative);
FileHandle openFileBeneath(int root, const QByteArray& relative);

int makeFolderAt(int folder, const QByteArray& name, quint32 mode);
int makeLinkAt(int folder, const QByteArray& name, const QByteArray& target);
// Renames within one folder, replacing what has the new name.
int renameAt(int folder, const QByteArray& from, const QByteArray& to);
// Removes a file or link (not a folder).
int removeAt(int folder, const QByteArray& name);
// Gives a read-only regular file `name` its owner's write bit, so that a copy can replace
// it. A link is never followed, and anything but a read-only regular file is left alone.
int makeWritableAt(int folder, const QByteArray& name);

// Removes `name` in `folder` and, for a folder, everything in it, never following a link:
// a link is removed as a link. 0, or the error number of the first removal that failed.
int removeTreeAt(int folder, const QByteArray& name);
// The names in the open folder `folder`, without "." and "..".
int listFolderAt(int folder, QList<FolderEntry>* entries);

// Sets the permission bits of the regular file `name` in `folder`.
int setModeAt(int folder, const QByteArray& name, quint32 mode);

// What `link` points to, in full.
int readLink(const QByteArray& link, QByteArray* target);

// The names in a folder, without "." and "..", in the folder's own order. Fails only when
// the folder cannot be opened.
int listFolder(const QByteArray& path, QList<FolderEntry>* entries);

// Reads up to `size` bytes at the file's position: the count, 0 at its end, or -1 with
// `error` set. A signal during the read is not a failure.
qint64 readNext(int fd, char* buffer, qint64 size, int* error);
// Forgets the file's clean cached pages, so that the next reads come from the medium.
void dropCachedPages(int fd);
// Writes everything cached for the file system that holds `fd` to its medium.
int syncFileSystemOf(int fd);
// Bytes this process may still write on the file system that holds `fd` (root may use the
// reserve too); -1 when the file system cannot say.
qint64 freeSpaceOf(int fd);
// 0 when the open folder may be written: its file system is not mounted read-only (EROFS)
// and this process has the right to (EACCES). Looks only, so that a full stick, on which
// some drivers mishandle a new folder, is left as it is.
int mayWriteAt(int folder);
// 0 when the real user may write `path`, as its permission bits and its file system's
// read-only flag allow.
int mayWrite(const QByteArray& path);

// Creates the new file `name` in `folder` for writing; fails with EEXIST rather than open
// a file of that name, and with ELOOP on a link.
FileHandle createFileAt(int folder, const QByteArray& name, quint32 mode);
// Writes all `size` bytes at the file's position, through signals and short writes: 0, or
// the error number of the write that failed (ENOSPC on a full drive), with the bytes that
// went in before it in `written`.
int writeFully(int fd, const char* data, qint64 size, qint64* written);
// Reads up to `size` bytes at `offset`, through signals and short reads: the count, fewer
// only at the file's end, or -1 with `error` set.
qint64 readFullyAt(int fd, char* buffer, qint64 size, qint64 offset, int* error);
// Tells the system the file will be read from start to end, so that it reads ahead more.
void expectSequentialReads(int fd);
// Starts writing a range of the file to its medium without waiting for it.
void startWriteOut(int fd, qint64 offset, qint64 length);
// Waits until a range of the file is on its medium, then lets the cache drop it. 0, or the
// error number of a failure of the medium (EIO, ENOSPC, EDQUOT); a file system that cannot
// do this is no failure.
int awaitWriteOut(int fd, qint64 offset, qint64 length);
// Writes the file's data, and what the file system needs to find it, to the medium.
int syncFileData(int fd);
// The size of the file system that holds `fd`, in bytes; -1 when it cannot say.
qint64 sizeOfFileSystem(int fd);
