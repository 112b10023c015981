#pragma once

#include <QString>

// The folder that holds the program's own files (HAND-M.CUR, drag.ico, x/o.cjs,
// Samples/): the executable's folder, or QUORVEL_PROGRAM_DIR when that is set, which is
// how tests and the build tree point the program at the files the build placed.
QString programFolder();
// The path of a file in the program folder, such as "HAND-M.CUR" or "x/o.cjs".
QString programFile(const QString& relativePath);
