// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/LogTextExport.h"

#include "core/log/RunLog.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/work/BackgroundWork.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSaveFile>
#include <cerrno>
#include <memory>

namespace {
// Writes all of data, going on after a short write; a short write is how a full disk
// first shows, and QSaveFile would otherwise commit the truncated file.
Status writeAll(QSaveFile& file, const QByteArray& data) {
    const char* next = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        errno = 0;
        const qint64 written = file.write(next, left);
        if (written <= 0) {
            const int error = errno;
            return Status::failure(error != 0 ? systemErrorText(error) : file.errorString());
        }
        next += written;
        left -= written;
    }
    return Status::success();
}
} // namespace

QString defaultTextLogName(const QDate& day) {
    return QStringLiteral("Quorvel log %1.txt").arg(day.toString(Qt::ISODate));
}

void saveLogToTextFile(RunLog& log, Dialogs& dialogs, BackgroundWork& work) {
    if (work.isRunning())
        return;
    const QString fileName =
        //: A file dialog's filters; keep the patterns in parentheses and the ";;".
        askSaveFileName(
            dialogs,
            QCoreApplication::translate("LogTextExport", "Text Files (*.txt);;All Files (*)"),
            defaultTextLogName(QDate::currentDate()), QStringLiteral("txt"));
    if (fileName.isEmpty())
        return;

    // What the writing thread found, for the window's thread to say.
    struct Outcome {
        bool committed = false;
        QString error;
        std::source_location where;
    };
    auto outcome = std::make_shared<Outcome>();
    // The rows are read once, here: rows a copy run appends meanwhile are not written.
    const QList<RunLogRow> rows = log.rows();
    QObject::connect(
        &work, &BackgroundWork::finished, &work,
        [&dialogs, outcome, savedLog = QPointer<RunLog>(&log), written = rows.size()] {
            if (outcome->committed && savedLog)
                savedLog->markSaved(static_cast<int>(written));
            if (outcome->committed)
                notice(dialogs, QCoreApplication::translate("LogTextExport", "Done."));
            else if (!outcome->error.isEmpty())
                reportFailure(dialogs, QStringLiteral("saveLogToTextFile"), outcome->error,
                              outcome->where);
        },
        Qt::SingleShotConnection);
    work.start(rows.size(), [rows, fileName, outcome](BackgroundWork::Control control) {
        const auto fail = [&outcome](const QString& error,
                                     std::source_location where = std::source_location::current()) {
            outcome->error = error;
            outcome->where = where;
        };
        // Not committed, the file is discarded when this returns: a cancel leaves nothing.
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) {
            fail(file.errorString());
            return;
        }
        for (const RunLogRow& row : rows) {
            if (control.cancelled.load(std::memory_order_relaxed))
                return;
            const Status written = writeAll(
                file, (row.timeText + QLatin1Char(' ') + row.action + QLatin1Char('\n')).toUtf8());
            if (!written) {
                file.cancelWriting();
                fail(written.error());
                return;
            }
            control.done.fetch_add(1, std::memory_order_relaxed);
        }
        if (control.cancelled.load())
            return;
        if (!file.commit()) {
            fail(file.errorString());
            return;
        }
        outcome->committed = true;
    });
}
