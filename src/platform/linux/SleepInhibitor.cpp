// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SleepInhibitor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
// logind answers at once; a bus that hangs must not keep a run's inhibitor waiting long.
constexpr int kCallTimeoutMs = 5000;
} // namespace

SleepInhibitor::SleepInhibitor(const QDBusConnection& systemBus, QObject* parent)
    : QObject(parent), m_bus(systemBus) {}

SleepInhibitor::~SleepInhibitor() {
    // Closing the descriptor is all logind needs; a pending answer dies with its watcher,
    // and logind drops an inhibitor whose descriptor was never received.
    delete m_pending;
}

void SleepInhibitor::acquire() {
    m_wanted = true;
    if (isHeld() || m_pending || !m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle")
         << QStringLiteral("Quorvel")
         //: Why the computer does not go to sleep, as the desktop lists it.
         << QCoreApplication::translate("SleepInhibitor", "Copying to USB drives")
         << QStringLiteral("block");
    m_pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(m_pending, &QDBusPendingCallWatcher::finished, this, &SleepInhibitor::answered);
}

void SleepInhibitor::answered(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
    // An error (no logind, no right to inhibit) leaves the computer to its own settings.
    if (reply.isError() || !reply.value().isValid())
        return;
    if (!m_wanted)
        return; // the run ended first; the descriptor closes with the reply
    m_lock = reply.value();
    emit heldChanged(true);
}

void SleepInhibitor::release() {
    m_wanted = false;
    if (!isHeld())
        return;
    m_lock = QDBusUnixFileDescriptor();
    emit heldChanged(false);
}
