// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/DragReorder.h"

#include "core/sources/SourceList.h"

#include <utility>

void DragReorder::mouseDown(int pressedRow) {
    m_dragging = true;
    m_moved = false;
    // A row outside the list holds an invalid index, so every mouseMove returns an empty Move
    // until the next press.
    m_dragEntry = pressedRow >= 0 && pressedRow < m_list.count()
                      ? QPersistentModelIndex(m_list.index(pressedRow))
                      : QPersistentModelIndex();
}

DragReorder::Move DragReorder::mouseMove(int rowUnderPointer, Edge edge) {
    if (!m_dragging || !m_dragEntry.isValid() || rowUnderPointer < 0 ||
        rowUnderPointer >= m_list.count())
        return {};
    // The persistent index gives the entry's current row after earlier moves have shifted it.
    const int from = m_dragEntry.row();
    if (from == rowUnderPointer)
        return {};
    // The held index follows the entry through the move.
    m_list.move(from, rowUnderPointer);
    m_moved = true;
    Move move;
    move.selectRow = rowUnderPointer;
    // Scrolling reveals the neighbour beyond the pointer. At row 0 near the top, or at the last
    // row near the bottom, nothing scrolls.
    if (edge == Edge::NearTop && rowUnderPointer > 0)
        move.scrollToRow = rowUnderPointer - 1;
    else if (edge == Edge::NearBottom && rowUnderPointer + 1 < m_list.count())
        move.scrollToRow = rowUnderPointer + 1;
    return move;
}

bool DragReorder::mouseUp() {
    m_dragging = false;
    // Clearing m_moved here makes a second mouseUp without a new drag return false.
    return std::exchange(m_moved, false);
}
