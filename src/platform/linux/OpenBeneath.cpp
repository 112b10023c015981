// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/OpenBeneath.h"

#include <QByteArrayList>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Older kernels have no openat2: the path is walked a folder at a time, refusing links,
// ".." and folders of another file system.
int walkBeneath(int root, const QByteArray& relative, int flags, mode_t mode) {
    // The root's device number is read once, so that every step of the walk can be checked against
    // it; if fstat fails, -1 is returned with its errno.
    struct stat rootInfo {};
    if (::fstat(root, &rootInfo) != 0)
        return -1;
    const QList<QByteArray> parts = relative.split('/');
    // The walk runs on a duplicate of root, so closing the folder at each step never closes the
    // caller's descriptor.
    int folder = ::fcntl(root, F_DUPFD_CLOEXEC, 0);
    if (folder < 0)
        return -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray& part = parts.at(i);
        const bool last = i == parts.size() - 1;
        // Empty parts come from doubled or trailing slashes ("a//b", "a/") and are skipped; when
        // such a part is last, the caller's flags are applied to the folder reached so far.
        if (part.isEmpty() || part == ".") {
            if (!last)
                continue;
            const int fd = ::openat(folder, ".", flags | O_CLOEXEC, mode);
            ::close(folder);
            return fd;
        }
        if (part == "..") {
            ::close(folder);
            errno = EXDEV;
            return -1;
        }
        // O_NOFOLLOW refuses a link at any step; parts before the last are opened only as
        // read-only folders, and only the last part gets the caller's flags.
        const int next =
            ::openat(folder, part.constData(),
                     (last ? flags : O_RDONLY | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC, mode);
        // errno is kept before close, which may change it.
        const int error = errno;
        ::close(folder);
        if (next < 0) {
            errno = error;
            return -1;
        }
        struct stat info {};
        // A part on another device, such as a mount point, is refused with EXDEV, the same answer
        // openat2 gives under RESOLVE_NO_XDEV.
        if (::fstat(next, &info) != 0 || info.st_dev != rootInfo.st_dev) {
            ::close(next);
            errno = EXDEV;
            return -1;
        }
        if (last)
            return next;
        folder = next;
    }
    return folder;
}

} // namespace

int openBeneath(int root, const QByteArray& relative, int flags, mode_t mode) {
    // Set on the first ENOSYS, so that later calls go straight to the walk.
    static bool noOpenat2 = false;
    const QByteArray path = relative.isEmpty() ? QByteArrayLiteral(".") : relative;
    if (!noOpenat2) {
        struct open_how how {};
        how.flags = static_cast<quint64>(flags | O_CLOEXEC);
        // openat2 refuses a nonzero mode unless a file may be created, so mode is passed only with
        // O_CREAT or O_TMPFILE.
        how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
        how.resolve =
            RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
        for (;;) {
            const long fd = ::syscall(SYS_openat2, root, path.constData(), &how, sizeof how);
            if (fd >= 0)
                return static_cast<int>(fd);
            if (errno == EINTR || errno == EAGAIN)
                continue;
            // Any other error, including a refusal under the resolve rules, is final; only ENOSYS
            // falls back to the walk.
            if (errno != ENOSYS)
                return -1;
            noOpenat2 = true;
            break;
        }
    }
    return walkBeneath(root, path, flags, mode);
}
