// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DriveFileSystem.h"
#include "platform/FileHandle.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

// What the capacity check learned of one drive.
struct CapacityResult {
    Q_DECLARE_TR_FUNCTIONS(CapacityResult)

public:
    enum class Verdict {
        // Everything written to the free space read back as it was written.
        HoldsWhatItClaims,
        // Some of it came back wrong: overwritten by later writes (a stick that claims more
        // than it has), damaged, unreadable, or never written because writing failed.
        HoldsLess,
        // Nothing could be told: the drive could not be written, had no free space, or its
        // files could not be read back from the stick itself.
        NotChecked,
        Removed,
        Stopped,
    };
    Verdict verdict = Verdict::NotChecked;
    // What the stick says it holds: its device's size, else its file system's; -1 unknown.
    qint64 claimedBytes = -1;
    // What it really holds: the claim less what was lost. Set with HoldsWhatItClaims and
    // HoldsLess.
    qint64 usableBytes = -1;
    // The free space when the check began; -1 where the file system does not say.
    qint64 freeBytes = -1;
    qint64 writtenBytes = 0;
    // Of what was written: read back as written, read back holding data written for another
    // place (a later write wrapped onto it), and anything else (damaged, unreadable).
    qint64 goodBytes = 0;
    qint64 overwrittenBytes = 0;
    qint64 damagedBytes = 0;
    // Where, in the check's own data, the first write landed on earlier data: the stick
    // holds no more than this beyond what it held before; -1 when nothing wrapped.
    qint64 firstWrappedOffset = -1;
    // Why it was not checked, or why writing ended before the drive was full: the system's
    // words.
    QString reason;
    // Why the check's files could not all be removed; empty when they were.
    QString leftBehind;
    qint64 elapsedMs = 0;

    bool holdsWhatItClaims() const { return verdict == Verdict::HoldsWhatItClaims; }
    // "all 14.8 GB free space reads back correctly", "holds 128 MB of the 256 MB it claims;
    // data written past that overwrites earlier data", "not checked: read-only file system".
    QString text() const;
    // The verdict as a word for programs: "holds", "holds-less", "not-checked", "removed",
    // "stopped".
    QString verdictName() const;
};

// One drive's capacity check. It writes the drive's free space full with files of its own
// in a folder of its own at the root, every block carrying its offset and the check's
// seed (the rest derived from them), syncs, reads everything back from the stick itself
// and compares every block; then it removes its folder, whatever happened in between.
//
// `run` is called on a thread of its own; the counters are read by the check's progress
// timer on the window thread.
class CapacityLane {
public:
    enum Phase { Waiting, Writing, Syncing, Reading, Cleaning, Ended };

    // The folder at the drive's root that holds the check's files while it runs.
    static constexpr const char* kFolderName = ".quorvel-capacity-check";
    // Each block names its own offset, so a write that wraps onto earlier data shows where.
    static constexpr qint64 kBlockBytes = 4096;

    // `beforeReading`, for tests, is called on the lane's thread once what was written is
    // synced, before it is read back.
    CapacityLane(QString root, std::function<void()> beforeReading = {});

    void run();
    // Writing and reading stop at the next chunk; the check's files are removed.
    void requestStop() { m_stop.store(1); }

    const QString& root() const { return m_root; }
    // Valid once `run` has returned.
    const CapacityResult& result() const { return m_result; }

    std::atomic<int> phase{Waiting};
    // Bytes written (once on the medium), then bytes read back.
    std::atomic<qint64> bytesWritten{0};
    std::atomic<qint64> bytesRead{0};
    // What writing is expected to fill: the free space, or the claim where the file system
    // does not say; what reading has to read once writing has ended.
    std::atomic<qint64> bytesToWrite{0};
    std::atomic<qint64> bytesToRead{0};

private:
    bool driveStillThere() const;
    // False when the drive cannot be checked; the result says why.
    bool prepare();
    // The write error that ended writing before the drive was full, else 0.
    int writeFreeSpace();
    int writeFile(int index, const FileHandle& file, qint64* written, bool* full);
    // Whether a failed write says the drive is full rather than failing.
    bool meansFull(int error) const;
    void readBack();
    void readFile(int folder, int index, char* buffer);
    void checkBlocks(const char* data, qint64 size, qint64 offset);
    void removeCheckFiles();
    void decide(int writeError);

    QString m_root;
    QByteArray m_nativeRoot;
    std::function<void()> m_beforeReading;
    std::atomic<int> m_stop{0};
    FileHandle m_rootFolder;
    FileHandle m_checkFolder;
    quint64 m_rootDevice = 0;
    quint64 m_rootInode = 0;
    DriveFileSystem m_fileSystem;
    // Chosen anew for every check, so that data an earlier check left on a stick never
    // passes for this one's.
    quint64 m_seed = 0;
    // The whole blocks written to each file, in order.
    std::vector<qint64> m_fileBytes;
    // The check's folder was made, and is to be removed at the end.
    bool m_madeFolder = false;
    bool m_removed = false;
    CapacityResult m_result;
};
