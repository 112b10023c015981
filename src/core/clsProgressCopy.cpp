#include "core/clsProgressCopy.h"

#include "core/Status.h"
#include "platform/FileCopy.h"

#include <QMetaObject>
#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr qint64 kLongCopyBytes = 8 << 20;
} // namespace

// What one worker needs; the paths are its own copies, so changing the object's paths
// during a copy does not touch the running one.
struct clsProgressCopy::Job {
    clsProgressCopy* owner;
    QString source;
    QString destination;
    quint64 generation;
};

clsProgressCopy::clsProgressCopy(QObject* parent) : QObject(parent) {}

clsProgressCopy::~clsProgressCopy() {
    if (IsCopying())
        CancelAndWait();
}

float clsProgressCopy::Progress() const {
    return m_progress.load(std::memory_order_relaxed);
}

int clsProgressCopy::State() const {
    if (IsCopying())
        return 1;
    return m_copyResult.load(std::memory_order_acquire) != 0 ? 0 : 2;
}

QString clsProgressCopy::FailureReason() const {
    if (IsCopying() || m_copyResult.load(std::memory_order_acquire) != 0)
        return QString();
    return m_failureReason;
}

void clsProgressCopy::Copy() {
    if (IsCopying())
        return;
    m_cancelRequest.store(0);
    m_copyResult.store(-1);
    m_failureReason.clear();
    ++m_generation;
    auto* job = new Job{this, m_sourceFileName, m_destinationFileName, m_generation};
    const int error = ::pthread_create(&m_worker, nullptr, &clsProgressCopy::workerEntry, job);
    if (error != 0) {
        delete job;
        m_failureReason = systemErrorText(error);
        m_copyResult.store(0);
        return;
    }
    m_hasWorker = true;
}

bool clsProgressCopy::Cancel(bool wait) {
    if (!IsCopying())
        return false;
    if (wait)
        CancelAndWait();
    else
        m_cancelRequest.store(1);
    return true;
}

bool clsProgressCopy::IsCopying() const {
    if (!m_hasWorker)
        return false;
    // A worker that has ended is joined here, which also makes its result visible.
    if (::pthread_tryjoin_np(m_worker, nullptr) == EBUSY)
        return true;
    m_hasWorker = false;
    return false;
}

void clsProgressCopy::CancelAndWait() {
    m_cancelRequest.store(1);
    joinWorker();
}

void clsProgressCopy::joinWorker() const {
    if (!m_hasWorker)
        return;
    ::pthread_join(m_worker, nullptr);
    m_hasWorker = false;
}

void clsProgressCopy::workerEnded(quint64 generation) {
    // A report from an earlier copy of a reused object says nothing about the current one.
    if (generation != m_generation)
        return;
    // The worker posts this as its last act, so the join takes no time.
    joinWorker();
    emit finished();
}

void* clsProgressCopy::workerEntry(void* argument) {
    auto* job = static_cast<Job*>(argument);
    clsProgressCopy* owner = job->owner;
    bool lowered = false;
    const Status status = copyFile(
        job->source, job->destination,
        [owner, &lowered](qint64 total, qint64 written) {
            // A long copy runs two steps below the caller's priority, so that the windows
            // stay responsive. A small file is done before that could matter, and on a
            // busy machine a lowered thread would wait for its turn on every file.
            if (!lowered && total > kLongCopyBytes) {
                const auto self = static_cast<id_t>(::gettid());
                ::setpriority(PRIO_PROCESS, self, ::getpriority(PRIO_PROCESS, self) + 2);
                lowered = true;
            }
            const float fraction =
                total > 0 ? static_cast<float>(static_cast<double>(written) / total) : 1.0f;
            owner->m_progress.store(std::min(fraction, 1.0f), std::memory_order_relaxed);
        },
        owner->m_cancelRequest);
    if (!status)
        owner->m_failureReason = status.error();
    owner->m_copyResult.store(status ? -1 : 0, std::memory_order_release);
    const quint64 generation = job->generation;
    delete job;
    // The owner waits for this thread before it goes, so it is alive to receive the post.
    QMetaObject::invokeMethod(
        owner, [owner, generation] { owner->workerEnded(generation); }, Qt::QueuedConnection);
    return nullptr;
}
