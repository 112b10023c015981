// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cerrno>
#include <functional>

// Receives the file's size and the number of bytes copied so far: once at the start and
// again after every chunk. For a large file a chunk counts only once it has reached the
// medium, so the numbers follow the drive rather than the memory cache.
using CopyProgress = std::function<void(qint64 total, qint64 written)>;

// Copies one regular file into an open folder: the new file is `name` in `folder` (one
// name, no '/'). The data goes to a file without a name where the file system allows it,
// else to a hidden temporary name, and takes `name` only when the copy is complete, so a
// failed or cancelled copy leaves any earlier file of that name as it was and no partial
// file under the final name. An existing file whose owner write bit is clear (read-only)
// is not replaced. Mode bits and modification time are kept where the file system keeps
// them. A nonzero `cancelRequest` stops the copy at its next progress report. A source
// that is not a regular file (FIFO, socket, device) fails at once, a folder with EISDIR.
// Returns 0 or the error number; `sourceSide`, when given, tells whether the failure
// was the source's (missing, unreadable, not a regular file: ENOTSUP) rather than the
// destination's. When the older file had to be removed to make room for the new one, the
// copy is finished even if `cancelRequest` asks it to stop, so that a stop never loses
// both. A destination that is the source itself (the same device and inode) is left as
// it is, and the copy succeeds: it is already in place. A source that changes while it is
// read fails with kSourceChanged.
// `onData`, when given, sees every block of the source as it is read, with its offset (a
// copy that starts again starts at offset 0 again); the data then always passes through
// the program, never only through the kernel.
// `fault`, when given, is called before each chunk (see CopyFaultHook).
using CopyData = std::function<void(const char* data, qint64 size, qint64 offset)>;
// A seam for tests: called before each chunk of a copy with the destination folder, the
// file's name and the chunk's number (from 1); a nonzero result fails the copy there with
// that error number, as if the system had said so.
using CopyFaultHook = std::function<int(int folder, const QByteArray& name, int chunk)>;
int copyFileInto(int folder, const QByteArray& name, const QByteArray& source,
                 const CopyProgress& progress, const std::atomic<int>& cancelRequest,
                 bool* sourceSide, const CopyData* onData = nullptr,
                 const CopyFaultHook* fault = nullptr);

// The error a copy fails with when its source changed while it was read (its size or its
// modification or change time moved, or it ended early); the older copy on the drive is
// then kept. ESTALE is what a network file system says of a source replaced under it.
inline constexpr int kSourceChanged = ESTALE;

// Temporary files of the copies are hidden and named with this prefix and up to 13
// letters and digits; a run that was killed may have left some behind.
inline constexpr const char* kTemporaryPrefix = ".quorvel-";
QByteArray temporaryName();
bool isTemporaryName(const QByteArray& name);
// Removes from the open folder the temporary files that copies no longer write (a run that
// was killed, a computer that went off): only names of the program's own pattern, and
// never one a copy still holds. Returns how many went.
int removeLeftoverTemporaries(int folder);
