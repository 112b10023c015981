// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What went wrong with one item on one drive, decided once where the system call failed,
// so that the drive list, the report, the log and the command line agree.
enum class FailureKind {
    DriveRemoved,
    NoSpace,
    ReadOnly,
    NameNotAllowed,
    // Another item of the run has this name on a drive that folds case ("A.txt", "a.txt").
    CaseTwin,
    FileTooLarge,
    SourceMissing,
    SourceUnreadable,
    // The source's size or times moved while it was read; the older copy stays.
    SourceChanged,
    // What has the item's name on the drive is another source of the run, which stays.
    SourceInTheWay,
    Stopped,
    // A link on the drive where a folder of the item's path should be; never followed.
    LinkOnDrive,
    // Another file system mounted on the drive where the item goes.
    MountOnDrive,
    WriteFailed,
    // Read back after the sync, the copy on the drive was not what was written.
    VerifyMismatch,
};

// The kind's plain sentence, as the report and the log show it ("no space left on the
// drive").
QString failureSentence(FailureKind kind);

#include "platform/FileCopy.h"

// The kind of a failure with error number `error`. `sourceSide`: the source failed (open
// or read), not the drive. `driveGone`: the drive is no longer at its place, which makes
// any failure on the drive side a removal.
FailureKind classifyFailure(int error, bool sourceSide, bool driveGone);

// One item that could not be written to one drive.
struct ItemFailure {
    // The item as the user knows it: the source path.
    QString item;
    FailureKind kind = FailureKind::WriteFailed;
    // The system's own words ("No space left on device"); may be empty.
    QString systemText;

    // The kind's sentence, with the system's words after it where they add something.
    QString reason() const;
    // "item: reason".
    QString text() const { return item + QStringLiteral(": ") + reason(); }
};
