#include "core/NameOrder.h"

#include <QFile>
#include <algorithm>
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
} // namespace

NameOrder::NameOrder() : m_collator(collationLocale()) {
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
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
