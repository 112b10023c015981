// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ApplicationTitle.h"

namespace {
QString& titleStorage() {
    // Until setApplicationTitle runs, the title is the product name whole.
    static QString title = QString::fromLatin1(kProductName);
    return title;
}
} // namespace

QString shortenedTitle(const QString& productName) {
    QString t = productName;
    // The do-while cuts at the last space at least once. "A B C" becomes "A B" even though it is
    // short, and the cutting goes on while the text is still over 40.
    do {
        const qsizetype space = t.lastIndexOf(QLatin1Char(' '));
        if (space < 0)
            break;
        t.truncate(space);
    } while (t.size() > 40);
    return t;
}

void setApplicationTitle() {
    titleStorage() = shortenedTitle(QString::fromLatin1(kProductName));
}

QString applicationTitle() {
    return titleStorage();
}
