// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/FormatThenCopy.h"

FormatThenCopy::FormatThenCopy(StickFormatter& formatter, CopyRun& run, QObject* parent)
    : QObject(parent), m_formatter(formatter), m_run(run) {
    connect(&m_formatter, &StickFormatter::stickEnded, this, [this](const FormatOutcome& outcome) {
        if (!m_active)
            return;
        if (outcome.ok)
            m_run.addDrive(RunDrive::labelled(outcome.newRoot, outcome.stick.newLabel,
                                              outcome.stick.identity));
        emit stickFormatted(outcome);
    });
    connect(&m_formatter, &StickFormatter::ended, this,
            [this](const QList<FormatOutcome>& outcomes) {
                if (!m_active)
                    return;
                m_formats = outcomes;
                m_formatsEnded = true;
                m_run.setAwaitingDrives(false);
                endIfDone();
            });
    connect(&m_run, &CopyRun::ended, this, [this](const RunReport& report) {
        if (!m_active)
            return;
        m_report = report;
        m_runEnded = true;
        endIfDone();
    });
}

bool FormatThenCopy::start(const QList<ManifestEntry>& entries, int lanesAtOnce) {
    if (m_active || m_formatter.state() != StickFormatter::State::Prepared ||
        m_run.state() != CopyRun::State::Idle)
        return false;
    // The formatter first: it refuses to start beside a copy run, and this run is the
    // formatting's own.
    m_formatter.start();
    if (m_formatter.state() != StickFormatter::State::Formatting)
        return false;
    m_active = true;
    m_formatsEnded = false;
    m_runEnded = false;
    m_formats.clear();
    m_run.setAwaitingDrives(true);
    m_run.start(entries, {}, lanesAtOnce);
    return true;
}

void FormatThenCopy::stop() {
    if (m_active)
        m_run.stop();
}

LaneOutcome FormatThenCopy::notWritten(const FormatOutcome& format) {
    LaneOutcome outcome;
    outcome.result = LaneOutcome::Result::NotStarted;
    outcome.reason = format.failureText();
    return outcome;
}

void FormatThenCopy::endIfDone() {
    if (!m_formatsEnded || !m_runEnded)
        return;
    m_active = false;
    // A stick that could not be formatted is in the report too, as one the run never
    // wrote, so that no report of this run reads as if every stick were filled.
    for (const FormatOutcome& format : std::as_const(m_formats))
        if (!format.ok)
            m_report.lanes.append(
                {RunDrive::labelled(format.stick.root, format.stick.label, format.stick.identity),
                 notWritten(format)});
    emit ended(m_report, m_formats);
}
