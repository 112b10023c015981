// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandLine.h"
#include "core/report/Translation.h"
#include "gui/common/WindowConventions.h"
#include "gui/windows/Application.h"
#include "platform/RuntimeDir.h"
#include "platform/dialogs/QtDialogs.h"
#ifdef QUORVEL_TEST_HOOKS
#include "testhooks/ScriptedDialogsFromFile.h"
#endif

#include <QApplication>

int main(int argc, char** argv) {
    // "quorvel copy ..." and "quorvel drives" run without windows, and without a display.
    if (isCommandLine(argc, argv))
        return runCommandLine(argc, argv);
    // Before Qt looks for it, so no start warns about a missing or shared runtime folder.
    ensurePrivateRuntimeDir();
    QApplication app(argc, argv);
    installTranslations(app);
    // Lets the desktop match the windows to the program's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setWindowIcon(applicationIcon());
#ifdef QUORVEL_TEST_HOOKS
    QtDialogs& dialogs = programDialogs();
#else
    QtDialogs dialogs;
#endif
    Application quorvel(dialogs);
    quorvel.start();
    return app.exec();
}
