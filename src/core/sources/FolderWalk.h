#pragma once

#include <QString>
#include <QStringList>

class SourceList;

// The platform's length limits, in bytes of the encoded path: a path (its terminating NUL
// included, so at most 4095 bytes of text) and one name.
inline constexpr int kMaxPathBytes = 4096;
inline constexpr int kMaxNameBytes = 255;

// True when some character of `name` is a control character (below 32 or from 127 to
// 159), a '?' or the replacement character that stands for bytes that are not UTF-8.
bool HasUnsafeCharacters(const QString& name);

// True when the attributes of `path` cannot be read: the path is gone, or its name is not
// valid UTF-8 and so names no file once decoded.
bool HasBadCharacters(const QString& path);

// True when `path` is a regular file (or a link to one) that can be opened for reading
// without blocking. FIFOs, sockets and devices never qualify: copying one would hang.
bool IsAccessibleFile(const QString& path);

// The directory search's wildcard test: '*' and '?', case ignored; "*.*" matches every
// name, with or without a dot.
bool MatchesPattern(const QString& name, const QString& pattern);

// The names of the entries of `folder` that match `pattern` and pass IsAccessibleFile, in
// the order the directory lists them, hidden files included; empty when none qualifies.
QStringList ListFiles(const QString& folder, const QString& pattern);

// Extends `folders` (paths ending in '/') in place with every folder below them, in level
// order: the starting folders, then all their subfolders, grouped by parent in parent
// order, then the subfolders of those, and so on (only one level when `recurse` is
// false). A folder whose subfolders cannot be listed because access is denied or it has
// gone is removed. Subfolders with unsafe names are not walked, nor is a folder already
// walked through another path (a link back up the tree), nor below a path that reaches
// the length limit. Lets pending window events run once per folder.
void GetSubDirectories2016(QStringList& folders, bool recurse);

// Appends to `list` the files of `folder` and of every folder below it that match
// `pattern`, can be opened, do not begin with '~' and are not plain hidden files
// (attribute value exactly 34), folder after folder in level order.
void AddFolderTreeFiles(SourceList& list, const QString& folder, const QString& pattern);
