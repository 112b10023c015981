// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/log/SpreadsheetDesktop.h"

#include <QDate>
#include <QList>
#include <QStringList>

class BackgroundWork;
class Dialogs;
class RunLog;

// The sheet of the workbook export, as rows of cell texts from column A on. Row 1 holds
// the header of each column that is filled in the first row; each row follows with its
// values, "=" removed from all but the first column. An empty value takes no cell, so the
// values after it move one column to the left; a value that is only "=" takes an empty one.
QList<QStringList> workbookSheet(const QStringList& headers, const QList<QStringList>& rows);

// The name the save dialog offers: "Quorvel log 2026-12-13.xlsx".
QString defaultWorkbookName(const QDate& day);

// "Save Log To Excel File": asks where to save, then writes the log as it is now there as a
// workbook on `work`'s thread (beside it under a temporary name first, renamed into place
// only when complete, so a failed or cancelled export leaves nothing); once `work` has
// finished, offers to open it when the desktop has a spreadsheet application, or says
// where it is when not. The sheet is workbookSheet() of the log's columns, each column as
// wide as its contents; when any row is about a drive, the drive's name and which stick it
// is follow in columns of their own (RunLog::workbookDriveHeaders). An empty log asks nothing and
// writes nothing; nothing starts while `work` runs. The log counts as saved up to the rows written.
void saveLogToWorkbook(RunLog& log, Dialogs& dialogs, const SpreadsheetDesktop& desktop,
                       BackgroundWork& work);
