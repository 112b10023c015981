// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Volumes.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// One row of the run log: when it was appended, that moment as shown, and the action; for
// a row about one drive, that drive's name and which stick it is.
struct RunLogRow {
    QDateTime time;
    QString timeText;
    QString action;
    QString drive;
    StickIdentity stick = {};
};

// The log window's list of time-stamped rows, columns "Time" and "Action". Rows are only
// ever appended at the end and never change afterwards.
class RunLog : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TimeColumn = 0, ActionColumn = 1 };
    static constexpr int kColumnCount = 2;

    using Clock = std::function<QDateTime()>;

    explicit RunLog(QObject* parent = nullptr);

    // Tests fix the moment each row is stamped with; the default is the local time now.
    void setClock(Clock clock);

    // Appends one row stamped with the current date and time; `drive` and `stick` say
    // which drive the row is about, if one.
    void addLogItem(const QString& text, const QString& drive = {},
                    const StickIdentity& stick = {});
    void clear();

    // The first `rows` rows are kept in a file now; rows after them are not.
    void markSaved(int rows);
    // True when a row has been added since the log was last saved, or it never was.
    bool hasUnsavedRows() const { return count() > m_savedRows; }

    const QList<RunLogRow>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const RunLogRow& at(int i) const { return m_rows.at(i); }

    static QString columnHeader(int column);
    // The same, as the workbook's header cells have it: English in every language.
    static QString workbookColumnHeader(int column);
    static QString cellText(const RunLogRow& row, int column);
    // The workbook's columns of the drive a row is about, after the log's own: "Drive",
    // "Vendor", "Model", "Serial", "Capacity" (bytes), and a row's cells in them.
    static QStringList workbookDriveHeaders();
    static QStringList workbookDriveCells(const RunLogRow& row);
    // The locale's short date, a space, and its long time.
    static QString timeText(const QDateTime& time);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Clock m_clock;
    QList<RunLogRow> m_rows;
    int m_savedRows = 0;
};
