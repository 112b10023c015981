// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/Preflight.h"

#include "core/plan/FileSystemRules.h"
#include "core/report/Translation.h"
#include "core/run/Mirror.h"
#include "platform/DriveFileSystem.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <algorithm>

// Uses decimal units, and numbers follow sizeLocale(). GB keeps one decimal, while MB and KB are
// rounded to whole numbers: 3,240,000,000 gives "3.2 GB", 1,499,999 gives "1 MB", and 999,999
// rounds up to "1000 KB" because it stays below the MB threshold.
QString sizeText(qint64 bytes) {
    const QLocale locale = sizeLocale();
    const double b = static_cast<double>(bytes);
    if (bytes >= 1000LL * 1000 * 1000)
        return QCoreApplication::translate("Preflight", "%1 GB")
            .arg(locale.toString(b / 1e9, 'f', 1));
    if (bytes >= 1000LL * 1000)
        return QCoreApplication::translate("Preflight", "%1 MB")
            .arg(locale.toString(qRound64(b / 1e6)));
    if (bytes >= 1000)
        return QCoreApplication::translate("Preflight", "%1 KB")
            .arg(locale.toString(qRound64(b / 1e3)));
    // lupdate misses a text whose count is a cast inside the call.
    const int count = static_cast<int>(bytes);
    return QCoreApplication::translate("Preflight", "%n byte(s)", nullptr, count);
}

// A drive that could not be looked at has freeBytes -1, and holds() counts it as fitting, so it is
// never listed here.
QList<DriveCheck> PreflightReport::tooSmall() const {
    QList<DriveCheck> small;
    for (const DriveCheck& drive : drives)
        if (!drive.holds())
            small.append(drive);
    return small;
}

// The question is asked for any drive that is too small, refuses a source, or has something to
// remove, and for any replaced file on any drive.
bool PreflightReport::needsAsking() const {
    return !tooSmall().isEmpty() || replacedFiles() > 0 ||
           std::any_of(drives.cbegin(), drives.cend(), [](const DriveCheck& drive) {
               return drive.refusesAny() || !drive.toRemove.isEmpty();
           });
}

namespace {

// "2 names not allowed (a:b, q?.txt)", naming the first few; `counted` is the count's
// phrase.
QString countedNames(const QStringList& names, const QString& counted) {
    // At most three names are shown, then "…" when there are more: five names give "a, b, c, …".
    constexpr int kNamed = 3;
    QStringList shown = names.mid(0, kNamed);
    if (names.size() > kNamed)
        shown.append(QStringLiteral("…"));
    return counted + QStringLiteral(" (") + shown.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

int PreflightReport::replacedFiles() const {
    int n = 0;
    for (const DriveCheck& drive : drives)
        n += drive.replacedFiles;
    return n;
}

// Sentences follow a fixed order: the whole copy, the drives too small, the refusals per drive,
// then each drive's tally and removals, and last the replaced total, all joined by spaces.
QString PreflightReport::question() const {
    QStringList sentences;
    // lupdate misses a text whose count is a cast inside the call.
    const int driveTotal = static_cast<int>(drives.size());
    const QString fileCount =
        QCoreApplication::translate("Preflight", "%n file(s)", nullptr, files);
    const QString driveCount =
        QCoreApplication::translate("Preflight", "%n drive(s)", nullptr, driveTotal);
    sentences.append(QCoreApplication::translate("Preflight", "Copy %1 (%2) to %3?")
                         .arg(sizeText(bytes), fileCount, driveCount));
    for (const DriveCheck& drive : tooSmall())
        sentences.append(QCoreApplication::translate("Preflight", "%1 has %2 free and needs %3.")
                             .arg(drive.name, sizeText(drive.freeBytes + drive.replacedBytes),
                                  sizeText(drive.neededBytes)));
    for (const DriveCheck& drive : drives) {
        if (!drive.refusesAny())
            continue;
        QStringList refused;
        if (!drive.tooLarge.isEmpty())
            refused.append(countedNames(
                drive.tooLarge, QCoreApplication::translate("Preflight", "%n file(s) too large",
                                                            nullptr, drive.tooLarge.size())));
        if (!drive.namesNotAllowed.isEmpty())
            refused.append(
                countedNames(drive.namesNotAllowed,
                             QCoreApplication::translate("Preflight", "%n name(s) not allowed",
                                                         nullptr, drive.namesNotAllowed.size())));
        if (!drive.caseTwins.isEmpty())
            refused.append(countedNames(
                drive.caseTwins, QCoreApplication::translate(
                                     "Preflight", "%n name(s) differing only in case from other(s)",
                                     nullptr, drive.caseTwins.size())));
        sentences.append(
            //: %1 is a drive, %2 its file system ("FAT32"), %3 the list of what it refuses.
            QCoreApplication::translate("Preflight", "On %1 (%2): %3; they will not be copied.")
                .arg(drive.name, drive.fileSystem, refused.join(QStringLiteral(", "))));
    }
    for (const DriveCheck& drive : drives) {
        // A tally sentence appears only with onlyChanged. The removal list names the first five
        // paths, and with seven paths it shows five names then ", …".
        if (options.onlyChanged)
            sentences.append(drive.tallyText(options) + QLatin1Char('.'));
        if (!drive.toRemove.isEmpty())
            // The count is in the tally already; the names are what the question adds.
            sentences.append(
                //: %1 is a drive, %2 the first few of the names removed.
                QCoreApplication::translate("Preflight",
                                            "On %1, %n file(s) or folder(s) will be removed as "
                                            "the set does not have them (%2).",
                                            nullptr, drive.toRemove.size())
                    .arg(drive.name,
                         drive.toRemove.mid(0, 5).join(QStringLiteral(", ")) +
                             (drive.toRemove.size() > 5 ? QStringLiteral(", …") : QString())));
    }
    const int replaced = replacedFiles();
    if (replaced > 0)
        sentences.append(QCoreApplication::translate(
            "Preflight", "%n file(s) already on the drives will be replaced.", nullptr, replaced));
    return sentences.join(QLatin1Char(' '));
}

QString DriveCheck::tallyCounts(const RunOptions& options) const {
    // Both values are learnt only after the drive's root folder opens in checkDrives, so this text
    // marks a drive whose root could not be opened.
    if (freeBytes < 0 && fileSystem.isEmpty())
        return QCoreApplication::translate("Preflight", "could not be looked at");
    QStringList parts;
    if (options.onlyChanged) {
        parts.append(
            //: A count of files, as in "3 new, 1 changed, 1996 unchanged".
            QCoreApplication::translate("Preflight", "%1 new").arg(newFiles));
        parts.append(QCoreApplication::translate("Preflight", "%1 changed").arg(changedFiles));
        parts.append(QCoreApplication::translate("Preflight", "%1 unchanged").arg(unchangedFiles));
        if (options.compareContent)
            parts.append(QCoreApplication::translate("Preflight", "%1 to compare by contents")
                             .arg(filesToCompare));
    }
    if (options.mirror)
        parts.append(
            QCoreApplication::translate("Preflight", "%1 to be removed").arg(toRemove.size()));
    const QString counts = parts.join(QStringLiteral(", "));
    // With files to compare, bytesToWrite counts them in full although the run may find them equal
    // and skip them, so the size is an upper bound.
    if (filesToCompare > 0)
        //: %1 is the counts ("3 new, 1 changed, 1996 unchanged"), %2 a size.
        return QCoreApplication::translate("Preflight", "%1; up to %2 to write")
            .arg(counts, sizeText(bytesToWrite));
    //: %1 is the counts ("3 new, 1 changed, 1996 unchanged"), %2 a size.
    return QCoreApplication::translate("Preflight", "%1; %2 to write")
        .arg(counts, sizeText(bytesToWrite));
}

QString tallyLine(const QString& drives, const QString& counts) {
    //: %1 is a drive (or drives), %2 what the run does there.
    return QCoreApplication::translate("Preflight", "%1: %2").arg(drives, counts);
}

QString DriveCheck::tallyText(const RunOptions& options) const {
    return tallyLine(name, tallyCounts(options));
}

// For each drive, the root folder is opened and every manifest item is sorted into refused,
// unchanged, new, compared or changed. If the root fails to open, the check keeps freeBytes -1 and
// empty lists. A cancel ends only the item loop, so later drives still get an entry with free
// space and file system, and the mirror listing still runs.
PreflightReport checkDrives(const Manifest& manifest, const QList<DriveToCheck>& drives,
                            const std::atomic<int>& cancel, const RunOptions& options) {
    PreflightReport report;
    report.options = options;
    report.files = manifest.totalFiles;
    report.bytes = manifest.totalBytes;
    for (const DriveToCheck& drive : drives) {
        DriveCheck check;
        check.root = drive.root;
        check.name = drive.name;
        const FileHandle root = openFolder(QFile::encodeName(drive.root));
        if (root) {
            check.freeBytes = freeSpaceOf(root.fd());
            const DriveFileSystem fs = learnDriveFileSystem(root.fd());
            const FileSystemRules rules = FileSystemRules::forDrive(fs);
            check.fileSystem = rules.displayName;
            // A cluster size of at least 1 keeps the round-up division below from dividing by
            // zero.
            const qint64 cluster = std::max<qint64>(fs.clusterBytes, 1);
            for (int i = 0; i < manifest.items.size(); ++i) {
                if (cancel.load(std::memory_order_relaxed))
                    break;
                const ManifestItem& item = manifest.items.at(i);
                // Every folder except the root (empty destination) takes a cluster; this is
                // counted before its name is checked, so a refused folder still adds room.
                if (item.type == ManifestItem::Type::Folder && !item.destination.isEmpty())
                    check.neededBytes += cluster;
                if (item.type != ManifestItem::Type::File &&
                    item.type != ManifestItem::Type::Folder &&
                    item.type != ManifestItem::Type::Link)
                    continue;
                // Only the last path component is checked against the file system's name rules.
                const QByteArray leaf = item.destination.mid(item.destination.lastIndexOf('/') + 1);
                const QString name = QFile::decodeName(leaf);
                if (!item.destination.isEmpty() && !rules.allowsName(leaf)) {
                    check.namesNotAllowed.append(name);
                    continue;
                }
                // Folders stop after the name check; case twins and size do not apply to them.
                if (item.type == ManifestItem::Type::Folder)
                    continue;
                // Case twins matter only where the file system folds case; links stop here either
                // way.
                if (rules.foldsCase && manifest.isCaseTwin(i)) {
                    check.caseTwins.append(name);
                    continue;
                }
                if (item.type != ManifestItem::Type::File)
                    continue;
                if (rules.fileTooLarge(item.size)) {
                    check.tooLarge.append(name);
                    continue;
                }
                FileInfo old;
                // Links are not followed, and only a regular file counts as already there; a
                // folder or a link at that path makes the file count as new.
                const bool oldThere =
                    statAt(root.fd(), item.destination, &old, Links::DontFollow) == 0 &&
                    old.kind == FileKind::File;
                // The source itself, on a master stick that is also a destination, stays.
                if (oldThere && old.device == item.sourceDevice && old.inode == item.sourceInode) {
                    ++check.unchangedFiles;
                    continue;
                }
                // Whether a file of the source's size holds what the source does is learnt
                // only by reading both, which the run does.
                const bool toCompare = oldThere && options.onlyChanged && options.compareContent &&
                                       old.size == item.size;
                // Without content comparison, looksUnchanged decides from the sizes and
                // modification times alone.
                if (oldThere && options.onlyChanged && !options.compareContent &&
                    rules.looksUnchanged(old.size, old.modifiedNs, item.size, item.modifiedNs)) {
                    ++check.unchangedFiles;
                    continue;
                }
                // Each file is rounded up to whole clusters: 5000 bytes on 4096-byte clusters
                // gives (5000+4095)/4096 = 2 clusters, so 8192 bytes, and an empty file takes
                // none.
                check.neededBytes += (item.size + cluster - 1) / cluster * cluster;
                check.bytesToWrite += item.size;
                if (!oldThere) {
                    ++check.newFiles;
                    continue;
                }
                if (toCompare)
                    ++check.filesToCompare;
                else
                    ++check.changedFiles;
                ++check.replacedFiles;
                // A file with other names keeps its room.
                if (old.names == 1)
                    check.replacedBytes += old.allocated;
            }
        }
        if (root && options.mirror)
            for (const QByteArray& path : notInTheSet(root.fd(), manifest))
                check.toRemove.append(QFile::decodeName(path));
        report.drives.append(check);
    }
    return report;
}
