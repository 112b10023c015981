// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QString>
#include <sys/types.h>

// The attribute bits the program tests, mapped onto what Linux keeps about a file.
namespace FileAttribute {
inline constexpr int Directory = 16; // a folder, or a link to one
} // namespace FileAttribute

// The attribute value of `path`, or the system's reason why it cannot be read (a path
// that does not exist, or a name that is not valid UTF-8 and so names no file).
Result<int> fileAttributes(const QString& path);

// The value for an entry whose target has `mode` (a dangling link passes its own mode).
int attributesFromMode(mode_t mode);
