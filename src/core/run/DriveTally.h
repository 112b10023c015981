// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/CopyRun.h"
#include "core/run/Preflight.h"
#include "core/work/BackgroundWork.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <optional>

// What a re-issue would do on each ticked drive, for the preview: the set's files by what
// the drive already has of them, what it removes, and the bytes it writes. Worked out off
// the window's thread (listing the set and looking for each file on every drive takes a
// while); a new request cancels one under way, and only the newest one's lines are told.
class DriveTally : public QObject {
    Q_OBJECT
public:
    struct Request {
        QStringList entries;
        double preserveDepth = 0;
        QList<RunDrive> drives;
        RunOptions options;
    };

    explicit DriveTally(QObject* parent = nullptr);
    // Cancels work under way and waits for it.
    ~DriveTally() override;

    // Works the tally out for `request`. Without entries, drives, or a re-issue option
    // (only changed files, or removing what the set lacks) there is nothing to tell:
    // `ready` follows with no lines.
    void request(const Request& request);
    bool isWorking() const { return m_work.isRunning() || m_pending.has_value(); }

    // A line per drive: "STICK1: 3 new, 1 changed, 1996 unchanged, 2 to be removed; 4 MB
    // to write".
    static QStringList lines(const PreflightReport& report);

signals:
    void ready(const QStringList& lines);

private:
    void startPending();
    void workFinished(bool cancelled);

    std::atomic<int> m_cancel{0};
    std::optional<Request> m_pending;
    // The report the running work fills; read only once it has finished. A newer request
    // cancels the work, so a report that was not cancelled answers the newest one.
    PreflightReport m_report;
    // Last, so that it is gone, its work cancelled and waited for, before what the work uses.
    BackgroundWork m_work;
};
