// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

namespace {
// The system's python has the packaged module; one earlier on PATH may not.
QString pythonWithDbusmock() {
    // /usr/bin/python3 is tried before the first python3 on PATH; a candidate counts only if it
    // exists and "import dbusmock" exits with 0 within kWaitMs, and an empty string means neither
    // did.
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"),
                                     QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (candidate.isEmpty() || !QFileInfo::exists(candidate))
            continue;
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        if (probe.waitForFinished(PrivateBus::kWaitMs) &&
            probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return candidate;
    }
    return QString();
}
} // namespace

// The named connection is dropped first, then every mock is stopped before the daemon; each gets
// terminate, a kill if it has not ended within 5 seconds, and a second wait so it has exited
// before its QProcess is destroyed.
PrivateBus::~PrivateBus() {
    QDBusConnection::disconnectFromBus(m_name);
    std::vector<QProcess*> processes;
    for (auto& mock : m_mocks)
        processes.push_back(mock.get());
    processes.push_back(&m_daemon);
    for (QProcess* process : processes) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
}

QString PrivateBus::start(const QString& folder) {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return QStringLiteral("dbus-daemon is not installed (package dbus)");
    // The bus listens on a socket file named "bus" inside the test's folder, so it never collides
    // with the machine's buses.
    m_address = QStringLiteral("unix:path=") + folder + QStringLiteral("/bus");
    // --nofork keeps the daemon as this QProcess's own child so the destructor can stop it;
    // --print-address=1 writes the address to stdout, which the wait below relies on.
    m_daemon.start(daemon,
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1"), QStringLiteral("--address=") + m_address});
    // It prints its address once it listens.
    if (!m_daemon.waitForReadyRead(kWaitMs))
        return QStringLiteral("dbus-daemon did not start: ") +
               QString::fromLocal8Bit(m_daemon.readAllStandardError());
    // Connects once here so a daemon that printed its address but refuses connections is reported
    // as a start failure.
    return connection().isConnected() ? QString()
                                      : QStringLiteral("cannot connect to the test's bus");
}

// The python probe runs only on the first call and its result is kept in m_python for later mocks.
QString PrivateBus::startMock(const QStringList& args) {
    if (m_python.isEmpty())
        m_python = pythonWithDbusmock();
    if (m_python.isEmpty())
        return QStringLiteral("python3-dbusmock is not installed");
    auto mock = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both bus addresses point at the private bus, so a mock started with --system registers there
    // and not on the machine's system bus.
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    mock->setProcessEnvironment(env);
    mock->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mock->start(m_python, QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock")} + args);
    const bool started = mock->waitForStarted(kWaitMs);
    // The process is kept even when it did not start, so the destructor still checks it.
    m_mocks.push_back(std::move(mock));
    return started ? QString() : QStringLiteral("dbusmock did not start");
}

QString PrivateBus::waitFor(const QStringList& services) {
    const QDBusConnection bus = connection();
    // qWaitFor keeps processing events between checks and gives up after kWaitMs.
    const bool up = QTest::qWaitFor(
        [&bus, &services] {
            for (const QString& service : services)
                if (!bus.interface()->isServiceRegistered(service).value())
                    return false;
            return true;
        },
        kWaitMs);
    return up ? QString() : QStringLiteral("the mock services did not come up");
}

QDBusConnection PrivateBus::connection() const {
    // Qt returns the connection already open under m_name, so every call shares one connection,
    // the one the destructor closes.
    return QDBusConnection::connectToBus(m_address, m_name);
}
