// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QPointer>

class QDBusPendingCallWatcher;

// Keeps the computer awake while drives are written: a "sleep:idle" block inhibitor from
// logind (org.freedesktop.login1 Manager.Inhibit), held as the file descriptor logind
// hands out and released by closing it. Without a system bus or logind nothing happens
// and nothing is reported; the copy goes on as it would anyway.
class SleepInhibitor : public QObject {
    Q_OBJECT
public:
    explicit SleepInhibitor(const QDBusConnection& systemBus = QDBusConnection::systemBus(),
                            QObject* parent = nullptr);
    ~SleepInhibitor() override;

    // Asks logind for the inhibitor without waiting for its answer. Asking again while
    // held or asked changes nothing.
    void acquire();
    // Gives the inhibitor back; one still on its way is given back as it arrives.
    void release();
    bool isHeld() const { return m_lock.isValid(); }

signals:
    // The inhibitor was taken or given back.
    void heldChanged(bool held);

private:
    void answered(QDBusPendingCallWatcher* call);

    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_lock;
    QPointer<QDBusPendingCallWatcher> m_pending;
    bool m_wanted = false;
};
