// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>

class BackgroundWork;
class Dialogs;
class RunLog;

// The name the save dialog offers: "Quorvel log 2026-12-13.txt".
QString defaultTextLogName(const QDate& day);

// "Save Log To Text File": asks for a file name, offering defaultTextLogName() and adding
// ".txt" to a name without a suffix (and, before replacing a file, asks whether to overwrite
// it), then writes, on `work`'s thread, one line per row of the log as it is now: the time
// text, one space, the action, a line feed, in UTF-8; "Done." follows once `work` has
// finished. The file is replaced only once it is completely written, so a failed or
// cancelled export leaves an earlier file of that name as it was and nothing of its own.
// The log counts as saved up to the rows written. Does nothing while `work` runs.
void saveLogToTextFile(RunLog& log, Dialogs& dialogs, BackgroundWork& work);
