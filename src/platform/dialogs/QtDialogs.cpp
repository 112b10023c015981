// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/dialogs/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Exclamation maps to Warning; None, and any value the switch does not name, falls through to
// NoIcon.
QMessageBox::Icon toQt(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

// Passing empty details means no details section is added.
Dialogs::Answer QtDialogs::message(const QString& title, const QString& text, Icon icon,
                                   Buttons buttons) {
    return messageWithDetails(title, text, QString(), icon, buttons);
}

Dialogs::Answer QtDialogs::messageWithDetails(const QString& title, const QString& text,
                                              const QString& details, Icon icon, Buttons buttons) {
    // YesNo gives Yes and No buttons; every other Buttons value gives a single Ok button.
    QMessageBox box(toQt(icon), title, text,
                    buttons == Buttons::YesNo ? (QMessageBox::Yes | QMessageBox::No)
                                              : QMessageBox::Ok,
                    owner());
    if (!details.isEmpty())
        box.setDetailedText(details);
    const int answer = box.exec();
    // With Ok the answer is Ok however the box was closed; otherwise only Yes counts as Yes, and
    // anything else, such as Escape, gives No.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

int QtDialogs::choose(const QString& title, const QString& text, const QStringList& buttons,
                      Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, owner());
    QList<QAbstractButton*> added;
    // Only the last button takes the reject role, so it is the one that means going back.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        added.append(box.addButton(buttons.at(i), i == buttons.size() - 1
                                                      ? QMessageBox::RejectRole
                                                      : QMessageBox::AcceptRole));
    // Enter presses the first button and Escape the last; with an empty list neither is set.
    if (!added.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(added.first()));
        box.setEscapeButton(added.last());
    }
    box.exec();
    // pressed is -1 when the box was closed without a listed button; that counts as the last
    // button, so closing {"Copy", "Skip", "Cancel"} returns 2, and an empty list returns -1.
    const qsizetype pressed = added.indexOf(box.clickedButton());
    return pressed < 0 ? static_cast<int>(buttons.size()) - 1 : static_cast<int>(pressed);
}

QString QtDialogs::input(const QString& title, const QString& prompt, const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancelling gives an empty text, as does accepting an empty field, so a caller cannot tell
    // the two apart.
    return ok ? text : QString();
}

QStringList QtDialogs::openFiles(const QString& title, const QString& startFolder,
                                 const QString& filter, bool multiple) {
    if (multiple)
        return QFileDialog::getOpenFileNames(owner(), title, startFolder, filter);
    const QString one = QFileDialog::getOpenFileName(owner(), title, startFolder, filter);
    // A cancelled single pick gives an empty list, as the multiple pick does.
    return one.isEmpty() ? QStringList() : QStringList{one};
}

QString QtDialogs::saveFile(const QString& title, const QString& startFolder, const QString& filter,
                            const QString& defaultName) {
    // A name is joined to the folder, so "/media/stick" and "list.txt" start at
    // "/media/stick/list.txt".
    const QString start =
        defaultName.isEmpty() ? startFolder : QDir(startFolder).filePath(defaultName);
    // The program asks its own overwrite question, in its own words.
    return QFileDialog::getSaveFileName(owner(), title, start, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::pickFolder(const QString& title, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(owner(), title, startFolder);
}

// m_parent falls back to null once its widget is deleted; the active window may be null too,
// giving an unowned dialog.
QWidget* QtDialogs::owner() const {
    // The window the user is working in, unless one was given.
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}
