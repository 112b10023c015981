// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/FileSystemRules.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <algorithm>

namespace {

constexpr qint64 kFat32LargestFile = (Q_INT64_C(1) << 32) - 1;

bool isDeviceName(const QString& name) {
    // The part before the first dot counts, whatever follows ("nul.txt", "COM1.tar.gz").
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList plain{QStringLiteral("CON"), QStringLiteral("PRN"),
                                   QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (plain.contains(base))
        return true;
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
}

} // namespace

FileSystemRules FileSystemRules::forType(const QString& type) {
    FileSystemRules rules;
    if (type == QLatin1String("vfat") || type == QLatin1String("msdos") ||
        type == QLatin1String("fat")) {
        rules.displayName = QStringLiteral("FAT32");
        rules.foldsCase = true;
        rules.windowsNames = true;
        rules.deviceNames = true;
        rules.largestFile = kFat32LargestFile;
        // FAT keeps modification times in two-second steps, so a copy's time may differ from its
        // source's by up to just under 2'000'000'000 ns, which `looksUnchanged` tolerates.
        rules.timeGranularityNs = 2'000'000'000;
    } else if (type == QLatin1String("exfat")) {
        rules.displayName = QStringLiteral("exFAT");
        rules.foldsCase = true;
        rules.windowsNames = true;
        rules.timeGranularityNs = 10'000'000;
    } else if (type == QLatin1String("ntfs") || type == QLatin1String("ntfs3")) {
        // Linux's drivers would take more, but the stick is meant for Windows as well,
        // where such names cannot be opened.
        rules.displayName = QStringLiteral("NTFS");
        rules.foldsCase = true;
        rules.windowsNames = true;
        rules.timeGranularityNs = 100;
    } else {
        // A kind not matched above keeps the struct's defaults: no case folding, no Windows name
        // rules, names up to 255 bytes, no size limit and a 1 ns granularity.
        rules.displayName = type.isEmpty()
                                ? QCoreApplication::translate("FileSystemRules", "this file system")
                                : type;
    }
    return rules;
}

FileSystemRules FileSystemRules::forDrive(const DriveFileSystem& fs) {
    FileSystemRules rules = forType(fs.type);
    // Overrides only the granularity that `forType` set for exFAT, leaving its name and case rules
    // as they are.
    if (fs.userSpaceDriver && fs.type == QLatin1String("exfat"))
        rules.timeGranularityNs = 1'000'000'000;
    return rules;
}

bool FileSystemRules::allowsName(const QByteArray& name) const {
    // These refusals hold for every kind, before any Windows rule is looked at.
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\0'))
        return false;
    // Without Windows rules the raw bytes are measured; with them, the decoded UTF-16 units, as
    // `longestName` says.
    if (!windowsNames)
        return name.size() <= longestName;
    const QString text = QFile::decodeName(name);
    if (text.size() > longestName)
        return false;
    for (const QChar c : text) {
        // A byte sequence that does not decode comes back as U+FFFD, so such a name is refused
        // along with any name that really holds U+FFFD.
        if (c.unicode() < 32 || c == QChar::ReplacementCharacter)
            return false;
        switch (c.unicode()) {
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
        case '\\':
            return false;
        default:
            break;
        }
    }
    if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(' ')))
        return false;
    // Only FAT sets `deviceNames` in `forType`, so "nul.txt" passes on exFAT and NTFS here.
    return !deviceNames || !isDeviceName(text);
}

bool FileSystemRules::looksUnchanged(qint64 size, qint64 modifiedNs, qint64 sourceSize,
                                     qint64 sourceModifiedNs) const {
    // The distance is taken both ways round, so the order of the two times does not matter.
    const qint64 apart = modifiedNs > sourceModifiedNs ? modifiedNs - sourceModifiedNs
                                                       : sourceModifiedNs - modifiedNs;
    // At least 1 ns is required, so with a granularity of 1 the times must be equal. On FAT, times
    // 1.5 s apart count as unchanged, while times 2 s apart do not.
    return size == sourceSize && apart < std::max<qint64>(timeGranularityNs, 1);
}

QString FileSystemRules::foldedName(const QByteArray& name) const {
    const QString text = QFile::decodeName(name);
    return foldsCase ? text.toCaseFolded() : text;
}

std::vector<bool> laterCaseTwins(const QList<QByteArray>& destinations) {
    std::vector<bool> twins(static_cast<size_t>(destinations.size()), false);
    // The first spelling seen of each folded path; folders fold too, so "Docs/a" and
    // "docs/A" meet.
    QHash<QString, QByteArray> firstSpelling;
    firstSpelling.reserve(destinations.size());
    for (qsizetype i = 0; i < destinations.size(); ++i) {
        const QByteArray& path = destinations.at(i);
        const QString folded = QFile::decodeName(path).toCaseFolded();
        // The whole folded path is the key, not just the last name. For "A.txt", "a.txt", "a.txt",
        // the second and third are marked, because each differs from the first spelling "A.txt".
        // The same bytes repeated exactly are never marked.
        const auto it = firstSpelling.constFind(folded);
        if (it == firstSpelling.cend())
            firstSpelling.insert(folded, path);
        else if (it.value() != path)
            twins[static_cast<size_t>(i)] = true;
    }
    return twins;
}
