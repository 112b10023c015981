// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/plan/FileSystemRules.h"
#include "core/run/CopyFailure.h"
#include "core/run/Manifest.h"
#include "platform/DriveFileSystem.h"
#include "platform/FileCopy.h"
#include "platform/FileHandle.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct FileInfo;
struct XXH3_state_s;

// What a run does besides writing the set: chosen before it starts, the same for every
// drive.
struct RunOptions {
    // Every file is read back after the drive's sync, past every cache, and compared with a
    // digest of the source.
    bool verify = false;
    // A file already on the drive that looks like the source's copy is left as it is and
    // counted "unchanged": by size and modification time (within what the drive's file
    // system keeps), or with `compareContent` by a digest of both.
    bool onlyChanged = false;
    bool compareContent = false;
    // What the folders the set writes hold beyond the set is removed (see notInTheSet).
    bool mirror = false;
    // A file already on the drive under an item's name is kept as it is, whatever it holds,
    // and counted unchanged: the user chose to skip the files the sticks already have.
    bool keepExisting = false;
    // For tests whose drives are plain folders: a drive root need not be a mount point.
    bool plainFoldersCountAsDrives = false;
    // For tests: fails chosen chunks of the copies, as the system might.
    CopyFaultHook copyFault = {};

    // These options with the user's choices about the files the drives already hold
    // (only changed, by contents, removing what the set lacks, keeping what is there).
    RunOptions withChoices(const RunOptions& choices) const {
        RunOptions merged = *this;
        merged.onlyChanged = onlyChanged || choices.onlyChanged;
        merged.compareContent = compareContent || choices.compareContent;
        merged.mirror = mirror || choices.mirror;
        merged.keepExisting = keepExisting || choices.keepExisting;
        return merged;
    }
};

// How a lane ended.
struct LaneOutcome {
    enum class Result {
        // Every item written and the drive synced.
        Complete,
        // Synced, but some items could not be written.
        CompleteWithFailures,
        // The drive went away; nothing more was tried.
        Removed,
        // The drive could not be written at all (read-only, not mounted, no rights).
        CannotBeWritten,
        // Stopped by the user; what was written is synced.
        Stopped,
        // Stopped before it started.
        NotStarted,
    };
    Result result = Result::NotStarted;
    int filesPlanned = 0;
    int filesCopied = 0;
    // Files already on the drive as the source has them, left untouched.
    int filesUnchanged = 0;
    // Files and folders removed because the set does not have them (a mirror).
    int removed = 0;
    // Files not copied for each kind, in the order of the kinds.
    QMap<FailureKind, int> notCopied;
    // Every failure in manifest order (a folder that could not be created among them).
    QList<ItemFailure> failures;
    // Why the drive could not be written, or why it was removed: the system's words.
    QString reason;
    // Read back after the sync and found equal to the source, file by file.
    bool verified = false;
    // Files whose copy on the drive differs from the source (or could not be read back).
    int verifyFailed = 0;
    // Why the drive could not be read back from its medium although verify was asked for;
    // empty when it was, or when verify was not asked for.
    QString notVerifiedReason;
    // The drive's final sync failed: what was written may not all be on the stick.
    bool notSynced = false;
    // The size of the files copied, and the time from the lane's start to its end: the
    // closing row of the drive.
    qint64 bytesWritten = 0;
    qint64 elapsedMs = 0;
    // When the lane began and ended, for the run report; invalid when it never began.
    QDateTime started = QDateTime();
    QDateTime ended = QDateTime();

    int filesNotCopied() const { return filesPlanned - filesCopied - filesUnchanged; }
    // Every way the drive fell short, in words: "6 not copied, 2 differ from the source,
    // not synced"; empty when it did not.
    QString shortfallText() const;
};

// One group of the manifest written to one drive: one row of the one-at-a-time log.
struct GroupResult {
    int group = 0;
    QString subject;
    bool folder = false;
    int files = 0;
    // Files the drive has now, written or found unchanged.
    int copied = 0;
    int unchanged = 0;
    QList<ItemFailure> failures;

    // "subject copied", "subject not copied: reason" or, for a folder that fell short,
    // "subject: 41 of 42 copied; 1 not copied: reason of the first".
    QString logText() const;
};

// One drive being written. It opens the drive root once and reaches every folder and
// file from there, beneath it, so a stick pulled mid-lane can never turn into writes on
// the computer's own disk (the empty mount point) and a stick's links cannot send writes
// elsewhere. It copies the manifest in order, syncs its drive, then ends.
//
// `run` is called on a thread of its own; the counters are read by the run's progress
// timer on the window thread, and the events are called on the lane's thread.
class Lane {
public:
    enum Phase { Waiting, Copying, Syncing, Verifying, Ended };

    struct Events {
        std::function<void(const GroupResult&)> groupDone;
        std::function<void(const ItemFailure&)> itemFailed;
        // For tests: called on the lane's thread once the drive is synced, before it is
        // read back.
        std::function<void()> beforeVerify;
    };

    Lane(const Manifest& manifest, QString root, Events events, RunOptions options = {});

    void run();
    // Asks the lane to stop: no new item starts; the file being written is abandoned where
    // its older copy is still on the drive and finished where that copy is already gone;
    // what was written is synced.
    void requestStop();

    const QString& root() const { return m_root; }
    // Valid once `run` has returned.
    const LaneOutcome& outcome() const { return m_outcome; }

    std::atomic<int> phase{Waiting};
    std::atomic<qint64> bytesDone{0};
    std::atomic<int> filesDone{0};
    std::atomic<int> currentItem{-1};
    std::atomic<qint64> bytesVerified{0};
    std::atomic<qint64> bytesToVerify{0};

private:
    bool driveStillThere() const;
    const FileHandle& folderAt(const QByteArray& relative);
    int writeItem(const ManifestItem& item, bool* sourceSide, bool* unchanged);
    int writeFolder(const ManifestItem& item);
    int writeFile(const ManifestItem& item, bool* sourceSide, bool* unchanged);
    // Whether the file on the drive, `there` as looked up, is taken for the item's copy
    // (RunOptions::onlyChanged).
    bool alreadyOnDrive(const FileInfo& there, const ManifestItem& item, int index,
                        bool* sourceSide, int* error);
    // The digest of a file read whole, into `digest`; 0 or the error number.
    int digestOf(const FileHandle& file, std::pair<quint64, quint64>* digest);
    // Removes what the written folders hold beyond the set.
    void removeWhatIsNotInTheSet();
    int writeLink(const ManifestItem& item);
    // Whether the drive's file system takes the item as it is; the kind of failure if not.
    std::optional<FailureKind> refusedByFileSystem(const ManifestItem& item, int index) const;
    // Whether what stands at a file's destination (`there`, null when nothing does) is a
    // source of the run: the item's own (already in place) or another one (which stays).
    enum class SourceThere { None, ItemsOwn, Another };
    SourceThere sourceAt(const FileInfo* there, const ManifestItem& item) const;
    void fail(const ManifestItem& item, FailureKind kind, const QString& systemText,
              GroupResult& group);
    // False when a stop cut it short.
    bool verifyWritten();
    // Reads the written file back through `buffer` (kReadBackBytes) into the lane's digest.
    int readBackDiffers(const ManifestItem& item, int index, char* buffer, bool* differs);
    static constexpr qint64 kReadBackBytes = 1 << 20;

    const Manifest& m_manifest;
    QString m_root;
    // The root in the file system's bytes, looked at before every item.
    QByteArray m_nativeRoot;
    Events m_events;
    LaneOutcome m_outcome;
    std::atomic<int> m_stop{0};
    FileHandle m_rootFolder;
    quint64 m_rootDevice = 0;
    quint64 m_rootInode = 0;
    DriveFileSystem m_fileSystem;
    FileSystemRules m_rules;
    // The inodes of the run's sources that live on this drive (a master stick that is also
    // a destination); nothing of them is ever removed or replaced.
    QSet<quint64> m_sourcesHere;
    // The folders already cleared of what killed runs left behind.
    QSet<QByteArray> m_foldersCleared;
    // The folder of the last file written, kept open for the next one in it.
    QByteArray m_folderPath;
    FileHandle m_folder;
    RunOptions m_options;
    // The source's digest of each file written (by manifest index), 128 bits.
    std::vector<std::pair<quint64, quint64>> m_digests;
    std::vector<bool> m_written;
    // The digest being taken, of a file copied or read back; one for the lane's life.
    std::unique_ptr<XXH3_state_s, void (*)(XXH3_state_s*)> m_hash{nullptr, nullptr};
};
