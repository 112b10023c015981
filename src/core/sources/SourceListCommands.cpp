// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/SourceListCommands.h"

#include "core/plan/PathHelpers.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/settings/SettingsStore.h"
#include "core/sources/FolderPicker.h"
#include "core/sources/FolderWalk.h"
#include "core/sources/SampleFiles.h"
#include "core/sources/SourceList.h"
#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "platform/FolderReading.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QMimeData>
#include <QStringDecoder>
#include <QStringMatcher>
#include <cerrno>

namespace {
// The folder dialog's title, in the language installed by the time it opens.
QString folderTitle() {
    return SourceListCommands::tr("Please select folder:");
}

char16_t folded(char16_t c) {
    if (c < 128)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

// Whether `hay` holds `needle`, an ASCII text already folded, case ignored as
// QStringMatcher ignores it; the filter removals' common case, several times faster.
bool holdsAsciiFolded(QStringView hay, QStringView needle) {
    const qsizetype n = needle.size();
    for (qsizetype i = 0; i + n <= hay.size(); ++i) {
        qsizetype j = 0;
        while (j < n && folded(hay[i + j].unicode()) == needle[j].unicode())
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

void removeWhere(SourceList& list, const QString& text, bool containing) {
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
    const QString needle = text.toCaseFolded();
    QList<int> indexes;
    // The scan lets no other command run in between: one that moved or removed entries
    // would make the collected indexes name the wrong ones.
    for (int i = 0; i < list.count(); ++i) {
        const bool holds =
            ascii ? holdsAsciiFolded(list.at(i), needle) : matcher.indexIn(list.at(i)) >= 0;
        if (holds == containing)
            indexes.append(i);
    }
    list.removeIndexes(indexes);
}

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stay the control
// characters of the same number, as Windows reads them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// Whether a path that could not be read is gone, rather than named with bytes that are
// not UTF-8 (such a name decodes with U+FFFD and then names no file).
bool isMissing(const QString& path) {
    if (path.contains(QChar::ReplacementCharacter))
        return false;
    FileInfo info;
    const int error = statPath(QFile::encodeName(path), &info, Links::DontFollow);
    return !path.isEmpty() && (error == ENOENT || error == ENOTDIR);
}
} // namespace

SourceListCommands::SourceListCommands(SourceList& list, Dialogs& dialogs, QString windowName,
                                       Hooks hooks)
    : m_list(list), m_dialogs(dialogs), m_windowName(std::move(windowName)),
      m_hooks(std::move(hooks)), m_programFolder(programFolder()) {}

QString SourceListCommands::location(const char* handler) const {
    return QStringLiteral("SourceListCommands::") + QLatin1String(handler) + QStringLiteral(" (") +
           m_windowName + QLatin1Char(')');
}

void SourceListCommands::rebuildPlan() const {
    if (m_hooks.rebuildPlan)
        m_hooks.rebuildPlan();
}

bool SourceListCommands::busy() const {
    return m_walk.isRunning() || (m_hooks.isBusy && m_hooks.isBusy());
}

void SourceListCommands::startWalk(const QList<WalkEntry>& entries, const QString& pattern,
                                   const QString& folder, const char* handler) {
    auto found = std::make_shared<FolderTreeFiles>();
    QObject::connect(
        &m_walk, &BackgroundWork::finished, &m_walk,
        [this, found, pattern, folder, handler](bool cancelled) {
            // A cancelled walk adds nothing: the list stays as it was before the command.
            if (cancelled)
                return;
            guardCommand(m_dialogs, location(handler), [&] {
                m_list.append(found->files);
                rebuildPlan();
                noticeWalk(found->report, folder, pattern);
            });
        },
        Qt::SingleShotConnection);
    m_walk.start(0, [entries, pattern, found](BackgroundWork::Control control) {
        *found = listFolderTreeFiles(entries, pattern, &control.cancelled, &control.done);
    });
}

QStringList SourceListCommands::chooseFiles() {
    const QStringList chosen =
        m_dialogs.openFiles(tr("Add File(s) - Hold Ctrl to select multiple files"), QString(),
                            //: A file dialog's filter; keep "(*)".
                            tr("All Files (*)"), true);
    if (chosen.size() < 2)
        return chosen;
    QStringList paths;
    for (const QString& path : chosen)
        paths.append(cleanPath(path));
    return paths;
}

void SourceListCommands::refuse(const QString& path) {
    notice(m_dialogs,
           (isMissing(path) ? tr("%1\n\nwas not added because it was not found.")
                            : tr("%1\n\nwas not added because it has bad characters in the "
                                 "filename."))
               .arg(path));
}

bool SourceListCommands::refuseDots(const QString& path) {
    const QString dots = dotComponentOf(path);
    if (dots.isEmpty())
        return false;
    notice(m_dialogs, tr("%1\n\nwas not added because its path holds \"%2\".").arg(path, dots));
    return true;
}

void SourceListCommands::refuseLoadedDots(int first) {
    QList<int> refused;
    for (int i = first; i < m_list.count(); ++i)
        if (!dotComponentOf(m_list.at(i)).isEmpty())
            refused.append(i);
    if (refused.isEmpty())
        return;
    const QString path = m_list.at(refused.first());
    m_list.removeIndexes(refused);
    // One message for a whole list, however many of its lines were refused.
    QString text =
        tr("%1\n\nwas not added because its path holds \"%2\".").arg(path, dotComponentOf(path));
    if (refused.size() > 1)
        text += QStringLiteral("\n\n") +
                tr("%1 more entries of the list were not added for the same reason.")
                    .arg(refused.size() - 1);
    notice(m_dialogs, text);
}

void SourceListCommands::addFiles() {
    runCommand("addFiles", [&] {
        const QStringList paths = chooseFiles();
        if (paths.isEmpty())
            return;
        for (const QString& path : paths) {
            if (cannotBeLookedAt(path))
                refuse(path);
            else if (!refuseDots(path))
                m_list.append(path);
        }
        rebuildPlan();
    });
}

void SourceListCommands::loadList() {
    runCommand("loadList", [&] {
        QStringList notFound;
        for (const QString& path : chooseFiles()) {
            if (cannotBeLookedAt(path)) {
                refuse(path);
                continue;
            }
            const int before = m_list.count();
            const Status loaded = loadListFromTextFile(m_list, m_dialogs, path);
            refuseLoadedDots(before);
            notFound += markLoadedNotFound(before);
            // A list that cannot be read (a folder, a pipe, no permission) is said, and the
            // other chosen lists are still loaded.
            if (!loaded)
                notice(m_dialogs, tr("%1\n\nwas not loaded because it could not be read (%2).")
                                      .arg(path, loaded.error()));
        }
        // Such lines stay, as a list may name files still to come; they are told once,
        // and the preview marks them.
        if (!notFound.isEmpty()) {
            constexpr int kNamed = 10;
            QStringList lines = notFound.mid(0, kNamed);
            if (notFound.size() > kNamed)
                lines.append(tr("and %1 more").arg(notFound.size() - kNamed));
            notice(m_dialogs,
                   tr("%n line(s) name(s) files that do not exist:", nullptr,
                      static_cast<int>(notFound.size())) +
                       QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')) +
                       QStringLiteral("\n\n") +
                       tr("They stay in the list, marked \"not found\" in the preview, and are "
                          "copied only if they exist when copying starts."),
                   Dialogs::Icon::Exclamation);
        }
        rebuildPlan();
    });
}

QStringList SourceListCommands::markLoadedNotFound(int first) {
    QStringList missing;
    for (int i = first; i < m_list.count(); ++i) {
        FileInfo info;
        const int error = statPath(QFile::encodeName(m_list.at(i)), &info);
        if (error == ENOENT || error == ENOTDIR)
            missing.append(m_list.at(i));
    }
    m_list.markNotFound(missing);
    return missing;
}

void SourceListCommands::addAllFilesInFolder() {
    runCommand("addAllFilesInFolder", [&] {
        const QString answer = m_dialogs.input(
            applicationTitle(),
            tr("Enter file extension to load:\n\n(* for all files, txt for all txt files, doc "
               "for all doc files, etc.)"),
            SettingsStore::value(SettingKeys::Extension));
        if (answer.isEmpty()) {
            rebuildPlan();
            return;
        }
        check(SettingsStore::write(SettingKeys::Extension, answer));
        const QString folder =
            askForFolder(m_dialogs, folderTitle(), SettingsStore::value(SettingKeys::LastFolder));
        if (folder.isEmpty()) {
            rebuildPlan();
            return;
        }
        check(SettingsStore::write(SettingKeys::LastFolder, folder));
        if (refuseDots(folder)) {
            rebuildPlan();
            return;
        }
        startWalk({{folder, true}}, QStringLiteral("*.") + answer, folder, "addAllFilesInFolder");
    });
}

void SourceListCommands::addFolder() {
    runCommand("addFolder", [&] {
        const QString folder = askForFolder(m_dialogs, folderTitle(), QString());
        if (folder.isEmpty()) {
            rebuildPlan();
            return;
        }
        // One entry for the whole folder, marked as such by one trailing separator.
        if (!refuseDots(folder))
            m_list.append(cleanPath(folder) +
                          (folder.endsWith(kSeparator) ? QString() : QString(kSeparator)));
        rebuildPlan();
    });
}

void SourceListCommands::clearList() {
    runCommand("clearList", [&] {
        m_list.clear();
        rebuildPlan();
    });
}

void SourceListCommands::removeContaining() {
    removeEntries("removeContaining", tr("Remove entries containing: "), true);
}

void SourceListCommands::removeNotContaining() {
    removeEntries("removeNotContaining", tr("Remove entries not containing: "), false);
}

void SourceListCommands::removeEntries(const char* handler, const QString& prompt,
                                       bool containing) {
    runCommand(handler, [&] {
        const QString text = m_dialogs.input(applicationTitle(), prompt, QString());
        if (text.isEmpty())
            return;
        if (containing)
            removeEntriesContaining(m_list, text);
        else
            removeEntriesNotContaining(m_list, text);
        rebuildPlan();
    });
}

void SourceListCommands::loadSamples() {
    runCommand("loadSamples", [&] {
        loadSampleFiles(m_list, m_dialogs, m_hooks.openFolder, m_programFolder);
        rebuildPlan();
    });
}

void SourceListCommands::removeDoubleClicked(int selectedRow) {
    if (busy())
        return;
    if (!m_list.isEmpty() && selectedRow >= 0 && selectedRow < m_list.count())
        m_list.removeIndexes({selectedRow});
    rebuildPlan();
}

bool SourceListCommands::acceptsDrag(const QMimeData& data) {
    if (!data.hasUrls())
        return false;
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() &&
           std::all_of(urls.cbegin(), urls.cend(), [](const QUrl& u) { return u.isLocalFile(); });
}

QStringList SourceListCommands::droppedPaths(const QMimeData& data) {
    QStringList paths;
    if (!acceptsDrag(data))
        return paths;
    for (const QUrl& url : data.urls())
        paths.append(url.toLocalFile());
    return paths;
}

void SourceListCommands::noticeWalk(const WalkReport& report, const QString& folder,
                                    const QString& pattern) {
    const QString text = walkNotice(report, folder, pattern);
    if (!text.isEmpty())
        notice(m_dialogs, text);
}

void SourceListCommands::addDropped(const QStringList& paths) {
    if (busy())
        return;
    // The folders dropped together are walked together and reported in one notice; the
    // files keep their place among them.
    QList<WalkEntry> entries;
    QStringList folders;
    for (const QString& path : paths) {
        const Result<int> attributes = fileAttributes(path);
        // A name that is not UTF-8, or a path gone since the drag began: the same refusal
        // as Add Files, rather than an entry that would fail when copied.
        if (!attributes.ok())
            refuse(path);
        else if (refuseDots(path))
            continue;
        else if (attributes.value() & FileAttribute::Directory) {
            entries.append({path, true});
            folders.append(path);
        } else {
            entries.append({path, false});
        }
    }
    if (folders.isEmpty()) {
        for (const WalkEntry& entry : std::as_const(entries))
            m_list.append(entry.path);
        rebuildPlan();
        return;
    }
    startWalk(entries, QStringLiteral("*.*"), folders.size() == 1 ? folders.first() : QString(),
              "addDropped");
}

void SourceListCommands::entriesReordered() {
    rebuildPlan();
}

QStringList splitListText(const QString& text) {
    QStringList entries;
    // A line of nothing, or of blanks only, names no file: it would only fail in the copy.
    const auto addPiece = [&](QStringView piece) {
        if (!piece.trimmed().isEmpty())
            entries.append(piece.toString());
    };
    const auto addLine = [&](qsizetype from, qsizetype to) {
        for (const QStringView piece :
             QStringView(text).mid(from, to - from).tokenize(QLatin1Char('\n')))
            addPiece(piece);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\r'))
            continue;
        addLine(start, i);
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        addLine(start, text.size());
    return entries;
}

QString decodeListText(const QByteArray& bytes) {
    // A byte-order mark says the encoding; the decoders drop the mark itself.
    if (bytes.startsWith("\xff\xfe"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    if (bytes.startsWith("\xfe\xff"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes);
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xef\xbb\xbf"))
        rest = rest.sliced(3);
    // Line by line: a list put together from several sources may hold one line in the
    // Western code page of older Windows editors among lines of UTF-8.
    QString text;
    text.reserve(rest.size());
    qsizetype start = 0;
    const auto addLine = [&](qsizetype end) {
        const QByteArrayView line = rest.sliced(start, end - start);
        text += line.isValidUtf8() ? QString::fromUtf8(line) : fromWindows1252(line);
    };
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] != '\r' && rest[i] != '\n')
            continue;
        addLine(i);
        text += QLatin1Char(rest[i]);
        start = i + 1;
    }
    addLine(rest.size());
    return text;
}

Status loadListFromTextFile(SourceList& list, Dialogs& dialogs, const QString& path) {
    if (!fileAttributes(path).ok()) {
        notice(dialogs, SourceListCommands::tr("File not found"));
        return Status::success();
    }
    // Not blocking on open, and reading regular files only: a FIFO would never end.
    const FileHandle handle = openFileToRead(QFile::encodeName(path));
    if (!handle)
        return Status::failure(systemErrorText(handle.error()));
    FileInfo info;
    if (statAt(handle.fd(), {}, &info) != 0 || info.kind != FileKind::File)
        return Status::failure(QStringLiteral("Bad file mode"));
    QFile file;
    if (!file.open(handle.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return Status::failure(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Status::failure(file.errorString());
    list.append(splitListText(decodeListText(bytes)));
    return Status::success();
}

void removeEntriesContaining(SourceList& list, const QString& text) {
    removeWhere(list, text, true);
}

void removeEntriesNotContaining(SourceList& list, const QString& text) {
    removeWhere(list, text, false);
}
