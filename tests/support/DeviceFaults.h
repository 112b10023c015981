// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Faults made below a file system, on its block device, so that a test of reading back
// cannot pass by reading the computer's memory instead of the stick.
namespace DeviceFaults {
// Where the file's first byte lies on its device, from the file system's extent map; -1
// where the file system does not say.
qint64 physicalOffset(const QString& path);
// Changes one byte on the device, under the file system, and writes it through.
bool flipByte(const QString& device, qint64 offset);
} // namespace DeviceFaults
