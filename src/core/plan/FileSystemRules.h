// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DriveFileSystem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

// What a drive's file system allows, in one table that the lanes, the preview and the
// check before a run all read, so that a name, a size or a case twin is refused for the
// same reason everywhere, before anything is written, whatever the driver would answer.
struct FileSystemRules {
    // As people know it: "FAT32", "exFAT", "NTFS", "ext4".
    QString displayName;
    // Names that differ only in case name one file.
    bool foldsCase = false;
    // Refuses : * ? " < > | \ and control characters, and a name ending in a dot or space.
    bool windowsNames = false;
    // Refuses CON, PRN, AUX, NUL, COM1..COM9 and LPT1..LPT9, with any extension.
    bool deviceNames = false;
    // The longest name: in UTF-16 units where `windowsNames`, else in bytes.
    int longestName = 255;
    // The largest file in bytes; -1 for no limit the program need care about.
    qint64 largestFile = -1;
    // How finely the file system keeps a modification time, in nanoseconds.
    qint64 timeGranularityNs = 1;

    // The rules of a file system kind in the kernel's words ("vfat", "exfat", "ntfs",
    // "ext4"); a kind the table does not know gets Linux's own rules under its name.
    static FileSystemRules forType(const QString& type);
    // The rules of one drive as its driver keeps them: exFAT's user-space driver keeps
    // whole seconds where the kernel's keeps 10 ms.
    static FileSystemRules forDrive(const DriveFileSystem& fs);

    // Whether one name (no '/') may be created, given in the file system's bytes.
    bool allowsName(const QByteArray& name) const;
    // The form two names share when the file system takes them for one.
    QString foldedName(const QByteArray& name) const;
    bool fileTooLarge(qint64 size) const { return largestFile >= 0 && size > largestFile; }
    // Whether a file on the drive is taken for the source's copy: the same size, and a
    // modification time equal within what the file system can keep.
    bool looksUnchanged(qint64 size, qint64 modifiedNs, qint64 sourceSize,
                        qint64 sourceModifiedNs) const;
};

// For destinations relative to a drive root, in the order they are written: true for each
// one that a file system folding case takes for an earlier, different name in the same
// folder ("a.txt" after "A.txt"), which would replace it.
std::vector<bool> laterCaseTwins(const QList<QByteArray>& destinations);
