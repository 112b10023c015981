#pragma once

#include "core/Status.h"

#include <QString>
#include <QStringList>

// Writes out everything cached for the drive that holds `root`, on a thread of its own,
// while the caller's event loop keeps the windows alive. A drive is only called finished
// once this has succeeded; a drive no longer mounted at `root` fails.
Status syncDriveKeepingWindowsAlive(const QString& root);

// Syncs each drive in turn; one line per drive that failed: root " not synced: " reason.
QStringList syncDrivesKeepingWindowsAlive(const QStringList& roots);

// How both runs name a drive they could not write to.
QString driveNotWritableText(const QString& root, const QString& reason);
