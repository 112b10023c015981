#include "core/sources/FolderWalk.h"

#include "core/plan/PathHelpers.h"
#include "core/sources/SourceList.h"
#include "platform/DriveChecks.h"
#include "platform/linux/FileAttributes.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kHiddenFileValue = FileAttribute::Hidden | FileAttribute::Archive;

void pumpEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Closes the directory stream however the listing ends.
class OpenFolder {
public:
    explicit OpenFolder(const QByteArray& native)
        : m_dir(::opendir(native.isEmpty() ? "/" : native.constData())),
          m_error(m_dir ? 0 : errno) {}
    ~OpenFolder() {
        if (m_dir)
            ::closedir(m_dir);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    DIR* dir() const { return m_dir; }
    int fd() const { return ::dirfd(m_dir); }
    int error() const { return m_error; }

private:
    DIR* m_dir;
    int m_error;
};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Decodes a name as UTF-8. A name that is not valid UTF-8 is outside what the program's
// paths can carry: decoded, it would name no file, so it is left out.
bool decodeName(const char* raw, qsizetype length, QString& name) {
    name = QString::fromUtf8(raw, length);
    if (!name.contains(QChar::ReplacementCharacter))
        return true;
    return name.toUtf8() == QByteArrayView(raw, length);
}

// The test of IsAccessibleFile on an entry of an open folder, by its directory type
// where the folder gives one. Only a regular file qualifies: a FIFO, socket or device
// would hang the copy or never end, and a regular file never blocks its reader at open.
// `attributes` receives the entry's attribute value, read in full only for a hidden
// name, the one case in which it decides anything.
bool accessibleEntry(int folderFd, const char* name, unsigned char type, const QString& decoded,
                     int& attributes) {
    bool isLink = type == DT_LNK;
    struct stat st {};
    bool haveMode = false;
    if (type == DT_UNKNOWN) {
        if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        isLink = S_ISLNK(st.st_mode);
        if (!isLink && !S_ISREG(st.st_mode))
            return false;
        haveMode = !isLink;
    } else if (type != DT_REG && !isLink) {
        return false;
    }
    if (isLink || (!haveMode && name[0] == '.')) {
        if (::fstatat(folderFd, name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            return false;
        haveMode = true;
    }
    if (::faccessat(folderFd, name, R_OK, AT_EACCESS) != 0)
        return false;
    attributes = attributesFromMode(decoded, haveMode ? st.st_mode : (S_IFREG | S_IWUSR), isLink);
    return true;
}

// Which files a folder read collects, and how they are written.
struct FileQuery {
    QString pattern;
    // AddFolderTreeFiles' own rules: no name beginning with '~', no plain hidden file.
    bool sourceRules = false;
};

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId& o) const { return device == o.device && inode == o.inode; }
};
size_t qHash(const FolderId& id, size_t seed = 0) {
    return qHashMulti(seed, static_cast<quint64>(id.device), static_cast<quint64>(id.inode));
}

enum class ReadOutcome { Listed, Denied };

// Reads `folder` (a path ending in '/') once. Appends its walkable subfolders to `found`
// when given, and the accessible files matching `query` to `files` when given, written
// as `filePrefix` followed by the name. Denied when the folder cannot be listed because
// access is denied or it has gone; any other failure ends the reading quietly and keeps
// what was found so far.
ReadOutcome readFolder(const QString& folder, QStringList* found, QSet<FolderId>& walked,
                       const FileQuery* query, const QString& filePrefix, QStringList* files) {
    const QByteArray native = QFile::encodeName(folder);
    OpenFolder open(native);
    if (!open.dir()) {
        const int e = open.error();
        return e == EACCES || e == EPERM || e == ENOENT || e == ENOTDIR ? ReadOutcome::Denied
                                                                        : ReadOutcome::Listed;
    }
    const bool everything =
        query && (query->pattern == QLatin1String("*.*") || query->pattern == QLatin1String("*"));
    QString name;
    while (const dirent* e = ::readdir(open.dir())) {
        if (isDotOrDotDot(e->d_name))
            continue;
        const auto length = static_cast<qsizetype>(std::strlen(e->d_name));
        // Past the length limit nothing could be opened by its path, which the copy does.
        if (native.size() + length + 1 >= kMaxPathBytes)
            continue;
        const bool maybeFolder =
            e->d_type == DT_DIR || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN;
        if (found && maybeFolder) {
            struct stat st {};
            if (::fstatat(open.fd(), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode)) {
                if (decodeName(e->d_name, length, name) && !HasUnsafeCharacters(name) &&
                    !walked.contains({st.st_dev, st.st_ino})) {
                    // A folder reached again (a link back up the tree, a bind mount) is
                    // walked once.
                    walked.insert({st.st_dev, st.st_ino});
                    found->append(folder + name + kSeparator);
                }
                continue;
            }
        }
        if (!files || e->d_type == DT_DIR)
            continue;
        if (query->sourceRules && e->d_name[0] == '~')
            continue;
        if (!decodeName(e->d_name, length, name))
            continue;
        if (!everything && !MatchesPattern(name, query->pattern))
            continue;
        int attributes = 0;
        if (!accessibleEntry(open.fd(), e->d_name, e->d_type, name, attributes))
            continue;
        if (query->sourceRules && attributes == kHiddenFileValue)
            continue;
        files->append(filePrefix + name);
    }
    return ReadOutcome::Listed;
}

// The folders below `start` in level order, each read once: `visit(folder, files)` is
// called for every folder that stays in the list, in list order. Starting folders that
// do not exist stay listed, as do folders at the length limit, unread; a folder that
// is denied or vanished is dropped. Lets pending window events run once per folder.
template <class Visit>
void walkFolders(const QStringList& start, bool recurse, const FileQuery* query, Visit visit) {
    QSet<FolderId> walked;
    for (const QString& v : start) {
        struct stat st {};
        if (::stat(QFile::encodeName(v).constData(), &st) == 0)
            walked.insert({st.st_dev, st.st_ino});
    }
    QStringList level = start;
    bool startingLevel = true;
    while (!level.isEmpty()) {
        QStringList found;
        for (const QString& v : level) {
            if (!FolderExists(v)) {
                if (startingLevel)
                    visit(v, QStringList());
                continue;
            }
            if (QFile::encodeName(v).size() >= kMaxPathBytes) {
                visit(v, QStringList());
                continue;
            }
            pumpEvents();
            QStringList files;
            // The files are written with the folder's path in the form CleanPath gives it.
            const QString prefix = query && query->sourceRules ? CleanPath(v) : QString();
            if (readFolder(v, &found, walked, query, prefix, query ? &files : nullptr) ==
                ReadOutcome::Listed)
                visit(v, files);
        }
        if (!recurse) {
            for (const QString& w : found)
                visit(w, QStringList());
            break;
        }
        level = std::move(found);
        startingLevel = false;
    }
}

} // namespace

bool HasUnsafeCharacters(const QString& name) {
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 32 || (u >= 127 && u <= 159) || u == u'?' || u == QChar::ReplacementCharacter)
            return true;
    }
    return false;
}

bool HasBadCharacters(const QString& path) {
    return !fileAttributes(path).ok();
}

bool IsAccessibleFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return false;
    int attributes = 0;
    return accessibleEntry(AT_FDCWD, native.constData(), DT_UNKNOWN, FileNameOf(path), attributes);
}

bool MatchesPattern(const QString& name, const QString& pattern) {
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    const QString n = name.toCaseFolded();
    const QString p = pattern.toCaseFolded();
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

QStringList ListFiles(const QString& folder, const QString& pattern) {
    QString path = folder;
    if (!path.endsWith(kSeparator))
        path.append(kSeparator);
    QSet<FolderId> unused;
    const FileQuery query{pattern, false};
    QStringList names;
    readFolder(path, nullptr, unused, &query, QString(), &names);
    return names;
}

void GetSubDirectories2016(QStringList& folders, bool recurse) {
    QStringList result;
    walkFolders(folders, recurse, nullptr,
                [&](const QString& folder, const QStringList&) { result.append(folder); });
    folders = std::move(result);
}

void AddFolderTreeFiles(SourceList& list, const QString& folder, const QString& pattern) {
    const FileQuery query{pattern, true};
    // The folder list is complete before a file is added, in the order the walk gives.
    QList<QStringList> filesByFolder;
    walkFolders({CleanPath(folder + kSeparator)}, true, &query,
                [&](const QString&, const QStringList& files) { filesByFolder.append(files); });
    for (const QStringList& files : filesByFolder)
        list.append(files);
}
