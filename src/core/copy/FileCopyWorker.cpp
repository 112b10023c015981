// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/copy/FileCopyWorker.h"

#include "platform/CopyThreads.h"
#include "platform/FileCopy.h"
#include "platform/Status.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <algorithm>

namespace {
constexpr qint64 kLongCopyBytes = 8 << 20;
} // namespace

// One copy, shared by the object and the worker that runs it. The paths are the job's own
// copies, so changing the object's paths during a copy does not touch the running one.
struct FileCopyWorker::Job {
    FileCopyWorker* owner;
    QString source;
    QString destination;
    std::atomic<int> cancelRequest{0};
    // 1 while the copy runs.
    std::atomic<int> running{1};
    // 1 until the worker is done with the object as well: it may still post the end.
    std::atomic<int> holding{1};
    // Written by the worker before `running` drops to 0; read only after that.
    bool succeeded = false;
    QString failureReason;

    bool isRunning() const { return running.load() != 0; }
    void awaitRelease() const {
        while (holding.load(std::memory_order_acquire) != 0)
            holding.wait(1, std::memory_order_acquire);
    }
    void release() {
        holding.store(0, std::memory_order_release);
        holding.notify_all();
    }
};

FileCopyWorker::FileCopyWorker(QObject* parent) : QObject(parent) {}

FileCopyWorker::~FileCopyWorker() {
    if (m_job)
        cancelAndWait();
}

float FileCopyWorker::progress() const {
    return m_progress.load(std::memory_order_relaxed);
}

int FileCopyWorker::state() const {
    if (!m_job)
        return kCopied;
    if (m_job->isRunning())
        return kCopying;
    return m_job->succeeded ? kCopied : kCopyFailed;
}

QString FileCopyWorker::failureReason() const {
    if (!m_job || m_job->isRunning() || m_job->succeeded)
        return QString();
    return m_job->failureReason;
}

void FileCopyWorker::start() {
    if (isCopying())
        return;
    // The last copy's worker may be a moment from letting go of this object.
    if (m_job)
        m_job->awaitRelease();
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->source = m_sourcePath;
    job->destination = m_destinationPath;
    m_job = job;
    const int error = CopyThreads::run([job] { work(job); }, [job] { announceEnd(job); });
    if (error != 0) {
        job->failureReason = systemErrorText(error);
        job->running.store(0);
        job->release();
    }
}

bool FileCopyWorker::cancel(bool wait) {
    if (!isCopying())
        return false;
    if (wait)
        cancelAndWait();
    else
        m_job->cancelRequest.store(1);
    return true;
}

bool FileCopyWorker::isCopying() const {
    return m_job && m_job->isRunning();
}

void FileCopyWorker::cancelAndWait() {
    if (m_job->isRunning())
        m_job->cancelRequest.store(1);
    m_job->awaitRelease();
}

void FileCopyWorker::workerEnded(const Job* ended) {
    // A report from an earlier copy of a reused object says nothing about the current one.
    if (ended == m_job.get())
        emit finished();
}

void FileCopyWorker::work(const std::shared_ptr<Job>& job) {
    FileCopyWorker* owner = job->owner;
    bool lowered = false;
    const Status status = copyFile(
        job->source, job->destination,
        [owner, &lowered](qint64 total, qint64 written) {
            // A long copy runs two steps below the caller's priority, so that the windows
            // stay responsive. A small file is done before that could matter, and on a
            // busy machine a lowered thread would wait for its turn on every file.
            if (!lowered && total > kLongCopyBytes) {
                CopyThreads::lowerThisThread(2);
                lowered = true;
            }
            const float fraction =
                total > 0 ? static_cast<float>(static_cast<double>(written) / total) : 1.0f;
            owner->m_progress.store(std::min(fraction, 1.0f), std::memory_order_relaxed);
        },
        job->cancelRequest);
    job->succeeded = status.ok();
    if (!status)
        job->failureReason = status.error();
}

void FileCopyWorker::announceEnd(const std::shared_ptr<Job>& job) {
    FileCopyWorker* owner = job->owner;
    job->running.store(0);
    // The end is posted only when something listens for it: a caller that saw the end
    // before it began to listen needs no post, and most small files end that way. The
    // connection is looked up under Qt's lock for this object, after the end is stored,
    // so a listener that connects in the meantime either finds the copy ended or gets
    // the post. The owner waits for `holding` before it goes, so it is still there.
    // The post holds on to the job, so no later job can be mistaken for it.
    if (owner->isSignalConnected(QMetaMethod::fromSignal(&FileCopyWorker::finished)))
        QMetaObject::invokeMethod(
            owner, [owner, job] { owner->workerEnded(job.get()); }, Qt::QueuedConnection);
    job->release();
}
