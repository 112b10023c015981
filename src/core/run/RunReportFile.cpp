// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/RunReportFile.h"

#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// The words are plain literals, not translated, so a saved report's result column does not depend
// on the interface language; a value outside the switch gives an empty field.
QString resultWord(LaneOutcome::Result result) {
    switch (result) {
    case LaneOutcome::Result::Complete:
        return QStringLiteral("complete");
    case LaneOutcome::Result::CompleteWithFailures:
        return QStringLiteral("fell short");
    case LaneOutcome::Result::Removed:
        return QStringLiteral("removed");
    case LaneOutcome::Result::CannotBeWritten:
        return QStringLiteral("cannot be written");
    case LaneOutcome::Result::Stopped:
        return QStringLiteral("stopped");
    case LaneOutcome::Result::NotStarted:
        return QStringLiteral("not written");
    }
    return QString();
}

// Times are written in UTC as ISO 8601; an invalid time becomes an empty field rather than a
// placeholder.
QString timeText(const QDateTime& time) {
    return time.isValid() ? time.toUTC().toString(Qt::ISODate) : QString();
}

// One drive's line, shared by both formats so that CSV and JSON carry the same fields.
struct Row {
    QString label;
    QString root;
    QString vendor;
    QString model;
    QString serial;
    qint64 capacity;
    int written;
    int unchanged;
    int notCopied;
    qint64 bytes;
    QString result;
    bool verified;
    QString started;
    QString ended;
};

// Capacity is copied as it is; a negative value is written as an empty CSV field or a JSON null.
Row rowOf(const RunReport::DriveResult& lane) {
    const LaneOutcome& o = lane.outcome;
    return {lane.drive.name,        lane.drive.root,         lane.drive.stick.vendor,
            lane.drive.stick.model, lane.drive.stick.serial, lane.drive.stick.capacity,
            o.filesCopied,          o.filesUnchanged,        o.filesNotCopied(),
            o.bytesWritten,         resultWord(o.result),    o.verified,
            timeText(o.started),    timeText(o.ended)};
}

// A CSV field, quoted where it holds a separator, a quote or a line break.
QString csvField(const QString& text) {
    // A field is left bare unless it holds a comma, a quote, CR or LF. Otherwise quotes are
    // doubled and the whole field is wrapped, so a"b,c becomes "a""b,c".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The first line is the run's header, the second the column names, then one line per lane. Numbers
// and result words skip csvField because they hold no separator, and every line, the last
// included, ends in CRLF.
QByteArray csvText(const RunReport& report) {
    QStringList lines;
    lines.append(QStringLiteral("run,%1,started,%2,ended,%3")
                     .arg(report.runId, timeText(report.started), timeText(report.ended)));
    lines.append(QStringLiteral("label,root,vendor,model,serial,capacity,files written,unchanged,"
                                "not copied,bytes,result,verified,start,end"));
    for (const RunReport::DriveResult& lane : report.lanes) {
        const Row r = rowOf(lane);
        lines.append(QStringList{
            csvField(r.label), csvField(r.root), csvField(r.vendor), csvField(r.model),
            csvField(r.serial), r.capacity >= 0 ? QString::number(r.capacity) : QString(),
            QString::number(r.written), QString::number(r.unchanged), QString::number(r.notCopied),
            QString::number(r.bytes), r.result,
            r.verified ? QStringLiteral("yes") : QStringLiteral("no"), r.started, r.ended}
                         .join(QLatin1Char(',')));
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The quoted lambda serializes a one-element array compactly and strips the brackets, which leaves
// a JSON-escaped string with its quotes. For example, a"b goes through ["a\"b"] and comes out as
// "a\"b".
QByteArray jsonText(const RunReport& report) {
    // Written by hand around the drives so that the run's id comes first, on the first line.
    const auto quoted = [](const QString& text) {
        return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    };
    QByteArray text = "{\"run\":" + quoted(report.runId) +
                      ",\"started\":" + quoted(timeText(report.started)) +
                      ",\"ended\":" + quoted(timeText(report.ended)) + ",\n\"drives\":[";
    for (qsizetype i = 0; i < report.lanes.size(); ++i) {
        const Row r = rowOf(report.lanes.at(i));
        const QJsonObject drive{{QStringLiteral("label"), r.label},
                                {QStringLiteral("root"), r.root},
                                {QStringLiteral("vendor"), r.vendor},
                                {QStringLiteral("model"), r.model},
                                {QStringLiteral("serial"), r.serial},
                                {QStringLiteral("capacity"),
                                 r.capacity >= 0 ? QJsonValue(double(r.capacity)) : QJsonValue()},
                                {QStringLiteral("filesWritten"), r.written},
                                {QStringLiteral("unchanged"), r.unchanged},
                                {QStringLiteral("notCopied"), r.notCopied},
                                {QStringLiteral("bytes"), double(r.bytes)},
                                {QStringLiteral("result"), r.result},
                                {QStringLiteral("verified"), r.verified},
                                {QStringLiteral("start"), r.started},
                                {QStringLiteral("end"), r.ended}};
        // Each drive's object sits on its own line, with a comma before every one but the first.
        text += (i ? ",\n" : "\n") + QJsonDocument(drive).toJson(QJsonDocument::Compact);
    }
    return text + "\n]}\n";
}

} // namespace

// The extension is matched without regard to case; any other name has no format.
std::optional<RunReportFormat> runReportFormatOf(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return RunReportFormat::Csv;
    if (fileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return RunReportFormat::Json;
    return std::nullopt;
}

QByteArray runReportText(const RunReport& report, RunReportFormat format) {
    // Any format other than Csv is written as JSON.
    return format == RunReportFormat::Csv ? csvText(report) : jsonText(report);
}

Status writeRunReport(const RunReport& report, const QString& path) {
    const std::optional<RunReportFormat> format = runReportFormatOf(path);
    if (!format)
        return Status::failure(
            QCoreApplication::translate("RunReportFile", "a run report is a .csv or a .json file"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file untouched, and a write error surfaces as a failed commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(file.errorString());
    file.write(runReportText(report, *format));
    if (!file.commit())
        return Status::failure(file.errorString());
    return Status::success();
}

void saveRunReport(const RunReport& report, Dialogs& dialogs) {
    // With no lanes nothing is offered. The suggested name takes the run's local start date, or
    // today's date when the start is invalid, and an empty file name means the dialog was
    // cancelled.
    if (report.lanes.isEmpty())
        return;
    //: A file dialog's filters; keep the patterns in parentheses and the ";;".
    const QString fileName = askSaveFileName(
        dialogs,
        QCoreApplication::translate("RunReportFile",
                                    "Run Reports (*.csv *.json);;CSV (*.csv);;JSON (*.json)"),
        QStringLiteral("Quorvel run %1.csv")
            .arg((report.started.isValid() ? report.started.toLocalTime().date()
                                           : QDate::currentDate())
                     .toString(Qt::ISODate)),
        QStringLiteral("csv"));
    if (fileName.isEmpty())
        return;
    const Status written = writeRunReport(report, fileName);
    if (written)
        notice(dialogs, QCoreApplication::translate("RunReportFile", "Done."));
    else
        reportFailure(dialogs, QStringLiteral("saveRunReport"), written.error());
}
