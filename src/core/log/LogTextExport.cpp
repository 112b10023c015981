// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/LogTextExport.h"

#include "core/log/BusyScope.h"
#include "core/log/RunLog.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cerrno>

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

void saveLogToTextFile(const RunLog& log, Dialogs& dialogs, const BusyHook& setBusy) {
    const QString command = QStringLiteral("saveLogToTextFile");
    const QString fileName =
        askSaveFileName(dialogs, QStringLiteral("Text Files (*.txt);;All Files (*)"), QString());
    if (fileName.isEmpty())
        return;

    BusyScope busy(setBusy);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        reportFailure(dialogs, command, file.errorString());
        return;
    }
    // The rows are read once: rows appended while the export pumps messages are not
    // written.
    const QList<RunLogRow> rows = log.rows();
    for (const RunLogRow& row : rows) {
        QCoreApplication::processEvents();
        const Status written = writeAll(
            file, (row.timeText + QLatin1Char(' ') + row.action + QStringLiteral("\r\n")).toUtf8());
        if (!written) {
            file.cancelWriting();
            reportFailure(dialogs, command, written.error());
            return;
        }
    }
    if (!file.commit()) {
        reportFailure(dialogs, command, file.errorString());
        return;
    }
    notice(dialogs, QStringLiteral("Done."));
}
