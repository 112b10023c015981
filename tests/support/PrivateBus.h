// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A dbus-daemon of the test's own, standing in for both the system and the session bus,
// with python3-dbusmock services on it. The machine's own buses are never touched; the
// daemon and the mocks end with the object.
class PrivateBus {
public:
    explicit PrivateBus(QString connectionName) : m_name(std::move(connectionName)) {}
    ~PrivateBus();

    // Starts the daemon listening in `folder`; empty when it runs, otherwise why not (the
    // test skips).
    QString start(const QString& folder);
    // Starts `python3 -m dbusmock ARGS` on the bus (both bus addresses lead to it); empty when it
    // started, otherwise why not.
    QString startMock(const QStringList& args);
    // Waits until every name is on the bus; empty when they are, otherwise why not.
    QString waitFor(const QStringList& services);

    QString address() const { return m_address; }
    QDBusConnection connection() const;

    static constexpr int kWaitMs = 20000;

private:
    QString m_name;
    QString m_address;
    QString m_python;
    QProcess m_daemon;
    std::vector<std::unique_ptr<QProcess>> m_mocks;
};
