// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class BackgroundWork;
class Dialogs;
class RunLog;

// "Save Log To Text File": asks for a file name (and, before replacing a file, whether to
// overwrite it), then writes, on `work`'s thread, one line per row of the log as it is now:
// the time text, one space, the action, CR LF, in UTF-8; "Done." follows once `work` has
// finished. The file is replaced only once it is completely written, so a failed or
// cancelled export leaves an earlier file of that name as it was and nothing of its own.
// Does nothing while `work` runs.
void saveLogToTextFile(const RunLog& log, Dialogs& dialogs, BackgroundWork& work);
