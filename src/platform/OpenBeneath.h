// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <sys/types.h>

// Opens `relative`, a path inside the open folder `root` (no leading '/'; empty names the
// root itself), without ever leaving it: no symbolic link is followed, no other file
// system is entered and no ".." is taken, so a stick's own links and mounts can never turn
// a write on the stick into a write elsewhere. Returns a descriptor, or -1 with errno
// (ELOOP for a link on the way, EXDEV for a mount or a way out).
int openBeneath(int root, const QByteArray& relative, int flags, mode_t mode = 0);
