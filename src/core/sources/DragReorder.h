// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPersistentModelIndex>

class SourceList;

// Reordering the source list by dragging an entry up or down: each pointer move moves the
// held entry to the row under the pointer, and the entries it passes shift by one place,
// so their order never changes, however fast the pointer jumps or the list scrolls.
class DragReorder {
public:
    // Where the pointer stands in the list: near enough to an edge to scroll.
    enum class Edge { None, NearTop, NearBottom };
    struct Move {
        int selectRow = -1;   // the row that now shows the dragged text
        int scrollToRow = -1; // the row to scroll into view
    };

    explicit DragReorder(SourceList& list) : m_list(list) {}

    // A button pressed on the list (`pressedRow` -1 when not on an entry). A press beside
    // the entries holds nothing, so a later move cannot drag an entry held long before.
    void mouseDown(int pressedRow);
    Move mouseMove(int rowUnderPointer, Edge edge);
    // Ends the drag; true when it moved an entry, so that the plan takes the new order.
    bool mouseUp();

    bool dragging() const { return m_dragging; }
    // The row of the held entry, or -1.
    int dragRow() const { return m_dragEntry.isValid() ? m_dragEntry.row() : -1; }

private:
    SourceList& m_list;
    bool m_dragging = false;
    bool m_moved = false;
    QPersistentModelIndex m_dragEntry;
};
