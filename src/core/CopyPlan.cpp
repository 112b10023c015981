#include "core/CopyPlan.h"

#include "drives/DriveList.h"
#include "sources/SourceList.h"

#include <cmath>

double PreserveDepthFromText(const QString& text) {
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
// CleanPath's scan as a state machine, so that pieces can be cleaned apart and joined:
// `open` is true right after a separator that could still pair with the next one.
QString collapse(QStringView text, QChar separator, bool* open) {
    QString out;
    out.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != separator) {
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

struct CleanRoot {
    QString text;
    bool open = false; // whether the root ends in a separator that can still pair
};

// The mapping with the text that joins source and destination as a parameter: the
// delimiter for plan pairs, or the preview's " will be copied to " for rows. The join
// text holds no separator, so cleaning source and destination apart equals cleaning the
// whole row; the destination is cleaned as root and tail apart too, the tail in the
// variant that follows from how the root ends. Each row is then four appends.
QStringList mapSources(const QStringList& sources, const QList<DriveRow>& drives,
                       double preserveDepth, QChar separator, QStringView join) {
    QStringList result;
    QList<CleanRoot> roots;
    for (const DriveRow& d : drives) {
        if (!d.checked)
            continue;
        CleanRoot r;
        r.text = collapse(d.root, separator, &r.open);
        roots.append(r);
    }
    if (sources.isEmpty() || roots.isEmpty())
        return result;
    result.reserve(sources.size() * roots.size());

    for (const QString& s : sources) {
        // A path with "." or ".." could map outside the drive; it has no place in the plan.
        if (!dotComponentOf(s, separator).isEmpty())
            continue;
        const QString tailAndName = destinationTail(s, preserveDepth, separator);
        bool open = false;
        const QString afterClosed = collapse(tailAndName, separator, &open);
        open = true;
        const QString afterOpen = collapse(tailAndName, separator, &open);
        const QString cleanSource = CleanPath(s, separator);
        for (const CleanRoot& r : std::as_const(roots)) {
            const QString& rest = r.open ? afterOpen : afterClosed;
            QString row;
            row.reserve(cleanSource.size() + join.size() + r.text.size() + rest.size());
            row.append(cleanSource);
            row.append(join);
            row.append(r.text);
            row.append(rest);
            result.append(std::move(row));
        }
    }
    return result;
}
} // namespace

QString destinationTail(const QString& entry, double preserveDepth, QChar separator) {
    const QStringList c = entry.split(separator);
    const qsizetype n = c.size() - 1;
    // Trailing folders, nearest first, until as many as the depth asks for are taken; the
    // drive part c0 is never taken, and a negative or fractional depth never matches k.
    QString tail(separator);
    double k = 0;
    for (qsizetype j = n - 1; j >= 1; --j) {
        if (preserveDepth == k)
            break;
        tail = separator + c[j] + tail;
        k += 1;
    }
    return tail + FileNameOf(entry, separator);
}

QStringList CorrelateListviews(const QStringList& sources, const QList<DriveRow>& drives,
                               double preserveDepth, QChar separator) {
    return mapSources(sources, drives, preserveDepth, separator,
                      QString::fromLatin1(kPlanDelimiter));
}

int CopyPlan::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant CopyPlan::data(const QModelIndex& index, int role) const {
    if (index.isValid() && index.row() < count() && role == Qt::DisplayRole)
        return m_rows.at(index.row());
    return {};
}

QVariant CopyPlan::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Summary/Preview Before Copying");
    return {};
}

void CopyPlan::clear() {
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void CopyPlan::setRows(QStringList rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

namespace {
void refreshStatuses(DriveList& drives) {
    for (int i = 0; i < drives.count(); ++i)
        drives.setStatus(i, drives.at(i).checked ? QStringLiteral("Ready") : QString());
}

// The preview's rows: the plan pairs with " will be copied to " in place of the
// delimiter, built directly rather than joined and then replaced.
QStringList planRows(const SourceList& sources, const DriveList& drives, double depth) {
    return mapSources(sources.entries(), drives.rows(), depth, kSeparator,
                      QString::fromLatin1(kPlanJoiner));
}
} // namespace

PlanSummary CorrelateListviewsWrapper(const SourceList& sources, DriveList& drives,
                                      CopyPlan& plan, double preserveDepth) {
    PlanSummary summary;
    plan.clear();
    refreshStatuses(drives);
    if (sources.isEmpty() || drives.isEmpty())
        return summary;
    QStringList rows = planRows(sources, drives, preserveDepth);
    qsizetype length = 0;
    for (const QString& row : rows)
        length += row.size() + 2;
    summary.text.reserve(length);
    for (const QString& row : rows) {
        summary.text.append(row);
        summary.text.append(QLatin1String("\r\n"));
    }
    plan.setRows(std::move(rows));
    summary.checkedDrives = drives.checkedCount();
    return summary;
}

void CorrelateListviewsWrapper3(const SourceList& sources, DriveList& drives, CopyPlan& plan,
                                double preserveDepth) {
    plan.clear();
    refreshStatuses(drives);
    if (sources.isEmpty() || drives.isEmpty())
        return;
    plan.setRows(planRows(sources, drives, preserveDepth));
}
