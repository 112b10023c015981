// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Turns the drive names of a command line (mount points or labels) into drive roots, as
// copy's --to does; returns the usage error, or an empty text.
using DriveNamesToRoots = std::function<QString(const QStringList& names, QStringList* roots)>;

// quorvel format [--fs vfat|exfat] --label NAME [--yes] [--json] ROOT-OR-LABEL...
// Returns the exit status: 0 every stick formatted and mounted again, 1 otherwise, 2 a usage
// error, a label its file system refuses, or a question that cannot be asked, 130 when
// interrupted (after the sticks being formatted are done). `usageError` prints a usage
// error and returns its status.
int formatCommand(const QStringList& args, const DriveNamesToRoots& namesToRoots,
                  const std::function<int(const QString&)>& usageError);
