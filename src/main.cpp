#include "platform/ScriptedDialogsFromFile.h"
#include "shell/Application.h"
#include "shell/WindowConventions.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    QtDialogs& dialogs = programDialogs();
    Application quorvel(dialogs);
    quorvel.start();
    return app.exec();
}
