#pragma once

#include "platform/Status.h"

#include <QChar>
#include <QString>

// The separator of the paths the program handles. The helpers take it as a parameter so
// that the same rules serve paths written with a backslash.
inline constexpr QChar kSeparator = QLatin1Char('/');

// The text after the last separator; the whole text when there is none; empty when the
// path ends in a separator.
QString FileNameOf(const QString& path, QChar separator = kSeparator);

// Collapses doubled separators, scanning left to right (a replaced pair is not scanned
// again, so three become two). With a backslash, a path that begins with a separator
// keeps exactly two leading ones (network paths); with '/', leading ones collapse too.
QString CleanPath(const QString& path, QChar separator = kSeparator);

// "." or ".." when the path holds such a component, else empty. Such a path could reach
// outside the place it names (a drive root followed by "../x"), so the program refuses it.
QString dotComponentOf(const QString& path, QChar separator = kSeparator);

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
