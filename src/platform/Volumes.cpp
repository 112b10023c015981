// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Volumes.h"

#include "platform/linux/LinuxVolumes.h"

#include "platform/DriveFileSystem.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QStorageInfo>

DriveSpace Volumes::space(const QString& root) {
    const QStorageInfo storage(root);
    if (!storage.isValid() || !storage.isReady())
        return {};
    // The room this user may fill, as the copy will meet it.
    return {storage.bytesTotal(), storage.bytesAvailable()};
}

QString Volumes::fileSystem(const QString& root) {
    const FileHandle folder = openFolder(QFile::encodeName(root));
    return folder ? learnDriveFileSystem(folder.fd()).type : QString();
}

Volumes& systemVolumes() {
    static LinuxVolumes volumes;
    return volumes;
}

QString StickIdentity::text() const {
    QString maker = (vendor + QLatin1Char(' ') + model).simplified();
    if (!serial.isEmpty())
        maker += (maker.isEmpty() ? QString() : QStringLiteral(", ")) +
                 //: A stick's serial number, after its maker and model.
                 QCoreApplication::translate("Volumes", "serial %1").arg(serial);
    return maker;
}
