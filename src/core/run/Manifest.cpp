// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/Manifest.h"

#include "core/plan/CopyPlan.h"
#include "core/plan/FileSystemRules.h"
#include "core/plan/NameOrder.h"
#include "core/plan/PathHelpers.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// Collects one run's items and groups into the manifest it was given, in the order they are found.
// Every item must be added between a beginGroup and its endGroup, since add tags it with the most
// recently begun group.
class Lister {
public:
    // Only references are kept, so the manifest, the cancel flag and the order must outlive the
    // Lister; `m_leadingFolders` lives as long as the Lister, one buildManifest call.
    Lister(Manifest& manifest, const std::atomic<int>& cancel, const NameOrder& order)
        : m_manifest(manifest), m_cancel(cancel), m_order(order) {}

    void beginGroup(const QString& subject, bool folder) {
        ManifestGroup group;
        group.subject = subject;
        group.folder = folder;
        // The group's items are those appended from here until endGroup, so its first item is the
        // count of items before it.
        group.firstItem = static_cast<int>(m_manifest.items.size());
        m_manifest.groups.append(group);
    }

    void endGroup() {
        ManifestGroup& group = m_manifest.groups.last();
        // Every item that is not a Folder counts as a file, so links and missing or unreadable
        // sources count too. For example, folder "a", file "a/x" and missing "a/y" give itemCount
        // 3 and files 2.
        group.itemCount = static_cast<int>(m_manifest.items.size()) - group.firstItem;
        for (int i = group.firstItem; i < group.firstItem + group.itemCount; ++i)
            if (m_manifest.items.at(i).countsAsFile())
                ++group.files;
        m_manifest.totalFiles += group.files;
    }

    void add(ManifestItem item) {
        // The index of the last group begun; it is -1 if no group was begun.
        item.group = static_cast<int>(m_manifest.groups.size()) - 1;
        // Only file items carry a size, so totalBytes sums the files' bytes.
        m_manifest.totalBytes += item.size;
        m_manifest.items.append(std::move(item));
    }

    // The folders on the way to an entry's place that the depth keeps, each once per run:
    // `sourceFolder`'s last folders stand for `destinationFolder`'s parts.
    void addLeadingFolders(const QString& sourceFolder, const QString& destinationFolder) {
        // An empty destination is the drive root itself, which needs no folder.
        if (destinationFolder.isEmpty())
            return;
        const QStringList destinationParts = destinationFolder.split(kSeparator);
        QStringList sourceParts = sourceFolder.split(kSeparator);
        QString destination;
        for (qsizetype i = 0; i < destinationParts.size(); ++i) {
            destination += (i ? QString(kSeparator) : QString()) + destinationParts.at(i);
            const QByteArray native = QFile::encodeName(destination);
            if (m_leadingFolders.contains(native))
                continue;
            m_leadingFolders.insert(native);
            // Each destination part is matched from the end with a source folder. With source
            // "/home/u/pics/2020" and destination "pics/2020", the source parts are "", "home",
            // "u", "pics" and "2020". At i=0, back is 1, so "pics" comes from "/home/u/pics". At
            // i=1, back is 0, so "pics/2020" comes from the whole source path.
            const qsizetype back = destinationParts.size() - 1 - i;
            const QString source = sourceParts.mid(0, sourceParts.size() - back).join(kSeparator);
            ManifestItem item;
            item.type = ManifestItem::Type::Folder;
            item.source = QFile::encodeName(source);
            item.destination = native;
            FileInfo info;
            // The folder keeps its source's permission bits when the source can be read, and 0755
            // otherwise.
            item.mode = statPath(item.source, &info) == 0 ? info.mode : 0755;
            add(std::move(item));
        }
    }

    void addProblem(const QByteArray& source, const QByteArray& destination, int error) {
        ManifestItem item;
        // ENOENT or ENOTDIR means the source is missing; any other error means it is unreadable.
        item.type = error == ENOENT || error == ENOTDIR ? ManifestItem::Type::Missing
                                                        : ManifestItem::Type::Unreadable;
        item.source = source;
        item.destination = destination;
        item.error = error;
        add(std::move(item));
    }

    // One name found in a folder, or an entry itself. Kinds other than folders, files
    // and links (FIFOs, sockets, devices) are passed over, as they cannot be copied.
    void addPath(const QByteArray& source, const QByteArray& destination, quint64 device,
                 bool stayOnFileSystem) {
        FileInfo info;
        // Links are not followed, so a link is recorded as a link and never walked into.
        if (const int error = statPath(source, &info, Links::DontFollow)) {
            addProblem(source, destination, error);
            return;
        }
        if (info.kind == FileKind::Folder) {
            // When staying on one file system, a folder on another device is left out with no item
            // and no problem. Only whole-drive entries ask for this.
            if (stayOnFileSystem && info.device != device)
                return;
            ManifestItem item;
            item.type = ManifestItem::Type::Folder;
            item.mode = info.mode;
            item.source = source;
            item.destination = destination;
            add(std::move(item));
            // The folder's own item is appended before its contents, so every drive creates it
            // before writing into it.
            addContents(source, destination, info.device, stayOnFileSystem);
        } else if (info.kind == FileKind::File) {
            ManifestItem item;
            item.type = ManifestItem::Type::File;
            item.size = info.size;
            item.mode = info.mode;
            item.sourceDevice = info.device;
            item.sourceInode = info.inode;
            item.modifiedNs = info.modifiedNs;
            item.source = source;
            item.destination = destination;
            add(std::move(item));
        } else if (info.kind == FileKind::Link) {
            QByteArray target;
            if (const int error = readLink(source, &target)) {
                addProblem(source, destination, error);
                return;
            }
            ManifestItem item;
            item.type = ManifestItem::Type::Link;
            item.source = source;
            item.destination = destination;
            item.linkTarget = target;
            add(std::move(item));
        }
    }

    // The names in a folder in name order; a folder that cannot be read is one problem.
    QList<QByteArray> names(const QByteArray& folder, int* error) {
        QList<QByteArray> result;
        QList<FolderEntry> entries;
        *error = listFolder(folder, &entries);
        for (const FolderEntry& entry : std::as_const(entries))
            result.append(entry.name);
        // Written in the order a file manager shows them: players and car radios play a
        // stick's files in the order they were written.
        m_order.sort(result);
        return result;
    }

    void addContents(const QByteArray& folder, const QByteArray& destination, quint64 device,
                     bool stayOnFileSystem) {
        int error = 0;
        const QList<QByteArray> found = names(folder, &error);
        if (error) {
            addProblem(folder, destination, error);
            return;
        }
        // A root folder "/" already ends in '/', so no "//" is formed. An empty destination, the
        // drive root, gets no leading '/'.
        const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
        const QByteArray target = destination.isEmpty() ? destination : destination + '/';
        for (const QByteArray& name : found) {
            // A cancel stops mid-folder; the caller still closes the group, so the partial
            // manifest stays consistent.
            if (m_cancel.load(std::memory_order_relaxed))
                return;
            addPath(prefix + name, target + name, device, stayOnFileSystem);
        }
    }

    // A whole drive: each top-level folder and file of its own file system is a group.
    void addWholeDrive(const QByteArray& root) {
        FileInfo rootInfo;
        // A root that cannot be looked at adds nothing: no group and no problem item.
        if (statPath(root, &rootInfo) != 0)
            return;
        int error = 0;
        const QList<QByteArray> found = names(root, &error);
        QList<QByteArray> folders;
        QList<QByteArray> files;
        for (const QByteArray& name : found) {
            FileInfo info;
            // Names that cannot be looked at, or that lie on another device, are dropped. Links
            // and other kinds are not appended to either list, so they are left out too.
            if (statPath(root + name, &info, Links::DontFollow) != 0 ||
                info.device != rootInfo.device)
                continue;
            if (info.kind == FileKind::Folder)
                folders.append(name);
            else if (info.kind == FileKind::File)
                files.append(name);
        }
        // The top level is written in the order a file manager shows it, as a walk adds it.
        m_order.sort(folders);
        m_order.sort(files);
        // Folders come before files, each list in its own name order.
        for (const QByteArray& name : std::as_const(folders) + files) {
            if (m_cancel.load(std::memory_order_relaxed))
                return;
            beginGroup(QFile::decodeName(name), folders.contains(name));
            // Each top-level name lands under its bare name, and the walk stays on the root's
            // device.
            addPath(root + name, name, rootInfo.device, true);
            endGroup();
        }
    }

private:
    Manifest& m_manifest;
    const std::atomic<int>& m_cancel;
    QSet<QByteArray> m_leadingFolders;
    const NameOrder& m_order;
};

} // namespace

QString mappedDestination(const QString& entry, double preserveDepth) {
    // Leading and trailing separators are stripped, so the result is relative with no trailing
    // '/', and "" for the root.
    QString destination = cleanPath(destinationTail(entry, preserveDepth));
    while (destination.startsWith(kSeparator))
        destination.remove(0, 1);
    while (destination.endsWith(kSeparator))
        destination.chop(1);
    return destination;
}

QList<ManifestEntry> entriesAtDepth(const QStringList& paths, double depth) {
    QList<ManifestEntry> entries;
    entries.reserve(paths.size());
    for (const QString& path : paths)
        entries.append({path, depth});
    return entries;
}

Manifest buildManifest(const QStringList& entries, const std::atomic<int>& cancel,
                       double preserveDepth, const NameOrder* order) {
    return buildManifest(entriesAtDepth(entries, preserveDepth), cancel, order);
}

Manifest buildManifest(const QList<ManifestEntry>& entries, const std::atomic<int>& cancel,
                       const NameOrder* order) {
    Manifest manifest;
    std::optional<NameOrder> ownOrder;
    // `ownOrder` is only built when no order is passed. It is declared before the Lister, so it
    // outlives it.
    Lister lister(manifest, cancel, order ? *order : ownOrder.emplace());
    for (const ManifestEntry& entry : entries) {
        // A cancel is checked between entries too; the items listed so far still get their case
        // twins computed.
        if (cancel.load(std::memory_order_relaxed))
            break;
        const QString source = cleanPath(entry.path);
        const double preserveDepth = entry.depth;
        const QByteArray native = QFile::encodeName(source);
        if (!dotComponentOf(source).isEmpty()) {
            // Never listed, so never written anywhere; every drive names it.
            lister.beginGroup(source, false);
            // EINVAL makes this item Unreadable, with an empty destination, in a group of its own.
            lister.addProblem(native, QByteArray(), EINVAL);
            lister.endGroup();
        } else if (source == QString(kSeparator)) {
            // A whole-drive entry forms no group of its own; each top-level name begins one.
            lister.addWholeDrive(native);
        } else if (source.endsWith(kSeparator)) {
            const QString folder = source.chopped(1);
            const QString place = mappedDestination(source, preserveDepth);
            const QByteArray target = QFile::encodeName(place);
            lister.beginGroup(folder, true);
            FileInfo info;
            if (const int error = statPath(native, &info)) {
                lister.addProblem(QFile::encodeName(folder), target, error);
            } else if (info.kind != FileKind::Folder) {
                // A path with a trailing separator that is not a folder is recorded as ENOTDIR, so
                // it becomes a Missing item.
                lister.addProblem(QFile::encodeName(folder), target, ENOTDIR);
            } else {
                lister.addLeadingFolders(folder, place);
                // At depth 0 the place is "", so no leading folders are added and the contents
                // merge into the root. Folder entries do not stay on one device.
                lister.addContents(native, target, info.device, false);
            }
            lister.endGroup();
        } else {
            lister.beginGroup(source, false);
            const QString place = mappedDestination(source, preserveDepth);
            const QByteArray name = QFile::encodeName(place);
            FileInfo info;
            if (const int error = statPath(native, &info)) {
                lister.addProblem(native, name, error);
            } else {
                // Dropping the last part gives the file's folders. "docs/a.txt" gives "docs",
                // while "a.txt" gives "", which adds no folder.
                lister.addLeadingFolders(source.section(kSeparator, 0, -2),
                                         place.section(kSeparator, 0, -2));
                // A file entry is the file itself, even when it is reached through a link.
                ManifestItem item;
                item.type = ManifestItem::Type::File;
                // A size is only taken from a regular file; anything else gets 0.
                item.size = info.kind == FileKind::File ? info.size : 0;
                item.mode = info.mode;
                item.sourceDevice = info.device;
                item.sourceInode = info.inode;
                item.modifiedNs = info.modifiedNs;
                item.source = native;
                item.destination = name;
                lister.add(std::move(item));
            }
            lister.endGroup();
        }
    }
    QList<QByteArray> destinations;
    destinations.reserve(manifest.items.size());
    for (const ManifestItem& item : std::as_const(manifest.items))
        destinations.append(item.destination);
    // The case twins are computed over every item's destination in manifest order, so their
    // indices match the items.
    manifest.caseTwins = laterCaseTwins(destinations);
    return manifest;
}
