// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/LogWorkbookExport.h"

#include "core/log/RunLog.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/work/BackgroundWork.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>
#include <xlsxwriter.h>

namespace {
// Widths are counted in characters of the sheet's standard font; one more keeps the
// text clear of the cell border, as a spreadsheet's own fitting does. 255 is the most a
// column can be.
void fitColumns(lxw_worksheet* sheet, const QList<QStringList>& cells) {
    QList<int> widths;
    for (const QStringList& row : cells) {
        if (widths.size() < row.size())
            widths.resize(row.size());
        for (int column = 0; column < row.size(); ++column)
            widths[column] =
                std::max(widths[column], static_cast<int>(row.at(column).toUcs4().size()));
    }
    for (int column = 0; column < widths.size(); ++column) {
        if (widths[column] > 0)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), std::min(widths[column] + 1, 255),
                                 nullptr);
    }
}

// What the writing thread found, for the window's thread to say: why cells could not be
// written, then whether the workbook was saved or why not.
struct Outcome {
    QStringList cellFailures;
    bool saved = false;
    QString error;
};

// How a row's time shows in its cell, and the text it is as wide as.
constexpr char kTimeCellFormat[] = "yyyy-mm-dd hh:mm:ss";
const QString kTimeCellWidthText = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Writes the cells, row after row, until cancelled. A row's first cell is its time where
// `times` has a valid one for that row: a real date-time a spreadsheet can sort and
// compute with, not text. A cell that cannot be written is noted and the rest are still
// written.
void writeCells(Outcome& outcome, lxw_workbook* workbook, lxw_worksheet* sheet,
                const QList<QStringList>& cells, const QList<QDateTime>& times,
                BackgroundWork::Control control) {
    lxw_format* timeFormat = workbook_add_format(workbook);
    format_set_num_format(timeFormat, kTimeCellFormat);
    for (int row = 0; row < cells.size(); ++row) {
        if (control.cancelled.load(std::memory_order_relaxed))
            return;
        // Shown as the log window shows it: in this computer's time zone.
        const QDateTime time = times.value(row).toLocalTime();
        for (int column = 0; column < cells.at(row).size(); ++column) {
            lxw_error error;
            if (column == 0 && time.isValid()) {
                const QDate day = time.date();
                const QTime clock = time.time();
                lxw_datetime cell{day.year(),     day.month(),
                                  day.day(),      clock.hour(),
                                  clock.minute(), clock.second() + clock.msec() / 1000.0};
                error = worksheet_write_datetime(sheet, static_cast<lxw_row_t>(row), 0, &cell,
                                                 timeFormat);
            } else {
                error = worksheet_write_string(
                    sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                    cells.at(row).at(column).toUtf8().constData(), nullptr);
            }
            if (error != LXW_NO_ERROR)
                outcome.cellFailures.append(QString::fromUtf8(lxw_strerror(error)));
        }
        control.done.fetch_add(1, std::memory_order_relaxed);
    }
}

// Writes `cells` into a workbook at `fileName`: beside it under a temporary name first,
// renamed over it once complete. A cancel leaves no file.
void writeWorkbook(Outcome& outcome, const QString& fileName, const QList<QStringList>& cells,
                   const QList<QDateTime>& times, BackgroundWork::Control control) {
    // Written beside the chosen name and renamed over it when complete, so a failure never
    // leaves half a workbook, nor spoils an older one of that name. The writer's own scratch
    // files go there too, never into a shared temporary folder.
    const QString folder = QFileInfo(fileName).absolutePath();
    QTemporaryFile partial(folder + QStringLiteral("/.quorvel-log-XXXXXX.xlsx"));
    if (!partial.open()) {
        outcome.error = partial.errorString();
        return;
    }
    partial.close();
    QByteArray scratch = QFile::encodeName(folder);
    lxw_workbook_options options{LXW_FALSE, scratch.data(), LXW_FALSE};
    lxw_workbook* workbook =
        workbook_new_opt(QFile::encodeName(partial.fileName()).constData(), &options);
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook, nullptr) : nullptr;
    if (!sheet) {
        outcome.error =
            QCoreApplication::translate("LogWorkbookExport", "The workbook could not be created.");
        if (workbook)
            workbook_close(workbook);
        return;
    }
    writeCells(outcome, workbook, sheet, cells, times, control);
    fitColumns(sheet, cells);

    // Closed also when cancelled, which frees the writer; the partial file then goes.
    const lxw_error closed = workbook_close(workbook);
    if (control.cancelled.load())
        return;
    if (closed != LXW_NO_ERROR) {
        outcome.error = QString::fromUtf8(lxw_strerror(closed));
        return;
    }
    const FileHandle into = openFolder(QFile::encodeName(folder));
    const int error =
        into ? renameAt(into.fd(), QFile::encodeName(QFileInfo(partial.fileName()).fileName()),
                        QFile::encodeName(QFileInfo(fileName).fileName()))
             : into.error();
    if (error != 0) {
        outcome.error = systemErrorText(error);
        return;
    }
    partial.setAutoRemove(false);
    outcome.saved = true;
}

// What follows a finished export on the window's thread: the reports, then the offer to
// open the workbook or where it is.
void sayOutcome(const Outcome& outcome, const QString& fileName, Dialogs& dialogs,
                const SpreadsheetDesktop& desktop) {
    const QString command = QStringLiteral("saveLogToWorkbook");
    // One text too long for a cell does not cost the whole log: it is told, and the rest
    // are written.
    for (const QString& text : outcome.cellFailures)
        reportFailure(dialogs, command, text);
    if (!outcome.saved) {
        if (!outcome.error.isEmpty())
            reportFailure(dialogs, command, outcome.error);
        return;
    }
    // Without a spreadsheet application the workbook is still saved; only opening needs one.
    if (!desktop.hasApplication || !desktop.hasApplication()) {
        notice(dialogs, QCoreApplication::translate(
                            "LogWorkbookExport",
                            "The log was saved as %1.\n\nNo spreadsheet application is set up "
                            "to open .xlsx files on this computer; any program that reads them "
                            "can open it.")
                            .arg(fileName));
        return;
    }
    if (!confirm(dialogs, QCoreApplication::translate("LogWorkbookExport",
                                                      "The log was saved as %1.\n\nOpen it now?")
                              .arg(fileName)))
        return;
    if (!desktop.open || !desktop.open(QUrl::fromLocalFile(fileName)))
        reportFailure(
            dialogs, command,
            QCoreApplication::translate("LogWorkbookExport",
                                        "The spreadsheet application could not be started for %1")
                .arg(fileName));
}

// The sheet with columns of fixed place after its first ones: `headers` in row 1, then each
// row's `cells` (as many rows as the sheet has after its header), "=" removed. These
// columns never shift: a row's first cells are padded to the header's width, and an empty
// value keeps its empty cell.
QList<QStringList> withFixedColumns(QList<QStringList> sheet, const QStringList& headers,
                                    const QList<QStringList>& cells) {
    if (sheet.isEmpty())
        return sheet;
    const qsizetype width = sheet.first().size();
    sheet.first().append(headers);
    for (qsizetype row = 1; row < sheet.size(); ++row) {
        const QStringList values = cells.value(row - 1);
        if (values.isEmpty())
            continue;
        QStringList& line = sheet[row];
        line.resize(width);
        for (QString value : values)
            line.append(value.remove(QLatin1Char('=')));
    }
    return sheet;
}

} // namespace

QList<QStringList> workbookSheet(const QStringList& headers, const QList<QStringList>& rows) {
    QList<QStringList> sheet;
    if (rows.isEmpty())
        return sheet;
    QStringList headerRow;
    for (int column = 0; column < headers.size(); ++column) {
        if (!rows.first().value(column).isEmpty())
            headerRow.append(headers.at(column));
    }
    sheet.append(headerRow);
    for (const QStringList& row : rows) {
        QStringList cells;
        for (int column = 0; column < row.size(); ++column) {
            QString value = row.at(column);
            if (value.isEmpty())
                continue;
            if (column > 0)
                value.remove(QLatin1Char('='));
            cells.append(value);
        }
        sheet.append(cells);
    }
    return sheet;
}

QString defaultWorkbookName(const QDate& day) {
    return QStringLiteral("Quorvel log %1.xlsx").arg(day.toString(Qt::ISODate));
}

void saveLogToWorkbook(RunLog& log, Dialogs& dialogs, const SpreadsheetDesktop& desktop,
                       BackgroundWork& work) {
    if (log.isEmpty() || work.isRunning())
        return;
    const QString fileName =
        //: A file dialog's filters; keep the patterns in parentheses and the ";;".
        askSaveFileName(
            dialogs,
            QCoreApplication::translate("LogWorkbookExport", "Workbooks (*.xlsx);;All Files (*)"),
            defaultWorkbookName(QDate::currentDate()), QStringLiteral("xlsx"));
    if (fileName.isEmpty())
        return;

    QStringList headers;
    for (int column = 0; column < RunLog::kColumnCount; ++column)
        headers.append(RunLog::workbookColumnHeader(column));
    // The rows are read once, here: rows a copy run appends meanwhile are not written.
    // The sheet is made from them on the writing thread.
    const QList<RunLogRow> logRows = log.rows();

    auto outcome = std::make_shared<Outcome>();
    QObject::connect(
        &work, &BackgroundWork::finished, &work,
        [outcome, fileName, &dialogs, desktop, savedLog = QPointer<RunLog>(&log),
         written = logRows.size()](bool cancelled) {
            if (outcome->saved && savedLog)
                savedLog->markSaved(static_cast<int>(written));
            if (!cancelled || outcome->saved)
                sayOutcome(*outcome, fileName, dialogs, desktop);
        },
        Qt::SingleShotConnection);
    work.start(logRows.size() + 1, [outcome, fileName, headers,
                                    logRows](BackgroundWork::Control control) {
        // The header row has no time; each row after it has its own. The time
        // column is as wide as the date-time it shows.
        QList<QStringList> rows;
        QList<QStringList> driveCells;
        QList<QDateTime> times{QDateTime()};
        rows.reserve(logRows.size());
        driveCells.reserve(logRows.size());
        times.reserve(logRows.size() + 1);
        bool namesDrives = false;
        for (const RunLogRow& row : logRows) {
            rows.append({row.time.isValid() ? kTimeCellWidthText
                                            : RunLog::cellText(row, RunLog::TimeColumn),
                         RunLog::cellText(row, RunLog::ActionColumn)});
            driveCells.append(RunLog::workbookDriveCells(row));
            namesDrives = namesDrives || !row.drive.isEmpty();
            times.append(row.time);
        }
        QList<QStringList> sheet = workbookSheet(headers, rows);
        if (namesDrives)
            sheet = withFixedColumns(std::move(sheet), RunLog::workbookDriveHeaders(), driveCells);
        writeWorkbook(*outcome, fileName, sheet, times, control);
    });
}
