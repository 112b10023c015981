// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QString>
#include <sys/types.h>

// The attribute bits the program tests, mapped onto what Linux keeps about a file.
namespace FileAttribute {
inline constexpr int ReadOnly = 1;   // the owner's write bit is clear
inline constexpr int Hidden = 2;     // the name begins with '.'
inline constexpr int System = 4;     // never set on Linux
inline constexpr int Directory = 16; // a folder, or a link to one
inline constexpr int Archive = 32;   // a regular file, or a link to one
inline constexpr int Alias = 1024;   // a symbolic link
} // namespace FileAttribute

// The attribute value of `path`, or the system's reason why it cannot be read (a path
// that does not exist, or a name that is not valid UTF-8 and so names no file).
Result<int> fileAttributes(const QString& path);

// The value for an entry called `name` whose target has `mode`; `isLink` when the entry
// itself is a symbolic link. A dangling link passes its own mode.
int attributesFromMode(const QString& name, mode_t mode, bool isLink);
