// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

// Copies one file on a worker thread while the caller's thread goes on with its events.
// Set the two paths, call Copy, then wait until State is kCopied or kCopyFailed;
// waitForCopy (CopyWait.h) does that.
//
// The object and its worker share a few words, each written by one side only: the
// progress, the result and the end of the copy (worker) and the cancel request (this
// object). Destroying the object in the middle of a copy cancels the copy and waits for
// the worker to be done with it, so no partial file is left behind.
class FileCopyWorker : public QObject {
    Q_OBJECT
public:
    explicit FileCopyWorker(QObject* parent = nullptr);
    ~FileCopyWorker() override;

    QString sourcePath() const { return m_sourcePath; }
    void setSourcePath(const QString& path) { m_sourcePath = path; }
    QString destinationPath() const { return m_destinationPath; }
    void setDestinationPath(const QString& path) { m_destinationPath = path; }

    // The fraction of the current file written, 0.0 to 1.0 (1.0 for an empty file). Copy
    // does not reset it: until the new copy's first report it shows the last file's value.
    float progress() const;
    // The values State takes, as the program has always numbered them.
    enum CopyState : int {
        kCopied = 0,     // no copy running; the last one succeeded, or none was started
        kCopying = 1,    // a copy runs
        kCopyFailed = 2, // no copy running; the last one failed, was cancelled or never began
    };
    int state() const;
    // Starts copying the current source to the current destination and returns at once.
    // Ignored while a copy runs.
    void start();
    // Asks a running copy to stop and returns true; with `wait`, returns only after the
    // worker has ended. Returns false and changes nothing when no copy runs.
    bool cancel(bool wait);
    // Why the last copy failed, in the system's words ("No space left on device"); empty
    // while a copy runs and after a success.
    QString failureReason() const;

signals:
    // A copy has ended (State is now kCopied or kCopyFailed). Delivered on this object's thread.
    void finished();

private:
    struct Job;
    static void work(const std::shared_ptr<Job>& job);
    static void announceEnd(const std::shared_ptr<Job>& job);
    bool isCopying() const;
    void cancelAndWait();
    void workerEnded(const Job* ended);

    QString m_sourcePath;
    QString m_destinationPath;
    std::atomic<float> m_progress{0.0f};
    // The last copy started, shared with its worker; none before the first Copy.
    std::shared_ptr<Job> m_job;
};
