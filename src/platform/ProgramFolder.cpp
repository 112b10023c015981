// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef QUORVEL_DATA_FROM_BIN
#define QUORVEL_DATA_FROM_BIN "../share/quorvel"
#endif

QString programFolderBeside(const QString& executableFolder) {
    // Installed, bin/ is shared with other programs and the files live in the data folder
    // beside it; in the build tree, or in a folder unpacked by hand, there is no such
    // folder and the files sit beside the executable.
    const QString installed =
        QDir::cleanPath(executableFolder + QStringLiteral("/" QUORVEL_DATA_FROM_BIN));
    if (QFileInfo(installed).isDir())
        return installed;
    return QDir::cleanPath(executableFolder);
}

QString programFolder() {
    const QString overridden = qEnvironmentVariable("QUORVEL_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return programFolderBeside(QCoreApplication::applicationDirPath());
}

QString programFile(const QString& relativePath) {
    return programFolder() + QLatin1Char('/') + relativePath;
}
