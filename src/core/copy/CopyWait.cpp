// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/copy/CopyWait.h"

#include "core/copy/FileCopyWorker.h"
#include "platform/CopyThreads.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>

namespace {

using namespace std::chrono_literals;

// A small file is copied in a few tens of microseconds, less than it takes to put this
// thread to sleep and wake it again; so the wait stays awake that long before it sleeps.
constexpr auto kAwakeForSmallFile = 100us;
// When copy after copy ends while the wait is still awake, the events are handled at
// least this often all the same.
constexpr qint64 kEventsAtLeastEveryMs = 10;

QElapsedTimer& sinceEventsRan() {
    thread_local QElapsedTimer timer;
    return timer;
}

} // namespace

int waitForCopy(FileCopyWorker& copy) {
    QElapsedTimer& sinceEvents = sinceEventsRan();
    if (CopyThreads::waitAwake([&copy] { return copy.state() != FileCopyWorker::kCopying; },
                               kAwakeForSmallFile)) {
        if (!sinceEvents.isValid() || sinceEvents.hasExpired(kEventsAtLeastEveryMs)) {
            QPointer<FileCopyWorker> guard(&copy);
            QCoreApplication::processEvents();
            sinceEvents.start();
            return guard ? guard->state() : 2;
        }
        return copy.state();
    }
    QPointer<FileCopyWorker> guard(&copy);
    while (guard && guard->state() == FileCopyWorker::kCopying) {
        QEventLoop loop;
        QObject::connect(guard, &FileCopyWorker::finished, &loop, &QEventLoop::quit);
        QObject::connect(guard, &QObject::destroyed, &loop, &QEventLoop::quit);
        // The end of a copy arrives as a posted event, so it cannot slip by between this
        // check and exec(); checking again covers a copy that ended in the meantime.
        if (guard->state() != FileCopyWorker::kCopying)
            break;
        loop.exec();
    }
    sinceEvents.start();
    return guard ? guard->state() : 2;
}
