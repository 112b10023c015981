#pragma once

#include <QEventLoop>
#include <QThread>
#include <memory>
#include <optional>
#include <utility>

// Runs `work` on a thread of its own and waits for it in an event loop, so the windows
// keep redrawing and handling clicks and timers meanwhile, without spending processor
// time on the wait. Returns what `work` returned.
template <class F> auto runKeepingWindowsAlive(F work) {
    using R = decltype(work());
    auto result = std::make_shared<std::optional<R>>();
    std::unique_ptr<QThread> worker(
        QThread::create([result, w = std::move(work)]() mutable { result->emplace(w()); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished())
        loop.exec();
    // When the program is ending, the loop may return early; the work is still awaited.
    worker->wait();
    return std::move(**result);
}
