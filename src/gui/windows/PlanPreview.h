// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>

class CopyPlan;
class Dialogs;
class QAction;

// The main window's summary box (previewView): the plan's rows, one line each, a block of rows
// at a time. A line after the last row shown says how many follow; scrolling to it shows
// the next block, and the context menu copies or saves the whole preview however long it
// is. Rows whose entry meets another on the drives carry a warning mark in a margin, and
// their tooltip names the other entry.
class PlanPreview : public QPlainTextEdit {
    Q_OBJECT
public:
    // Enough to fill the box many times over, few enough that a rebuild after every edit
    // stays quick.
    static constexpr int kRowsPerBlock = 500;

    PlanPreview(const CopyPlan& plan, Dialogs& dialogs, QWidget* parent = nullptr);

    // Starts again from the plan's first rows.
    void refresh();
    // The next block of rows, when there are more.
    void showMore();
    int shownRows() const { return m_shown; }
    // Lines about the drives above the rows (what a re-issue does on each), or none.
    void setDriveLines(const QStringList& lines);
    const QStringList& driveLines() const { return m_driveLines; }
    // The plan row on the given line of the box, or -1 for a line about the drives and the
    // line after the rows.
    int rowOfLine(int line) const {
        const int row = line - headerLineCount();
        return row >= 0 && row < m_shown ? row : -1;
    }
    bool isMarked(int row) const;
    // The clash text of the row at a point of the viewport, or empty.
    QString toolTipAt(const QPoint& viewportPoint) const;
    // Shows that text over `widget` at `globalPos` (or hides the tip where there is none).
    void showToolTip(const QPoint& viewportPoint, const QPoint& globalPos, QWidget* widget) const;

    // "Copy Whole Preview": every row, each followed by CR LF, to the clipboard.
    QAction* copyWholeAction = nullptr;
    // "Save Whole Preview...": the same text into a file the user names.
    QAction* saveWholeAction = nullptr;
    void copyWhole();
    void saveWhole();

    // Paints the marks of the lines in view; the margin widget calls it.
    void paintMarks(QPaintEvent* event, QWidget* margin);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void appendRows(int count);
    QString moreLine() const;
    // The drive lines and the blank line after them.
    int headerLineCount() const {
        return m_driveLines.isEmpty() ? 0 : static_cast<int>(m_driveLines.size()) + 1;
    }
    QString headerText() const;
    void showContextMenu(const QPoint& at);
    void updateMargin();
    int markSize() const;

    const CopyPlan& m_plan;
    Dialogs& m_dialogs;
    QWidget* m_margin = nullptr;
    QStringList m_driveLines;
    int m_shown = 0;
    bool m_filling = false;
};
