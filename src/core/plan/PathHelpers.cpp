// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/PathHelpers.h"

#include <QFile>

QString FileNameOf(const QString& path, QChar separator) {
    const qsizetype last = path.lastIndexOf(separator);
    if (last < 0)
        return path;
    return path.mid(last + 1);
}

namespace {
QString collapsePairs(const QString& text, QChar separator) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out.append(text[i]);
        if (text[i] == separator && i + 1 < n && text[i + 1] == separator)
            ++i; // the pair becomes one, and its second half is not scanned again
    }
    return out;
}
} // namespace

QString CleanPath(const QString& path, QChar separator) {
    if (separator != QLatin1Char('\\') || path.isEmpty() || path[0] != separator)
        return collapsePairs(path, separator);
    qsizetype k = 1;
    while (k < path.size() && path[k] == separator)
        ++k;
    return QString(2, separator) + collapsePairs(path.mid(k), separator);
}

QString dotComponentOf(const QString& path, QChar separator) {
    for (const QStringView part : QStringView(path).split(separator)) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return part.toString();
    }
    return QString();
}

bool hasDotComponent(const QString& path, QChar separator) {
    const QChar separatorDot[2] = {separator, QLatin1Char('.')};
    if (!path.startsWith(QLatin1Char('.')) && !path.contains(QStringView(separatorDot, 2)))
        return false;
    return !dotComponentOf(path, separator).isEmpty();
}
