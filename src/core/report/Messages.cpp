// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/Messages.h"

#include "core/report/ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

// The notice's answer is not read, since OK is its only button; like confirm, it takes its title
// from applicationTitle().
void notice(Dialogs& dialogs, const QString& text, Dialogs::Icon icon) {
    dialogs.message(applicationTitle(), text, icon, Dialogs::Buttons::Ok);
}

// Only Yes gives true; No, or any other answer the dialog returns, gives false.
bool confirm(Dialogs& dialogs, const QString& text, Dialogs::Icon icon) {
    return dialogs.message(applicationTitle(), text, icon, Dialogs::Buttons::YesNo) ==
           Dialogs::Answer::Yes;
}

QString askSaveFileName(Dialogs& dialogs, const QString& filter, const QString& defaultName,
                        const QString& suffix) {
    //: The title of the dialog that asks where to save a file.
    QString fileName = dialogs.saveFile(QCoreApplication::translate("Messages", "Save"), QString(),
                                        filter, defaultName);
    // An empty name from the save dialog means the user cancelled, so nothing further is asked.
    if (fileName.isEmpty())
        return QString();
    // The suffix is added before the existence check, so "notes" with suffix "txt" is checked, and
    // confirmed if it exists, as "notes.txt". A name that already has a suffix, such as
    // "notes.csv", stays as typed.
    if (!suffix.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + suffix;
    // Declining the overwrite gives the same empty result as cancelling the dialog.
    if (QFileInfo::exists(fileName) &&
        !confirm(dialogs,
                 QCoreApplication::translate("Messages", "Are you sure you wish to overwrite %1 ?")
                     .arg(fileName)))
        return QString();
    return fileName;
}
