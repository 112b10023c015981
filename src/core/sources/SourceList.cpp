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
        return QStringLiteral("Source File(s)");
    return {};
}

void SourceList::append(const QString& entry) {
    beginInsertRows({}, count(), count());
    m_entries.append(entry);
    endInsertRows();
}

void SourceList::append(const QStringList& entries) {
    if (entries.isEmpty())
        return;
    beginInsertRows({}, count(), count() + static_cast<int>(entries.size()) - 1);
    m_entries.append(entries);
    endInsertRows();
}

void SourceList::clear() {
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void SourceList::removeIndexes(QList<int> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // From the end, so that each index still names the entry it named before.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it) {
        if (*it < 0 || *it >= count())
            continue;
        beginRemoveRows({}, *it, *it);
        m_entries.removeAt(*it);
        endRemoveRows();
    }
}

void SourceList::swap(int i, int j) {
    if (i == j || i < 0 || j < 0 || i >= count() || j >= count())
        return;
    m_entries.swapItemsAt(i, j);
    emit dataChanged(index(std::min(i, j)), index(std::max(i, j)));
}
