// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QStringList>

// What is to be copied: ordered entries of one text each, the full path of a file, or of
// a folder followed by one '/'. Entries are appended at the end and never sorted.
class SourceList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QStringList& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QString& at(int i) const { return m_entries.at(i); }

    void append(const QString& entry);
    void append(const QStringList& entries);
    void clear();
    // Removes the entries at the given indexes, in one change of the model; they need not
    // be sorted.
    void removeIndexes(QList<int> indexes);
    // Moves the entry at `from` to `to`; the entries between shift by one place and keep
    // their order. Views and persistent indexes follow the entries.
    void move(int from, int to);

    // Entries known to name nothing that exists, as a list file's lines may: they stay in
    // the list and the preview marks them. Forgotten when the list is cleared.
    void markNotFound(const QStringList& entries);
    const QSet<QString>& notFound() const { return m_notFound; }

private:
    QStringList m_entries;
    QSet<QString> m_notFound;
};
