#pragma once

#include "core/log/SpreadsheetDesktop.h"

#include <QList>
#include <QStringList>

class Dialogs;
class RunLog;

// The sheet of the workbook export, as rows of cell texts from column A on. Row 1 holds
// the header of each column that is filled in the first row; each row follows with its
// values, "=" removed from all but the first column. An empty value takes no cell, so the
// values after it move one column to the left; a value that is only "=" takes an empty one.
QList<QStringList> workbookSheet(const QStringList& headers, const QList<QStringList>& rows);

// True when the desktop has a spreadsheet application; otherwise says so and is false.
// Never shows the error report.
bool SaveResultsAsExcelFileIsExcelInstalled(Dialogs& dialogs, const SpreadsheetDesktop& desktop);

// "Save Log To Excel File": writes the log into a new workbook in a temporary folder and
// opens it with the desktop's spreadsheet application. The sheet is workbookSheet() of the
// log's columns, each column as wide as its contents. An empty log gives no workbook and
// no message.
void saveLogToWorkbook(const RunLog& log, Dialogs& dialogs, const SpreadsheetDesktop& desktop);
