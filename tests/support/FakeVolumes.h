// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Volumes.h"

#include <QList>
#include <QString>

// Drives for tests of the listing logic: a table of roots, types and labels, with the
// failures the system could report.
class FakeVolumes : public Volumes {
public:
    struct Drive {
        QString root;
        int type = DriveType::Removable;
        QString label;
        bool labelFails = false;
        // Empty: the root stands for the volume.
        QString identity = QString();
        DriveSpace space = DriveSpace();
        StickIdentity stick = StickIdentity();
    };

    QList<Drive> table;

    // A system drive, an optical disc and two labelled sticks, as list windows see them.
    static QList<Drive> fourDrives() {
        return {{"/", DriveType::Fixed, "System"},
                {"/media/cdrom/", DriveType::Optical, "PHOTOS"},
                {"/media/anna/E/", DriveType::Removable, "STICK E"},
                {"/media/anna/F/", DriveType::Removable, "STICK F"}};
    }
    // Removable disks plugged in with nothing mounted.
    int unmounted = 0;
    int unmountedRemovableDisks() override { return unmounted; }
    // Sticks left out for their mount points' names.
    QStringList unusable;
    QStringList unusableMountPoints() override { return unusable; }

    // Reading the drives fails with this reason when it is not empty.
    QString tableFailure;

    Result<QList<DriveInfo>> drives() override {
        if (!tableFailure.isEmpty())
            return Result<QList<DriveInfo>>::failure(tableFailure);
        QList<DriveInfo> out;
        for (const Drive& d : table)
            out.append(DriveInfo{d.root, d.type, d.identity});
        return out;
    }
    int driveType(const QString& root) override {
        for (const Drive& d : table)
            if (d.root == root)
                return d.type;
        return DriveType::Unknown;
    }
    DriveSpace space(const QString& root) override {
        for (const Drive& d : table)
            if (d.root == root)
                return d.space;
        return {};
    }
    StickIdentity identity(const QString& root) override {
        for (const Drive& d : table)
            if (d.root == root)
                return d.stick;
        return {};
    }
    Result<QString> volumeLabel(const QString& root) override {
        for (const Drive& d : table) {
            if (d.root != root)
                continue;
            if (d.labelFails)
                return Result<QString>::failure(QStringLiteral("The device is not ready."));
            return d.label;
        }
        return Result<QString>::failure(QStringLiteral("No such device"));
    }
};
