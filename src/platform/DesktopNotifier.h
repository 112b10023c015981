// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Tells the user something through the desktop's notifications
// (org.freedesktop.Notifications Notify on the session bus), for a moment when
// Quorvel's window is not in front. Without a session bus or a notification service the
// message is dropped without a word: the window still says the same.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifier(const QDBusConnection& sessionBus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);

    // Sends without waiting for the answer.
    void notify(const QString& summary, const QString& body);

private:
    QDBusConnection m_bus;
};
