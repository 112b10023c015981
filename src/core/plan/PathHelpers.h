// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QChar>
#include <QString>

// The separator of the paths the program handles.
inline constexpr QChar kSeparator = QLatin1Char('/');

// The text after the last separator; the whole text when there is none; empty when the
// path ends in a separator.
QString fileNameOf(const QString& path);

// Collapses doubled separators, scanning left to right (a replaced pair is not scanned
// again, so three become two), leading ones too.
QString cleanPath(const QString& path);

// "." or ".." when the path holds such a component, else empty. Such a path could reach
// outside the place it names (a drive root followed by "../x"), so the program refuses it.
QString dotComponentOf(const QString& path);
// Whether the path holds such a component; a quick test spares the split for the usual
// path, which holds none.
bool hasDotComponent(const QString& path);
