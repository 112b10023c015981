#include "core/report/Messages.h"

#include "core/report/ApplicationTitle.h"

void notice(Dialogs& dialogs, const QString& text, Dialogs::Icon icon) {
    dialogs.message(applicationTitle(), text, icon, Dialogs::Buttons::Ok);
}

bool confirm(Dialogs& dialogs, const QString& text, Dialogs::Icon icon) {
    return dialogs.message(applicationTitle(), text, icon, Dialogs::Buttons::YesNo) ==
           Dialogs::Answer::Yes;
}
