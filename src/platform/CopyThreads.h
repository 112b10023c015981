// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>

// Worker threads for file copies. A run copies one file after another, and most files on
// a stick are small: starting a thread for each, and waking a sleeping thread at each
// hand-over, would cost more than the copies themselves. So a worker stays for a while
// after its job, first awake for a moment (the next file usually follows at once), then
// asleep until the next job or until it has been idle for some seconds.
namespace CopyThreads {

// Runs `job` on an idle worker, or on a new one when none is idle, and then `ended` on the
// same worker once it is ready for its next job, so that a caller who starts the next job
// as soon as `ended` tells it finds the worker free. Returns 0, or the error number when
// no thread could be started (neither function is then run).
int run(std::function<void()> job, std::function<void()> ended = {});

// How long an idle worker sleeps before it ends (10 s). Tests shorten it to meet the end
// of a worker with the arrival of a job.
void setIdleBeforeEnd(std::chrono::milliseconds idle);

// Lowers the calling thread's priority by `steps` below what it has, so that the windows'
// clicks and redraws come first on a machine whose processors the copies keep busy.
void lowerThisThread(int steps);

// True when this process may use more than one processor. Only then is waiting awake
// worth it: on a single processor the waiting thread would hold up the one it waits for.
bool waitingAwakePays();

// Tells the processor that this thread is waiting for another, without giving up its turn.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Waits up to `budget` without sleeping until `done()` holds, and returns done(). Returns
// at once where waiting awake does not pay.
template <typename Done> bool waitAwake(Done done, std::chrono::microseconds budget) {
    if (done())
        return true;
    if (!waitingAwakePays())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (done())
                return true;
            relax();
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
    }
}

} // namespace CopyThreads
