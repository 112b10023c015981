// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class DriveList;

// What a drive listing touches in the window that owns the list: the list itself, the
// window's busy pointer, its drive-option button and its copy plan.
class DriveListHost {
public:
    virtual ~DriveListHost() = default;

    virtual DriveList& driveList() = 0;
    virtual void setBusyPointer(bool busy) = 0;
    virtual void setDriveOptionCaption(const QString& caption) = 0;
    virtual void rebuildPlan() = 0;
};
