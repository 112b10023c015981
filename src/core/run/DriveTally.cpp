// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/DriveTally.h"

#include "core/run/Manifest.h"

// Each job's end, cancelled or not, goes through workFinished, which both tells the lines and
// starts whatever request waited meanwhile.
DriveTally::DriveTally(QObject* parent) : QObject(parent) {
    connect(&m_work, &BackgroundWork::finished, this, &DriveTally::workFinished);
}

DriveTally::~DriveTally() {
    // The flag is what the running job's buildManifest and checkDrives were handed, so they see it
    // while m_work, the last member, is torn down first.
    m_cancel = 1;
}

void DriveTally::request(const Request& request) {
    const bool reissue = request.options.onlyChanged || request.options.mirror;
    // A running job is cancelled but not waited for: the new request waits in m_pending and starts
    // from workFinished once the old job has ended.
    if (m_work.isRunning()) {
        m_cancel = 1;
        m_work.cancel();
    }
    // Clearing m_pending here means a job cancelled just above starts nothing when it ends, and
    // the empty `ready` still answers this request.
    if (request.entries.isEmpty() || request.drives.isEmpty() || !reissue) {
        m_pending.reset();
        emit ready({});
        return;
    }
    m_pending = request;
    if (!m_work.isRunning())
        startPending();
}

void DriveTally::startPending() {
    if (!m_pending)
        return;
    // The exchange leaves m_pending empty, so a second call does nothing until another request
    // arrives; the job owns its own copy of the request.
    const Request request = *std::exchange(m_pending, std::nullopt);
    // Only reached with no job running, so clearing the flag cannot revive a job that was told to
    // stop.
    m_cancel = 0;
    m_work.start(0, [this, request](BackgroundWork::Control) {
        const Manifest manifest = buildManifest(request.entries, m_cancel, request.preserveDepth);
        m_report = checkDrives(manifest, drivesToCheck(request.drives), m_cancel, request.options);
    });
}

void DriveTally::workFinished(bool cancelled) {
    // A cancelled job tells nothing: a newer request is already pending or has been answered with
    // no lines.
    if (!cancelled)
        emit ready(lines(m_report));
    m_report = {};
    startPending();
}

QStringList DriveTally::lines(const PreflightReport& report) {
    // A box of sticks filled alike last time reads alike now: drives whose counts are the
    // same share a line, in the order their first drive comes.
    QStringList counts;
    QList<QStringList> names;
    for (const DriveCheck& drive : report.drives) {
        const QString said = drive.tallyCounts(report.options);
        // Drives are grouped by the exact counts text: counts A, B, A for STICK1..3 give two
        // lines, "2 drives (STICK1, STICK3)" first, then STICK2.
        const qsizetype at = counts.indexOf(said);
        if (at >= 0) {
            names[at].append(drive.name);
        } else {
            counts.append(said);
            names.append({drive.name});
        }
    }
    QStringList lines;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const QStringList& group = names.at(i);
        const int size = static_cast<int>(group.size());
        QString who;
        if (size == 1) {
            who = group.first();
        } else if (counts.size() == 1) {
            who = tr("Each of the %n drive(s)", nullptr, size);
        } else {
            // With five drives in a group, the text reads "5 drives (A, B, C, …)".
            constexpr int kNamed = 3;
            //: %n drives, then the first few of their names.
            who = tr("%n drive(s) (%1)", nullptr, size)
                      .arg(group.mid(0, kNamed).join(QStringLiteral(", ")) +
                           (size > kNamed ? QStringLiteral(", …") : QString()));
        }
        lines.append(tallyLine(who, counts.at(i)));
    }
    return lines;
}
