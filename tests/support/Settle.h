// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

// Waits until every event posted before the call has been handled, and the events those
// posted in turn, a few rounds deep: a check that follows sees all they would do. False
// when the event loop did not get there in `timeoutMs`.
inline bool settle(int timeoutMs = 5000) {
    for (int round = 0; round < 3; ++round) {
        bool reached = false;
        QTimer::singleShot(0, QCoreApplication::instance(), [&reached] { reached = true; });
        if (!QTest::qWaitFor([&reached] { return reached; }, timeoutMs))
            return false;
    }
    return true;
}
