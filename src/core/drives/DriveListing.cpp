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
void listDrives(DriveListHost& host, Volumes& volumes, Dialogs& dialogs, const char* location) {
    Trap trap(dialogs, QString::fromLatin1(location));
    const QString showOnlyUsb = QString::fromLatin1(kShowOnlyUsbCaption);
    const QString seeMyDrive = QString::fromLatin1(kSeeMyDriveCaption);
    // The option is read once per listing; a stored value that is not 0 or 1 counts as
    // the default, off.
    bool showAll = false;
    trap.step(102, [&] { showAll = AllDrivesShown(); });
    if (showAll)
        trap.step(104, [&] { host.setDriveOptionCaption(showOnlyUsb); });
    else
        trap.step(106, [&] { host.setDriveOptionCaption(seeMyDrive); });

    // The rows are made first and replace the list's in one step; what failed on the way
    // is reported after that. A listing asked for while such a report shows (a stick put
    // in meanwhile) then finds this one complete, and its rows are the last word.
    QList<std::pair<int, QString>> failures;
    // The roots come as a list, not as one text split at spaces: a mount point may hold
    // spaces.
    QList<DriveInfo> drives;
    if (const Result<QList<DriveInfo>> found = volumes.drives())
        drives = found.value();
    else
        failures.append({108, found.error()});
    DriveList& list = host.driveList();
    QList<DriveRow> rows;
    for (const DriveInfo& drive : drives) {
        const bool listed = drive.type == DriveType::Removable || showAll;
        if (!listed)
            continue;
        const QString identity = drive.identity.isEmpty() ? drive.root : drive.identity;
        DriveRow row{drive.root, QString(), QString(), false};
        row.identity = identity;
        // A drive unmounted while the list is read (several sticks pulled at once) is simply
        // gone: it gets no row, and no report.
        if (const Result<QString> label = volumes.volumeLabel(drive.root))
            row.label = label.value();
        else if (volumes.driveType(drive.root) == DriveType::NoRootDir)
            continue;
        else
            failures.append({126, label.error()});
        const DriveSpace space = volumes.space(drive.root);
        row.sizeBytes = space.total;
        row.freeBytes = space.free;
        row.fileSystem = volumes.fileSystem(drive.root);
        // A volume listed before in this session keeps the mark it had; a new one is
        // checked when it is removable.
        row.checked = trap.decide(128, [&] {
            const std::optional<bool> mark = list.rememberedMark(identity);
            return mark ? *mark : volumes.driveType(drive.root) == DriveType::Removable;
        });
        rows.append(row);
    }
    rows += host.notMountedRows();
    trap.step(114, [&] { list.setListedRows(rows); });
    trap.step(136, [&] { host.rebuildPlan(); });
    for (const auto& [line, reason] : std::as_const(failures))
        trap.report(line, reason);
}
} // namespace

bool AllDrivesShown() {
    return SettingsStore::flag(SettingKeys::AllDrives);
}

bool isShownDrive(const DriveInfo& drive) {
    return drive.type == DriveType::Removable || AllDrivesShown();
}

void listMainWindowDrives(DriveListHost& mainWindow, Volumes& volumes, Dialogs& dialogs) {
    listDrives(mainWindow, volumes, dialogs, "Drives.ListDrives");
}

void listSourceWindowDrives(DriveListHost& sourceWindow, Volumes& volumes, Dialogs& dialogs) {
    listDrives(sourceWindow, volumes, dialogs, "Drives.ListDrives3");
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
