// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Dialogs.h"

#include <QString>

// The plain message boxes, titled with the application title, and the save question.

// A notice: OK button.
void notice(Dialogs& dialogs, const QString& text, Dialogs::Icon icon = Dialogs::Icon::None);
// A yes-or-no question. True for Yes.
bool confirm(Dialogs& dialogs, const QString& text, Dialogs::Icon icon = Dialogs::Icon::Question);

// The name to save a file under: a save dialog ("Save"), then, where a file of that name
// exists, whether to overwrite it. A name without a suffix first gets `suffix` when one is
// given. Empty when the user cancels either.
QString askSaveFileName(Dialogs& dialogs, const QString& filter, const QString& defaultName,
                        const QString& suffix = QString());
