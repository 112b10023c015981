// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

// The properties udev keeps for each block device (/run/udev/data/b<major>:<minor>), read
// as lsblk reads them: every user can read them, and they hold each volume's own label
// and UUID, where /dev/disk/by-label keeps one link per label for twenty sticks alike.
namespace UdevData {
// The folder of the database: the one QUORVEL_UDEV_DATA names, else /run/udev/data.
QString folder();
// The "E:" properties of the device with that number ("8:17"); empty when udev keeps none.
QHash<QString, QString> properties(const QString& folder, const QString& deviceNumber);
// The volume label among the properties: ID_FS_LABEL_ENC with its \xNN escapes decoded,
// else ID_FS_LABEL; empty when the volume has none.
QString label(const QHash<QString, QString>& properties);
// A property written with udev's \xNN escapes (ID_FS_LABEL_ENC, ID_MODEL_ENC), decoded.
QString decoded(const QString& encoded);
} // namespace UdevData
