// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"

#include "core/report/Translation.h"

#include <QLocale>

namespace {

// What a screen reader says for a row's status: the status with the percentage the bar
// shows, unless the status already says it ("Copying 32%").
QString spokenStatus(const DriveRow& row) {
    if (row.progress < 0)
        return row.status;
    const QString percent = QString::number(row.progress) + QLatin1Char('%');
    if (row.status.contains(percent))
        return row.status;
    //: A drive's status read out with its progress bar: "Syncing… 100%".
    return DriveList::tr("%1 %2%").arg(row.status).arg(row.progress);
}

} // namespace

int DriveList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int DriveList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 6;
}

QVariant DriveList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const DriveRow& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return row.root;
        case 1:
            return row.label;
        case 2:
            return row.status;
        case 3:
            return sizeText(row.sizeBytes);
        case 4:
            //: The Free column: a drive's free space, "3.2 GB free".
            return row.freeBytes < 0 ? QString() : tr("%1 free").arg(sizeText(row.freeBytes));
        case 5:
            return row.stick.text();
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole && (index.column() == 3 || index.column() == 4))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Long mount points are shortened in the middle; the whole one is a hover away, with
    // which stick it is: labels repeat, serial numbers do not.
    if (role == Qt::ToolTipRole &&
        (index.column() == 0 || index.column() == 1 || index.column() == 5)) {
        const QString stick = row.stick.text();
        if (index.column() != 0)
            return stick.isEmpty() ? QVariant() : QVariant(stick);
        return stick.isEmpty() ? row.root : row.root + QLatin1Char('\n') + stick;
    }
    if (role == Qt::CheckStateRole && index.column() == 0 && row.isMounted())
        return row.checked ? Qt::Checked : Qt::Unchecked;
    if (role == ProgressRole && index.column() == 2)
        return row.progress;
    // The bar is painted, so screen readers hear its percentage from these.
    if (role == Qt::AccessibleTextRole && index.column() == 2)
        return spokenStatus(row);
    if (role == Qt::AccessibleDescriptionRole && index.column() == 2 && row.progress >= 0)
        //: A drive's progress as a screen reader says it.
        return tr("%1% done").arg(row.progress);
    if (role == Qt::ToolTipRole && index.column() == 2 && !row.status.isEmpty())
        return row.status;
    return {};
}

bool DriveList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || m_locked)
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags DriveList::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.row() >= count())
        return f;
    // Disabled is how a view greys a row; the panel still sees a double-click on it.
    if (!m_rows.at(index.row()).isMounted())
        return f & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (index.column() == 0 && !m_locked)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant DriveList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Destination Drive");
    case 1:
        return tr("Drive Label");
    case 2:
        return tr("Status");
    case 3:
        //: Column header: the size of a drive.
        return tr("Size");
    case 4:
        //: Column header: a drive's free space.
        return tr("Free");
    case 5:
        //: Column header: which physical stick a drive is (maker, model, serial number).
        return tr("Stick");
    default:
        return {};
    }
}

int DriveList::indexOfRoot(const QString& root) const {
    for (int i = 0; i < count(); ++i)
        if (m_rows.at(i).root == root)
            return i;
    return -1;
}

int DriveList::checkedCount() const {
    int n = 0;
    for (const DriveRow& r : m_rows)
        n += r.checked ? 1 : 0;
    return n;
}

QStringList DriveList::checkedRoots() const {
    QStringList roots;
    for (const DriveRow& r : m_rows)
        if (r.checked)
            roots.append(r.root);
    return roots;
}

void DriveList::append(const DriveRow& row) {
    beginInsertRows({}, count(), count());
    m_rows.append(row);
    endInsertRows();
}

DriveRow DriveList::notMountedRow(const QString& device, const QString& label,
                                  const QString& object) {
    DriveRow row{device, label, tr("Not mounted"), false};
    row.unmountedObject = object;
    return row;
}

void DriveList::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void DriveList::setListedRows(const QList<DriveRow>& rows) {
    beginResetModel();
    m_rows = rows;
    for (const DriveRow& row : rows)
        remember(row);
    endResetModel();
}

void DriveList::removeAt(int i) {
    if (i < 0 || i >= count())
        return;
    beginRemoveRows({}, i, i);
    m_rows.removeAt(i);
    endRemoveRows();
}

std::optional<bool> DriveList::rememberedMark(const QString& identity) const {
    const auto found = m_marks.constFind(identity);
    if (found == m_marks.constEnd())
        return std::nullopt;
    return *found;
}

void DriveList::remember(const DriveRow& row) {
    m_marks.insert(row.identity.isEmpty() ? row.root : row.identity, row.checked);
}

void DriveList::setChecked(int i, bool checked) {
    if (i < 0 || i >= count() || !m_rows.at(i).isMounted())
        return;
    if (m_rows[i].checked == checked) {
        remember(m_rows[i]);
        return;
    }
    m_rows[i].checked = checked;
    remember(m_rows[i]);
    emit dataChanged(index(i, 0), index(i, 0), {Qt::CheckStateRole});
    emit checkToggled(i);
}

void DriveList::setAllChecked(bool checked) {
    // One command, one rebuild by its caller: no checkToggled per row.
    for (DriveRow& r : m_rows) {
        if (!r.isMounted())
            continue;
        r.checked = checked;
        remember(r);
    }
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(count() - 1, 0), {Qt::CheckStateRole});
}

void DriveList::setStatus(int i, const QString& status) {
    setProgress(i, -1, status);
}

void DriveList::setProgress(int i, int percent, const QString& status) {
    if (i < 0 || i >= count())
        return;
    DriveRow& row = m_rows[i];
    // The plan's rebuild sets every row's status; a stick not mounted stays "Not mounted".
    if (!row.isMounted() || (row.status == status && row.progress == percent))
        return;
    row.status = status;
    row.progress = percent;
    emit dataChanged(index(i, 2), index(i, 2), {Qt::DisplayRole, ProgressRole});
}

QString DriveList::sizeText(qint64 bytes) {
    if (bytes < 0)
        return {};
    // Units of 1024, as file managers round them: a "16 GB" stick shows 14.9 GB.
    static const char* const units[] = {
        nullptr,
        QT_TRANSLATE_NOOP("DriveList", "%1 KB"),
        QT_TRANSLATE_NOOP("DriveList", "%1 MB"),
        QT_TRANSLATE_NOOP("DriveList", "%1 GB"),
        QT_TRANSLATE_NOOP("DriveList", "%1 TB"),
        QT_TRANSLATE_NOOP("DriveList", "%1 PB"),
    };
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1000.0 && unit < 5) {
        value /= 1024.0;
        ++unit;
    }
    // lupdate misses a text whose count is a cast inside the call.
    const int count = static_cast<int>(bytes);
    if (unit == 0)
        return tr("%n byte(s)", nullptr, count);
    return tr(units[unit]).arg(sizeLocale().toString(value, 'f', value < 100.0 ? 1 : 0));
}

void DriveList::setSpace(int i, qint64 sizeBytes, qint64 freeBytes) {
    if (i < 0 || i >= count())
        return;
    DriveRow& row = m_rows[i];
    if (row.sizeBytes == sizeBytes && row.freeBytes == freeBytes)
        return;
    row.sizeBytes = sizeBytes;
    row.freeBytes = freeBytes;
    emit dataChanged(index(i, 3), index(i, 4), {Qt::DisplayRole});
}

void DriveList::setFileSystem(int i, const QString& fileSystem) {
    if (i >= 0 && i < count())
        m_rows[i].fileSystem = fileSystem;
}

void DriveList::remounted(int i, const QString& root, const QString& label,
                          const QString& fileSystem) {
    if (i < 0 || i >= count())
        return;
    DriveRow& row = m_rows[i];
    row.root = root;
    row.label = label;
    row.fileSystem = fileSystem;
    row.checked = true;
    // A new file system: a new identity, and its room is learnt at the next listing.
    row.identity.clear();
    row.freeBytes = -1;
    remember(row);
    emit dataChanged(index(i, 0), index(i, columnCount() - 1));
}

void DriveList::setLabel(int i, const QString& label) {
    if (i < 0 || i >= count())
        return;
    m_rows[i].label = label;
    emit dataChanged(index(i, 1), index(i, 1), {Qt::DisplayRole});
}
