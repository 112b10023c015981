// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/UDisks2.h"
#include <QCoreApplication>
#include <QDBusConnectionInterface>

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QMap>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kDeviceBusy = QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy");

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// UDisks2 hands out paths as byte strings ending in a NUL.
QString fromBytes(QByteArray bytes) {
    // The trailing NUL is dropped: the bytes "/media/x" plus NUL give "/media/x"; bytes without
    // one are kept whole.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

QList<QByteArray> mountPointsOf(const Interfaces& interfaces) {
    QList<QByteArray> points;
    // MountPoints comes as a marshalled array of byte strings; when the property or the interface
    // is missing, the list stays empty.
    const QVariant value = interfaces.value(kFilesystem).value(QStringLiteral("MountPoints"));
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> points;
    return points;
}

QString withoutTrailingSlash(QString path) {
    // "/media/x/" becomes "/media/x", the form UDisks2 reports, so the two can be compared
    // directly.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The same rule as the mount table's: a drive the user plugs in, whatever its firmware
// says of the port.
bool isRemovableDrive(const QVariantMap& drive) {
    static const QStringList hotPlugBuses{QStringLiteral("usb"), QStringLiteral("sdio"),
                                          QStringLiteral("ieee1394")};
    // Any one of the three is enough: the drive's own flag, removable media, or a hot-plug
    // connection bus.
    return drive.value(QStringLiteral("Removable")).toBool() ||
           drive.value(QStringLiteral("MediaRemovable")).toBool() ||
           hotPlugBuses.contains(drive.value(QStringLiteral("ConnectionBus")).toString());
}

// A failed call's text for the user: the service missing, a busy drive, or UDisks2's own.
QString failureText(const QDBusMessage& reply, const QString& what,
                    const QString& notAvailable = UDisks2::notAvailableText()) {
    const QString name = reply.errorName();
    // All four errors mean there is no bus or no service at all, so the caller's notAvailable text
    // is shown instead of the raw D-Bus message.
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NoServer"))
        return notAvailable;
    if (name == kDeviceBusy)
        //: %1 is "The drive at /media/anna/KURS" or "The drive".
        return QCoreApplication::translate("UDisks2",
                                           "%1 is in use: a file on it is still open. Close the "
                                           "programs and windows that use it, then eject it again.")
            .arg(what);
    // Any other error reads as the subject followed by UDisks2's own message, for example "The
    // drive at /media/x: <message>".
    return QStringLiteral("%1: %2").arg(what, reply.errorMessage());
}

// Mounting and unmounting may wait for the user's password in the desktop's own prompt,
// or for a slow stick's data to be written out; a listing is asked at every mount change
// and must not hold the window up for long when the service hangs.
constexpr int kActionTimeoutMs = 120000;
// This is the limit for every GetManagedObjects call, in unmountedVolumes, eject and
// listFileSystems.
constexpr int kListTimeoutMs = 5000;
// Making a file system on a large, slow stick, after the desktop's password prompt.
constexpr int kFormatTimeoutMs = 30 * 60 * 1000;

QDBusMessage managedObjectsCall() {
    // GetManagedObjects returns every UDisks2 object with all its interfaces and properties in one
    // answer.
    return QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/UDisks2"),
                                          QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                          QStringLiteral("GetManagedObjects"));
}

Result<ManagedObjects> managedObjectsIn(const QDBusMessage& reply, const QString& notAvailable) {
    // An error reply or an empty answer becomes the caller's notAvailable text rather than the
    // error's own message.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return Result<ManagedObjects>::failure(notAvailable);
    ManagedObjects objects;
    // The first argument is demarshalled into the nested maps of path, then interface, then
    // property.
    reply.arguments().at(0).value<QDBusArgument>() >> objects;
    return objects;
}

// Sends a call and runs `done` with its answer on `context`'s thread; the watcher is a child
// of `context`, so nothing runs once `context` is gone. A call that cannot be sent (no bus)
// is answered with an error the same way, later, never before this returns.
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& message, int timeoutMs,
                  QObject* context, std::function<void(const QDBusMessage&)> done) {
    // Qt gives no pending call at all without a connection, and so no answer.
    if (!bus.isConnected()) {
        // The queued call makes done run after whenAnswered returns and on context's thread; it is
        // dropped if context is destroyed first.
        QMetaObject::invokeMethod(
            context,
            [done = std::move(done)] {
                done(QDBusMessage::createError(QDBusError::Disconnected,
                                               QStringLiteral("Not connected to D-Bus")));
            },
            Qt::QueuedConnection);
        return;
    }
    // The watcher is parented to context, so it is destroyed together with context.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), context);
    // With context as the receiver, the lambda never runs after context is gone.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         // deleteLater is used because the watcher is still emitting finished when
                         // this runs.
                         watcher->deleteLater();
                         // A call that times out arrives here as an error reply, so done always
                         // gets exactly one message.
                         done(watcher->reply());
                     });
}

QList<UDisks2Block> fileSystemsIn(const ManagedObjects& objects) {
    QList<UDisks2Block> blocks;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const Interfaces& interfaces = it.value();
        // Only objects with both a Block and a Filesystem interface count as file systems.
        if (!interfaces.contains(kBlock) || !interfaces.contains(kFilesystem))
            continue;
        const QVariantMap& block = interfaces.value(kBlock);
        // The Drive property names the drive object; a path that names no object looks up an empty
        // map, so the block counts as not removable.
        const QString drivePath =
            block.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
        UDisks2Block found;
        found.objectPath = it.key().path();
        found.device = fromBytes(block.value(QStringLiteral("Device")).toByteArray());
        for (const QByteArray& point : mountPointsOf(interfaces))
            found.mountPoints.append(fromBytes(point));
        // The drive's properties come from the same answer, so no second call is needed.
        found.onRemovableDrive =
            isRemovableDrive(objects.value(QDBusObjectPath(drivePath)).value(kDrive));
        blocks.append(found);
    }
    return blocks;
}

// Formatting and mounting may need the desktop's password prompt.
QDBusMessage actionCall(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    // This allows UDisks2 to ask the desktop for a password before acting.
    message.setInteractiveAuthorizationAllowed(true);
    return message;
}
} // namespace

UDisks2::UDisks2(const QDBusConnection& systemBus) : m_bus(systemBus) {}

QString UDisks2::notAvailableText() {
    return QCoreApplication::translate("UDisks2",
                                       "Mounting and ejecting drives needs the UDisks2 service, "
                                       "which is not available on this computer.");
}

namespace {
// The file systems of `objects` that a user could mount: on a removable drive, not mounted,
// and not one UDisks2 says to leave alone.
QList<UnmountedVolume> unmountedVolumesIn(const ManagedObjects& objects) {
    QList<UnmountedVolume> volumes;
    for (const UDisks2Block& found : fileSystemsIn(objects)) {
        // The block's properties are looked up again for the hints that UDisks2Block does not
        // carry.
        const QVariantMap block = objects.value(QDBusObjectPath(found.objectPath)).value(kBlock);
        // Blocks are skipped when UDisks2 asks to ignore them or their IdUsage is anything other
        // than a file system, for example swap or an encrypted container.
        if (!found.onRemovableDrive || !found.mountPoints.isEmpty() ||
            block.value(QStringLiteral("HintIgnore")).toBool() ||
            block.value(QStringLiteral("IdUsage")).toString() != QLatin1String("filesystem"))
            continue;
        // The fields are object path, device, label, then file system type.
        volumes.append({found.objectPath, found.device,
                        block.value(QStringLiteral("IdLabel")).toString(),
                        block.value(QStringLiteral("IdType")).toString()});
    }
    return volumes;
}
} // namespace

void UDisks2::unmountedVolumes(QObject* context,
                               std::function<void(const QList<UnmountedVolume>&)> done) const {
    whenAnswered(m_bus, managedObjectsCall(), kListTimeoutMs, context,
                 [done = std::move(done)](const QDBusMessage& reply) {
                     const Result<ManagedObjects> objects =
                         managedObjectsIn(reply, notAvailableText());
                     // A failed listing gives an empty list, so the caller sees no volumes both
                     // when there are none and when the service is missing.
                     done(objects ? unmountedVolumesIn(objects.value()) : QList<UnmountedVolume>());
                 });
}

void UDisks2::eject(const QString& mountPoint, QObject* context,
                    std::function<void(const Status&)> done) const {
    // The mount point is normalized once, both for the comparisons and for every message.
    const QString wanted = withoutTrailingSlash(mountPoint);
    const QString what = QCoreApplication::translate("UDisks2", "The drive at %1").arg(wanted);
    // The bus is copied into each lambda, so no stage refers back to this object.
    const QDBusConnection bus = m_bus;
    // Three answers in turn: the objects (which file system is mounted there, and its
    // drive), the unmount, then the power-off.
    whenAnswered(
        bus, managedObjectsCall(), kListTimeoutMs, context,
        [bus, wanted, what, context, done = std::move(done)](const QDBusMessage& reply) {
            const Result<ManagedObjects> objects = managedObjectsIn(reply, notAvailableText());
            if (!objects)
                return done(Status::failure(objects.error()));
            // The first file system mounted at the wanted path is unmounted; the walk ends there.
            for (auto it = objects.value().cbegin(); it != objects.value().cend(); ++it) {
                bool mountedThere = false;
                // Each mount point is compared after its trailing NUL is dropped.
                for (const QByteArray& point : mountPointsOf(it.value()))
                    mountedThere = mountedThere || fromBytes(point) == wanted;
                if (!mountedThere)
                    continue;
                const QString drivePath = it.value()
                                              .value(kBlock)
                                              .value(QStringLiteral("Drive"))
                                              .value<QDBusObjectPath>()
                                              .path();
                // A card reader's slot or a drive that cannot be powered off is unmounted,
                // and that is enough to pull it safely.
                const bool powerOff = objects.value()
                                          .value(QDBusObjectPath(drivePath))
                                          .value(kDrive)
                                          .value(QStringLiteral("CanPowerOff"))
                                          .toBool();
                // Unmount is called on that file system's object with empty options.
                whenAnswered(
                    bus,
                    actionCall(it.key().path(), kFilesystem, QStringLiteral("Unmount"),
                               {QVariantMap()}),
                    kActionTimeoutMs, context,
                    [bus, drivePath, powerOff, what, context, done](const QDBusMessage& unmounted) {
                        // Any error, including a busy drive, stops here with its text, and the
                        // drive is not powered off.
                        if (unmounted.type() != QDBusMessage::ReplyMessage)
                            return done(Status::failure(failureText(unmounted, what)));
                        // Without CanPowerOff, a successful unmount is the whole ejection.
                        if (!powerOff)
                            return done(Status::success());
                        // PowerOff goes to the drive object, not to the file system.
                        whenAnswered(bus,
                                     actionCall(drivePath, kDrive, QStringLiteral("PowerOff"),
                                                {QVariantMap()}),
                                     kActionTimeoutMs, context,
                                     [what, done](const QDBusMessage& off) {
                                         // Only this last answer decides success when the drive
                                         // can be powered off.
                                         if (off.type() != QDBusMessage::ReplyMessage)
                                             done(Status::failure(failureText(off, what)));
                                         else
                                             done(Status::success());
                                     });
                    });
                // This returns after the first match, so done is called exactly once, later, from
                // the chain of answers.
                return;
            }
            // The listing succeeded, but no file system was mounted at that path.
            done(Status::failure(
                QCoreApplication::translate(
                    "UDisks2",
                    "%1 is not known to the UDisks2 service, so it cannot be ejected here.")
                    .arg(what)));
        });
}

QString UDisks2::formattingNotAvailableText() {
    return QCoreApplication::translate(
        "UDisks2", "Formatting needs the UDisks2 service, which is not running on this computer.");
}

void UDisks2::listFileSystems(QObject* context,
                              std::function<void(const Result<QList<UDisks2Block>>&)> done) const {
    whenAnswered(m_bus, managedObjectsCall(), kListTimeoutMs, context,
                 [done = std::move(done)](const QDBusMessage& reply) {
                     const Result<ManagedObjects> objects =
                         managedObjectsIn(reply, formattingNotAvailableText());
                     // Unlike unmountedVolumes, this passes the failure on to done, with the
                     // formatting wording, instead of an empty list.
                     if (objects)
                         done(fileSystemsIn(objects.value()));
                     else
                         done(Result<QList<UDisks2Block>>::failure(objects.error()));
                 });
}

void UDisks2::format(const QString& objectPath, const QString& type, const QString& label,
                     QObject* context, std::function<void(const Status&)> done) const {
    // The label, partition-type update and tear-down requests are passed to UDisks2 as Format
    // options.
    const QVariantMap options{{QStringLiteral("label"), label},
                              {QStringLiteral("update-partition-type"), true},
                              {QStringLiteral("tear-down"), true}};
    // Format is called on the Block interface with the file system type and options; it may run up
    // to 30 minutes.
    whenAnswered(m_bus, actionCall(objectPath, kBlock, QStringLiteral("Format"), {type, options}),
                 kFormatTimeoutMs, context, [done = std::move(done)](const QDBusMessage& reply) {
                     // A busy device gets its own wording about formatting; other errors go
                     // through failureText with the formatting-specific no-service text.
                     if (reply.type() == QDBusMessage::ReplyMessage)
                         done(Status::success());
                     else if (reply.errorName() == kDeviceBusy)
                         done(Status::failure(QCoreApplication::translate(
                             "UDisks2", "The stick is in use: a file on it is still open. Close "
                                        "the programs and windows that use it, then format it "
                                        "again.")));
                     else
                         done(Status::failure(
                             failureText(reply,
                                         //: What failed, before UDisks2's own words.
                                         QCoreApplication::translate("UDisks2", "Formatting"),
                                         formattingNotAvailableText())));
                 });
}

void UDisks2::mount(const QString& objectPath, QObject* context,
                    std::function<void(const Result<QString>&)> done) const {
    whenAnswered(m_bus,
                 actionCall(objectPath, kFilesystem, QStringLiteral("Mount"), {QVariantMap()}),
                 kActionTimeoutMs, context, [done = std::move(done)](const QDBusMessage& reply) {
                     // Mount answers with the new mount point as its first argument, and that path
                     // is handed to done.
                     if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                         done(Result<QString>::failure(failureText(
                             reply, QCoreApplication::translate("UDisks2", "The drive"))));
                     else
                         done(reply.arguments().at(0).toString());
                 });
}

bool UDisks2::available() const {
    // interface() is used only while connected, and is null-checked as well.
    const QDBusConnectionInterface* bus = m_bus.isConnected() ? m_bus.interface() : nullptr;
    if (!bus)
        return false;
    const QString name = QStringLiteral("org.freedesktop.UDisks2");
    // These are blocking calls to the bus daemon; the service counts as available when it is
    // running or can be started on demand.
    return bus->isServiceRegistered(name).value() ||
           bus->activatableServiceNames().value().contains(name);
}

UDisks2& systemUDisks2() {
    // A single instance is built on first use; the language makes that construction thread-safe.
    static UDisks2 udisks;
    return udisks;
}
