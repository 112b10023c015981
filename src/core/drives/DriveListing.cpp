// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveListing.h"

#include "core/drives/DriveList.h"
#include "core/drives/DriveListHost.h"
#include "core/report/ErrorReport.h"
#include "core/settings/SettingsStore.h"
#include "platform/VolumeMonitor.h"
#include "platform/Volumes.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
void listDrives(DriveListHost& host, Volumes& volumes, Dialogs& dialogs, const char* command) {
    guardCommand(dialogs, QString::fromLatin1(command), [&] {
        // The option is read once per listing; a stored value that is not 0 or 1 counts as
        // the default, off.
        const bool showAll = allDrivesShown();
        host.setDriveOptionShown(showAll);

        // The rows are made first and replace the list's in one step, and a failure is told
        // after that: a listing asked for while the report shows (a stick put in meanwhile)
        // then finds this one complete, and its rows are the last word.
        // The roots come as a list, not as one text split at spaces: a mount point may hold
        // spaces.
        const Result<QList<DriveInfo>> drives = volumes.drives();
        DriveList& list = host.driveList();
        QList<DriveRow> rows;
        for (const DriveInfo& drive : drives.valueOr(QList<DriveInfo>())) {
            const bool listed = drive.type == DriveType::Removable || showAll;
            if (!listed)
                continue;
            // A drive unmounted while the list is read (several sticks pulled at once) is
            // simply gone; a label that cannot be read stays empty.
            const Result<QString> label = volumes.volumeLabel(drive.root);
            if (!label && volumes.driveType(drive.root) == DriveType::Unknown)
                continue;
            const QString identity = drive.identity.isEmpty() ? drive.root : drive.identity;
            DriveRow row{drive.root, label.valueOr(QString()), QString(), false};
            row.identity = identity;
            const DriveSpace space = volumes.space(drive.root);
            row.sizeBytes = space.total;
            row.freeBytes = space.free;
            row.fileSystem = volumes.fileSystem(drive.root);
            row.stick = volumes.identity(drive.root);
            // A volume listed before in this session keeps the mark it had; a new one is
            // checked when it is removable.
            const std::optional<bool> mark = list.rememberedMark(identity);
            row.checked = mark ? *mark : volumes.driveType(drive.root) == DriveType::Removable;
            rows.append(row);
        }
        rows += host.notMountedRows();
        list.setListedRows(rows);
        host.rebuildPlan();
        // Said, not passed off as "no drives plugged in": the list and the plan are empty.
        check(drives);
    });
}
} // namespace

bool allDrivesShown() {
    return SettingsStore::flag(SettingKeys::AllDrives);
}

bool isShownDrive(const DriveInfo& drive) {
    return drive.type == DriveType::Removable || allDrivesShown();
}

void listMainWindowDrives(DriveListHost& mainWindow, Volumes& volumes, Dialogs& dialogs) {
    listDrives(mainWindow, volumes, dialogs, "listMainWindowDrives");
}

void listSourceWindowDrives(DriveListHost& sourceWindow, Volumes& volumes, Dialogs& dialogs) {
    listDrives(sourceWindow, volumes, dialogs, "listSourceWindowDrives");
}

VolumeEvents* systemVolumeEvents() {
    static QPointer<VolumeMonitor> monitor;
    if (!monitor)
        // The events follow the drive list's own rule, so a mount the list would not show
        // (a tmpfs, a container, another user's disk) reaches no window.
        monitor =
            new VolumeMonitor(systemVolumes(), isShownDrive, 100, QCoreApplication::instance());
    return monitor;
}
