// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Volumes.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// One destination drive as listed: its root (mount point followed by '/'), volume label,
// status text and check mark.
struct DriveRow {
    QString root;
    QString label;
    QString status;
    bool checked = false;
    // 0..100 while the drive is being written (the Status column draws a bar), else -1.
    int progress = -1;
    // The volume's identity (DriveInfo::identity); empty: the root stands for it.
    QString identity = QString();
    // The size and free room of its file system in bytes, -1 when unknown.
    qint64 sizeBytes = -1;
    qint64 freeBytes = -1;
    // The kind of its file system ("vfat", "exfat" ...), whose rules the preview marks.
    QString fileSystem = QString();
    // A stick plugged in but not mounted: its UDisks2 object, what mounting it takes. Such
    // a row is shown greyed with its device as the root, has no check mark and is never
    // written.
    QString unmountedObject = QString();
    // Which physical stick it is (vendor, model, serial, capacity), where the system says.
    StickIdentity stick = {};
    bool isMounted() const { return unmountedObject.isEmpty(); }
};

// The destination drives of a list window, in listing order, with their check marks.
// Columns "Destination Drive", "Drive Label", "Status", then "Size", "Free" and "Stick".
class DriveList : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The Status column's progress (0..100, or -1 for none).
    static constexpr int ProgressRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<DriveRow>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const DriveRow& at(int i) const { return m_rows.at(i); }
    int checkedCount() const;
    // The row listing a drive root now, or -1 (rows move when the list is refreshed).
    int indexOfRoot(const QString& root) const;
    // The roots of the checked rows, in list order.
    QStringList checkedRoots() const;

    void append(const DriveRow& row);
    // A greyed row for a stick UDisks2 knows but nobody has mounted, status "Not mounted".
    static DriveRow notMountedRow(const QString& device, const QString& label,
                                  const QString& object);
    void clear();
    // Replaces every row with a listing's, remembering their marks, without checkToggled:
    // the listing rebuilds once.
    void setListedRows(const QList<DriveRow>& rows);
    void removeAt(int i);
    void setChecked(int i, bool checked);
    // Sets every mark without checkToggled: the caller rebuilds once.
    void setAllChecked(bool checked);
    void setStatus(int i, const QString& status);
    // The status text with a progress bar (percent -1 for none).
    void setProgress(int i, int percent, const QString& status);
    // While a run writes the drives, the user's check marks cannot change what it writes.
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }
    void setLabel(int i, const QString& label);
    // The drive of row i was formatted with `fileSystem` and mounted again at `root` as
    // `label`: the row names it there, ticked, until the drives are listed again.
    void remounted(int i, const QString& root, const QString& label, const QString& fileSystem);
    void setSpace(int i, qint64 sizeBytes, qint64 freeBytes);
    void setFileSystem(int i, const QString& fileSystem);
    // A size as the list shows it: "14.9 GB", "512 MB"; empty for -1.
    static QString sizeText(qint64 bytes);

    // The check mark a volume last had in this list during this session, if it was ever
    // listed: a relisting keeps the user's marks, so a stick unticked once stays unticked
    // when it is pulled and put back, and a stick that went does not tick the others.
    std::optional<bool> rememberedMark(const QString& identity) const;

signals:
    // The user (or a command) changed a row's check mark.
    void checkToggled(int row);

private:
    void remember(const DriveRow& row);

    QList<DriveRow> m_rows;
    bool m_locked = false;
    QHash<QString, bool> m_marks;
};
