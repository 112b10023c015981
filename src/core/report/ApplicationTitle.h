// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The product name, and the title of every message box that has no title of its own.
inline constexpr const char* kProductName = "Quorvel";

// Shortens the product name at word boundaries to at most 40 characters. The cut happens
// at least once; a name without a space has no place to cut and is used whole.
QString shortenedTitle(const QString& productName);

void setApplicationTitle();
QString applicationTitle();
