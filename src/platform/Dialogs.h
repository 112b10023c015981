// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Every message, question, input box and file dialog of the program goes through this
// interface, so that the logic never owns a widget and tests can script the answers and
// read back each text and title the program showed.
class Dialogs {
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Dialogs() = default;

    virtual Answer message(const QString& title, const QString& text, Icon icon,
                           Buttons buttons) = 0;
    // A message with a longer text the user can unfold (every failure of a run). Where a
    // dialog cannot unfold, the details follow the text.
    virtual Answer messageWithDetails(const QString& title, const QString& text,
                                      const QString& details, Icon icon, Buttons buttons) {
        return message(title, details.isEmpty() ? text : text + QStringLiteral("\n\n") + details,
                       icon, buttons);
    }
    // A question answered by one of several buttons, named by their captions; the result is
    // the index of the button pressed. The last button is the one that cancels, also when
    // the box is closed.
    // Dialogs that cannot ask cancel.
    virtual int choose(const QString& title, const QString& text, const QStringList& buttons,
                       Icon icon) {
        Q_UNUSED(title);
        Q_UNUSED(text);
        Q_UNUSED(icon);
        return static_cast<int>(buttons.size()) - 1;
    }
    // An input box: the typed text, or the empty text when the user cancels.
    virtual QString input(const QString& title, const QString& prompt,
                          const QString& defaultText) = 0;
    // Files to open; empty when cancelled.
    virtual QStringList openFiles(const QString& title, const QString& startFolder,
                                  const QString& filter, bool multiple) = 0;
    // A file name to save to; empty when cancelled.
    virtual QString saveFile(const QString& title, const QString& startFolder,
                             const QString& filter, const QString& defaultName) = 0;
    // A folder; empty when cancelled.
    virtual QString pickFolder(const QString& title, const QString& startFolder) = 0;
};
