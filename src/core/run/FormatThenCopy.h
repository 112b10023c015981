// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drives/StickFormatter.h"
#include "core/run/CopyRun.h"

#include <QList>
#include <QObject>

// "Format before copying": every stick is formatted and mounted again, then filled in a lane
// of its own as soon as it is back, while the others may still be formatting. The formatter
// comes prepared, its question asked once and answered yes. A stick that could not be
// formatted or mounted again is never written: its old mount point may be a plain folder
// of the system disk by now.
class FormatThenCopy : public QObject {
    Q_OBJECT
public:
    FormatThenCopy(StickFormatter& formatter, CopyRun& run, QObject* parent = nullptr);

    // Starts formatting, and the run that lists the entries meanwhile and takes each stick
    // as it comes back, up to `lanesAtOnce` lanes at once. False (with the formatter's
    // `refused`) when the formatter was not prepared or refused to start.
    bool start(const QList<ManifestEntry>& entries, int lanesAtOnce);
    // Stops the run (see CopyRun::stop). A stick whose formatting has begun is formatted to
    // the end, as UDisks2 cannot stop halfway, but it is not written.
    void stop();
    bool isActive() const { return m_active; }
    // What a stick that could not be formatted is in the report: never written, and why.
    static LaneOutcome notWritten(const FormatOutcome& format);

signals:
    // A stick is formatted and mounted again (it joins the run), or failed.
    void stickFormatted(const FormatOutcome& outcome);
    // The formatting and the run have both ended: the run's report holds the sticks that
    // were written, and after them those that could not be formatted, as never written;
    // `formats` every stick's formatting.
    void ended(const RunReport& report, const QList<FormatOutcome>& formats);

private:
    void endIfDone();

    StickFormatter& m_formatter;
    CopyRun& m_run;
    bool m_active = false;
    bool m_formatsEnded = false;
    bool m_runEnded = false;
    RunReport m_report;
    QList<FormatOutcome> m_formats;
};
