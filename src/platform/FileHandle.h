// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cerrno>

// An open file or folder, closed when the handle goes. A handle that could not be opened
// keeps the system's error number, so the caller can tell the drive's failure by its kind.
// Move-only: one descriptor has one owner, which matters on lanes that each run on a
// thread of their own.
class FileHandle {
public:
    FileHandle() = default;
    // Takes over `fd`; for -1 the handle keeps errno as the reason it is not open.
    static FileHandle take(int fd);
    ~FileHandle() { close(); }
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool valid() const { return m_fd >= 0; }
    explicit operator bool() const { return valid(); }
    int fd() const { return m_fd; }
    // Why it is not open; 0 while it is.
    int error() const { return m_error; }
    void close();
    // Closes it now: 0, or the system's error number (on some file systems the last write
    // error only shows when the file is closed).
    int closeReporting();

private:
    int m_fd = -1;
    int m_error = EBADF;
};
