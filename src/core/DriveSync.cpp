#include "core/DriveSync.h"

#include "core/BackgroundWork.h"
#include "core/PathHelpers.h"
#include "platform/FileCopy.h"

Status syncDriveKeepingWindowsAlive(const QString& root) {
    // A stick that went away meanwhile cannot be synced, and its folder now belongs to
    // another file system, whose sync would say nothing about the stick.
    const Status mounted = checkStillMounted(root);
    if (!mounted)
        return mounted;
    return runKeepingWindowsAlive([root] { return syncFileSystem(root); });
}

QStringList syncDrivesKeepingWindowsAlive(const QStringList& roots) {
    QStringList failures;
    for (const QString& root : roots) {
        const Status synced = syncDriveKeepingWindowsAlive(root);
        if (!synced)
            failures.append(root + QStringLiteral(" not synced: ") + synced.error());
    }
    return failures;
}

QString driveNotWritableText(const QString& root, const QString& reason) {
    return root + QStringLiteral(" cannot be written: ") + reason;
}
