// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/NameOrder.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {
// Under the C locale the collator compares code points and ignores the numeric mode; a
// file manager still sorts numbers by value there, so the neutral English rules stand in.
QLocale collationLocale() {
    const QLocale system;
    return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : system;
}

// The spaces, punctuation and symbols of ASCII in the order the collator's English rules
// give them; all of them come before digits, and digits before letters.
constexpr char kAsciiMarkOrder[] = "\t _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
constexpr unsigned char kDigitRun = 0x60;
constexpr unsigned char kFirstLetter = 0x80;
constexpr qsizetype kLongestDigitRun = 200;

// The collator's primary key of a name made of printable ASCII, built without it: marks
// by the table above, a run of digits as its length and digits without leading zeros (so
// that numbers compare by value), letters with case ignored. False for any other name,
// which the collator keys.
bool asciiKey(const QString& name, QByteArray& key) {
    static const auto weights = [] {
        std::array<unsigned char, 128> w{};
        for (const char* c = kAsciiMarkOrder; *c; ++c)
            w[static_cast<unsigned char>(*c)] = static_cast<unsigned char>(c - kAsciiMarkOrder + 1);
        return w;
    }();
    key.clear();
    key.reserve(name.size() + 4);
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = name.at(i).unicode();
        if (c >= 'a' && c <= 'z') {
            key.append(static_cast<char>(kFirstLetter + (c - 'a')));
        } else if (c >= 'A' && c <= 'Z') {
            key.append(static_cast<char>(kFirstLetter + (c - 'A')));
        } else if (c >= '0' && c <= '9') {
            qsizetype end = i;
            while (end < n && name.at(end).unicode() >= '0' && name.at(end).unicode() <= '9')
                ++end;
            qsizetype first = i;
            while (first + 1 < end && name.at(first).unicode() == '0')
                ++first;
            if (end - first > kLongestDigitRun)
                return false;
            key.append(static_cast<char>(kDigitRun));
            key.append(static_cast<char>(end - first));
            for (qsizetype d = first; d < end; ++d)
                key.append(static_cast<char>(name.at(d).unicode()));
            i = end;
            continue;
        } else if (c < 128 && weights[c] != 0) {
            key.append(static_cast<char>(weights[c]));
        } else {
            return false;
        }
        ++i;
    }
    return true;
}
} // namespace

NameOrder::NameOrder() : m_collator(collationLocale()) {
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_asciiKeys = m_collator.locale().language() == QLocale::English;
}

bool NameOrder::lessThan(const QString& a, const QString& b) const {
    const int c = m_collator.compare(a, b);
    return c != 0 ? c < 0 : a < b;
}

std::vector<qsizetype> NameOrder::order(const QStringList& names) const {
    std::vector<qsizetype> order(static_cast<size_t>(names.size()));
    std::iota(order.begin(), order.end(), 0);
    if (names.size() < 2)
        return order;
    // Names of plain ASCII under English rules, the common case, are keyed without the
    // collator, which takes most of a walk's time otherwise; a folder is keyed one way
    // only, so that the sort compares like with like.
    if (m_asciiKeys) {
        std::vector<QByteArray> fast(static_cast<size_t>(names.size()));
        bool plain = true;
        for (qsizetype i = 0; plain && i < names.size(); ++i)
            plain = asciiKey(names.at(i), fast[static_cast<size_t>(i)]);
        if (plain) {
            std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
                const int c = fast[static_cast<size_t>(a)].compare(fast[static_cast<size_t>(b)]);
                return c != 0 ? c < 0 : names.at(a) < names.at(b);
            });
            return order;
        }
    }
    // One key per name, made once, is cheaper than collating each pair a sort compares.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names)
        keys.push_back(m_collator.sortKey(name));
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]);
        return c != 0 ? c < 0 : names.at(a) < names.at(b);
    });
    return order;
}

void NameOrder::sort(QStringList& names) const {
    if (names.size() < 2)
        return;
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : order(names))
        sorted.append(names.at(i));
    names = std::move(sorted);
}

void NameOrder::sort(QByteArrayList& names) const {
    if (names.size() < 2)
        return;
    QStringList text;
    text.reserve(names.size());
    for (const QByteArray& name : std::as_const(names))
        text.append(QFile::decodeName(name));
    // The bytes themselves are kept: a name that is not UTF-8 would not survive its text.
    QByteArrayList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : order(text))
        sorted.append(names.at(i));
    names = std::move(sorted);
}
