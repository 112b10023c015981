// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/FolderWalk.h"

#include "core/plan/NameOrder.h"
#include "core/plan/PathHelpers.h"
#include "platform/DriveChecks.h"
#include "platform/FolderReading.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <cerrno>

namespace {

// Decodes a name as UTF-8. A name that is not valid UTF-8 is outside what the program's
// paths can carry: decoded, it would name no file, so it is left out.
bool decodeName(const char* raw, qsizetype length, QString& name) {
    name = QString::fromUtf8(raw, length);
    if (!name.contains(QChar::ReplacementCharacter))
        return true;
    return name.toUtf8() == QByteArrayView(raw, length);
}

// "*.*" and "*" match every name, as the directory search has it.
bool matchesEverything(const QString& pattern) {
    return pattern == QLatin1String("*.*") || pattern == QLatin1String("*");
}

// The wildcard test on a name and a pattern both case-folded: '*' and '?'.
bool matchesFolded(const QString& n, const QString& p) {
    // Greedy match that returns to the last '*' on a mismatch.
    qsizetype i = 0, j = 0, starAt = -1, resumeAt = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == QLatin1Char('?') || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == QLatin1Char('*')) {
            starAt = j++;
            resumeAt = i;
        } else if (starAt >= 0) {
            j = starAt + 1;
            i = ++resumeAt;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == QLatin1Char('*'))
        ++j;
    return j == p.size();
}

// Which files a folder read collects, and how they are written.
struct FileQuery {
    QString pattern;
    // a source walk's own rules: no name beginning with '~' or '.'.
    bool sourceRules = false;
    // The pattern as matchesFolded takes it, folded once for a walk's many names.
    QString folded = pattern.toCaseFolded();
};

struct FolderId {
    quint64 device;
    quint64 inode;
    bool operator==(const FolderId& o) const { return device == o.device && inode == o.inode; }
};
size_t qHash(const FolderId& id, size_t seed = 0) {
    return qHashMulti(seed, id.device, id.inode);
}

// A subfolder met in a read: walked after its folder's files are listed, in name order.
struct Subfolder {
    QString name;
    FolderId id;
    bool link;
};

// What one walk has seen and where it may go.
struct Walk {
    const FileQuery* query = nullptr;
    QSet<FolderId> walked;
    QSet<quint64> pseudoDevices = pseudoFileSystemDevices();
    // The starting folders as the system resolves them, each ending in '/': the only
    // places a link to a folder may lead.
    QByteArrayList inside;
    // Links to folders inside, kept for after the real folders: (path, target).
    QList<std::pair<QString, FolderId>> links;
    NameOrder order;
    WalkReport report;
    // Read once per walk: with it, a file on a local file system needs no test of its own
    // (file systems that ask a server decide for themselves).
    bool readsEverything = overridesReadPermission();
    // Set from another thread to end the walk before its next folder; may be null.
    const std::atomic<bool>* cancelled = nullptr;
    // The files found so far, for a progress display on another thread; may be null.
    std::atomic<qint64>* filesFound = nullptr;

    bool isCancelled() const { return cancelled && cancelled->load(std::memory_order_relaxed); }

    bool leadsInside(const QString& path) const {
        const QByteArray target = canonicalFolder(QFile::encodeName(path));
        if (target.isEmpty())
            return false;
        return std::any_of(inside.cbegin(), inside.cend(),
                           [&](const QByteArray& folder) { return target.startsWith(folder); });
    }
};

enum class ReadOutcome { Listed, Denied };

// Reads `folder` (a path ending in '/') once. Appends its walkable subfolders to `found`
// when given, and the readable files matching the walk's query to `files` when given,
// written as `filePrefix` followed by the name, each in name order. Denied when the
// folder cannot be listed because access is denied or it has gone; any other failure
// ends the reading quietly and keeps what was found so far.
ReadOutcome readFolder(const QString& folder, Walk& walk, QStringList* found,
                       const QString& filePrefix, QStringList* files) {
    const QByteArray native = QFile::encodeName(folder);
    FolderStream open(native);
    if (!open.isOpen()) {
        const int e = open.error();
        return e == EACCES || e == EPERM || e == ENOENT || e == ENOTDIR ? ReadOutcome::Denied
                                                                        : ReadOutcome::Listed;
    }
    const FileQuery* query = walk.query;
    const bool sourceRules = query && query->sourceRules;
    const bool everything = query && matchesEverything(query->pattern);
    WalkReport& report = walk.report;
    const bool everyFileReadable =
        files && walk.readsEverything && permissionFollowsCommonRule(open.fd());
    QStringList names;
    QList<Subfolder> subfolders;
    QString name;
    FolderStream::Entry e;
    while (open.next(&e)) {
        // Hidden files and hidden folders are left out alike; a folder entry copies them.
        if (sourceRules && e.name[0] == '.')
            continue;
        // Past the length limit nothing could be opened by its path, which the copy does.
        const bool tooLong = native.size() + e.length + 1 >= kMaxPathBytes;
        FileKind kind = e.kind;
        FileInfo info;
        bool looked = false;
        if (kind == FileKind::Unknown) {
            if (statEntry(open.fd(), e.name, &info, Links::DontFollow) != 0)
                continue;
            kind = info.kind;
            looked = true;
        }
        const bool link = kind == FileKind::Link;
        if (link) {
            // A link to a file is listed as the file; a dangling one is nothing to copy.
            if (statEntry(open.fd(), e.name, &info) != 0)
                continue;
            kind = info.kind;
            looked = true;
        }
        if (kind == FileKind::Folder) {
            if (!found)
                continue;
            if (!decodeName(e.name, e.length, name)) {
                ++report.undecodableFolders;
                continue;
            }
            if (hasUnsafeCharacters(name)) {
                ++report.unsafeFolders;
                continue;
            }
            if (tooLong) {
                ++report.longFolders;
                continue;
            }
            if (!looked && statEntry(open.fd(), e.name, &info, Links::DontFollow) != 0)
                continue;
            subfolders.append({name, {info.device, info.inode}, link});
            continue;
        }
        // FIFOs, sockets and devices are never files here: copying one would hang or
        // never end.
        if (!files || kind != FileKind::File)
            continue;
        if (sourceRules && e.name[0] == '~')
            continue;
        const bool decoded = decodeName(e.name, e.length, name);
        if (!everything && !matchesFolded(name.toCaseFolded(), query->folded))
            continue;
        if (!decoded) {
            ++report.undecodableFiles;
            continue;
        }
        if (tooLong) {
            ++report.longFiles;
            continue;
        }
        if (!everyFileReadable && !mayReadEntry(open.fd(), e.name, looked ? &info : nullptr)) {
            ++report.unreadableFiles;
            continue;
        }
        names.append(name);
    }
    if (files) {
        walk.order.sort(names);
        files->reserve(files->size() + names.size());
        for (const QString& n : std::as_const(names))
            files->append(filePrefix + n);
    }
    if (!found || subfolders.isEmpty())
        return ReadOutcome::Listed;
    QStringList subfolderNames;
    for (const Subfolder& s : std::as_const(subfolders))
        subfolderNames.append(s.name);
    for (const qsizetype i : walk.order.order(subfolderNames)) {
        const Subfolder& s = subfolders.at(i);
        const QString path = folder + s.name + kSeparator;
        if (walk.pseudoDevices.contains(s.id.device)) {
            ++report.systemFolders;
        } else if (s.link) {
            // A link may lead anywhere (a link to "/" or ".." would add the whole system or
            // the parent); only one into the folder being added is followed, and later.
            if (walk.leadsInside(path))
                walk.links.append({path, s.id});
            else
                ++report.outsideLinks;
        } else if (!walk.walked.contains(s.id)) {
            // A folder reached again (a bind mount) is walked once.
            walk.walked.insert(s.id);
            found->append(path);
        }
    }
    return ReadOutcome::Listed;
}

// The folders below `start` in level order, each read once: `visit(folder, files)` is
// called for every folder that stays in the list, in list order. Starting folders that
// do not exist stay listed, as do folders at the length limit, unread; a folder that
// is denied or vanished is dropped. Links to folders inside come last, each walked in
// the same way when its target was not reached already. A cancelled walk stops before its
// next folder.
template <class Visit>
void walkFolders(Walk& walk, const QStringList& start, bool recurse, Visit visit) {
    QStringList level;
    for (const QString& v : start) {
        const QByteArray native = QFile::encodeName(v);
        FileInfo info;
        if (statPath(native, &info) == 0) {
            if (walk.pseudoDevices.contains(info.device)) {
                ++walk.report.systemFolders;
                walk.report.startUnreadable = true;
                continue;
            }
            walk.walked.insert({info.device, info.inode});
            const QByteArray canonical = canonicalFolder(native);
            if (!canonical.isEmpty())
                walk.inside.append(canonical);
        }
        level.append(v);
    }
    const FileQuery* query = walk.query;
    bool startingLevel = true;
    while (!level.isEmpty()) {
        QStringList found;
        for (const QString& v : level) {
            // Below the start, a folder that has gone fails to open, which says as much.
            if (startingLevel && !folderExists(v)) {
                walk.report.startUnreadable = true;
                ++walk.report.unreadableFolders;
                visit(v, QStringList());
                continue;
            }
            if (QFile::encodeName(v).size() >= kMaxPathBytes) {
                visit(v, QStringList());
                continue;
            }
            if (walk.isCancelled())
                return;
            QStringList files;
            // The files are written with the folder's path in the form cleanPath gives it.
            const QString prefix = query && query->sourceRules ? cleanPath(v) : QString();
            if (readFolder(v, walk, &found, prefix, query ? &files : nullptr) ==
                ReadOutcome::Listed) {
                if (walk.filesFound)
                    walk.filesFound->fetch_add(files.size(), std::memory_order_relaxed);
                visit(v, files);
            } else {
                walk.report.startUnreadable = walk.report.startUnreadable || startingLevel;
                ++walk.report.unreadableFolders;
            }
        }
        if (!recurse) {
            for (const QString& w : found)
                visit(w, QStringList());
            break;
        }
        level = std::move(found);
        startingLevel = false;
        // The real folders are all listed: now the links inside whose targets were not.
        while (level.isEmpty() && !walk.links.isEmpty()) {
            const auto [path, id] = walk.links.takeFirst();
            if (walk.walked.contains(id))
                continue;
            walk.walked.insert(id);
            level.append(path);
        }
    }
}

} // namespace

WalkReport& WalkReport::operator+=(const WalkReport& o) {
    added += o.added;
    unreadableFiles += o.unreadableFiles;
    undecodableFiles += o.undecodableFiles;
    longFiles += o.longFiles;
    unreadableFolders += o.unreadableFolders;
    undecodableFolders += o.undecodableFolders;
    unsafeFolders += o.unsafeFolders;
    longFolders += o.longFolders;
    outsideLinks += o.outsideLinks;
    systemFolders += o.systemFolders;
    startUnreadable = startUnreadable || o.startUnreadable;
    return *this;
}

int WalkReport::filesLeftOut() const {
    return unreadableFiles + undecodableFiles + longFiles;
}

int WalkReport::foldersLeftOut() const {
    return unreadableFolders + undecodableFolders + unsafeFolders + longFolders + outsideLinks +
           systemFolders;
}

QString walkNotice(const WalkReport& report, const QString& folder, const QString& pattern) {
    // The reasons files and folders share, then those of folders alone.
    const auto reasons = [](int unreadable, int undecodable, int tooLong,
                            const QList<std::pair<int, QString>>& more = {}) {
        QList<std::pair<int, QString>> parts{
            {unreadable,
             QCoreApplication::translate("FolderWalk", "%1 unreadable").arg(unreadable)},
            {undecodable, QCoreApplication::translate("FolderWalk", "%n name(s) not valid UTF-8",
                                                      nullptr, undecodable)},
            {tooLong,
             QCoreApplication::translate("FolderWalk", "%n path(s) too long", nullptr, tooLong)}};
        parts += more;
        QStringList out;
        for (const auto& [n, text] : std::as_const(parts))
            if (n > 0)
                out.append(text);
        return out.join(QStringLiteral(", "));
    };
    QStringList sentences;
    if (const int files = report.filesLeftOut())
        sentences.append(
            //: %2 lists why: "2 unreadable, 1 path too long".
            QCoreApplication::translate("FolderWalk", "%n file(s) was/were not added: %1.", nullptr,
                                        files)
                .arg(reasons(report.unreadableFiles, report.undecodableFiles, report.longFiles)));
    if (const int folders = report.foldersLeftOut()) {
        const QList<std::pair<int, QString>> more{
            {report.unsafeFolders, QCoreApplication::translate(
                                       "FolderWalk", "%n name(s) with control characters or \"?\"",
                                       nullptr, report.unsafeFolders)},
            {report.outsideLinks, QCoreApplication::translate(
                                      "FolderWalk", "%n link(s) to a folder outside the one added",
                                      nullptr, report.outsideLinks)},
            {report.systemFolders,
             QCoreApplication::translate("FolderWalk",
                                         "%1 on a system file system such as /proc or /sys")
                 .arg(report.systemFolders)}};
        sentences.append(QCoreApplication::translate("FolderWalk",
                                                     "%n folder(s) was/were not walked: %1.",
                                                     nullptr, folders)
                             .arg(reasons(report.unreadableFolders, report.undecodableFolders,
                                          report.longFolders, more)));
    }
    if (report.added == 0) {
        // Only the folder being added was met, and it could not be walked: one plain reason.
        const bool onlyStart =
            report.startUnreadable && report.filesLeftOut() == 0 && report.foldersLeftOut() == 1;
        QString why;
        if (onlyStart && report.systemFolders == 1) {
            sentences.clear();
            why = QCoreApplication::translate(
                "FolderWalk", "No files were added: the folder belongs to a system file system "
                              "such as /proc or /sys, whose entries are not files.");
        } else if (onlyStart) {
            sentences.clear();
            why = QCoreApplication::translate("FolderWalk",
                                              "No files were added: the folder cannot be read.");
        } else if (!sentences.isEmpty()) {
            why = QCoreApplication::translate("FolderWalk", "No files were added.");
        } else if (matchesEverything(pattern)) {
            why = QCoreApplication::translate(
                "FolderWalk", "No files were added: the folder holds no files to add (names "
                              "beginning with \".\" or \"~\" are left out).");
        } else {
            why = QCoreApplication::translate("FolderWalk",
                                              "No files were added: no file matches \"%1\".")
                      .arg(pattern);
        }
        sentences.prepend(why);
    }
    if (sentences.isEmpty())
        return {};
    const QString text = sentences.join(QLatin1Char(' '));
    return folder.isEmpty() ? text : folder + QStringLiteral("\n\n") + text;
}

bool hasUnsafeCharacters(const QString& name) {
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 32 || (u >= 127 && u <= 159) || u == u'?' || u == QChar::ReplacementCharacter)
            return true;
    }
    return false;
}

bool cannotBeLookedAt(const QString& path) {
    FileInfo info;
    return statPath(QFile::encodeName(path), &info, Links::DontFollow) != 0;
}

QStringList listFiles(const QString& folder, const QString& pattern) {
    QString path = folder;
    if (!path.endsWith(kSeparator))
        path.append(kSeparator);
    const FileQuery query{pattern, false};
    Walk walk;
    walk.query = &query;
    QStringList names;
    readFolder(path, walk, nullptr, QString(), &names);
    return names;
}

FolderTreeFiles listFolderTreeFiles(const QList<WalkEntry>& entries, const QString& pattern,
                                    const std::atomic<bool>* cancelled,
                                    std::atomic<qint64>* filesFound) {
    const FileQuery query{pattern, true};
    FolderTreeFiles result;
    for (const WalkEntry& entry : entries) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            break;
        if (!entry.folder) {
            result.files.append(entry.path);
            continue;
        }
        // Each folder is a walk of its own: a folder dropped twice is listed twice, as it
        // would be added twice one after the other.
        Walk walk;
        walk.query = &query;
        walk.cancelled = cancelled;
        walk.filesFound = filesFound;
        const qsizetype before = result.files.size();
        walkFolders(walk, {cleanPath(entry.path + kSeparator)}, true,
                    [&](const QString&, const QStringList& found) { result.files.append(found); });
        walk.report.added = static_cast<int>(result.files.size() - before);
        result.report += walk.report;
    }
    return result;
}
