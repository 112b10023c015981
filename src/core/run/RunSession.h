// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/CopyRun.h"

#include <QDBusConnection>
#include <QMetaObject>
#include <QObject>
#include <QString>

class DesktopNotifier;
class SleepInhibitor;

// What a run asks of the desktop session: the computer stays awake from the start of a
// run to its end, and a run that ends while the user is in another window says its result
// in a desktop notification. The window tells it when its run starts and ends; both
// services are optional and their absence changes nothing else.
class RunSession : public QObject {
    Q_OBJECT
public:
    explicit RunSession(QObject* parent = nullptr);
    // On the buses of the caller's choosing (tests).
    RunSession(const QDBusConnection& systemBus, const QDBusConnection& sessionBus,
               QObject* parent = nullptr);

    // `run` has started: sleep and idle wait until runEnded, and what it does to each drive
    // is gathered for the notification.
    void runStarted(CopyRun* run);
    // The run has ended: the computer may sleep again. Unless the window is active, a
    // notification says the result; a run that never began writing a drive says nothing.
    void runEnded(bool windowActive);

    struct Notice {
        QString summary;
        QString body;
    };
    // The notification of a run that ended with `report`.
    static Notice notice(const RunReport& report);

    SleepInhibitor& inhibitor() { return *m_inhibitor; }

private:
    SleepInhibitor* m_inhibitor;
    DesktopNotifier* m_notifier;
    RunReport m_report;
    QMetaObject::Connection m_laneEnded;
};
