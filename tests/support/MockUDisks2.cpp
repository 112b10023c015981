#include "support/MockUDisks2.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace {
constexpr int kWaitMs = 20000;
constexpr const char* kConnection = "quorvel-udisks2-test-bus";

// The system's python has the packaged module; one earlier on PATH may not.
QString pythonWithDbusmock() {
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"),
                                     QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (candidate.isEmpty() || !QFileInfo::exists(candidate))
            continue;
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        if (probe.waitForFinished(kWaitMs) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return candidate;
    }
    return QString();
}

QDBusMessage mockCall(const QString& path, const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.UDisks2"), path,
                                          QStringLiteral("org.freedesktop.DBus.Mock"), method);
}
} // namespace

MockUDisks2::~MockUDisks2() {
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnection));
    for (QProcess* process : {&m_service, &m_daemon}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
}

QString MockUDisks2::start(const QString& folder) {
    const QString python = pythonWithDbusmock();
    if (python.isEmpty())
        return QStringLiteral("python3-dbusmock is not installed");
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return QStringLiteral("dbus-daemon is not installed (package dbus)");
    m_address = QStringLiteral("unix:path=") + folder + QStringLiteral("/bus");
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1"),
                            QStringLiteral("--address=") + m_address});
    // It prints its address once it listens.
    if (!m_daemon.waitForReadyRead(kWaitMs))
        return QStringLiteral("dbus-daemon did not start: ") +
               QString::fromLocal8Bit(m_daemon.readAllStandardError());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
    m_service.setProcessEnvironment(env);
    m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_service.start(python, {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                             QStringLiteral("--system"), QStringLiteral("--template"),
                             QStringLiteral(QUORVEL_UDISKS2_TEMPLATE)});
    const QDBusConnection bus = connection();
    if (!bus.isConnected())
        return QStringLiteral("cannot connect to the test's bus");
    const bool up = QTest::qWaitFor(
        [&bus] {
            return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.UDisks2"))
                .value();
        },
        kWaitMs);
    return up ? QString() : QStringLiteral("the mock UDisks2 did not come up");
}

QDBusConnection MockUDisks2::connection() const {
    return QDBusConnection::connectToBus(m_address, QString::fromLatin1(kConnection));
}

QString MockUDisks2::addStick(const QString& name, const QString& label,
                              const QString& mountedAt, bool usb, bool busy) {
    QDBusMessage call = mockCall(QStringLiteral("/org/freedesktop/UDisks2"),
                                 QStringLiteral("AddStick"));
    call.setArguments({name, label, mountedAt, usb, busy});
    const QDBusMessage reply = connection().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("error: ") + reply.errorMessage();
    return reply.arguments().value(0).toString();
}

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
        array >> time >> method >> arguments;
        array.endStructure();
        methods.append(method);
    }
    array.endArray();
    return methods;
}
