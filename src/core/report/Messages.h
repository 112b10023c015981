#pragma once

#include "platform/Dialogs.h"

#include <QString>

// The two plain message boxes, titled with the application title.

// A notice: OK button.
void notice(Dialogs& dialogs, const QString& text, Dialogs::Icon icon = Dialogs::Icon::None);
// A yes-or-no question. True for Yes.
bool confirm(Dialogs& dialogs, const QString& text, Dialogs::Icon icon = Dialogs::Icon::Question);
