// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/report/ErrorReport.h"
#include "core/work/BackgroundWork.h"
#include "platform/Status.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>

class Dialogs;
struct WalkEntry;
struct WalkReport;
class QMimeData;
class SourceList;

// The commands of a window's source list, free of widgets: the window's buttons, double
// click and drop call them, and tests drive them directly. Each runs under one guard, and
// `windowName` (the window's class) follows the command's name in the error report.
//
// A folder walk (Add All Files In Folder, a dropped folder) runs on walk(), off the
// window's thread; its files are appended in one step when it ends, and a cancelled walk
// adds nothing. While it runs, and while the window is busy otherwise, every command does
// nothing.
class SourceListCommands {
    Q_DECLARE_TR_FUNCTIONS(SourceListCommands)

public:
    struct Hooks {
        // Rebuilds the window's copy plan after an edit.
        std::function<void()> rebuildPlan;
        // Whether the window is busy (a copy run, a walk, a mount...): no command runs then.
        std::function<bool()> isBusy;
        // Opens a folder in the desktop's file manager.
        std::function<void(const QUrl&)> openFolder;
    };

    SourceListCommands(SourceList& list, Dialogs& dialogs, QString windowName, Hooks hooks);

    // Add Files
    void addFiles();
    // Add All Files In Folder
    void addAllFilesInFolder();
    // Add Folder
    void addFolder();
    // Clear List
    void clearList();
    // Load List Of Files From Text File
    void loadList();
    // Load Sample/Example Files
    void loadSamples();
    // Remove Filenames Containing X
    void removeContaining();
    // Remove Filenames Not Containing X
    void removeNotContaining();
    // A double click on the list removes the selected entry (-1: none selected).
    void removeDoubleClicked(int selectedRow);
    // True when the dragged data is a list of local files, the only thing the list takes.
    static bool acceptsDrag(const QMimeData& data);
    // Appends the dropped paths, folders expanded into their files, and rebuilds the plan.
    void addDropped(const QStringList& paths);
    static QStringList droppedPaths(const QMimeData& data);
    // A drag moved entries: the plan's rows follow the list's new order.
    void entriesReordered();

    SourceList& list() const { return m_list; }
    // The walk under way, for the window's progress display, its cancel and its busy state.
    BackgroundWork& walk() { return m_walk; }
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }

private:
    QString location(const char* handler) const;
    // Runs a command under its guard, named `handler` in the error report; while the window
    // is busy the command does nothing.
    template <class F>
    void runCommand(const char* handler, F&& body,
                    std::source_location where = std::source_location::current()) {
        if (!busy())
            guardCommand(m_dialogs, location(handler), std::forward<F>(body), where);
    }
    void rebuildPlan() const;
    bool busy() const;
    // Walks `entries` on walk(); when it ends, appends the files, rebuilds the plan and
    // gives the walk's notice (about `folder`, or about several when empty), reporting a
    // failure under `handler`.
    void startWalk(const QList<WalkEntry>& entries, const QString& pattern, const QString& folder,
                   const char* handler);
    QStringList chooseFiles();
    void refuse(const QString& path);
    // Refuses a path that holds "." or ".." with a message; true when it was refused.
    bool refuseDots(const QString& path);
    // Takes back the entries from `first` on that hold "." or "..", with one message.
    void refuseLoadedDots(int first);
    // The one notice after a walk, when it left something out or added nothing.
    void noticeWalk(const WalkReport& report, const QString& folder, const QString& pattern);
    // The two filter removals: ask for a text, then remove by it.
    void removeEntries(const char* handler, const QString& prompt, bool containing);

    SourceList& m_list;
    Dialogs& m_dialogs;
    QString m_windowName;
    Hooks m_hooks;
    QString m_programFolder;
    BackgroundWork m_walk;
};

// Appends every line of the text file at `path` (decodeListText): a line ends at CR, LF or
// CR LF; empty lines and lines of blanks add nothing. Shows "File not found" when the file
// does not exist; a file that cannot be read is a failure.
Status loadListFromTextFile(SourceList& list, Dialogs& dialogs, const QString& path);

// The lines of a text as loadListFromTextFile appends them, each as written.
QStringList splitListText(const QString& text);

// The text of a list file: UTF-16 or UTF-8 where a byte-order mark says so, else each
// line as UTF-8 when its bytes are valid UTF-8, else as Windows-1252.
QString decodeListText(const QByteArray& bytes);

// Remove the entries whose text holds `text` (or does not), case ignored, folder part
// included.
void removeEntriesContaining(SourceList& list, const QString& text);
void removeEntriesNotContaining(SourceList& list, const QString& text);
