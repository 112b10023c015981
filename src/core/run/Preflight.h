// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/Lane.h"
#include "core/run/Manifest.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>

// What one drive holds for a run, looked at before anything is written.
struct DriveCheck {
    QString root;
    QString name;
    // Bytes the program may write there; -1 when the drive could not be looked at.
    qint64 freeBytes = -1;
    // Files of the manifest already on the drive, which the run will replace, and the room
    // they give back.
    int replacedFiles = 0;
    qint64 replacedBytes = 0;
    // The room the run takes there: every file rounded up to the drive's cluster, and a
    // cluster for every folder.
    qint64 neededBytes = 0;
    // The file system as people know it ("exFAT"), and the sources it refuses, by kind:
    // a name it does not allow, a case twin, a file too large for it.
    QString fileSystem;
    QStringList namesNotAllowed;
    QStringList caseTwins;
    QStringList tooLarge;
    // With RunOptions::onlyChanged: the set's files by what the drive has of them, and the
    // bytes the run writes there.
    int newFiles = 0;
    int changedFiles = 0;
    int unchangedFiles = 0;
    // With RunOptions::compareContent: files of the source's size on the drive, compared by
    // their contents as the run goes; the bytes to write count them as well.
    int filesToCompare = 0;
    qint64 bytesToWrite = 0;
    // With RunOptions::mirror: what the run removes, relative to the drive root.
    QStringList toRemove;

    // Whether the run fits, counting the room of the files that will be replaced.
    bool holds() const { return freeBytes < 0 || neededBytes <= freeBytes + replacedBytes; }
    bool refusesAny() const {
        return !namesNotAllowed.isEmpty() || !caseTwins.isEmpty() || !tooLarge.isEmpty();
    }
    // What the run does there, as the preview says it: "STICK1: 3 new, 1 changed, 1996
    // unchanged, 2 to be removed; 4 MB to write"; the counts are the part after the name.
    QString tallyText(const RunOptions& options) const;
    QString tallyCounts(const RunOptions& options) const;
};

// The check before a run: the selection's size against each drive's free room, and the
// files already on the drives that the run will replace.
struct PreflightReport {
    int files = 0;
    qint64 bytes = 0;
    QList<DriveCheck> drives;
    RunOptions options;

    QList<DriveCheck> tooSmall() const;
    int replacedFiles() const;
    // Nothing is asked when everything fits, nothing is refused and nothing is replaced.
    bool needsAsking() const;
    // "Copy 204 MB (309 files) to 4 drives? STICK2 has 120 MB free and needs 640 MB.
    // On STICK3 (FAT32): 1 file too large (video.mp4), 2 names not allowed (a:b, q?.txt),
    // 1 name differing only in case from another (a.txt). 12 files already on the drives
    // will be replaced."
    QString question() const;
};

// "STICK1: 3 new, 1 changed, 1996 unchanged; 4 MB to write": a drive, or drives alike, and
// their DriveCheck::tallyCounts.
QString tallyLine(const QString& drives, const QString& counts);

// A size as people read it: "204 MB", "3.2 GB", "512 KB", "12 bytes".
QString sizeText(qint64 bytes);

struct DriveToCheck {
    QString root;
    QString name;
};

// Looks at every drive for the manifest; stops early on a nonzero `cancel`.
PreflightReport checkDrives(const Manifest& manifest, const QList<DriveToCheck>& drives,
                            const std::atomic<int>& cancel, const RunOptions& options = {});
