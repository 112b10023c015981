// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CopyThreads.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace CopyThreads {
namespace {

using namespace std::chrono_literals;

// How long a worker stays awake after its job, and how long it then sleeps before it
// ends. The first is a little longer than a small file's copy takes.
constexpr auto kAwakeAfterJob = 100us;
std::atomic<std::chrono::milliseconds::rep> idleBeforeEndMs{10000};

// One worker thread's mailbox. A caller that has taken the worker off the idle list
// writes the job, then sets `hasJob`; the worker reads the job once it sees `hasJob`.
struct Worker {
    // The thread's priority: the one of the thread that started it, as a new thread's is.
    int nice = 0;
    std::function<void()> job;
    std::function<void()> ended;
    std::atomic<bool> hasJob{false};
    // Set while the worker sleeps (or is about to), so that a caller knows to wake it.
    std::atomic<bool> asleep{false};
    std::condition_variable wake;
};

struct Pool {
    std::mutex mutex;
    std::vector<Worker*> idle;
    // Mailboxes of workers that have ended, for the next new worker. They are never
    // freed: a caller that handed over a job may look at a mailbox once more after the
    // worker has run that job.
    std::vector<Worker*> spare;
};

// Never destroyed: a sleeping worker may still look at it while the program ends.
Pool& pool() {
    static Pool* const instance = new Pool;
    return *instance;
}

// On Linux this reads the calling thread's own priority, not the process's.
int niceOfThisThread() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    return errno == 0 ? nice : 0;
}

// Sleeps until a job arrives; false when none came for so long that the worker should end
// (it has then left the idle list).
bool sleepUntilJob(Worker* self, Pool& p) {
    self->asleep.store(true);
    std::unique_lock lock(p.mutex);
    const auto hasJob = [self] { return self->hasJob.load(); };
    if (!self->wake.wait_for(lock, std::chrono::milliseconds(idleBeforeEndMs.load()), hasJob)) {
        const auto it = std::find(p.idle.begin(), p.idle.end(), self);
        if (it != p.idle.end()) {
            p.idle.erase(it);
            self->asleep.store(false);
            p.spare.push_back(self);
            return false;
        }
        // A caller has just taken this worker off the list; its job is on the way.
        self->wake.wait(lock, hasJob);
    }
    self->asleep.store(false);
    return true;
}

void* workerMain(void* argument) {
    auto* self = static_cast<Worker*>(argument);
    Pool& p = pool();
    for (;;) {
        std::function<void()> job = std::move(self->job);
        std::function<void()> ended = std::move(self->ended);
        self->hasJob.store(false, std::memory_order_relaxed);
        job();
        job = nullptr;
        // A job may have lowered this thread's priority for a long copy. Raising it again
        // takes a privilege the program need not have, so such a thread ends instead of
        // handing its lower priority to the next file.
        const bool stays = niceOfThisThread() == self->nice;
        // Back on the list before the end is told: a caller that starts its next copy the
        // moment it hears of the end then finds this worker ready. The mailbox is not
        // touched after this.
        {
            std::lock_guard lock(p.mutex);
            (stays ? p.idle : p.spare).push_back(self);
        }
        if (ended)
            ended();
        ended = nullptr;
        if (!stays)
            return nullptr;
        if (!waitAwake([self] { return self->hasJob.load(std::memory_order_acquire); },
                       kAwakeAfterJob) &&
            !sleepUntilJob(self, p))
            return nullptr;
    }
}

int countProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return CPU_COUNT(&set);
}

} // namespace

void setIdleBeforeEnd(std::chrono::milliseconds idle) {
    idleBeforeEndMs.store(idle.count());
}

bool waitingAwakePays() {
    static const bool pays = countProcessors() > 1;
    return pays;
}

int run(std::function<void()> job, std::function<void()> ended) {
    Pool& p = pool();
    // A copy runs at the priority of the thread that asks for it, as it would on a thread of
    // its own: an idle worker of another priority (the program was reniced) is left to end.
    const int nice = niceOfThisThread();
    Worker* worker = nullptr;
    bool isNew = false;
    {
        std::lock_guard lock(p.mutex);
        const auto same = std::find_if(p.idle.rbegin(), p.idle.rend(),
                                       [nice](const Worker* w) { return w->nice == nice; });
        if (same != p.idle.rend()) {
            worker = *same;
            p.idle.erase(std::next(same).base());
        } else if (!p.spare.empty()) {
            worker = p.spare.back();
            p.spare.pop_back();
            isNew = true;
        }
    }
    if (!worker) {
        worker = new Worker;
        isNew = true;
    }
    if (isNew)
        worker->nice = nice;
    worker->job = std::move(job);
    worker->ended = std::move(ended);
    if (!isNew) {
        worker->hasJob.store(true);
        if (worker->asleep.load()) {
            std::lock_guard lock(p.mutex);
            worker->wake.notify_one();
        }
        return 0;
    }
    worker->hasJob.store(true, std::memory_order_relaxed);
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int error = ::pthread_create(&thread, &attributes, &workerMain, worker);
    ::pthread_attr_destroy(&attributes);
    if (error != 0) {
        worker->job = nullptr;
        worker->ended = nullptr;
        worker->hasJob.store(false, std::memory_order_relaxed);
        std::lock_guard lock(p.mutex);
        p.spare.push_back(worker);
    }
    return error;
}

void lowerThisThread(int steps) {
    const auto self = static_cast<id_t>(::gettid());
    ::setpriority(PRIO_PROCESS, self, ::getpriority(PRIO_PROCESS, self) + steps);
}

} // namespace CopyThreads
