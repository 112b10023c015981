// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/plan/DestinationClashes.h"
#include "core/plan/FileSystemRules.h"
#include "core/plan/PathHelpers.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

class QIODevice;

class SourceList;
class DriveList;
struct DriveRow;

// Stands between source and destination in a row of the preview, in English; the plan
// speaks the user's language (CopyPlan::joiner).
inline constexpr const char* kPlanJoiner = QT_TRANSLATE_NOOP("CopyPlan", " will be copied to ");

// The number of trailing source folders kept under the drive root, read from the text of
// its box: leading blanks skipped, the number the text begins with (a full stop as the
// decimal point), 0 when it begins with none.
double preserveDepthFromText(const QString& text);

// What the mapping puts after the drive root for one entry, before cleaning: the kept
// trailing folders between separators, then the file name (empty for a folder entry).
QString destinationTail(const QString& entry, double preserveDepth);

// A drive root as the rows use it: cleaned, and whether it ends in a separator that would
// still pair with one that follows.
struct CleanDriveRoot {
    QString text;
    bool open = false;
};

// The preview before copying: one row per (source entry, checked drive), entries outer
// and drives inner, so row r is entry r / drives on drive r % drives. A rebuild keeps the
// entries, the cleaned roots of the checked drives and the depth; each row's text is made
// when asked, so a plan of a million rows costs little more than its list of entries.
class CopyPlan : public QAbstractListModel {
    Q_OBJECT
public:
    // The entries that the row's entry would meet on every drive (DestinationClashes), as
    // a QList<int> of entry numbers; empty when it meets none.
    static constexpr int ClashEntriesRole = Qt::UserRole + 1;
    // What the row's drive will not take of the entry, by its file system's rules ("name not
    // allowed on this drive (exFAT)"), as a QString; empty when it takes it.
    static constexpr int FileSystemProblemRole = Qt::UserRole + 2;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's text, and for a row whose entry clashes, a tooltip naming the other entry.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int count() const;
    // No entries or no checked drive: nothing would be copied.
    bool isEmpty() const { return count() == 0; }
    int driveCount() const { return static_cast<int>(m_roots.size()); }
    // The source entries of the rows, in order; row r belongs to entry r / driveCount().
    const QStringList& entries() const { return m_entries; }

    // "source will be copied to destination".
    QString rowText(int row) const;
    // What stands between source and destination, in the user's language.
    static QString joiner();
    // Every row's text, in order. Meant for tests and short plans; a long plan is better
    // read row by row.
    QStringList rows() const;
    // The summary: every row followed by CR LF, as the whole preview is copied or saved.
    QString text() const;
    // Writes the summary in UTF-8, a block of rows at a time.
    Status writeText(QIODevice& out) const;

    // The clashes among the entries, and for one entry the entries it meets.
    const QList<DestinationClash>& clashes() const { return m_clashes; }
    QList<int> clashingEntries(int entry) const;
    bool hasClash(int entry) const { return m_clashesOfEntry.contains(entry); }
    // What the preview says of a clashing entry: the entries it meets and where.
    QString clashText(int entry) const;
    // True when the row's entry is known to name nothing.
    bool entryNotFound(int row) const;
    // What the row's drive refuses of its entry, by the drive's file system; empty if nothing.
    QString fileSystemProblem(int row) const;
    // The row's warning: that its entry was not found, its clash and what its drive refuses,
    // one a line; empty if none.
    QString warningText(int row) const;

    void clear();
    // Takes the entries (those with "." or ".." have no rows), the checked drives and the
    // depth; the drives' own order is kept.
    // `notFound` holds entries known to name nothing; their rows say so.
    void rebuild(const QStringList& entries, const QList<DriveRow>& drives, double preserveDepth,
                 const QSet<QString>& notFound = {});

private:
    QStringList m_entries;
    // joiner(), looked up once a rebuild rather than once a row.
    QString m_joiner = joiner();
    // The numbers of the entries known to name nothing.
    QSet<int> m_notFound;
    QList<CleanDriveRoot> m_roots;
    double m_depth = 0;
    // The rules of each checked drive's file system. Entries whose places differ only in
    // case are clashes on every drive already; twins deeper in folders are the check's.
    QList<FileSystemRules> m_rules;
    QList<DestinationClash> m_clashes;
    // For each clashing entry, its clashes by number in m_clashes.
    QHash<int, QList<int>> m_clashesOfEntry;
};

// What the main window's rebuild leaves for its drive-count box: the number of checked
// drives (0 leaves the box as it is). The preview's text is the plan's to give.
struct PlanSummary {
    int checkedDrives = 0;
};

// The main window's rebuild: builds the plan again, empty when either list is empty. The
// drives' Status column is the run's (AtOnceRun::showStatuses).
PlanSummary rebuildMainWindowPlan(const SourceList& sources, const DriveList& drives,
                                  CopyPlan& plan, double preserveDepth);

// The one-at-a-time source window's rebuild: the same rows, no drive count; it sets every
// drive's status ("Ready" when checked, else empty), the column's only writer there.
void rebuildSourceWindowPlan(const SourceList& sources, DriveList& drives, CopyPlan& plan,
                             double preserveDepth);
