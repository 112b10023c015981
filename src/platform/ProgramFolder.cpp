#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder() {
    const QString overridden = qEnvironmentVariable("QUORVEL_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& relativePath) {
    return programFolder() + QLatin1Char('/') + relativePath;
}
