// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/DragReorder.h"

#include "core/sources/SourceList.h"

#include <cstdlib>
#include <utility>

void DragReorder::mouseDown(int pressedRow, int firstVisibleRow) {
    m_dragging = true;
    m_firstVisibleRow = firstVisibleRow;
    m_catchingUp = false;
    m_moved = false;
    m_dragEntry = pressedRow >= 0 && pressedRow < m_list.count()
                      ? QPersistentModelIndex(m_list.index(pressedRow))
                      : QPersistentModelIndex();
}

DragReorder::Move DragReorder::mouseMove(int rowUnderPointer, Edge edge, int firstVisibleRow) {
    const bool scrolled =
        firstVisibleRow >= 0 && m_firstVisibleRow >= 0 && firstVisibleRow != m_firstVisibleRow;
    if (firstVisibleRow >= 0)
        m_firstVisibleRow = firstVisibleRow;
    if (!m_dragging || !m_dragEntry.isValid() || rowUnderPointer < 0 ||
        rowUnderPointer >= m_list.count())
        return {};
    const int from = m_dragEntry.row();
    // Rows scrolled under the pointer were not jumped over: the entry walks one place a
    // step until it is under the pointer again.
    m_catchingUp = m_catchingUp || scrolled;
    if (m_catchingUp && std::abs(rowUnderPointer - from) > 1)
        rowUnderPointer = from + (rowUnderPointer > from ? 1 : -1);
    else
        m_catchingUp = false;
    // Equal texts are never swapped; this also covers the held entry itself.
    if (m_list.at(from) == m_list.at(rowUnderPointer))
        return {};
    m_list.swap(from, rowUnderPointer);
    m_moved = true;
    m_dragEntry = QPersistentModelIndex(m_list.index(rowUnderPointer));
    Move move;
    move.selectRow = rowUnderPointer;
    if (edge == Edge::NearTop && rowUnderPointer > 0)
        move.scrollToRow = rowUnderPointer - 1;
    else if (edge == Edge::NearBottom && rowUnderPointer + 1 < m_list.count())
        move.scrollToRow = rowUnderPointer + 1;
    return move;
}

bool DragReorder::mouseUp() {
    m_dragging = false;
    return std::exchange(m_moved, false);
}
