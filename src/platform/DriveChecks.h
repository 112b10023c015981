// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QString>

// True when the path exists and is a folder; never fails.
bool folderExists(const QString& path);

// Whether a destination drive root is still a mount point: a stick that was pulled leaves
// its empty folder behind, and files written there would land on the system disk.
Status checkStillMounted(const QString& driveRoot);
