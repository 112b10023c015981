/*
 * Fills a host window's drive list from the volumes, running each step through a Trap named after
 * the calling entry point, with the busy pointer set at the start and cleared at the end.
 * Removable drives are always listed, other drives only while the AllDrivesShown setting is
 * non-zero. Each appended row then gets its volume label and a check mark that follows the drive
 * type. ListDrives and ListDrives3 differ only in the location text they pass.
 */
#include "drives/Drives.h"

#include "core/ErrorReport.h"
#include "drives/DriveList.h"
#include "drives/DriveListHost.h"
#include "platform/Volumes.h"
#include "shell/SettingsStore.h"

namespace {
void listDrives(DriveListHost& host, Volumes& volumes, Dialogs& dialogs, const char* location) {
    Trap trap(dialogs, QString::fromLatin1(location));
    DriveList& list = host.driveList();
    trap.step(100, [&] { host.setBusyPointer(true); });
    const QString showOnlyUsb = QString::fromLatin1(kShowOnlyUsbCaption);
    const QString seeMyDrive = QString::fromLatin1(kSeeMyDriveCaption);
    // The option button offers the opposite of the current state: while all drives are shown it
    // offers to show only USB drives.
    if (trap.decide(102, [&] { return AllDrivesShown(); }))
        trap.step(104, [&] { host.setDriveOptionCaption(showOnlyUsb); });
    else
        trap.step(106, [&] { host.setDriveOptionCaption(seeMyDrive); });

    // The roots come as a list, not as one text split at spaces: a mount point may hold
    // spaces.
    QList<DriveInfo> drives;
    // On failure `drives` stays empty and the error goes to the trap as this step's Status.
    trap.step(108, [&]() -> Status {
        const Result<QList<DriveInfo>> found = volumes.drives();
        if (!found)
            return Status::failure(found.error());
        drives = found.value();
        return Status::success();
    });
    trap.step(114, [&] { list.clear(); });
    for (const DriveInfo& drive : drives) {
        // The setting is read again for each drive. A removable drive is listed whatever the
        // setting holds; a fixed drive is listed only when the setting is on. A failed read hands
        // its error to the decision.
        const bool listed = trap.decide(120, [&]() -> Result<bool> {
            const Result<bool> showAll = AllDrivesShown();
            if (!showAll)
                return showAll;
            return drive.type == DriveType::Removable || showAll.value();
        });
        if (!listed)
            continue;
        // The row starts with an empty label and no check mark; the next two steps fill these in.
        trap.step(124, [&] { list.append(DriveRow{drive.root, QString(), QString(), false}); });
        // The steps below act on the entry just appended, the last one of the list.
        trap.step(126, [&] {
            const QString label = check(volumes.volumeLabel(drive.root));
            list.setLabel(list.count() - 1, label);
        });
        // The mark comes from asking the volumes again by root, so while all drives are shown,
        // fixed drives are listed unticked.
        if (trap.decide(128, [&] { return volumes.driveType(drive.root) == DriveType::Removable; }))
            trap.step(130, [&] { list.setChecked(list.count() - 1, true); });
        else
            trap.step(132, [&] { list.setChecked(list.count() - 1, false); });
    }
    // The plan is rebuilt once, after the whole list is in place.
    trap.step(136, [&] { host.rebuildPlan(); });
    trap.step(138, [&] { host.setBusyPointer(false); });
}
} // namespace

// Any non-zero number counts as on, for example 1 or -1; text that does not parse passes its error
// on.
Result<bool> AllDrivesShown() {
    const Result<double> value =
        SettingText::toNumber(SettingsStore::read(SettingKeys::AllDrives, 0));
    if (!value)
        return Result<bool>::failure(value.error());
    return value.value() != 0.0;
}

void ListDrives(DriveListHost& mainWindow, Volumes& volumes, Dialogs& dialogs) {
    listDrives(mainWindow, volumes, dialogs, "Drives.ListDrives");
}

void ListDrives3(DriveListHost& sourceWindow, Volumes& volumes, Dialogs& dialogs) {
    listDrives(sourceWindow, volumes, dialogs, "Drives.ListDrives3");
}
