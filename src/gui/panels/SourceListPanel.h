// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/sources/SourceListCommands.h"

#include <QWidget>
#include <functional>

class Dialogs;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class SelectionTally;
class QUrl;
class QVBoxLayout;
class SourceList;
class SourceListView;

// The source list of a list window with its eight buttons, as both the main window and
// the source window draw it: the list, the line that gives the selection's size right under
// it, and the buttons in rows of two. The list takes the room the panel is given. The host
// gives the name the error report knows it by and the rebuild of its copy plan.
class SourceListPanel : public QWidget {
    Q_OBJECT
public:
    SourceListPanel(SourceList& list, Dialogs& dialogs, const QString& windowName,
                    std::function<void()> rebuildPlan, QWidget* parent = nullptr);

    // Puts a control of the host's between the size line and the buttons (the main
    // window's depth box). The panel becomes its parent.
    void setBetweenListAndButtons(QWidget* control);
    // The eight buttons, in reading order.
    QList<QPushButton*> commandButtons() const;

    // Opens the samples folder; QDesktopServices::openUrl unless replaced (tests do).
    void setUrlOpener(std::function<void(const QUrl&)> opener);
    SourceListCommands& commands() { return m_commands; }
    // The menu a right-click on an entry opens: "Remove" and "Open Containing Folder"; the
    // caller shows and deletes it.
    QMenu* contextMenu(int row);

    SourceListView* sourceView = nullptr;
    // The selection's size: "309 files, 204 MB".
    QLabel* selectionSizeLabel = nullptr;
    QPushButton* addFilesButton = nullptr;            // Add Files
    QPushButton* addAllFilesInFolderButton = nullptr; // Add All Files In Folder
    QPushButton* addFolderButton = nullptr;           // Add Folder
    QPushButton* clearSourcesButton = nullptr;        // Clear List
    QPushButton* loadListButton = nullptr;            // Load List Of Files From Text File
    QPushButton* loadSamplesButton = nullptr;         // Load Sample/Example Files
    QPushButton* removeContainingButton = nullptr;    // Remove Filenames Containing X
    QPushButton* removeNotContainingButton = nullptr; // Remove Filenames Not Containing X

private:
    // Turns the list's commands, drag and drop off while the window is busy.
    void setCommandsEnabled(bool busy);
    QPushButton* addButton(const char* name, const QString& caption, int column, int row,
                           void (SourceListCommands::*command)());

    QVBoxLayout* m_column = nullptr;
    QGridLayout* m_buttons = nullptr;

    SourceListCommands m_commands;
    SelectionTally* m_tally = nullptr;
    std::function<void(const QUrl&)> m_opener;
};
