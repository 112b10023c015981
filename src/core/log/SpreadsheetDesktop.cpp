// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/SpreadsheetDesktop.h"

#include <QProcess>

bool desktopHasSpreadsheetApplication(int timeoutMs) {
    QProcess query;
    // Standard input comes from the null device, so xdg-mime can never wait on this program for
    // input.
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QString::fromLatin1(kWorkbookMimeType)});
    if (!query.waitForStarted(timeoutMs))
        return false;
    // Starting and finishing each get the full timeoutMs, so the whole question can take up to
    // twice that.
    if (!query.waitForFinished(timeoutMs)) {
        // An overdue query is killed and briefly waited for before the QProcess goes out of scope.
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // xdg-mime names the application's desktop file, and prints nothing when there is none.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}
