// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/sources/DragReorder.h"

#include <QCursor>
#include <QStringList>
#include <QTreeView>

class SourceList;

// `sourceView`: the source list as one column "Source File(s)". Pressing on an entry and
// moving the pointer drags it to another place; files dropped from the desktop and a
// double click are handed on as signals.
class SourceListView : public QTreeView {
    Q_OBJECT
public:
    explicit SourceListView(SourceList& list, QWidget* parent = nullptr);

    const DragReorder& drag() const { return m_drag; }
    // The pointer shown while an entry is held.
    const QCursor& dragCursor() const { return m_dragCursor; }

signals:
    // The list was double-clicked; the selected row, or -1.
    void doubleClickedList(int selectedRow);
    // Local files or folders were dropped on the list.
    void filesDropped(const QStringList& paths);
    // A drag let go after moving entries.
    void entriesReordered();
    // Delete was pressed; the selected row, or -1.
    void deletePressed(int selectedRow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int selectedRow() const;
    DragReorder::Edge edgeAt(int y) const;
    // Scrolls by one row toward `row` when it is not fully visible.
    void scrollOneRowToward(int row);

    SourceList& m_list;
    DragReorder m_drag;
    QCursor m_dragCursor;
    // The column's width as the user last dragged it; 0 until then.
    int m_chosenWidth = 0;
    bool m_fitting = false;
};
