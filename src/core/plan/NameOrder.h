// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayList>
#include <QCollator>
#include <QStringList>
#include <vector>

// The order in which a file manager lists the names of a folder: by the user's language,
// case ignored, numbers by their value ("track2" before "track10"). Players and car radios
// play a stick's files in the order they were written, so the program writes them in the
// order the user sees them. Names equal but for case keep a fixed order among themselves.
class NameOrder {
public:
    NameOrder();

    // The collator's own comparison, for one pair.
    bool lessThan(const QString& a, const QString& b) const;
    void sort(QStringList& names) const;
    // Names in the file system's own bytes, compared as their UTF-8 text.
    void sort(QByteArrayList& names) const;
    // The positions of `names` in sorted order, for sorting what goes with them.
    std::vector<qsizetype> order(const QStringList& names) const;

private:
    QCollator m_collator;
    bool m_asciiKeys = false;
};
