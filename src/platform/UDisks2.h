// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QDBusConnection>
#include <QList>
#include <QString>

// A file system on a removable drive that UDisks2 knows and nobody has mounted yet.
struct UnmountedVolume {
    QString objectPath; // the block device's UDisks2 object, what mount() takes
    QString device;     // "/dev/sdb1"
    QString label;
    QString fileSystem; // "vfat", "exfat", ...
};

// Mounting and ejecting sticks through the UDisks2 service on the system bus, as a file
// manager does, so a normal user needs no root. Where the service does not run, every
// list is empty and every action fails with the same plain text; the program then works
// from the mount table alone.
class UDisks2 {
public:
    explicit UDisks2(const QDBusConnection& systemBus = QDBusConnection::systemBus());

    static QString notAvailableText();
    // Whether the service runs, or would start when asked.
    bool available() const;

    // Removable drives' file systems that are not mounted, in object order.
    QList<UnmountedVolume> unmountedVolumes() const;
    // Mounts a volume where UDisks2 chooses; the mount point on success.
    Result<QString> mount(const QString& objectPath) const;
    // Unmounts the file system mounted at `mountPoint` (with or without its trailing '/'),
    // then powers its drive off so the stick can be pulled. A file still open on it
    // leaves it mounted and says so.
    Status eject(const QString& mountPoint) const;

private:
    QDBusConnection m_bus;
};

// The program's one UDisks2, on the system bus.
UDisks2& systemUDisks2();
