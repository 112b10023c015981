// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ErrorReport.h"

#include <QCoreApplication>

QString errorReportText(const QString& description, const QString& location, int line) {
    // Where it happened stays in English, as support reads it.
    return description + QStringLiteral("\n") + QLatin1String(kReportPrefix) + location +
           QStringLiteral(" ") + QStringLiteral("at line ") + QString::number(line) +
           QStringLiteral("\n\n") +
           QCoreApplication::translate("ErrorReport",
                                       "Please email screenshot of this message to %1")
               .arg(QString::fromLatin1(kSupportAddress));
}

void showErrorReport(Dialogs& dialogs, const QString& description, const QString& location,
                     int line) {
    dialogs.message(QCoreApplication::translate("ErrorReport", "Application Error"),
                    errorReportText(description, location, line), Dialogs::Icon::Exclamation,
                    Dialogs::Buttons::Ok);
}

void reportFailure(Dialogs& dialogs, const QString& command, const QString& reason,
                   std::source_location where) {
    // The command stands in as the location and the reason as the description. The line number
    // comes from `where`, narrowed to int.
    showErrorReport(dialogs, reason, command, static_cast<int>(where.line()));
}
