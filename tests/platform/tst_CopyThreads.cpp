// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CopyThreads.h"

#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Lets a test wait for, or hold back, jobs running on the workers.
class Latch {
public:
    void open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    bool waitOpen(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

int niceOfThisThread() {
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

} // namespace

class TestCopyThreads : public QObject {
    Q_OBJECT
private slots:
    void jobsRunOffTheCallersThread();
    void jobsThatOverlapEachGetAThread();
    void loweredPriorityIsNotPassedOn();
    void jobsRunAtTheCallersPriority();
    void jobsMeetWorkersAtTheirEnd();
    void waitAwakeEndsAtItsBudget();
};

void TestCopyThreads::jobsRunOffTheCallersThread() {
    // One after another, as a run copies: every job runs, none on the caller's thread.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::atomic<int> onCaller{0};
    for (int i = 0; i < 200; ++i) {
        Latch done;
        QCOMPARE(CopyThreads::run([&] {
                     if (std::this_thread::get_id() == caller)
                         ++onCaller;
                     ++ran;
                     done.open();
                 }),
                 0);
        QVERIFY(done.waitOpen(std::chrono::seconds(10)));
    }
    QCOMPARE(ran.load(), 200);
    QCOMPARE(onCaller.load(), 0);
}

void TestCopyThreads::jobsThatOverlapEachGetAThread() {
    // Each job waits until all of them have started: unless every one of them has a
    // thread of its own, they never do.
    constexpr int kJobs = 6;
    std::atomic<int> started{0};
    Latch allStarted;
    Latch allEnded;
    std::atomic<int> ended{0};
    for (int i = 0; i < kJobs; ++i) {
        QCOMPARE(CopyThreads::run([&] {
                     if (++started == kJobs)
                         allStarted.open();
                     const bool together = allStarted.waitOpen(std::chrono::seconds(10));
                     if (++ended == kJobs && together)
                         allEnded.open();
                 }),
                 0);
    }
    QVERIFY(allEnded.waitOpen(std::chrono::seconds(20)));
}

void TestCopyThreads::loweredPriorityIsNotPassedOn() {
    // A long copy lowers its thread's priority; the next job must run at the normal one,
    // even when it comes at once and would otherwise go to that same thread.
    const int normal = niceOfThisThread();
    for (int i = 0; i < 20; ++i) {
        Latch lowered;
        QCOMPARE(CopyThreads::run([&] {
                     const auto self = static_cast<id_t>(::gettid());
                     ::setpriority(PRIO_PROCESS, self, ::getpriority(PRIO_PROCESS, self) + 2);
                     lowered.open();
                 }),
                 0);
        QVERIFY(lowered.waitOpen(std::chrono::seconds(10)));
        std::atomic<int> seen{-100};
        Latch done;
        QCOMPARE(CopyThreads::run([&] {
                     seen = niceOfThisThread();
                     done.open();
                 }),
                 0);
        QVERIFY(done.waitOpen(std::chrono::seconds(10)));
        QCOMPARE(seen.load(), normal);
    }
}

void TestCopyThreads::jobsRunAtTheCallersPriority() {
    // After the caller's priority changed (the program was reniced), a job runs at the new
    // one, as it would on a thread of its own, not at that of an idle worker made before.
    const int before = niceOfThisThread();
    const auto niceOfAJob = [] {
        std::atomic<int> seen{-100};
        Latch done;
        if (CopyThreads::run([&] {
                seen = niceOfThisThread();
                done.open();
            }) != 0 ||
            !done.waitOpen(std::chrono::seconds(10)))
            return -100;
        return seen.load();
    };
    QCOMPARE(niceOfAJob(), before);
    const auto self = static_cast<id_t>(::gettid());
    QCOMPARE(::setpriority(PRIO_PROCESS, self, before + 1), 0);
    const int after = niceOfAJob();
    ::setpriority(PRIO_PROCESS, self, before);
    QCOMPARE(after, before + 1);
}

void TestCopyThreads::jobsMeetWorkersAtTheirEnd() {
    // Jobs from several threads arrive just before, at and just after the moment idle
    // workers end: every job runs, and is told ended, exactly once.
    CopyThreads::setIdleBeforeEnd(std::chrono::milliseconds(2));
    constexpr int kCallers = 3;
    constexpr int kJobs = 400;
    std::atomic<int> ran{0};
    std::atomic<int> ended{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int i = 0; i < kJobs; ++i) {
                // Shared, so that the worker may still notify after the caller went on.
                const auto done = std::make_shared<std::atomic<int>>(0);
                if (CopyThreads::run([&] { ++ran; },
                                     [&ended, done] {
                                         ++ended;
                                         done->store(1);
                                         done->notify_all();
                                     }) != 0) {
                    ++refused;
                    continue;
                }
                done->wait(0);
                ::usleep(static_cast<useconds_t>(1900 + (i * 7 + c * 13) % 200));
            }
        });
    }
    for (std::thread& caller : callers)
        caller.join();
    CopyThreads::setIdleBeforeEnd(std::chrono::seconds(10));
    QCOMPARE(refused.load(), 0);
    QCOMPARE(ran.load(), kCallers * kJobs);
    QCOMPARE(ended.load(), kCallers * kJobs);
}

void TestCopyThreads::waitAwakeEndsAtItsBudget() {
    QVERIFY(CopyThreads::waitAwake([] { return true; }, std::chrono::microseconds(0)));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!CopyThreads::waitAwake([] { return false; }, std::chrono::microseconds(200)));
    // Far above the budget: only a wait that never ends would reach it.
    QVERIFY(clock.elapsed() < 5000);
}

QTEST_GUILESS_MAIN(TestCopyThreads)
#include "tst_CopyThreads.moc"
