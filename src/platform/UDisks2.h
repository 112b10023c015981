// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// A file system on a removable drive that UDisks2 knows and nobody has mounted yet.
struct UnmountedVolume {
    QString objectPath; // the block device's UDisks2 object, what mount() takes
    QString device;     // "/dev/sdb1"
    QString label;
    QString fileSystem; // "vfat", "exfat", ...

    bool operator==(const UnmountedVolume&) const = default;
};

// A file system's block device as UDisks2 describes it, for formatting: where it is mounted,
// and whether its drive is one the user plugs in.
struct UDisks2Block {
    QString objectPath;
    QString device;
    // Mount points without a trailing '/'.
    QStringList mountPoints;
    bool onRemovableDrive = false;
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

    // Removable drives' file systems that are not mounted, in object order, given to `done`
    // on `context`'s thread once UDisks2 answers (none when it does not); nothing waits for
    // the answer. Nothing runs once `context` is gone.
    void unmountedVolumes(QObject* context,
                          std::function<void(const QList<UnmountedVolume>&)> done) const;

    // Formatting needs the service too; this is what a menu item says without it.
    static QString formattingNotAvailableText();

    // The calls below return at once and run `done` on `context`'s thread when UDisks2
    // answers (never before they return), so that a window stays live while a stick is
    // mounted, ejected or formatted, or the user types a password in the desktop's prompt.
    // Nothing runs once `context` is gone.

    // Every block device that holds a file system.
    void listFileSystems(QObject* context,
                         std::function<void(const Result<QList<UDisks2Block>>&)> done) const;
    // Makes a new file system of `type` ("vfat", "exfat") labelled `label` on a block
    // device. UDisks2 unmounts it first (tear-down) and sets its partition's type to match.
    void format(const QString& objectPath, const QString& type, const QString& label,
                QObject* context, std::function<void(const Status&)> done) const;
    // Mounts a volume where UDisks2 chooses: the mount point on success.
    void mount(const QString& objectPath, QObject* context,
               std::function<void(const Result<QString>&)> done) const;
    // Unmounts the file system mounted at `mountPoint` (with or without its trailing '/'),
    // then powers its drive off so the stick can be pulled. A file still open on it
    // leaves it mounted and says so.
    void eject(const QString& mountPoint, QObject* context,
               std::function<void(const Status&)> done) const;

private:
    QDBusConnection m_bus;
};

// The program's one UDisks2, on the system bus.
UDisks2& systemUDisks2();
