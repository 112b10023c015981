#pragma once

#include "core/Status.h"

#include <QString>

// Writes out everything cached for the drive that holds `root`, on a thread of its own,
// while the caller's event loop keeps the windows alive. A drive is only called finished
// once this has succeeded; a drive no longer mounted at `root` fails.
Status syncDriveKeepingWindowsAlive(const QString& root);
