#include "core/run/Preflight.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <QStringList>

QString sizeText(qint64 bytes) {
    const double b = static_cast<double>(bytes);
    if (bytes >= 1000LL * 1000 * 1000)
        return QStringLiteral("%1 GB").arg(b / 1e9, 0, 'f', 1);
    if (bytes >= 1000LL * 1000)
        return QStringLiteral("%1 MB").arg(qRound64(b / 1e6));
    if (bytes >= 1000)
        return QStringLiteral("%1 KB").arg(qRound64(b / 1e3));
    return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

QList<DriveCheck> PreflightReport::tooSmall() const {
    QList<DriveCheck> small;
    for (const DriveCheck& drive : drives)
        if (!drive.holds(bytes))
            small.append(drive);
    return small;
}

int PreflightReport::replacedFiles() const {
    int n = 0;
    for (const DriveCheck& drive : drives)
        n += drive.replacedFiles;
    return n;
}

QString PreflightReport::question() const {
    QStringList sentences;
    sentences.append(
        QStringLiteral("Copy %1 (%2 %3) to %4 %5?")
            .arg(sizeText(bytes))
            .arg(files)
            .arg(files == 1 ? QStringLiteral("file") : QStringLiteral("files"))
            .arg(drives.size())
            .arg(drives.size() == 1 ? QStringLiteral("drive") : QStringLiteral("drives")));
    for (const DriveCheck& drive : tooSmall())
        sentences.append(QStringLiteral("%1 has %2 free and cannot hold it.")
                             .arg(drive.name, sizeText(drive.freeBytes)));
    const int replaced = replacedFiles();
    if (replaced == 1)
        sentences.append(QStringLiteral("1 file already on the drives will be replaced."));
    else if (replaced > 1)
        sentences.append(
            QStringLiteral("%1 files already on the drives will be replaced.").arg(replaced));
    return sentences.join(QLatin1Char(' '));
}

PreflightReport checkDrives(const Manifest& manifest, const QList<DriveToCheck>& drives,
                            const std::atomic<int>& cancel) {
    PreflightReport report;
    report.files = manifest.totalFiles;
    report.bytes = manifest.totalBytes;
    for (const DriveToCheck& drive : drives) {
        DriveCheck check;
        check.root = drive.root;
        check.name = drive.name;
        const FileHandle root = openFolder(QFile::encodeName(drive.root));
        if (root) {
            check.freeBytes = freeSpaceOf(root.fd());
            for (const ManifestItem& item : manifest.items) {
                if (cancel.load(std::memory_order_relaxed))
                    break;
                if (item.type != ManifestItem::Type::File)
                    continue;
                FileInfo old;
                if (statAt(root.fd(), item.destination, &old, Links::DontFollow) != 0 ||
                    old.kind != FileKind::File)
                    continue;
                ++check.replacedFiles;
                // A file with other names keeps its room.
                if (old.names == 1)
                    check.replacedBytes += old.allocated;
            }
        }
        report.drives.append(check);
    }
    return report;
}
