// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/SourceList.h"

#include <algorithm>

int SourceList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant SourceList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_entries.at(index.row());
    return {};
}

QVariant SourceList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Source File(s)");
    return {};
}

// One row is announced at the end, first and last both equal to the current count.
void SourceList::append(const QString& entry) {
    beginInsertRows({}, count(), count());
    m_entries.append(entry);
    endInsertRows();
}

void SourceList::append(const QStringList& entries) {
    if (entries.isEmpty())
        return;
    // The range's last row is inclusive: appending 3 entries to a list of 5 announces rows 5 to 7.
    beginInsertRows({}, count(), count() + static_cast<int>(entries.size()) - 1);
    m_entries.append(entries);
    endInsertRows();
}

void SourceList::clear() {
    beginResetModel();
    m_entries.clear();
    // The not-found marks go with the entries, so a reloaded list starts with no marks.
    m_notFound.clear();
    endResetModel();
}

void SourceList::removeIndexes(QList<int> indexes) {
    // Sorting and dropping duplicates and out-of-range rows lets each row be removed once and the
    // range test below hold.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [this](int i) { return i < 0 || i >= count(); }),
                  indexes.end());
    if (indexes.isEmpty())
        return;
    // Marks are dropped while the indexes still name the old rows.
    if (!m_notFound.isEmpty())
        for (int i : indexes)
            m_notFound.remove(m_entries.at(i));
    const int first = indexes.first();
    const int last = indexes.last();
    // Sorted unique indexes {3,4,5} give 5-3+1 == 3, one contiguous range and one plain removal.
    if (last - first + 1 == indexes.size()) {
        beginRemoveRows({}, first, last);
        m_entries.remove(first, last - first + 1);
        endRemoveRows();
        return;
    }
    // Scattered rows go in one change of the whole list: a removal per row would move
    // the rest of the list, and have the view follow, once for every row.
    emit layoutAboutToBeChanged();
    QStringList kept;
    kept.reserve(count() - indexes.size());
    auto removed = indexes.cbegin();
    for (int i = 0; i < count(); ++i) {
        if (removed != indexes.cend() && *removed == i)
            ++removed;
        else
            kept.append(m_entries.at(i));
    }
    // The selection, the current row and a held entry stay on their entries.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        // The removed indexes below a row shift it up by their count: with {1,4} removed, row 6
        // becomes 4, and row 4 itself becomes an invalid index.
        const auto at = std::lower_bound(indexes.cbegin(), indexes.cend(), index.row());
        const bool gone = at != indexes.cend() && *at == index.row();
        to.append(gone ? QModelIndex()
                       : createIndex(index.row() - static_cast<int>(at - indexes.cbegin()), 0));
    }
    m_entries = std::move(kept);
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

void SourceList::markNotFound(const QStringList& entries) {
    for (const QString& entry : entries)
        m_notFound.insert(entry);
}

void SourceList::move(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    // The model's destination is the row the entry goes before, counted before the move.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return;
    // The list's move leaves the entry at index `to` afterwards, the place the view was told.
    m_entries.move(from, to);
    endMoveRows();
}
