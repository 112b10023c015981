// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

// One long task of a window (a folder walk, a log export) run on a thread of its own, so
// that the window's thread goes on handling events. The task counts what it has done in
// an atomic that a timer reads, as the copy engine's lanes do, and looks at the cancel
// flag between steps. Its results travel in whatever the task captured; they are read in
// the handler of `finished`, which runs on the owner's thread once the task has returned.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    struct Control {
        const std::atomic<bool>& cancelled;
        std::atomic<qint64>& done;
    };
    using Task = std::function<void(Control)>;

    explicit BackgroundWork(QObject* parent = nullptr);
    // Cancels a task still running and waits for it; `finished` is then not emitted.
    ~BackgroundWork() override;

    // Runs `task` on its own thread; `total` is how many steps it takes (0: not known).
    // False, and nothing run, while another task runs.
    bool start(qint64 total, Task task);
    // Asks the task to end at its next step; `finished` follows with cancelled set.
    void cancel();
    bool isRunning() const { return m_running; }
    bool isCancelled() const { return m_cancelled.load(); }
    qint64 done() const { return m_done.load(); }
    qint64 total() const { return m_total; }

signals:
    void runningChanged(bool running);
    // A few times a second while the task runs.
    void progress(qint64 done, qint64 total);
    // The task has returned (also when it was cancelled).
    void finished(bool cancelled);

private:
    void taskReturned();

    std::thread m_thread;
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_done{0};
    qint64 m_total = 0;
    bool m_running = false;
    QTimer m_progressTimer;
};
