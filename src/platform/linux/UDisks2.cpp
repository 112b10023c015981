// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/UDisks2.h"
#include <QDBusConnectionInterface>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// UDisks2 hands out paths as byte strings ending in a NUL.
QString fromBytes(QByteArray bytes) {
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

QList<QByteArray> mountPointsOf(const Interfaces& interfaces) {
    QList<QByteArray> points;
    const QVariant value = interfaces.value(kFilesystem).value(QStringLiteral("MountPoints"));
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> points;
    return points;
}

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The same rule as the mount table's: a drive the user plugs in, whatever its firmware
// says of the port.
bool isRemovableDrive(const QVariantMap& drive) {
    static const QStringList hotPlugBuses{QStringLiteral("usb"), QStringLiteral("sdio"),
                                          QStringLiteral("ieee1394")};
    return drive.value(QStringLiteral("Removable")).toBool() ||
           drive.value(QStringLiteral("MediaRemovable")).toBool() ||
           hotPlugBuses.contains(drive.value(QStringLiteral("ConnectionBus")).toString());
}

// A failed call's text for the user: the service missing, a busy drive, or UDisks2's own.
QString failureText(const QDBusMessage& reply, const QString& what) {
    const QString name = reply.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NoServer"))
        return UDisks2::notAvailableText();
    if (name == QLatin1String("org.freedesktop.UDisks2.Error.DeviceBusy"))
        return QStringLiteral("%1 is in use: a file on it is still open. Close the programs "
                              "and windows that use it, then eject it again.")
            .arg(what);
    return QStringLiteral("%1: %2").arg(what, reply.errorMessage());
}

// Mounting and unmounting may wait for the user's password in the desktop's own prompt,
// or for a slow stick's data to be written out; a listing is asked at every mount change
// and must not hold the window up for long when the service hangs.
constexpr int kActionTimeoutMs = 120000;
constexpr int kListTimeoutMs = 5000;

QDBusMessage call(const QDBusConnection& bus, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments = {},
                  int timeoutMs = kActionTimeoutMs) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, timeoutMs);
}

Result<ManagedObjects> managedObjects(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return Result<ManagedObjects>::failure(UDisks2::notAvailableText());
    const QDBusMessage reply = call(bus, QStringLiteral("/org/freedesktop/UDisks2"),
                                    QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                    QStringLiteral("GetManagedObjects"), {}, kListTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return Result<ManagedObjects>::failure(UDisks2::notAvailableText());
    ManagedObjects objects;
    reply.arguments().at(0).value<QDBusArgument>() >> objects;
    return objects;
}
} // namespace

UDisks2::UDisks2(const QDBusConnection& systemBus) : m_bus(systemBus) {}

QString UDisks2::notAvailableText() {
    return QStringLiteral("Mounting and ejecting drives needs the UDisks2 service, which is "
                          "not available on this computer.");
}

QList<UnmountedVolume> UDisks2::unmountedVolumes() const {
    const Result<ManagedObjects> objects = managedObjects(m_bus);
    QList<UnmountedVolume> volumes;
    if (!objects)
        return volumes;
    for (auto it = objects.value().cbegin(); it != objects.value().cend(); ++it) {
        const Interfaces& interfaces = it.value();
        if (!interfaces.contains(kBlock) || !interfaces.contains(kFilesystem))
            continue;
        const QVariantMap& block = interfaces.value(kBlock);
        if (block.value(QStringLiteral("HintIgnore")).toBool() ||
            block.value(QStringLiteral("IdUsage")).toString() != QLatin1String("filesystem") ||
            !mountPointsOf(interfaces).isEmpty())
            continue;
        const QString drivePath =
            block.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
        const Interfaces drive = objects.value().value(QDBusObjectPath(drivePath));
        if (!isRemovableDrive(drive.value(kDrive)))
            continue;
        volumes.append({it.key().path(),
                        fromBytes(block.value(QStringLiteral("Device")).toByteArray()),
                        block.value(QStringLiteral("IdLabel")).toString(),
                        block.value(QStringLiteral("IdType")).toString()});
    }
    return volumes;
}

Result<QString> UDisks2::mount(const QString& objectPath) const {
    if (!m_bus.isConnected())
        return Result<QString>::failure(notAvailableText());
    const QDBusMessage reply =
        call(m_bus, objectPath, kFilesystem, QStringLiteral("Mount"), {QVariantMap()});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return Result<QString>::failure(failureText(reply, QStringLiteral("The drive")));
    return reply.arguments().at(0).toString();
}

Status UDisks2::eject(const QString& mountPoint) const {
    const Result<ManagedObjects> objects = managedObjects(m_bus);
    if (!objects)
        return Status::failure(objects.error());
    const QString wanted = withoutTrailingSlash(mountPoint);
    const QString what = QStringLiteral("The drive at %1").arg(wanted);
    for (auto it = objects.value().cbegin(); it != objects.value().cend(); ++it) {
        bool mountedThere = false;
        for (const QByteArray& point : mountPointsOf(it.value()))
            mountedThere = mountedThere || fromBytes(point) == wanted;
        if (!mountedThere)
            continue;
        const QDBusMessage unmounted =
            call(m_bus, it.key().path(), kFilesystem, QStringLiteral("Unmount"), {QVariantMap()});
        if (unmounted.type() != QDBusMessage::ReplyMessage)
            return Status::failure(failureText(unmounted, what));
        const QString drivePath =
            it.value().value(kBlock).value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
        // A card reader's slot or a drive that cannot be powered off is unmounted, and
        // that is enough to pull it safely.
        const QVariantMap drive = objects.value().value(QDBusObjectPath(drivePath)).value(kDrive);
        if (!drive.value(QStringLiteral("CanPowerOff")).toBool())
            return Status::success();
        const QDBusMessage off =
            call(m_bus, drivePath, kDrive, QStringLiteral("PowerOff"), {QVariantMap()});
        if (off.type() != QDBusMessage::ReplyMessage)
            return Status::failure(failureText(off, what));
        return Status::success();
    }
    return Status::failure(
        QStringLiteral("%1 is not known to the UDisks2 service, so it cannot be ejected here.")
            .arg(what));
}

bool UDisks2::available() const {
    const QDBusConnectionInterface* bus = m_bus.isConnected() ? m_bus.interface() : nullptr;
    if (!bus)
        return false;
    const QString name = QStringLiteral("org.freedesktop.UDisks2");
    return bus->isServiceRegistered(name).value() ||
           bus->activatableServiceNames().value().contains(name);
}

UDisks2& systemUDisks2() {
    static UDisks2 udisks;
    return udisks;
}
