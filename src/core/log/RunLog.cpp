// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/RunLog.h"

#include <algorithm>

#include <QLocale>

RunLog::RunLog(QObject* parent)
    : QAbstractTableModel(parent), m_clock([] { return QDateTime::currentDateTime(); }) {}

void RunLog::setClock(Clock clock) {
    m_clock = std::move(clock);
}

void RunLog::addLogItem(const QString& text, const QString& drive, const StickIdentity& stick) {
    const QDateTime now = m_clock();
    beginInsertRows({}, count(), count());
    // The time text is fixed when the row is appended, so the list and both exports
    // always show the same text for it.
    m_rows.append(RunLogRow{now, timeText(now), text, drive, stick});
    endInsertRows();
}

void RunLog::clear() {
    beginResetModel();
    m_rows.clear();
    m_savedRows = 0;
    endResetModel();
}

void RunLog::markSaved(int rows) {
    m_savedRows = std::max(m_savedRows, rows);
}

namespace {
// The columns' headers, in English as the workbook has them; the window translates them.
constexpr const char* kColumnHeaders[RunLog::kColumnCount] = {
    QT_TRANSLATE_NOOP("RunLog", "Time"),
    //: The log's column of what happened.
    QT_TRANSLATE_NOOP("RunLog", "Action"),
};
} // namespace

QString RunLog::columnHeader(int column) {
    return column >= 0 && column < kColumnCount ? tr(kColumnHeaders[column]) : QString();
}

QString RunLog::workbookColumnHeader(int column) {
    return column >= 0 && column < kColumnCount ? QString::fromLatin1(kColumnHeaders[column])
                                                : QString();
}

QStringList RunLog::workbookDriveHeaders() {
    return {QStringLiteral("Drive"), QStringLiteral("Vendor"), QStringLiteral("Model"),
            QStringLiteral("Serial"), QStringLiteral("Capacity")};
}

QStringList RunLog::workbookDriveCells(const RunLogRow& row) {
    if (row.drive.isEmpty())
        return {};
    return {row.drive, row.stick.vendor, row.stick.model, row.stick.serial,
            row.stick.capacity >= 0 ? QString::number(row.stick.capacity) : QString()};
}

QString RunLog::cellText(const RunLogRow& row, int column) {
    switch (column) {
    case TimeColumn:
        return row.timeText;
    case ActionColumn:
        return row.action;
    default:
        return {};
    }
}

QString RunLog::timeText(const QDateTime& time) {
    // QLocale() is the system locale unless the program chose another default.
    const QLocale locale;
    return locale.toString(time, locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                     locale.timeFormat(QLocale::LongFormat));
}

int RunLog::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int RunLog::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant RunLog::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const RunLogRow& row = m_rows.at(index.row());
    // The whole row, for an Action text too long for its column, and which stick it is about.
    if (role == Qt::ToolTipRole) {
        QString tip = row.timeText + QLatin1Char(' ') + row.action;
        if (!row.stick.isEmpty())
            tip += QLatin1Char('\n') + row.drive + QStringLiteral(": ") + row.stick.text();
        return tip;
    }
    if (role != Qt::DisplayRole)
        return {};
    return cellText(row, index.column());
}

QVariant RunLog::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount)
        return {};
    return columnHeader(section);
}
