// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/CopyRun.h"
#include "platform/Status.h"

#include <QByteArray>
#include <QString>

class Dialogs;

// The run report a lab keeps: one row per drive with which stick it was (label, serial,
// capacity), what it received (files written, unchanged, not copied, bytes), how it ended,
// whether it was verified, and when. The run's id stands in the first line. The form is
// fixed for machines, whatever the user's language: CSV (RFC 4180, UTF-8) or JSON.
enum class RunReportFormat { Csv, Json };

// The form a file name asks for by its extension (".csv", ".json"); nothing for others.
std::optional<RunReportFormat> runReportFormatOf(const QString& fileName);

QByteArray runReportText(const RunReport& report, RunReportFormat format);

// Writes the report to `path` whole (a new file renamed over any old one).
Status writeRunReport(const RunReport& report, const QString& path);

// "Save Run Report": asks where, offering "Quorvel run <date>.csv" (a name ending in
// ".json" gets JSON; one without a suffix gets ".csv"), writes the report there and says
// "Done.", or why it could not. Does nothing for a report without drives.
void saveRunReport(const RunReport& report, Dialogs& dialogs);
