#include "cli/CommandLine.h"
#include "platform/RuntimeDir.h"
#include "platform/ScriptedDialogsFromFile.h"
#include "shell/Application.h"
#include "shell/WindowConventions.h"

#include <QApplication>

int main(int argc, char** argv) {
    // "quorvel copy ..." and "quorvel drives" run without windows, and without a display.
    if (isCommandLine(argc, argv))
        return runCommandLine(argc, argv);
    // Before Qt looks for it, so no start warns about a missing or shared runtime folder.
    ensurePrivateRuntimeDir();
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the program's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setWindowIcon(applicationIcon());
    QtDialogs& dialogs = programDialogs();
    Application quorvel(dialogs);
    quorvel.start();
    return app.exec();
}
