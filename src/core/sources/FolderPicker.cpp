// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/FolderPicker.h"

#include "core/plan/PathHelpers.h"
#include "platform/Dialogs.h"

QString askForFolder(Dialogs& dialogs, const QString& title, const QString& startFolder) {
    QString folder = dialogs.pickFolder(title, startFolder);
    // Trailing separators are cut but a lone root separator stays, so "/data//" becomes "/data",
    // "/" stays "/", and cancelled empty text passes through unchanged.
    while (folder.size() > 1 && folder.endsWith(kSeparator))
        folder.chop(1);
    return folder;
}
