// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// Qt keeps sockets and locks in $XDG_RUNTIME_DIR and warns at every start when it is unset
// or not a private folder of the user. Where the desktop session gave none (a console, su,
// a container), the program picks one before the application object exists: the user's
// /run/user/<uid> when it is private, else a folder of its own under /tmp that only the user
// can enter.
struct RuntimeDirRoots {
    QString runUser = QStringLiteral("/run/user");
    QString temp = QStringLiteral("/tmp");
};

// Whether `path` is a folder (not a link) owned by `uid` with mode 0700, as Qt wants it.
bool isPrivateRuntimeDir(const QByteArray& path, uid_t uid);

// The folder to use, made when needed: `current` when it is already private, else one of the
// two above; empty when none can be had safely.
QByteArray chooseRuntimeDir(const QByteArray& current, uid_t uid,
                            const RuntimeDirRoots& roots = RuntimeDirRoots());

// Sets XDG_RUNTIME_DIR to chooseRuntimeDir() of the present one, for this process.
void ensurePrivateRuntimeDir();
