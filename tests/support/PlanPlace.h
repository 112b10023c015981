// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drives/DriveList.h"
#include "core/plan/CopyPlan.h"

#include <QString>

// Where the preview puts `entry` on the one drive at `root`: the destination its row
// names; empty when the entry has no row. The tests that hold the copy to the preview
// read the preview through this, not through a mapping of their own.
inline QString planPlace(const QString& entry, const QString& root, double depth) {
    CopyPlan plan;
    plan.rebuild({entry}, {DriveRow{root, {}, {}, true}}, depth);
    return plan.isEmpty() ? QString()
                          : plan.rowText(0).section(QString::fromLatin1(kPlanJoiner), 1);
}
