// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/RuntimeDir.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

bool isPrivateRuntimeDir(const QByteArray& path, uid_t uid) {
    struct stat info {};
    if (path.isEmpty() || ::lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & 07777) == 0700;
}

QByteArray chooseRuntimeDir(const QByteArray& current, uid_t uid, const RuntimeDirRoots& roots) {
    if (isPrivateRuntimeDir(current, uid))
        return current;
    const QByteArray session =
        QFile::encodeName(roots.runUser) + '/' + QByteArray::number(static_cast<qulonglong>(uid));
    if (isPrivateRuntimeDir(session, uid))
        return session;
    // Our own folder under /tmp: made with mode 0700, or taken again on a later start only
    // when it is still ours and private. A name someone else holds is passed over for a new
    // unique one, never loosened or entered.
    const QByteArray temp = QFile::encodeName(roots.temp);
    const QByteArray own =
        temp + "/quorvel-runtime-" + QByteArray::number(static_cast<qulonglong>(uid));
    if (::mkdir(own.constData(), 0700) == 0 || errno == EEXIST) {
        if (isPrivateRuntimeDir(own, uid))
            return own;
    }
    QByteArray unique = temp + "/quorvel-runtime-XXXXXX";
    if (::mkdtemp(unique.data()) && isPrivateRuntimeDir(unique, uid))
        return unique;
    return {};
}

void ensurePrivateRuntimeDir() {
    const QByteArray current = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray chosen = chooseRuntimeDir(current, ::getuid());
    if (!chosen.isEmpty() && chosen != current)
        qputenv("XDG_RUNTIME_DIR", chosen);
}
