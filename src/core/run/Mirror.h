// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/Manifest.h"

#include <QByteArray>
#include <QList>

// What makes a drive a mirror of the set: everything in the folders the set writes that
// the set does not have. Only those folders are looked into, so a set that lands in its own
// folder ("Kurs/") leaves the rest of the stick alone, while a set merged into the root
// takes the root for its own. Returns paths relative to the drive root, each folder's
// entries together; a folder that is not in the set stands for everything in it.
QList<QByteArray> notInTheSet(int rootFolder, const Manifest& manifest);
