// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/Mirror.h"

#include "platform/FileCopy.h"
#include "platform/FileSystem.h"

#include <QSet>
#include <algorithm>

namespace {

// For example, "a/b/c" gives "a/b", and "c" gives "", the root.
QByteArray parentOf(const QByteArray& relative) {
    const qsizetype slash = relative.lastIndexOf('/');
    return slash < 0 ? QByteArray() : relative.left(slash);
}

// What the file systems keep for themselves at a stick's root.
bool belongsToTheFileSystem(const QByteArray& folder, const QByteArray& name) {
    // These names are only spared at the drive root.
    return folder.isEmpty() && (name == "lost+found" || name == "System Volume Information");
}

} // namespace

QList<QByteArray> notInTheSet(int rootFolder, const Manifest& manifest) {
    QSet<QByteArray> inTheSet;
    QSet<QByteArray> written;
    for (const ManifestItem& item : manifest.items) {
        // Missing and unreadable items neither protect a name on the drive nor mark their folder
        // as written.
        if (item.type == ManifestItem::Type::Missing || item.type == ManifestItem::Type::Unreadable)
            continue;
        inTheSet.insert(item.destination);
        // A folder the set makes is its own; the folder that holds it is not, unless the
        // set puts files there too.
        if (item.type == ManifestItem::Type::Folder)
            written.insert(item.destination);
        else
            written.insert(parentOf(item.destination));
    }
    QList<QByteArray> folders(written.cbegin(), written.cend());
    // Sorting makes the result come out folder by folder, then name by name in byte order.
    std::sort(folders.begin(), folders.end());
    QList<QByteArray> found;
    for (const QByteArray& folder : std::as_const(folders)) {
        const FileHandle opened = openFolderBeneath(rootFolder, folder);
        QList<FolderEntry> entries;
        // A written folder that cannot be opened beneath the root or listed, such as one not
        // created yet, adds nothing.
        if (!opened || listFolderAt(opened.fd(), &entries) != 0)
            continue;
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        for (const FolderEntry& entry : std::as_const(entries)) {
            const QByteArray path = folder.isEmpty() ? entry.name : folder + '/' + entry.name;
            // A name is kept if the set has it at this path, if it has a temporary copy's name, or
            // if the file system keeps it at the root.
            if (inTheSet.contains(path) || isTemporaryName(entry.name) ||
                belongsToTheFileSystem(folder, entry.name))
                continue;
            found.append(path);
        }
    }
    return found;
}
