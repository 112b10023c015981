// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drives/DriveList.h"

#include <QList>
#include <QString>

// What a drive listing touches in the window that owns the list: the list itself, its
// drive-option button and its copy plan.
class DriveListHost {
public:
    virtual ~DriveListHost() = default;

    virtual DriveList& driveList() = 0;
    // Whether every drive is listed (the drive-option button then offers USB drives only).
    virtual void setDriveOptionShown(bool allShown) = 0;
    virtual void rebuildPlan() = 0;
    // The greyed rows of sticks plugged in but not mounted, listed after the drives.
    virtual QList<DriveRow> notMountedRows() { return {}; }
};
