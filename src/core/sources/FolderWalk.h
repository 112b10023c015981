// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>

// The platform's length limits, in bytes of the encoded path: a path (its terminating NUL
// included, so at most 4095 bytes of text) and one name.
inline constexpr int kMaxPathBytes = 4096;
inline constexpr int kMaxNameBytes = 255;

// What a walk met and did not add, by reason, for the one notice that follows it. Names
// left out on purpose (hidden, beginning with '~', not matching the pattern) and things
// that are not files (FIFOs, devices, dangling links) are not counted.
struct WalkReport {
    int added = 0;
    int unreadableFiles = 0;
    int undecodableFiles = 0; // names not valid UTF-8
    int longFiles = 0;        // paths past the length limit
    int unreadableFolders = 0;
    int undecodableFolders = 0;
    int unsafeFolders = 0; // names with control characters or '?'
    int longFolders = 0;
    int outsideLinks = 0;  // links to folders outside the folder being added
    int systemFolders = 0; // on proc, sysfs, devtmpfs and the other pseudo file systems
    // The folder being added could not be read at all.
    bool startUnreadable = false;

    WalkReport& operator+=(const WalkReport& other);
    int filesLeftOut() const;
    int foldersLeftOut() const;
};

// The notice after a walk of `folder` (empty when several folders were walked) with
// `pattern`: how many files and folders were left out and why, or why nothing was added.
// Empty when everything met was added.
QString walkNotice(const WalkReport& report, const QString& folder, const QString& pattern);

// True when some character of `name` is a control character (below 32 or from 127 to
// 159), a '?' or the replacement character that stands for bytes that are not UTF-8.
bool hasUnsafeCharacters(const QString& name);

// True when the attributes of `path` cannot be read: the path is gone, or its name is not
// valid UTF-8 and so names no file once decoded.
bool cannotBeLookedAt(const QString& path);

// The names of the regular files of `folder` (or links to them) that match `pattern` and
// can be read, in name order (NameOrder), hidden files included; empty when none
// qualifies. The pattern is the directory search's: '*' and '?', case ignored; "*.*"
// matches every name, with or without a dot. FIFOs, sockets and devices never qualify:
// copying one would hang.
QStringList listFiles(const QString& folder, const QString& pattern);

// One entry of a walk of several: a folder whose files are listed, or a file taken as it is.
struct WalkEntry {
    QString path;
    bool folder = true;
};

// What a walk of several entries found: the files in entry order, and what was left out
// of the folders, summed.
struct FolderTreeFiles {
    QStringList files;
    WalkReport report;
};

// The files of each folder of `entries`, and each file entry as it is, in entry order,
// without touching a list: a walk off the window's thread returns them to be appended there
// in one step. A folder's files are those of it and of every folder below it that match
// `pattern`, can be read and do not begin with '~'; names beginning with '.' (hidden files
// and folders) are left out alike. Folder after folder in level order, each folder's files
// in name order (the folders of one level grouped by parent in parent order, by name within
// a parent). A folder that cannot be listed is left out, and so are subfolders with unsafe
// names, a folder already walked through another path, what lies below a path that reaches
// the length limit, and pseudo file systems (proc, sysfs, devtmpfs, ...). A link to a
// folder is followed only when its target lies inside the folder walked, and only after the
// real folders, so that a folder reached both ways keeps its own path. The report says what
// was added and what was left out. The walk ends before its next folder once `cancelled`
// is set, with what it found so far; `filesFound` counts the files as they are found.
FolderTreeFiles listFolderTreeFiles(const QList<WalkEntry>& entries, const QString& pattern,
                                    const std::atomic<bool>* cancelled = nullptr,
                                    std::atomic<qint64>* filesFound = nullptr);
