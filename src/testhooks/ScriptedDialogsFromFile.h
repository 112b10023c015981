// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs/QtDialogs.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

// The program's dialogs: the desktop's own, or, when QUORVEL_DIALOG_SCRIPT names a file,
// ScriptedDialogsFromFile, so that a test can drive the whole program without a person at
// the keyboard.
std::unique_ptr<QtDialogs> makeDialogs();
// The same, made once on the first call (after the application object) and kept for the
// whole run of the program.
QtDialogs& programDialogs();

// Dialogs whose answers come from a text file, one per line, taken in order by the calls
// of their kind:
//
//   message yes | no | ok
//   choose CAPTION        (the button of that caption; without an answer, the first button)
//   choose #N             (the N-th button from 0, whatever the language of its caption)
//   input TEXT            (the rest of the line; nothing after "input" cancels)
//   open PATH<TAB>PATH... (nothing after "open" cancels)
//   save PATH
//   folder PATH
//
// Lines starting with '#' and blank lines are skipped. The file is read again at every
// call, so a test may append answers while the program runs. When a kind's answers are
// used up, a message gets OK (or No), an input box its default text, and a file dialog is
// cancelled.
//
// When QUORVEL_DIALOG_LOG names a file, every call is appended to it as one JSON object
// per line (kind, title, text, answer), and the file named by that name followed by
// ".windows" is kept up to date with the visible windows: their buttons, labels and lists
// with their global places, so a test can click them and read what they show.
class ScriptedDialogsFromFile : public QtDialogs {
public:
    ScriptedDialogsFromFile(QString scriptFile, QString logFile);
    ~ScriptedDialogsFromFile() override;

    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    // Scripted like any message; the details follow the text in the log.
    Answer messageWithDetails(const QString& title, const QString& text, const QString& details,
                              Icon icon, Buttons buttons) override {
        return Dialogs::messageWithDetails(title, text, details, icon, buttons);
    }
    int choose(const QString& title, const QString& text, const QStringList& buttons,
               Icon icon) override;
    QString input(const QString& title, const QString& prompt, const QString& defaultText) override;
    QStringList openFiles(const QString& title, const QString& startFolder, const QString& filter,
                          bool multiple) override;
    QString saveFile(const QString& title, const QString& startFolder, const QString& filter,
                     const QString& defaultName) override;
    QString pickFolder(const QString& title, const QString& startFolder) override;

private:
    // The next unused answer of a kind, or false when there is none.
    bool nextAnswer(const QString& kind, QString* answer);
    void record(const QString& kind, const QString& title, const QString& text,
                const QString& answer);

    QString m_scriptFile;
    QString m_logFile;
    QHash<QString, int> m_used;
    // Owned by the application object, which outlives every window it describes.
    QPointer<QObject> m_windowMap;
};
