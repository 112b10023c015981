// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

// The dialogs of the desktop: QMessageBox, QInputDialog and QFileDialog.
class QtDialogs : public Dialogs {
public:
    // The widget is only watched, not owned; it may be deleted before this object.
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    // Passing nullptr makes later dialogs follow whichever window is active.
    void setParent(QWidget* parent) { m_parent = parent; }

    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    Answer messageWithDetails(const QString& title, const QString& text, const QString& details,
                              Icon icon, Buttons buttons) override;
    int choose(const QString& title, const QString& text, const QStringList& buttons,
               Icon icon) override;
    QString input(const QString& title, const QString& prompt, const QString& defaultText) override;
    QStringList openFiles(const QString& title, const QString& startFolder, const QString& filter,
                          bool multiple) override;
    QString saveFile(const QString& title, const QString& startFolder, const QString& filter,
                     const QString& defaultName) override;
    QString pickFolder(const QString& title, const QString& startFolder) override;

private:
    QWidget* owner() const;
    // A guarded pointer, so a deleted parent reads as null instead of dangling.
    QPointer<QWidget> m_parent;
};
