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
    DriveList& list = host.driveList();
    trap.step(100, [&] { host.setBusyPointer(true); });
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

    // The roots come as a list, not as one text split at spaces: a mount point may hold
    // spaces.
    QList<DriveInfo> drives;
    trap.step(108, [&]() -> Status {
        const Result<QList<DriveInfo>> found = volumes.drives();
        if (!found)
            return Status::failure(found.error());
        drives = found.value();
        return Status::success();
    });
    trap.step(114, [&] { list.clear(); });
    for (const DriveInfo& drive : drives) {
        const bool listed = drive.type == DriveType::Removable || showAll;
        if (!listed)
            continue;
        const QString identity = drive.identity.isEmpty() ? drive.root : drive.identity;
        trap.step(124, [&] {
            DriveRow row{drive.root, QString(), QString(), false};
            row.identity = identity;
            list.append(row);
        });
        // The steps below act on the entry just appended, the last one of the list. A drive
        // unmounted while the list is read (several sticks pulled at once) is simply gone:
        // its entry goes again, without a report.
        bool gone = false;
        trap.step(126, [&]() -> Status {
            const Result<QString> label = volumes.volumeLabel(drive.root);
            if (!label) {
                gone = volumes.driveType(drive.root) == DriveType::Unknown;
                return gone ? Status::success() : Status::failure(label.error());
            }
            list.setLabel(list.count() - 1, label.value());
            return Status::success();
        });
        if (gone) {
            list.removeAt(list.count() - 1);
            continue;
        }
        const DriveSpace space = volumes.space(drive.root);
        list.setSpace(list.count() - 1, space.total, space.free);
        list.setFileSystem(list.count() - 1, volumes.fileSystem(drive.root));
        // A volume listed before in this session keeps the mark it had; a new one is
        // checked when it is removable.
        if (trap.decide(128, [&] {
                const std::optional<bool> mark = list.rememberedMark(identity);
                return mark ? *mark : volumes.driveType(drive.root) == DriveType::Removable;
            }))
            trap.step(130, [&] { list.setChecked(list.count() - 1, true); });
        else
            trap.step(132, [&] { list.setChecked(list.count() - 1, false); });
    }
    trap.step(136, [&] { host.rebuildPlan(); });
    trap.step(138, [&] { host.setBusyPointer(false); });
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
