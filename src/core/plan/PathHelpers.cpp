// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/PathHelpers.h"

#include <QFile>

QString fileNameOf(const QString& path) {
    // "a/b/" yields empty, since the text after the last separator is empty.
    const qsizetype last = path.lastIndexOf(kSeparator);
    if (last < 0)
        return path;
    return path.mid(last + 1);
}

QString cleanPath(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out.append(text[i]);
        if (text[i] == kSeparator && i + 1 < n && text[i + 1] == kSeparator)
            ++i; // the pair becomes one, and its second half is not scanned again
    }
    return out;
}

QString dotComponentOf(const QString& path) {
    // Empty parts are kept and compared, and only exact "." or ".." match, so "..." and ".x" are
    // not dot components.
    for (const QStringView part : QStringView(path).split(kSeparator)) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return part.toString();
    }
    return QString();
}

bool hasDotComponent(const QString& path) {
    const QChar separatorDot[2] = {kSeparator, QLatin1Char('.')};
    // A dot component either begins the path or follows a separator. Without either, the split is
    // skipped. "a/.x" passes this test, yet dotComponentOf finds nothing and the answer is false.
    if (!path.startsWith(QLatin1Char('.')) && !path.contains(QStringView(separatorDot, 2)))
        return false;
    return !dotComponentOf(path).isEmpty();
}
