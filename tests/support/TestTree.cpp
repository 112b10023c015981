// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <sys/stat.h>

namespace TestTree {

// Creates any missing parent folders first; a file that cannot be opened ends the whole test
// process through qFatal rather than failing one case.
QString writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    f.write(content);
    return path;
}

QString writeSizedFile(const QString& path, qint64 size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    // One 1 MiB block is built once and reused, so the file repeats every MiB.
    QByteArray block(1 << 20, '\0');
    // Byte i is 'a' + (i*7 + i/251) % 26. For example, i=0 gives 'a', i=1 gives 'h', and i=251
    // gives (1757+1)%26 = 16, so 'q'. The i/251 term shifts the cycle every 251 bytes, so the
    // content is not a plain 26-byte loop.
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    qint64 left = size;
    // Writes whole blocks and then the remainder. For example, 2.5 MiB is written as 1 MiB, 1 MiB
    // and 0.5 MiB. A size of 0 or less leaves an empty file.
    while (left > 0) {
        const qint64 n = std::min<qint64>(left, block.size());
        f.write(block.constData(), n);
        left -= n;
    }
    return path;
}

QString writeDistinctFile(const QString& path, qint64 size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    constexpr int kBlock = 4096;
    QByteArray chunk(1 << 20, '\0');
    for (qint64 at = 0; at < size; at += chunk.size()) {
        // The pattern is refilled for each chunk because the stamps of the previous chunk
        // overwrote its block starts.
        for (int i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
        for (int block = 0; block < chunk.size(); block += kBlock) {
            // The stamp is the path, a space and the absolute offset of the block. The second
            // block of the second chunk gets offset 1048576 + 4096 = 1052672. It is cut to 4096
            // bytes, and replace() keeps the chunk's size because it puts back exactly
            // stamp.size() bytes.
            const QByteArray stamp =
                (path + QLatin1Char(' ') + QString::number(at + block)).toUtf8().left(kBlock);
            chunk.replace(block, stamp.size(), stamp);
        }
        // The last chunk may be partial, so a final block can hold only the start of its stamp.
        const qint64 n = std::min<qint64>(size - at, chunk.size());
        if (f.write(chunk.constData(), n) != n)
            qFatal("cannot write fixture %s", qPrintable(path));
    }
    return path;
}

QString writeSparseFile(const QString& path, qint64 size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // resize() extends the empty file without writing data, which leaves a hole on file systems
    // that keep them.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(size))
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

quint64 inodeOf(const QString& path) {
    struct stat st {};
    // stat follows links, so this is the inode of the target.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

int modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return static_cast<int>(st.st_mode & 07777);
}

QString makeDir(const QString& path) {
    QDir().mkpath(path);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing file and an empty one both give an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList listTree(const QString& root) {
    QStringList out;
    // Hidden adds dot files, and System adds special files and broken links. Links to folders are
    // listed but not descended into.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        QString rel = base.relativeFilePath(it.filePath());
        // A link to a folder gets no '/', matching the fact that its contents are not listed.
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            rel += QLatin1Char('/');
        out.append(rel);
    }
    // Sorting makes the list independent of the order in which the directory is read.
    out.sort();
    return out;
}

QStringList temporaryFiles(const QString& folder) {
    // Only looks at the folder itself, not its subfolders.
    return QDir(folder).entryList({QStringLiteral(".quorvel-*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

QStringList copiesInProgress(const QString& folder) {
    // An open file without a name shows in /proc as "<folder>/#<inode> (deleted)".
    const QString where = QFileInfo(folder).canonicalFilePath();
    QStringList found;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // Each entry in /proc/self/fd is a link to what that descriptor has open.
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        const QString name = QFileInfo(target).fileName();
        const bool unnamed =
            name.startsWith(QLatin1Char('#')) && name.endsWith(QLatin1String(" (deleted)"));
        // Only files directly in the folder count. path() of "<folder>/#123 (deleted)" is the
        // folder itself.
        if (QFileInfo(target).path() == where &&
            (unnamed || name.startsWith(QLatin1String(".quorvel-"))))
            found.append(target);
    }
    return found;
}
} // namespace TestTree
