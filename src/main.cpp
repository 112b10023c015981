#include "core/ApplicationTitle.h"
#include "platform/QtDialogs.h"
#include "shell/Form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtDialogs dialogs;
    SetApplicationTitle();
    Form1 chooser(dialogs);
    dialogs.setParent(&chooser);
    chooser.show();
    return app.exec();
}
