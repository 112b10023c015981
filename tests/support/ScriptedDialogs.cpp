// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ScriptedDialogs.h"

// Same result as callsOf(Kind::Message), in the order the calls came in.
QList<ScriptedDialogs::Call> ScriptedDialogs::messages() const {
    QList<Call> out;
    for (const Call& c : m_calls)
        if (c.kind == Kind::Message)
            out.append(c);
    return out;
}

QList<ScriptedDialogs::Call> ScriptedDialogs::callsOf(Kind kind) const {
    QList<Call> out;
    for (const Call& c : m_calls)
        if (c.kind == kind)
            out.append(c);
    return out;
}

QStringList ScriptedDialogs::messageTexts() const {
    QStringList out;
    for (const Call& c : m_calls)
        if (c.kind == Kind::Message)
            out.append(c.text);
    return out;
}

Dialogs::Answer ScriptedDialogs::message(const QString& title, const QString& text, Icon icon,
                                         Buttons buttons) {
    // The call is recorded before onMessage runs, so the hook already finds it at the end of
    // calls(). A message has no default text, start folder or filter.
    Call call{Kind::Message, title, text, icon, buttons, {}, {}, {}};
    m_calls.append(call);
    if (onMessage)
        onMessage(call);
    // A scripted answer comes first. With none left, a Yes/No box gets No and every other button
    // set gets Ok, so an unscripted question is declined.
    if (!m_messageAnswers.isEmpty())
        return m_messageAnswers.takeFirst();
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

int ScriptedDialogs::choose(const QString& title, const QString& text, const QStringList& buttons,
                            Icon icon) {
    // The buttons go where a file dialog keeps its filter.
    m_calls.append(
        Call{Kind::Choice, title, text, icon, Buttons::Ok, {}, {}, buttons.join(QLatin1Char('|'))});
    // With no scripted caption, the first button (index 0) is chosen.
    if (m_choiceAnswers.isEmpty())
        return 0;
    // A caption not among the buttons picks the last one: buttons Keep, Replace, Cancel with the
    // answer Skip give index 2. With no buttons at all, that is -1.
    const qsizetype i = buttons.indexOf(m_choiceAnswers.takeFirst());
    return i < 0 ? static_cast<int>(buttons.size()) - 1 : static_cast<int>(i);
}

QString ScriptedDialogs::input(const QString& title, const QString& prompt,
                               const QString& defaultText) {
    // The prompt is stored as the text. With the script used up, the default comes back as if it
    // had been accepted.
    m_calls.append(Call{Kind::Input, title, prompt, Icon::None, Buttons::Ok, defaultText, {}, {}});
    if (!m_inputAnswers.isEmpty())
        return m_inputAnswers.takeFirst();
    return defaultText;
}

QStringList ScriptedDialogs::openFiles(const QString& title, const QString& startFolder,
                                       const QString& filter, bool multiple) {
    // Whether several files may be picked is kept as the word "multiple" in defaultText, or as an
    // empty string otherwise.
    m_calls.append(Call{Kind::OpenFiles,
                        title,
                        {},
                        Icon::None,
                        Buttons::Ok,
                        multiple ? QStringLiteral("multiple") : QString(),
                        startFolder,
                        filter});
    if (!m_openAnswers.isEmpty())
        return m_openAnswers.takeFirst();
    // An empty list stands for a cancelled dialog.
    return {};
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& startFolder,
                                  const QString& filter, const QString& defaultName) {
    // The suggested name goes into defaultText; with no answer left, an empty path comes back, as
    // for a cancel.
    m_calls.append(
        Call{Kind::SaveFile, title, {}, Icon::None, Buttons::Ok, defaultName, startFolder, filter});
    if (!m_saveAnswers.isEmpty())
        return m_saveAnswers.takeFirst();
    return {};
}

QString ScriptedDialogs::pickFolder(const QString& title, const QString& startFolder) {
    m_calls.append(
        Call{Kind::askForFolder, title, {}, Icon::None, Buttons::Ok, {}, startFolder, {}});
    if (!m_folderAnswers.isEmpty())
        return m_folderAnswers.takeFirst();
    return {};
}
