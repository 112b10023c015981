// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small sysfs tree in a temporary folder, named by QUORVEL_SYSFS while the object lives,
// so the drive layer classifies real loop devices as the test wants them; beside it an
// empty udev database, named by QUORVEL_UDEV_DATA, that a test can give records.
class FakeSysfs {
public:
    FakeSysfs();
    ~FakeSysfs();
    FakeSysfs(const FakeSysfs&) = delete;
    FakeSysfs& operator=(const FakeSysfs&) = delete;

    QString root() const { return m_dir.path(); }

    QString udevData() const { return m_dir.path() + QStringLiteral("/udev-data"); }

    // Makes the disk behind a block device node (such as /dev/loop3) a removable disk.
    bool makeRemovable(const QString& deviceNode);
    // Gives the device behind a node a udev record of "KEY=value" properties.
    bool setUdevProperties(const QString& deviceNode, const QStringList& properties);
    // The udev record file of a device number ("8:17") below a database folder.
    static void writeUdevRecord(const QString& folder, const QString& deviceNumber,
                                const QStringList& properties);

    // Builds a tree below root from lines "path = content" (a file) and "path -> target" (a
    // symbolic link), paths relative to root; folders are made as needed.
    static void build(const QString& root, const QStringList& lines);

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
    QByteArray m_previousUdev;
    bool m_hadPreviousUdev = false;
};
