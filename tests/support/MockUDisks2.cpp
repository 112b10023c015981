// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/MockUDisks2.h"

#include "support/TestTree.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {
// Builds a call to dbusmock's control interface, org.freedesktop.DBus.Mock, on one object of the
// mock UDisks2 service rather than to UDisks2's own interfaces.
QDBusMessage mockCall(const QString& path, const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.UDisks2"), path,
                                          QStringLiteral("org.freedesktop.DBus.Mock"), method);
}
} // namespace

// Three steps in order: the private daemon, then dbusmock on it as the system-bus UDisks2 from the
// template, then a wait until the name is registered; the first non-empty reason is returned and
// the remaining steps are skipped.
QString MockUDisks2::start(const QString& folder) {
    if (const QString why = m_bus.start(folder); !why.isEmpty())
        return why;
    if (const QString why =
            m_bus.startMock({QStringLiteral("--system"), QStringLiteral("--template"),
                             QStringLiteral(QUORVEL_UDISKS2_TEMPLATE)});
        !why.isEmpty())
        return why;
    return m_bus.waitFor({QStringLiteral("org.freedesktop.UDisks2")});
}

QDBusConnection MockUDisks2::connection() const {
    return m_bus.connection();
}

// The folder is made before the mock hears of the stick, so the mount point it reports exists; the
// listed root is that folder with a trailing '/', as in FakeVolumes' table.
QString MockUDisks2::addMountedStick(FakeVolumes& volumes, const QString& folder,
                                     const QString& name, const QString& label, qint64 size,
                                     bool usb, bool busy) {
    const QString mountPoint = TestTree::makeDir(folder + QLatin1Char('/') + name);
    addStick(name, label, mountPoint, usb, busy);
    FakeVolumes::Drive drive{mountPoint + QLatin1Char('/'), DriveType::Removable, label};
    // Both space values are set to the same size, which is what makes the stick all free.
    drive.space = {size, size};
    volumes.table.append(drive);
    return drive.root;
}

QString MockUDisks2::addStick(const QString& name, const QString& label, const QString& mountedAt,
                              bool usb, bool busy) {
    QDBusMessage call =
        mockCall(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("AddStick"));
    call.setArguments({name, label, mountedAt, usb, busy});
    const QDBusMessage reply = connection().call(call);
    // A failure comes back as text starting "error: " instead of an object path, so a test
    // comparing paths sees the reason.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("error: ") + reply.errorMessage();
    return reply.arguments().value(0).toString();
}

// On failure the list holds a single "error: ..." entry, so a comparison with the expected method
// names fails and shows why.
QStringList MockUDisks2::calls(const QString& objectPath) const {
    const QDBusMessage reply = connection().call(mockCall(objectPath, QStringLiteral("GetCalls")));
    QStringList methods;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QStringLiteral("error: ") + reply.errorMessage()};
    // a(tsav): time, method, arguments.
    const QDBusArgument array = reply.arguments().at(0).value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        quint64 time = 0;
        QString method;
        QVariantList arguments;
        array.beginStructure();
        // Time and arguments are read only to move past them; just the method name is kept.
        array >> time >> method >> arguments;
        array.endStructure();
        methods.append(method);
    }
    array.endArray();
    return methods;
}

// Unlike calls(), a failed reply gives an empty list, which looks the same as a method never
// called.
QList<QVariantList> MockUDisks2::callArguments(const QString& objectPath,
                                               const QString& method) const {
    QDBusMessage call = mockCall(objectPath, QStringLiteral("GetMethodCalls"));
    call.setArguments({method});
    const QDBusMessage reply = connection().call(call);
    QList<QVariantList> calls;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return calls;
    // a(tav): time, arguments.
    const QDBusArgument array = reply.arguments().at(0).value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        quint64 time = 0;
        QVariantList arguments;
        array.beginStructure();
        array >> time >> arguments;
        array.endStructure();
        calls.append(arguments);
    }
    array.endArray();
    return calls;
}

// Asks the manager object, not a stick's object, because the order spans every stick.
QStringList MockUDisks2::formatAndMountOrder() const {
    const QDBusMessage reply = connection().call(
        mockCall(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("GetCallOrder")));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QStringLiteral("error: ") + reply.errorMessage()};
    return reply.arguments().at(0).toStringList();
}

void MockUDisks2::setMountFolder(const QString& folder) {
    QDBusMessage call =
        mockCall(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("SetMountFolder"));
    call.setArguments({folder});
    // QDBusConnection::call blocks by default, so the setting is in place before the next call;
    // the reply, and any error in it, is ignored.
    connection().call(call);
}

void MockUDisks2::setMountDelay(int milliseconds) {
    QDBusMessage call =
        mockCall(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("SetMountDelay"));
    call.setArguments({milliseconds});
    // Blocks like setMountFolder, so the delay applies to the next mount; the reply is discarded.
    connection().call(call);
}
