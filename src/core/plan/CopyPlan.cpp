// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/CopyPlan.h"

#include "core/drives/DriveList.h"
#include "core/run/CopyFailure.h"
#include "core/sources/SourceList.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <limits>

double preserveDepthFromText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    QString number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number.append(text[i++]);
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        number.append(text[i++]);
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        number.append(text[i++]);
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            number.append(text[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent continues the number only when digits follow it.
    if (i + 1 < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent.append(text[j++]);
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exponent.append(text[j++]);
            expDigits = true;
        }
        if (expDigits)
            number.append(exponent);
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

namespace {
// cleanPath's scan as a state machine, so that pieces can be cleaned apart and joined:
// `open` is true right after a separator that could still pair with the next one.
QString collapse(QStringView text, bool* open) {
    QString out;
    out.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != kSeparator) {
            *open = false;
            continue;
        }
        if (*open) {
            // The second half of a pair is dropped.
            out.append(text.mid(runStart, i - runStart));
            runStart = i + 1;
            *open = false;
        } else {
            *open = true;
        }
    }
    out.append(text.mid(runStart));
    return out;
}

CleanDriveRoot cleanRoot(const QString& root) {
    CleanDriveRoot r;
    r.text = collapse(root, &r.open);
    return r;
}

// One entry's share of its rows. The join text between source and destination holds no
// separator, so cleaning source and destination apart equals cleaning the whole row; the
// destination is cleaned as root and tail apart too, the tail in the variant that follows
// from how the root ends. Each row is then four appends.
struct EntryPieces {
    QString source;
    QString afterOpenRoot;
    QString afterClosedRoot;

    EntryPieces(const QString& entry, double preserveDepth) : source(cleanPath(entry)) {
        const QString tailAndName = destinationTail(entry, preserveDepth);
        bool open = false;
        afterClosedRoot = collapse(tailAndName, &open);
        open = true;
        afterOpenRoot = collapse(tailAndName, &open);
    }

    QString row(const QString& join, const QString& root, bool rootOpen) const {
        const QString& rest = rootOpen ? afterOpenRoot : afterClosedRoot;
        QString text;
        text.reserve(source.size() + join.size() + root.size() + rest.size());
        text.append(source);
        text.append(join);
        text.append(root);
        text.append(rest);
        return text;
    }
};

} // namespace

QString destinationTail(const QString& entry, double preserveDepth) {
    const QStringList c = entry.split(kSeparator);
    const qsizetype n = c.size() - 1;
    // Trailing folders, nearest first, until as many as the depth asks for are taken; the
    // text before the first separator is never taken, and a negative or fractional depth
    // never matches k.
    QString tail(kSeparator);
    double k = 0;
    for (qsizetype j = n - 1; j >= 1; --j) {
        if (preserveDepth == k)
            break;
        tail = kSeparator + c[j] + tail;
        k += 1;
    }
    return tail + fileNameOf(entry);
}

int CopyPlan::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int CopyPlan::count() const {
    // The view's rows are counted in int; a plan beyond that is cut short rather than
    // wrapped round.
    const qint64 rows = qint64(m_entries.size()) * m_roots.size();
    return static_cast<int>(std::min<qint64>(rows, std::numeric_limits<int>::max()));
}

QVariant CopyPlan::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const int entry = index.row() / driveCount();
    switch (role) {
    case Qt::DisplayRole:
        return rowText(index.row());
    case Qt::ToolTipRole: {
        const QString warning = warningText(index.row());
        return warning.isEmpty() ? QVariant() : QVariant(warning);
    }
    case ClashEntriesRole:
        return QVariant::fromValue(clashingEntries(entry));
    case FileSystemProblemRole:
        return fileSystemProblem(index.row());
    default:
        return {};
    }
}

QVariant CopyPlan::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Summary/Preview Before Copying");
    return {};
}

QString CopyPlan::joiner() {
    return QCoreApplication::translate("CopyPlan", kPlanJoiner);
}

QString CopyPlan::rowText(int row) const {
    if (row < 0 || row >= count())
        return QString();
    const CleanDriveRoot& root = m_roots.at(row % driveCount());
    return EntryPieces(m_entries.at(row / driveCount()), m_depth)
        .row(m_joiner, root.text, root.open);
}

namespace {
// Calls `take` with the summary's text a block of entries at a time, each row followed by
// CR LF, so that a long plan is never held as one string unless the caller wants it.
template <class Take>
void summaryBlocks(const QStringList& entries, const QList<CleanDriveRoot>& roots, double depth,
                   const QString& join, int entriesPerBlock, Take take) {
    for (qsizetype first = 0; first < entries.size(); first += entriesPerBlock) {
        const qsizetype last = std::min<qsizetype>(first + entriesPerBlock, entries.size());
        QString block;
        for (qsizetype e = first; e < last; ++e) {
            const EntryPieces pieces(entries.at(e), depth);
            for (const CleanDriveRoot& r : roots) {
                block.append(pieces.row(join, r.text, r.open));
                block.append(QLatin1String("\r\n"));
            }
        }
        if (!take(block))
            return;
    }
}
} // namespace

QStringList CopyPlan::rows() const {
    QStringList result;
    result.reserve(count());
    for (int r = 0; r < count(); ++r)
        result.append(rowText(r));
    return result;
}

QString CopyPlan::text() const {
    QString result;
    summaryBlocks(m_entries, m_roots, m_depth, m_joiner, 1024, [&](const QString& block) {
        result.append(block);
        return true;
    });
    return result;
}

Status CopyPlan::writeText(QIODevice& out) const {
    Status status = Status::success();
    summaryBlocks(m_entries, m_roots, m_depth, m_joiner, 1024, [&](const QString& block) {
        const QByteArray bytes = block.toUtf8();
        if (out.write(bytes) != bytes.size()) {
            status = Status::failure(out.errorString());
            return false;
        }
        return true;
    });
    return status;
}

QString CopyPlan::fileSystemProblem(int row) const {
    if (row < 0 || row >= count())
        return QString();
    const int entry = row / driveCount();
    const FileSystemRules& rules = m_rules.at(row % driveCount());
    // Every folder the entry keeps and its own name must be taken.
    const QStringList parts =
        destinationTail(m_entries.at(entry), m_depth).split(kSeparator, Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (!rules.allowsName(QFile::encodeName(part)))
            return QStringLiteral("%1 (%2)").arg(failureSentence(FailureKind::NameNotAllowed),
                                                 rules.displayName);
    return QString();
}

bool CopyPlan::entryNotFound(int row) const {
    return !m_notFound.isEmpty() && row >= 0 && row < count() &&
           m_notFound.contains(row / driveCount());
}

QString CopyPlan::warningText(int row) const {
    if (row < 0 || row >= count())
        return QString();
    QStringList lines;
    const int entry = row / driveCount();
    if (entryNotFound(row))
        lines.append(tr("not found: nothing of this name exists, so nothing is copied"));
    if (hasClash(entry))
        lines.append(clashText(entry));
    const QString refused = fileSystemProblem(row);
    if (!refused.isEmpty())
        lines.append(refused);
    return lines.join(QLatin1Char('\n'));
}

QList<int> CopyPlan::clashingEntries(int entry) const {
    QList<int> others;
    for (int i : m_clashesOfEntry.value(entry)) {
        const DestinationClash& c = m_clashes.at(i);
        others.append(c.earlier == entry ? c.later : c.earlier);
    }
    return others;
}

QString CopyPlan::clashText(int entry) const {
    const QList<int> clashes = m_clashesOfEntry.value(entry);
    if (clashes.isEmpty())
        return QString();
    // A tooltip stays readable: the first few entries met, and how many more.
    constexpr int kNamed = 5;
    QStringList lines{tr("Would be written to the same place on each drive as:")};
    for (int i = 0; i < std::min<int>(clashes.size(), kNamed); ++i) {
        const DestinationClash& c = m_clashes.at(clashes.at(i));
        const int other = c.earlier == entry ? c.later : c.earlier;
        //: An entry of the source list and where on each drive it would go.
        lines.append(tr("%1 (at %2)").arg(m_entries.at(other), c.destination));
    }
    if (clashes.size() > kNamed)
        lines.append(tr("and %1 more").arg(clashes.size() - kNamed));
    lines.append(tr("The later one would replace the earlier."));
    return lines.join(QLatin1Char('\n'));
}

void CopyPlan::clear() {
    if (m_entries.isEmpty() && m_roots.isEmpty())
        return;
    beginResetModel();
    m_entries.clear();
    m_notFound.clear();
    m_roots.clear();
    m_clashes.clear();
    m_clashesOfEntry.clear();
    endResetModel();
}

void CopyPlan::rebuild(const QStringList& entries, const QList<DriveRow>& drives,
                       double preserveDepth, const QSet<QString>& notFound) {
    beginResetModel();
    m_joiner = joiner();
    m_roots.clear();
    m_rules.clear();
    for (const DriveRow& d : drives) {
        if (d.checked) {
            m_roots.append(cleanRoot(d.root));
            m_rules.append(FileSystemRules::forType(d.fileSystem));
        }
    }
    // The list's own strings are shared, not copied; only entries without a place (a path
    // with "." or "..", which could map outside the drive) make a list of the others.
    const QStringList given = entries; // the plan's own list may be the one given
    m_entries = given;
    if (std::any_of(given.cbegin(), given.cend(),
                    [](const QString& e) { return hasDotComponent(e); })) {
        m_entries.clear();
        for (const QString& e : given)
            if (!hasDotComponent(e))
                m_entries.append(e);
    }
    // Looked up by entry number once here, rather than by path for every row shown.
    m_notFound.clear();
    if (!notFound.isEmpty())
        for (int i = 0; i < m_entries.size(); ++i)
            if (notFound.contains(m_entries.at(i)))
                m_notFound.insert(i);
    m_depth = preserveDepth;
    m_clashes.clear();
    m_clashesOfEntry.clear();
    if (!m_roots.isEmpty()) {
        m_clashes = findDestinationClashes(m_entries, preserveDepth);
        for (int i = 0; i < m_clashes.size(); ++i) {
            m_clashesOfEntry[m_clashes.at(i).earlier].append(i);
            m_clashesOfEntry[m_clashes.at(i).later].append(i);
        }
    }
    endResetModel();
}

namespace {
void refreshStatuses(DriveList& drives) {
    for (int i = 0; i < drives.count(); ++i)
        //: A drive's status: ticked, it will be written when copying starts.
        drives.setStatus(i, drives.at(i).checked ? CopyPlan::tr("Ready") : QString());
}

void rebuildFromLists(const SourceList& sources, const DriveList& drives, CopyPlan& plan,
                      double preserveDepth) {
    if (sources.isEmpty() || drives.isEmpty())
        plan.clear();
    else
        plan.rebuild(sources.entries(), drives.rows(), preserveDepth, sources.notFound());
}
} // namespace

PlanSummary rebuildMainWindowPlan(const SourceList& sources, const DriveList& drives,
                                  CopyPlan& plan, double preserveDepth) {
    rebuildFromLists(sources, drives, plan, preserveDepth);
    PlanSummary summary;
    if (!sources.isEmpty() && !drives.isEmpty())
        summary.checkedDrives = drives.checkedCount();
    return summary;
}

void rebuildSourceWindowPlan(const SourceList& sources, DriveList& drives, CopyPlan& plan,
                             double preserveDepth) {
    refreshStatuses(drives);
    rebuildFromLists(sources, drives, plan, preserveDepth);
}
