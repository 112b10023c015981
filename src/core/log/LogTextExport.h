// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/log/BusyScope.h"

class Dialogs;
class RunLog;

// "Save Log To Text File": asks for a file name (and, before replacing a file, whether to
// overwrite it), then writes one line per row: the time text, one space, the action, CR LF,
// in UTF-8, and says "Done.". The file is replaced only once it is completely written, so
// a failed export reports why and leaves an earlier file of that name as it was. The busy
// pointer shows while the file is written; however the export ends, the pointer is then
// as it was before (normal, or busy when a copy run is under way).
void saveLogToTextFile(const RunLog& log, Dialogs& dialogs, const BusyHook& setBusy = {});
