#pragma once

#include "core/Status.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>

class Dialogs;
#include "core/clsProgressCopy.h"

// What happened to one item of an entry: a file, a folder entry, or one top-level
// folder or file of a drive-root entry.
struct CopyOutcome {
    // What the run log names: the bare name (items of a drive-root entry), the folder
    // path without its trailing '/' (folder entries), or the source path (files).
    QString subject;
    QString source;
    QString destination;
    bool ok = true;
    QString reason; // the system's words when not ok
};

// Copies one source entry onto one drive, the same way for both runs: a drive-root entry
// has its top-level folders and files copied under the drive root, a folder entry has its
// contents merged into the root, a file entry lands at the root under its own name.
//
// Existing files are replaced through the copy routine's safe replace, so a failure keeps
// the old file; a source that vanished since it was listed deletes nothing. Every item's
// outcome goes to the caller, who decides how to show it.
class EntryCopier {
public:
    enum class Result { Done, DriveNotWritable, FolderMissing, Stopped };

    explicit EntryCopier(Dialogs& dialogs) : m_dialogs(dialogs) {}
    ~EntryCopier();

    // Processes pending window events once (the runs pass QCoreApplication::processEvents).
    std::function<void()> pump = [] {};
    // A copy is starting or has just been made ("Status: Copying..").
    std::function<void()> copying = [] {};
    // One item's outcome.
    std::function<void(const CopyOutcome&)> outcome = [](const CopyOutcome&) {};
    // Pumps once right after a file copy has started (the one-at-a-time run does).
    bool pumpAfterStart = false;

    // Copies `entry` onto the drive whose root (ending in '/') is `driveRoot`. When the
    // drive cannot be written, nothing is tried and the reason is in `driveError`.
    Result copyEntry(const QString& entry, const QString& driveRoot, QString* driveError = nullptr);

    // Asks the file copy in progress to stop (its temporary file is removed and the old
    // destination kept) and stops the entry before its next item.
    void stop();
    bool stopped() const { return m_stopped; }
    // The file copy in progress, if any.
    clsProgressCopy* current() const { return m_current; }

private:
    void copyDriveRoot(const QString& src, const QString& dst);
    Result copyFolder(const QString& src, const QString& dst);
    void copyFile(const QString& src, const QString& dst);
    // Folder merges run off the window thread, so the windows stay alive and a stop can
    // cancel them; the result is the number of items that failed.
    int copyFolderInBackground(const QString& from, const QString& to, bool stayOnFileSystem,
                               QString* firstFailure);

    Dialogs& m_dialogs;
    QPointer<clsProgressCopy> m_current;
    bool m_stopped = false;
    std::atomic<int> m_cancelBackground{0};
};
