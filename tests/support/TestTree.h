// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Small helpers that build fixture trees in a temporary folder.
namespace TestTree {
// Writes a file (creating its folders) with the given content; fails the test otherwise.
QString writeFile(const QString& path, const QByteArray& content = QByteArray());
// Writes a file of `size` bytes of a repeating pattern.
QString writeSizedFile(const QString& path, qint64 size);
// Writes a file of `size` bytes in which no two blocks of 4 KiB are alike, here or in any
// other file so written: each starts with the file's path and its own offset. A stick that
// puts one block where another belongs cannot hide it behind equal content.
QString writeDistinctFile(const QString& path, qint64 size);
// Writes a file (creating its folders) of `size` zero bytes that takes no room where the
// file system keeps holes; fails the test otherwise.
QString writeSparseFile(const QString& path, qint64 size);
QString makeDir(const QString& path);
QByteArray readFile(const QString& path);
// The permission bits (07777) of the item itself: a link is not followed.
int modeOf(const QString& path);
// The inode number of the file at `path` (0 when there is none), to tell a file left in
// place from one written anew.
quint64 inodeOf(const QString& path);
// Every path below root (relative, '/'-separated, sorted), folders with a trailing '/'.
QStringList listTree(const QString& root);
// The hidden temporary files of copies in `folder` (".quorvel-" names).
QStringList temporaryFiles(const QString& folder);
// The files this process is writing into `folder` as a copy: new files without a name yet
// and files under a hidden temporary name.
QStringList copiesInProgress(const QString& folder);
} // namespace TestTree
