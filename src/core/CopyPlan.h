#pragma once

#include "core/PathHelpers.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

class SourceList;
class DriveList;
struct DriveRow;

// Joins source and destination in a plan pair; it cannot occur in a file path.
inline constexpr const char* kPlanDelimiter = "|agksdfjmySEPERATZZZ|";
// Stands between source and destination in a row of the preview.
inline constexpr const char* kPlanJoiner = " will be copied to ";

// The number of trailing source folders kept under the drive root, read from the text of
// its box: leading blanks skipped, the number the text begins with (a full stop as the
// decimal point), 0 when it begins with none.
double PreserveDepthFromText(const QString& text);

// The pure mapping: for every source entry in order, and for every checked drive in list
// order, "source|delimiter|destination" after CleanPath. A whole non-negative depth keeps
// that many trailing folders; a negative or fractional one keeps them all.
QStringList CorrelateListviews(const QStringList& sources, const QList<DriveRow>& drives,
                               double preserveDepth, QChar separator = kSeparator);

// What the mapping puts after the drive root for one entry, before cleaning: the kept
// trailing folders between separators, then the file name (empty for a folder entry).
QString destinationTail(const QString& entry, double preserveDepth,
                        QChar separator = kSeparator);

// The preview before copying: one row of text per (source entry, checked drive).
class CopyPlan : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QStringList& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    void clear();
    void setRows(QStringList rows);

private:
    QStringList m_rows;
};

// What the main window's rebuild leaves for its two boxes: the summary text, and the
// number of checked drives (0 leaves the drive-count box as it is).
struct PlanSummary {
    QString text;
    int checkedDrives = 0;
};

// The main window's rebuild: clears the plan, sets every drive's status ("Ready" when
// checked, else empty), then fills the plan and the summary (each row followed by CR LF)
// unless either list is empty.
PlanSummary CorrelateListviewsWrapper(const SourceList& sources, DriveList& drives,
                                      CopyPlan& plan, double preserveDepth);

// The one-at-a-time source window's rebuild: the same rows and statuses, no summary text
// and no drive count.
void CorrelateListviewsWrapper3(const SourceList& sources, DriveList& drives, CopyPlan& plan,
                                double preserveDepth);
