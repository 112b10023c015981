// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QString>

class Dialogs;
class DriveListHost;
class VolumeEvents;
class Volumes;
struct DriveInfo;

// Whether the show-all-drives option (setting AllDrives, absent "0") is on.
bool allDrivesShown();

// Whether the drive list shows a drive: a removable one always, any other while the
// show-all option is on.
bool isShownDrive(const DriveInfo& drive);

// The system's volume events for the drives the list shows. The object lives as long as
// the application and delivers on the user-interface thread.
VolumeEvents* systemVolumeEvents();

// Re-lists the drives of the main window or of the one-at-a-time source window, then
// rebuilds that window's copy plan. Removable drives are
// listed checked; with the show-all option on, every other drive is listed too,
// unchecked. A drive gone while it is listed is left out, and a label that cannot be read
// stays empty; any other failure is reported once and ends the listing, and the pointer
// is normal again.
void listMainWindowDrives(DriveListHost& mainWindow, Volumes& volumes, Dialogs& dialogs);
void listSourceWindowDrives(DriveListHost& sourceWindow, Volumes& volumes, Dialogs& dialogs);
