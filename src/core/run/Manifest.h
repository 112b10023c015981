// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

class NameOrder;

// One thing every drive of a run receives: a folder to create, a file or link to write,
// or a source that was missing or unreadable when the run listed it (named for every
// drive, as every drive lacks it).
struct ManifestItem {
    enum class Type : quint8 { Folder, File, Link, Missing, Unreadable };
    Type type = Type::File;
    int group = 0;
    // Bytes of a file; 0 for the rest.
    qint64 size = 0;
    // Permission bits of a folder or file.
    quint32 mode = 0644;
    // The source in the file system's own bytes.
    QByteArray source;
    // Where it lands, relative to the drive root ("" is the root itself).
    QByteArray destination;
    // What a link points to.
    QByteArray linkTarget;
    // Missing or Unreadable: the error number met while listing.
    int error = 0;
    // A file's identity as listed, so that no drive replaces a source with its copy.
    quint64 sourceDevice = 0;
    quint64 sourceInode = 0;
    // A file's modification time as listed, in nanoseconds since 1970.
    qint64 modifiedNs = 0;

    bool countsAsFile() const { return type != Type::Folder; }
};

// The items that came from one source entry, or from one top-level folder or file of a
// whole-drive entry: what the one-at-a-time log names in one row.
struct ManifestGroup {
    // The bare name (whole-drive entries), the folder's path without its trailing '/'
    // (folder entries) or the file's path.
    QString subject;
    bool folder = false;
    int firstItem = 0;
    int itemCount = 0;
    int files = 0;
};

// Every file and folder a run writes, listed once at its start, in the order every drive
// receives them: source entries in list order, each folder's contents in name order,
// a folder before what it holds.
//
// Where things land is what the preview shows, by the same rule: with a depth of 0 a file
// entry at the drive root under its own name and a folder entry's contents merged into the
// root; with a depth of n the entry's last n folders come along (a folder entry
// ".../photos/" at depth 1 lands in "photos/"), created on the drive as needed. A
// whole-drive entry ("/") lands as its top-level folders and files under the root, staying
// on that file system, its folders first and then its files, each in NameOrder.
struct Manifest {
    QList<ManifestItem> items;
    QList<ManifestGroup> groups;
    int totalFiles = 0;
    qint64 totalBytes = 0;
    // By item: lands where a drive that folds case already has an earlier item of another
    // spelling (see laterCaseTwins).
    std::vector<bool> caseTwins;

    bool isCaseTwin(int item) const {
        return item < static_cast<int>(caseTwins.size()) && caseTwins[static_cast<size_t>(item)];
    }
};

// One source entry of a run: its path as the source list holds it (a folder ending in
// '/') and how many of its last folders it keeps. The windows give every entry the
// preview's depth; the command line keeps at least a folder's own name for a folder
// named without a trailing '/'.
struct ManifestEntry {
    QString path;
    double depth = 0;
};

// Every entry with the same depth, as the source list and the preview have them.
QList<ManifestEntry> entriesAtDepth(const QStringList& paths, double depth);

// Lists the entries, each mapped with its own depth of folders to keep. A nonzero
// `cancel` ends the listing early; what was listed so far is returned. Folders are listed
// in `order`, or in a NameOrder made for the call (which opens a collator: a caller
// listing entry after entry keeps one).
Manifest buildManifest(const QList<ManifestEntry>& entries, const std::atomic<int>& cancel,
                       const NameOrder* order = nullptr);
// The same, every entry mapped with the preview's depth.
Manifest buildManifest(const QStringList& entries, const std::atomic<int>& cancel,
                       double preserveDepth = 0, const NameOrder* order = nullptr);

// Where an entry lands relative to a drive root ("" for the root itself), by the
// preview's rule; folders without their trailing '/'.
QString mappedDestination(const QString& entry, double preserveDepth);
