// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/FakeVolumes.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A dbus-daemon of the test's own with a mock UDisks2 on it (python3-dbusmock and the
// template tests/support/udisks2_template.py). The program under test reaches it as its
// system bus through connection(); the machine's own buses are never touched.
class MockUDisks2 {
public:
    // Empty when the bus and the service run; otherwise why not (the test skips).
    QString start(const QString& folder);
    QDBusConnection connection() const;
    // The bus's address, for a program that takes it as its system bus.
    QString address() const { return m_bus.address(); }

    // Adds a stick with one partition (mounted at `mountedAt` unless empty); returns the
    // partition's object path.
    QString addStick(const QString& name, const QString& label, const QString& mountedAt,
                     bool usb = true, bool busy = false);
    // The same stick mounted in a folder of `folder` named after it, and listed in `volumes`
    // as a removable drive of `size` bytes, all free; returns its drive root.
    QString addMountedStick(FakeVolumes& volumes, const QString& folder, const QString& name,
                            const QString& label, qint64 size, bool usb = true, bool busy = false);
    // The methods an object was called with, in order ("Mount", "Unmount", "PowerOff").
    QStringList calls(const QString& objectPath) const;
    // The arguments of each call of one method of an object, in order.
    QList<QVariantList> callArguments(const QString& objectPath, const QString& method) const;
    // "Format sdb1", "Mount sdb1": the Format and Mount calls of every stick in the order
    // they reached the service.
    QStringList formatAndMountOrder() const;
    // Mounts from now on go below `folder`, where the mock makes them as plain folders.
    void setMountFolder(const QString& folder);
    // Mounts from now on answer only after `milliseconds`, as a slow stick or the
    // desktop's password prompt keeps them waiting.
    void setMountDelay(int milliseconds);

private:
    PrivateBus m_bus{QStringLiteral("quorvel-udisks2-test-bus")};
};
