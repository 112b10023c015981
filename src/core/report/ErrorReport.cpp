// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ErrorReport.h"

QString errorReportText(const QString& description, const QString& location, int line) {
    return description + QStringLiteral("\n") + QLatin1String(kReportPrefix) + location +
           QStringLiteral(" ") + QStringLiteral("at line ") + QString::number(line) +
           QStringLiteral("\n\n") + QStringLiteral("Please email screenshot of this message to ") +
           QString::fromLatin1(kSupportAddress);
}

void showErrorReport(Dialogs& dialogs, const QString& description, const QString& location,
                     int line) {
    dialogs.message(QStringLiteral("Application Error"),
                    errorReportText(description, location, line), Dialogs::Icon::Exclamation,
                    Dialogs::Buttons::Ok);
}

void reportFailure(Dialogs& dialogs, const QString& command, const QString& reason,
                   std::source_location where) {
    showErrorReport(dialogs, reason, command, static_cast<int>(where.line()));
}
