// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Dialogs for tests: answers come from a script, in order, and every call is recorded
// with its title, text, icon and buttons. When the script is used up, a message gets OK
// or No, an input box its default text, and a file dialog is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Choice, Input, OpenFiles, SaveFile, askForFolder };

    struct Call {
        Kind kind;
        QString title;
        QString text; // message text, input prompt
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString defaultText; // input default, start folder, filter...
        QString startFolder;
        QString filter;
    };

    // Answers, taken in order by the calls of the matching kind.
    void answerMessage(Answer a) { m_messageAnswers.append(a); }
    // The caption of the button a choice gets; without one, the first button.
    void answerChoice(const QString& button) { m_choiceAnswers.append(button); }
    void answerInput(const QString& text) { m_inputAnswers.append(text); }
    void answerOpenFiles(const QStringList& files) { m_openAnswers.append(files); }
    void answerSaveFile(const QString& file) { m_saveAnswers.append(file); }
    void answerPickFolder(const QString& folder) { m_folderAnswers.append(folder); }
    // Runs inside the next message call (for example to act while a box is open).
    std::function<void(const Call&)> onMessage;

    const QList<Call>& calls() const { return m_calls; }
    QList<Call> messages() const;
    // The calls of one kind, in order.
    QList<Call> callsOf(Kind kind) const;
    QStringList messageTexts() const;
    void clearCalls() { m_calls.clear(); }

    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    int choose(const QString& title, const QString& text, const QStringList& buttons,
               Icon icon) override;
    QString input(const QString& title, const QString& prompt, const QString& defaultText) override;
    QStringList openFiles(const QString& title, const QString& startFolder, const QString& filter,
                          bool multiple) override;
    QString saveFile(const QString& title, const QString& startFolder, const QString& filter,
                     const QString& defaultName) override;
    QString pickFolder(const QString& title, const QString& startFolder) override;

private:
    QList<Call> m_calls;
    QList<Answer> m_messageAnswers;
    QStringList m_inputAnswers;
    QStringList m_choiceAnswers;
    QList<QStringList> m_openAnswers;
    QStringList m_saveAnswers;
    QStringList m_folderAnswers;
};
