// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class Dialogs;

// Shows the folder dialog titled `title`, with `startFolder` preselected when it is given
// and still exists. Returns the chosen folder's full path, the root as "/" and any other
// folder without a trailing '/', or empty text when the user cancels.
QString askForFolder(Dialogs& dialogs, const QString& title, const QString& startFolder);
