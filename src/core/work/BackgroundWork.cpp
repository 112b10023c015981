// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/work/BackgroundWork.h"

namespace {
// As often as a person reads a counter; the task itself never waits for the reader.
constexpr int kProgressIntervalMs = 100;
} // namespace

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this,
            [this] { emit progress(m_done.load(), m_total); });
}

BackgroundWork::~BackgroundWork() {
    m_cancelled.store(true);
    if (m_thread.joinable())
        m_thread.join();
}

bool BackgroundWork::start(qint64 total, Task task) {
    if (m_running)
        return false;
    // The last task has returned; its thread is gone or about to be.
    if (m_thread.joinable())
        m_thread.join();
    m_running = true;
    m_cancelled.store(false);
    m_done.store(0);
    m_total = total;
    m_thread = std::thread([this, task = std::move(task)] {
        task(Control{m_cancelled, m_done});
        // Queued to this object: dropped when it is destroyed first, which waits for us.
        QMetaObject::invokeMethod(this, &BackgroundWork::taskReturned, Qt::QueuedConnection);
    });
    m_progressTimer.start();
    emit runningChanged(true);
    return true;
}

void BackgroundWork::cancel() {
    if (m_running)
        m_cancelled.store(true);
}

void BackgroundWork::taskReturned() {
    // Not joined here: a thread that has posted this may not have run its last
    // instructions yet, and the window's thread would wait for the scheduler to let it.
    m_progressTimer.stop();
    m_running = false;
    const bool cancelled = m_cancelled.load();
    emit progress(m_done.load(), m_total);
    emit runningChanged(false);
    emit finished(cancelled);
}
