// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QString>

// True when the path exists and is a folder; never fails.
bool FolderExists(const QString& path);

// True when a scratch folder (temp0000, temp0001, ...) can be created in `folder` and is
// then removed. `folder` ends in a separator. False for a missing folder, a read-only
// medium or missing rights; never fails.
bool CanWriteTo(const QString& folder);
// The same probe, with the system's reason when the folder cannot be written.
Status probeWrite(const QString& folder);
// The probe in an open folder: 0, or the error number of the failed creation.
int probeWriteAt(int folder);

// Whether a destination drive root may be written: it must still be a mount point (a
// stick that was pulled leaves its empty folder behind, and files written there would
// land on the system disk), and the write probe must succeed.
Status probeDriveRoot(const QString& driveRoot);
// The first half of that probe: the root is still a mount point.
Status checkStillMounted(const QString& driveRoot);
// Tests that use plain folders as drives switch the mount-point test off.
void setPlainFoldersCountAsDrives(bool allowed);
