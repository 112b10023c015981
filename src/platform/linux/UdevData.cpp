// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/UdevData.h"

#include "platform/linux/VolumeLabels.h"

#include <QFile>

namespace UdevData {

QString folder() {
    // The environment variable replaces the default folder whenever it is set and not empty.
    const QString fromEnvironment = qEnvironmentVariable("QUORVEL_UDEV_DATA");
    return fromEnvironment.isEmpty() ? QStringLiteral("/run/udev/data") : fromEnvironment;
}

QHash<QString, QString> properties(const QString& folder, const QString& deviceNumber) {
    QHash<QString, QString> found;
    // An empty device number gives an empty map without touching the disk.
    if (deviceNumber.isEmpty())
        return found;
    // For the device "8:17", the file read is "<folder>/b8:17".
    QFile file(folder + QStringLiteral("/b") + deviceNumber);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    // A few dozen short lines; anything far larger is not udev's.
    const QByteArray text = file.read(256 * 1024);
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("E:"))
            continue;
        const qsizetype equals = line.indexOf('=');
        // This rejects lines with no '=' (index -1) and lines with an empty name such as "E:=x";
        // "E:ID_FS_TYPE=vfat" gives the name ID_FS_TYPE and the value vfat.
        if (equals < 3)
            continue;
        // When a name repeats, the later line replaces the earlier one.
        found.insert(QString::fromUtf8(line.mid(2, equals - 2)),
                     QString::fromUtf8(line.mid(equals + 1)));
    }
    return found;
}

QString label(const QHash<QString, QString>& properties) {
    const QString encoded = properties.value(QStringLiteral("ID_FS_LABEL_ENC"));
    // The encoded form is preferred whenever it is present.
    if (!encoded.isEmpty())
        return VolumeLabels::decodeLinkName(encoded);
    return properties.value(QStringLiteral("ID_FS_LABEL"));
}

QString decoded(const QString& encoded) {
    // An empty value stays empty and is never passed to the decoder.
    return encoded.isEmpty() ? QString() : VolumeLabels::decodeLinkName(encoded);
}

} // namespace UdevData
