// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/sources/SourceListCommands.h"

#include <QWidget>
#include <functional>

class Dialogs;
class QLabel;
class QPushButton;
class SelectionTally;
class QUrl;
class SourceList;
class SourceListView;

// The source list of a list window with its eight buttons, as both the main window and
// the source window draw it. The host gives the name the error report knows it by and the
// rebuild of its copy plan; the panel places itself at the host's
// coordinates, which differ only in the list's height and the buttons' top.
class SourceListPanel : public QWidget {
    Q_OBJECT
public:
    // In the host window's twips: the list is at 120, 630, 7800 wide, with the line that
    // gives the selection's size (kSizeLineHeight high) right under it.
    struct Layout {
        int listHeight;
        int buttonsTop;
    };
    static constexpr int kSizeLineHeight = 240;
    static constexpr Layout kMainWindowLayout{3615 - kSizeLineHeight, 5200};
    static constexpr Layout kSourceWindowLayout{2535 - kSizeLineHeight, 3250};

    static constexpr const char* kHint = "Drag and drop files here. Double-click item to remove "
                                         "it. Move | line to right and out of window to reveal "
                                         "full names.";

    SourceListPanel(SourceList& list, Dialogs& dialogs, const QString& windowName,
                    const Layout& layout, std::function<void()> rebuildPlan,
                    QWidget* parent = nullptr);

    // Opens the samples folder; QDesktopServices::openUrl unless replaced (tests do).
    void setUrlOpener(std::function<void(const QUrl&)> opener);
    SourceListCommands& commands() { return m_commands; }

    SourceListView* sourceView = nullptr;
    // The selection's size: "309 files, 204 MB".
    QLabel* SelectionSize = nullptr;
    QPushButton* addFilesButton = nullptr;            // Add Files
    QPushButton* addAllFilesInFolderButton = nullptr; // Add All Files In Folder
    QPushButton* addFolderButton = nullptr;           // Add Folder
    QPushButton* clearSourcesButton = nullptr;        // Clear List
    QPushButton* loadListButton = nullptr;            // Load List Of Files From Text File
    QPushButton* loadSamplesButton = nullptr;         // Load Sample/Example Files
    QPushButton* removeContainingButton = nullptr;    // Remove Filenames Containing X
    QPushButton* removeNotContainingButton = nullptr; // Remove Filenames Not Contain.X

private:
    // Turns the list's commands, drag and drop off while the window is busy.
    void setCommandsEnabled(bool busy);
    QPushButton* addButton(const char* name, const QString& caption, int column, int row,
                           void (SourceListCommands::*command)());

    SourceListCommands m_commands;
    SelectionTally* m_tally = nullptr;
    std::function<void(const QUrl&)> m_opener;
    Layout m_layout;
};
