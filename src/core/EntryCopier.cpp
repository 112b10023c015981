/*
 * Copies one source entry onto one drive root, choosing the path from the cleaned entry: "/" goes
 * to copyDriveRoot, an entry and destination both ending in the separator go to copyFolder,
 * anything else goes to copyFile. Folder merges and drive-root files run through
 * runKeepingWindowsAlive and are cancelled through m_cancelBackground. A single file runs on a
 * clsProgressCopy that is reached through m_current and awaited with waitForCopy. stop() sets
 * m_stopped, which every later copyEntry call and every drive-root item checks first. After each
 * item, the caller's callbacks run in the order copying, then outcome.
 */
#include "core/EntryCopier.h"

#include "core/ApplicationTitle.h"
#include "core/BackgroundWork.h"
#include "core/CopyWait.h"
#include "core/FileOps.h"
#include "core/PathHelpers.h"
#include "core/clsProgressCopy.h"
#include "platform/FileCopy.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <sys/stat.h>

// m_current is a local of copyFile, so it is cancelled with a wait here; this makes its worker end
// before the copier is gone.
EntryCopier::~EntryCopier() {
    if (m_current)
        m_current->Cancel(true);
}

int EntryCopier::copyFolderInBackground(const QString& from, const QString& to,
                                        bool stayOnFileSystem, QString* firstFailure) {
    // Cleared before each merge. A stop that arrives during it, through the events handled while
    // waiting, sets the flag again.
    m_cancelBackground.store(0);
    return runKeepingWindowsAlive([this, from, to, stayOnFileSystem, firstFailure] {
        return CopyFolderQuiet(from, to, stayOnFileSystem, &m_cancelBackground, firstFailure);
    });
}

void EntryCopier::stop() {
    m_stopped = true;
    m_cancelBackground.store(1);
    // Only a request, so the window thread is not blocked; waitForCopy returns once the worker has
    // ended.
    if (m_current)
        m_current->Cancel(false);
}

EntryCopier::Result EntryCopier::copyEntry(const QString& entry, const QString& driveRoot,
                                           QString* driveError) {
    if (m_stopped)
        return Result::Stopped;
    const QString src = CleanPath(entry);
    const QString dst = CleanPath(driveRoot + kSeparator + FileNameOf(entry));

    // Checked before any dispatch, so no drive-root, folder or file entry touches a drive that
    // cannot be written.
    const Status writable = probeDriveRoot(driveRoot);
    if (!writable) {
        if (driveError)
            *driveError = writable.error();
        return Result::DriveNotWritable;
    }

    // The whole root file system is copied item by item, never as one merge.
    if (src == QString(kSeparator)) {
        copyDriveRoot(src, dst);
        return Result::Done;
    }
    if (src.endsWith(kSeparator) && dst.endsWith(kSeparator))
        return copyFolder(src, dst);
    copyFile(src, dst);
    return Result::Done;
}

namespace {
// The folders and files directly in a folder that lie on its own file system, each
// sorted by name: a drive-root entry never reaches into /proc, /sys or other mounts.
void listSameFileSystem(const QString& folder, QStringList* folders, QStringList* files) {
    // The folder's own device is what each item is compared against; if the folder cannot be
    // examined, nothing is listed and the entry reports no items.
    struct stat rootStat {};
    if (::stat(QFile::encodeName(folder).constData(), &rootStat) != 0)
        return;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name);
    for (const QString& name : names) {
        struct stat st {};
        // lstat makes a symbolic link neither a folder nor a regular file, so links are passed
        // over, as are items on other devices.
        if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode) && st.st_dev == rootStat.st_dev)
            folders->append(name);
        else if (S_ISREG(st.st_mode) && st.st_dev == rootStat.st_dev)
            files->append(name);
    }
}

QString failedItemsText(int failed, const QString& first) {
    if (failed == 1)
        return QStringLiteral("1 item could not be copied: ") + first;
    // For example, 3 failures with first "x" give "3 items could not be copied, the first x".
    return QStringLiteral("%1 items could not be copied, the first %2").arg(failed).arg(first);
}
} // namespace

void EntryCopier::copyDriveRoot(const QString& src, const QString& dst) {
    QStringList folders;
    QStringList files;
    listSameFileSystem(src, &folders, &files);
    // All folders are copied first, then the files; a stop is noticed only between items.
    for (const QString& name : std::as_const(folders)) {
        if (m_stopped)
            return;
        const QString from = src + name;
        const QString to = dst + name;
        QString first;
        // Passing true keeps each merge off mounts that lie below the folder.
        const int failed = copyFolderInBackground(from, to, true, &first);
        copying();
        outcome({name, from, to, failed == 0,
                 failed == 0 ? QString() : failedItemsText(failed, first)});
    }
    for (const QString& name : std::as_const(files)) {
        if (m_stopped)
            return;
        const QString from = src + name;
        const QString to = dst + name;
        // These copies watch the background flag rather than m_current, so stop() reaches them
        // through that flag.
        m_cancelBackground.store(0);
        const Status s = runKeepingWindowsAlive(
            [this, from, to] { return ::copyFile(from, to, {}, m_cancelBackground); });
        copying();
        outcome({name, from, to, s.ok(), s.error()});
    }
}

EntryCopier::Result EntryCopier::copyFolder(const QString& src, const QString& dst) {
    const QString srcFolder = src.chopped(1);
    const QString dstFolder = dst.chopped(1);
    // The root of a drive names itself without its '/'; it exists as long as the drive does.
    const QString dstPath = dstFolder.isEmpty() ? QString(kSeparator) : dstFolder;
    int tries = 0;
    // QDir::mkdir creates one level only, so a missing parent makes every try fail; after 10 tries
    // the entry ends as FolderMissing.
    while (!FolderExists(dstPath) && tries < 10) {
        QDir().mkdir(dstPath);
        ++tries;
    }
    if (!FolderExists(dstPath)) {
        notice(m_dialogs, QStringLiteral("Destination folder does not exist.") +
                              QStringLiteral("\r\n") + dstFolder);
        return Result::FolderMissing;
    }
    pump();
    if (!FolderExists(srcFolder)) {
        copying();
        // A vanished source folder still returns Done, so the run goes on with its other entries
        // and drives.
        outcome({srcFolder, srcFolder, dstPath, false, systemErrorText(ENOENT)});
        pump();
        return Result::Done;
    }
    QString first;
    // False here: mounts below a chosen folder are followed.
    const int failed = copyFolderInBackground(srcFolder, dstPath, false, &first);
    copying();
    outcome({srcFolder, srcFolder, dstPath, failed == 0,
             failed == 0 ? QString() : failedItemsText(failed, first)});
    pump();
    return Result::Done;
}

void EntryCopier::copyFile(const QString& src, const QString& dst) {
    if (!PathExists(src)) {
        // Nothing on the drive is deleted for a source that is gone.
        outcome({src, src, dst, false, systemErrorText(ENOENT)});
        return;
    }
    if (PathExists(dst)) {
        // A read-only file of that name is made writable so that it can be replaced; it
        // is not deleted first, so a copy that fails leaves it in place.
        pump();
        // Attribute 0 adds the owner's write bit.
        SetAttributesQuiet(dst, 0);
    }
    pump();
    copying();
    clsProgressCopy copy;
    copy.setSourceFileName(src);
    copy.setDestinationFileName(dst);
    // Set so that stop() and the destructor can reach the copy while waitForCopy handles events.
    m_current = &copy;
    copy.Copy();
    if (pumpAfterStart)
        pump();
    const int state = waitForCopy(copy);
    m_current = nullptr;
    if (state == 0)
        outcome({src, src, dst, true, {}});
    else
        outcome({src, src, dst, false,
                 copy.FailureReason().isEmpty() ? QStringLiteral("The copy was cancelled.")
                                                : copy.FailureReason()});
}
