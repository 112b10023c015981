// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QSet>

// What a walk through folders asks of the file system: a folder read name by name without
// a copy of each name, the look at one of its entries, and whether a file can be read.
// Paths are in the file system's own bytes; an empty path is the root.

// One folder's names in the folder's own order, without "." and "..".
class FolderStream {
public:
    explicit FolderStream(const QByteArray& path);
    ~FolderStream();
    FolderStream(const FolderStream&) = delete;
    FolderStream& operator=(const FolderStream&) = delete;

    bool isOpen() const { return m_dir != nullptr; }
    // Why the folder could not be opened; 0 when it is open.
    int error() const { return m_error; }
    // The open folder, for looking at its entries.
    int fd() const;

    struct Entry {
        // Valid until the next call of next().
        const char* name = nullptr;
        qsizetype length = 0;
        // As the folder tells it, without looking at the file: may be Unknown.
        FileKind kind = FileKind::Unknown;
    };
    // The next name; false at the end of the folder.
    bool next(Entry* entry);

private:
    // The system's directory stream.
    void* m_dir = nullptr;
    int m_error = 0;
};

// Whether the regular file `name` in `folder` can be opened for reading by this process.
// With `known`, the file's look already taken: its owner's bits decide for its owner and
// no read bit at all decides for anyone, without asking the system again.
bool mayReadEntry(int folder, const char* name, const FileInfo* known = nullptr);

// Whether this process may read any file whatever its mode.
bool overridesReadPermission();
// Whether the file system holding `fd` leaves the read test to the system's common rule,
// under which a process that overrides read permission reads every file.
bool permissionFollowsCommonRule(int fd);

// The devices of the file systems whose entries are the system's views rather than files
// anyone keeps (/proc, /sys, /dev and the like), as statAt gives FileInfo::device.
QSet<quint64> pseudoFileSystemDevices();
// Whether a file system type from the mount table is such a file system.
bool isPseudoFileSystem(const QString& type);

// The folder as the system resolves it, links and all, followed by '/'; empty when it
// cannot be resolved.
QByteArray canonicalFolder(const QByteArray& path);

// Opens a file for reading without waiting on it (a FIFO would block the open) and
// without making it the process's terminal.
FileHandle openFileToRead(const QByteArray& path);
