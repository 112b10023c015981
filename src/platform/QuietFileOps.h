// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <atomic>

// Quiet file operations on paths: none of them fails; errors become results or are
// ignored. The copy runs write through the copy engine's lanes instead.

// True when the file or folder (or the target of a link) exists and its date stamp can
// be read.
bool PathExists(const QString& path);

// Handles the pending events once, then deletes the file (or link); errors are ignored.
void DeleteFileQuiet(const QString& path);

// Sets the program's file attributes on a file or folder: read-only (1) clears the write
// bits, anything without it makes the item writable for its owner. Hidden, system and
// archive have no bit of their own here. A link is left alone. Errors are ignored.
void SetAttributesQuiet(const QString& path, int attributes);

// Merges the tree of `sourceFolder` into `destinationFolder` (created when missing; its
// parent must exist): folders are created, files copied with the same routine as single
// files (a file of the same name is replaced), symbolic links copied as links. FIFOs,
// sockets and devices are passed over. Errors do not stop the merge; the result is the
// number of items that could not be copied (0 when everything was).
// With `stayOnFileSystem`, folders that belong to another file system (mounts inside the
// tree) are passed over, as a copy of a whole drive must never reach into /proc or /sys.
// A nonzero `cancel` stops the merge before its next item (the file being copied stops at
// its next chunk). `firstFailure`, when given, receives the first item that failed and why.
int CopyFolderQuiet(const QString& sourceFolder, const QString& destinationFolder,
                    bool stayOnFileSystem = false, const std::atomic<int>* cancel = nullptr,
                    QString* firstFailure = nullptr);
