// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileHandle.h"

#include <unistd.h>
#include <utility>

// Must be called straight after the system call that returned fd: for a negative fd the handle
// keeps that call's errno, which any later call could change.
FileHandle FileHandle::take(int fd) {
    FileHandle handle;
    handle.m_fd = fd;
    handle.m_error = fd >= 0 ? 0 : errno;
    return handle;
}

// The moved-from handle is left empty with EBADF, so it never closes the descriptor it gave up.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(std::exchange(other.m_error, EBADF)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = std::exchange(other.m_error, EBADF);
    }
    return *this;
}

// Close errors are ignored here; closeReporting is the form that returns them.
void FileHandle::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_error = EBADF;
}

// The descriptor is given up before close is called, so even a failed close leaves the handle
// empty and never closes it twice.
int FileHandle::closeReporting() {
    const int fd = std::exchange(m_fd, -1);
    m_error = EBADF;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}
