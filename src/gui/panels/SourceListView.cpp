#include "gui/panels/SourceListView.h"

#include "platform/ProgramFolder.h"
#include "gui/common/WindowControls.h"
#include "core/sources/SourceList.h"
#include "core/sources/SourceListCommands.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace {
QCursor loadDragCursor() {
    const QPixmap image(programFile(QStringLiteral("drag.ico")));
    return image.isNull() ? QCursor(Qt::ClosedHandCursor) : QCursor(image);
}
} // namespace

SourceListView::SourceListView(SourceList& list, QWidget* parent)
    : QTreeView(parent), m_list(list), m_drag(list), m_dragCursor(loadDragCursor()) {
    setObjectName(QStringLiteral("ListView1"));
    setModel(&list);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The user widens the column with its divider to read long paths.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->resizeSection(0, twipsToPixels(7000));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

int SourceListView::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

DragReorder::Edge SourceListView::edgeAt(int y) const {
    const int margin = std::max(sizeHintForRow(0), 1);
    if (y < margin)
        return DragReorder::Edge::NearTop;
    if (y >= viewport()->height() - margin)
        return DragReorder::Edge::NearBottom;
    return DragReorder::Edge::None;
}

void SourceListView::mousePressEvent(QMouseEvent* event) {
    QTreeView::mousePressEvent(event);
    const QModelIndex pressed = indexAt(event->position().toPoint());
    const bool onEntry = pressed.isValid() && event->button() == Qt::LeftButton;
    if (onEntry)
        setCurrentIndex(pressed);
    m_drag.mouseDown(onEntry ? pressed.row() : -1);
    if (onEntry)
        viewport()->setCursor(m_dragCursor);
}

void SourceListView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag.dragging()) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const DragReorder::Move move = m_drag.mouseMove(indexAt(at).row(), edgeAt(at.y()));
    if (move.selectRow >= 0)
        setCurrentIndex(m_list.index(move.selectRow));
    if (move.scrollToRow >= 0)
        scrollTo(m_list.index(move.scrollToRow));
}

void SourceListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    const bool moved = m_drag.mouseUp();
    // Back to the window's own pointer: the arrow, or the wait pointer while busy.
    viewport()->unsetCursor();
    if (moved)
        emit entriesReordered();
}

void SourceListView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClickedList(selectedRow());
}

void SourceListView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && SourceListCommands::ListView1_OLEDragOver(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SourceListView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && SourceListCommands::ListView1_OLEDragOver(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SourceListView::dropEvent(QDropEvent* event) {
    const QStringList paths =
        event->mimeData() ? SourceListCommands::droppedPaths(*event->mimeData()) : QStringList();
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}
