#include "platform/ScriptedDialogsFromFile.h"
#include "shell/Form1.h"
#include "shell/HomePage.h"
#include "shell/Startup.h"
#include "shell/WindowConventions.h"

#include <QApplication>
#include <QLabel>

namespace {
// Stands in for a mode window that is not part of the program yet.
void showNotAvailable(const QString& name) {
    auto* window = new QLabel(QStringLiteral("This window is not available yet."));
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAlignment(Qt::AlignCenter);
    window->resize(360, 120);
    applyWindowConventions(window, true);
    window->show();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    QtDialogs& dialogs = programDialogs();

    ModeWindows windows;
    windows.showForm2 = [] { showNotAvailable(QStringLiteral("Form2")); };
    windows.showForm3 = [] { showNotAvailable(QStringLiteral("Form3")); };
    windows.showForm6 = [] { showNotAvailable(QStringLiteral("Form6")); };
    Form1 chooser(dialogs, windows);
    dialogs.setParent(&chooser);

    StartupSteps steps = chooser.startupSteps();
    steps.maybeOpenHomePage = [] { return MaybeOpenHomePage(); };
    if (Startup(dialogs, steps).run())
        chooser.show();
    return app.exec();
}
