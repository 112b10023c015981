// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/panels/SourceListView.h"

#include "core/sources/SourceList.h"
#include "core/sources/SourceListCommands.h"
#include "gui/common/WindowControls.h"
#include "platform/ProgramFolder.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

namespace {
// The pointer comes from drag.ico in the program's folder. When that file is missing or cannot be
// read as an image, the pixmap is null and the closed-hand pointer is used instead.
QCursor loadDragCursor() {
    const QPixmap image(programFile(QStringLiteral("drag.ico")));
    return image.isNull() ? QCursor(Qt::ClosedHandCursor) : QCursor(image);
}
} // namespace

SourceListView::SourceListView(SourceList& list, QWidget* parent)
    : QTreeView(parent), m_list(list), m_drag(list), m_dragCursor(loadDragCursor()) {
    setObjectName(QStringLiteral("sourceView"));
    // The list itself is the model, so the rows given to and taken from m_drag are the list's own
    // row numbers.
    setModel(&list);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The user widens the column with its divider to read long paths; otherwise it is as
    // wide as the list.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // m_fitting is set only while resizeEvent fits the column itself. That way only widths the
    // user drags are remembered in m_chosenWidth.
    connect(header(), &QHeaderView::sectionResized, this, [this](int, int, int width) {
        if (!m_fitting)
            m_chosenWidth = width;
    });
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void SourceListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    m_fitting = true;
    // The column is never narrower than the viewport. With a chosen width of 900 and a viewport of
    // 600 it stays 900 and the horizontal bar appears; with a chosen width of 0 or 400 it becomes
    // 600.
    header()->resizeSection(0, std::max(m_chosenWidth, viewport()->width()));
    m_fitting = false;
}

int SourceListView::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // In single selection there is at most one selected row; -1 means none.
    return rows.isEmpty() ? -1 : rows.first().row();
}

DragReorder::Edge SourceListView::edgeAt(int y) const {
    // Each edge zone is one row high, taken from the first row's size hint. The height is at least
    // 1 so that an empty list still has zones. With rows 18 high and a viewport 200 high, y below
    // 18 is NearTop and y from 182 on is NearBottom.
    const int margin = std::max(sizeHintForRow(0), 1);
    if (y < margin)
        return DragReorder::Edge::NearTop;
    if (y >= viewport()->height() - margin)
        return DragReorder::Edge::NearBottom;
    return DragReorder::Edge::None;
}

void SourceListView::mousePressEvent(QMouseEvent* event) {
    // The base class handles the press first. A left press on an entry then makes that entry
    // current, whatever the base class selected.
    QTreeView::mousePressEvent(event);
    const QModelIndex pressed = indexAt(event->position().toPoint());
    const bool onEntry = pressed.isValid() && event->button() == Qt::LeftButton;
    if (onEntry)
        setCurrentIndex(pressed);
    // m_drag is told of every press. Presses off the entries or with another button pass -1.
    m_drag.mouseDown(onEntry ? pressed.row() : -1);
    if (onEntry)
        viewport()->setCursor(m_dragCursor);
}

void SourceListView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag.dragging()) {
        // With no entry held, the view handles the move as usual.
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // The row under the pointer is read afresh at every step, after any scrolling since.
    const QPoint at = event->position().toPoint();
    // The row is -1 when the pointer is off the entries. In the result, a negative selectRow or
    // scrollToRow means nothing to do.
    const DragReorder::Move move = m_drag.mouseMove(indexAt(at).row(), edgeAt(at.y()));
    if (move.selectRow >= 0)
        setCurrentIndex(m_list.index(move.selectRow));
    if (move.scrollToRow >= 0)
        scrollOneRowToward(move.scrollToRow);
}

void SourceListView::scrollOneRowToward(int row) {
    const QRect rect = visualRect(m_list.index(row));
    const QRect area = viewport()->rect();
    if (area.contains(rect))
        return;
    // One row at most: making the row fully visible can take two rows when the last row
    // is half hidden, and the next step would then skip the row scrolled past.
    QScrollBar* bar = verticalScrollBar();
    const int step =
        verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : std::max(rect.height(), 1);
    bar->setValue(bar->value() + (rect.top() < area.top() ? -step : step));
}

void SourceListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    // While an entry is held, a frame marks the place it takes when let go.
    const int row = m_drag.dragRow();
    if (!m_drag.dragging() || row < 0)
        return;
    // The frame is painted after the base paint so it lies over the row.
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The rectangle is moved one pixel inward so the 2-pixel pen stays inside the row.
    painter.drawRect(visualRect(m_list.index(row)).adjusted(1, 1, -1, -1));
}

void SourceListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    // mouseUp is called on every release and reports whether the entries changed order.
    const bool moved = m_drag.mouseUp();
    // Back to the window's own pointer: the arrow, or the wait pointer while busy.
    viewport()->unsetCursor();
    // The repaint takes the frame away.
    viewport()->update();
    if (moved)
        emit entriesReordered();
}

void SourceListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class is not called, so the double click does nothing beyond the signal. The row
    // sent is the one the first press selected, or -1.
    event->accept();
    emit doubleClickedList(selectedRow());
}

void SourceListView::keyPressEvent(QKeyEvent* event) {
    // Only a plain Delete is taken; every other key keeps the tree view's own handling.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit deletePressed(selectedRow());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void SourceListView::dragEnterEvent(QDragEnterEvent* event) {
    // Entering and moving use the same test, so the pointer shows the same answer everywhere over
    // the list. A drag without MIME data is refused.
    if (event->mimeData() && SourceListCommands::acceptsDrag(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SourceListView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && SourceListCommands::acceptsDrag(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SourceListView::dropEvent(QDropEvent* event) {
    const QStringList paths =
        event->mimeData() ? SourceListCommands::droppedPaths(*event->mimeData()) : QStringList();
    // A drop that yields no paths is refused, and nothing is sent.
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}
