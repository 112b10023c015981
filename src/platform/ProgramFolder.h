// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The folder that holds the program's own files (HAND-M.CUR, drag.ico, x/o.cjs,
// Samples/): QUORVEL_PROGRAM_DIR when that is set, which is how tests point the program
// at the files the build placed; otherwise the one programFolderBeside finds for the
// executable's folder.
QString programFolder();
// For an executable in `executableFolder`: the installed data folder when there is one
// (share/quorvel beside bin/), otherwise the executable's own folder.
QString programFolderBeside(const QString& executableFolder);
// The path of a file in the program folder, such as "HAND-M.CUR" or "x/o.cjs".
QString programFile(const QString& relativePath);
