// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/DriveTally.h"

#include "core/run/Manifest.h"

DriveTally::DriveTally(QObject* parent) : QObject(parent) {
    connect(&m_work, &BackgroundWork::finished, this, &DriveTally::workFinished);
}

DriveTally::~DriveTally() {
    m_cancel = 1;
}

void DriveTally::request(const Request& request) {
    ++m_generation;
    const bool reissue = request.options.onlyChanged || request.options.mirror;
    if (m_work.isRunning()) {
        m_cancel = 1;
        m_work.cancel();
    }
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
    const Request request = *std::exchange(m_pending, std::nullopt);
    m_cancel = 0;
    m_workGeneration = m_generation;
    m_work.start(0, [this, request](BackgroundWork::Control) {
        const Manifest manifest =
            buildManifest(request.entries, m_cancel, request.preserveDepth, nullptr);
        m_report = checkDrives(manifest, request.drives, m_cancel, request.options);
    });
}

void DriveTally::workFinished(bool cancelled) {
    if (!cancelled && m_cancel.load() == 0 && m_workGeneration == m_generation)
        emit ready(lines(m_report));
    m_report = {};
    startPending();
}

QStringList DriveTally::lines(const PreflightReport& report) {
    QStringList lines;
    for (const DriveCheck& drive : report.drives)
        lines.append(drive.tallyText(report.options));
    return lines;
}
