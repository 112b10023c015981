// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/DragReorder.h"
#include "core/sources/SourceList.h"

#include <QtTest>

namespace {
using Edge = DragReorder::Edge;

// Distinct one-character entries make each result read directly as a reordering.
QStringList fiveEntries() {
    return {"1", "2", "3", "4", "5"};
}
} // namespace

class TestDragReorder : public QObject {
    Q_OBJECT
private slots:
    void drag_data();
    void drag();
    void heldEntryFollowsTheMoves();
    void scrolling_data();
    void scrolling();
    void heldEntryFollowsRemovals();
    void scatteredRemovalKeepsRowsOnTheirEntries();
};

// A move takes the held entry out and inserts it at the pointer row, so a jump and a slow drag end
// the same way. For example, a press on row 0 and a move to 3 gives 2,3,4,1,5. Without a press, or
// with rows outside 0 to 4, the list is unchanged.
void TestDragReorder::drag_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("pressRow");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("slow drag from third to first")
        << fiveEntries() << true << 2 << QList<int>{2, 1, 0}
        << QStringList{"3", "1", "2", "4", "5"};
    // A fast drag or a scrolled list jumps: the entries passed keep their order.
    QTest::newRow("jump from first to fourth")
        << fiveEntries() << true << 0 << QList<int>{3} << QStringList{"2", "3", "4", "1", "5"};
    QTest::newRow("jump from last to second")
        << fiveEntries() << true << 4 << QList<int>{1} << QStringList{"1", "5", "2", "3", "4"};
    QTest::newRow("slow drag down and back") << fiveEntries() << true << 0 << QList<int>{1, 2, 1}
                                             << QStringList{"2", "1", "3", "4", "5"};
    QTest::newRow("no button pressed")
        << fiveEntries() << false << 2 << QList<int>{1, 0} << fiveEntries();
    QTest::newRow("pressed beside the entries")
        << fiveEntries() << true << -1 << QList<int>{1, 0} << fiveEntries();
    QTest::newRow("pointer beside the entries")
        << fiveEntries() << true << 1 << QList<int>{-1, 9} << fiveEntries();
    // Moves follow the held row, not its text. The first "a" goes from row 0 to 2, giving b,a,a,c,
    // and then to 3, giving b,a,c,a.
    QTest::newRow("identical texts move like any other")
        << QStringList{"a", "b", "a", "c"} << true << 0 << QList<int>{2, 3}
        << QStringList{"b", "a", "c", "a"};
}

void TestDragReorder::drag() {
    QFETCH(QStringList, entries);
    QFETCH(bool, pressed);
    QFETCH(int, pressRow);
    QFETCH(QList<int>, moves);
    QFETCH(QStringList, expected);
    SourceList list;
    list.append(entries);
    DragReorder drag(list);
    if (pressed)
        drag.mouseDown(pressRow);
    for (const int row : moves)
        drag.mouseMove(row, Edge::None);
    // The release says whether the plan has a new order to take.
    QCOMPARE(drag.mouseUp(), expected != entries);
    QCOMPARE(list.entries(), expected);
    // After the release, moving changes nothing.
    drag.mouseMove(0, Edge::None);
    QCOMPARE(list.entries(), expected);
}

void TestDragReorder::heldEntryFollowsTheMoves() {
    SourceList list;
    list.append(fiveEntries());
    DragReorder drag(list);
    drag.mouseDown(4);
    // After a press on row 4 and a move to 3, "5" is at row 3, the move asks for row 3 to be
    // selected, and dragRow follows it.
    const DragReorder::Move move = drag.mouseMove(3, Edge::None);
    QCOMPARE(move.selectRow, 3);
    QCOMPARE(drag.dragRow(), 3);
    QCOMPARE(list.at(3), QString("5"));
    // The held entry is under the pointer: nothing to move.
    QCOMPARE(drag.mouseMove(3, Edge::None).selectRow, -1);
}

// scrollToRow is the neighbour to bring into view when the pointer is near an edge. It is -1 at
// either end of the list, away from the edges, and when the pointer stays on the held row.
void TestDragReorder::scrolling_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("scrollTo");
    QTest::newRow("near the top shows the entry above") << 3 << 2 << int(Edge::NearTop) << 1;
    QTest::newRow("near the top at the first entry") << 1 << 0 << int(Edge::NearTop) << -1;
    QTest::newRow("near the bottom shows the entry below") << 1 << 2 << int(Edge::NearBottom) << 3;
    QTest::newRow("near the bottom at the last entry") << 3 << 4 << int(Edge::NearBottom) << -1;
    QTest::newRow("in the middle") << 1 << 2 << int(Edge::None) << -1;
    QTest::newRow("no move, no scroll") << 2 << 2 << int(Edge::NearTop) << -1;
}

void TestDragReorder::scrolling() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, edge);
    QFETCH(int, scrollTo);
    SourceList list;
    list.append(fiveEntries());
    DragReorder drag(list);
    drag.mouseDown(from);
    QCOMPARE(drag.mouseMove(to, static_cast<Edge>(edge)).scrollToRow, scrollTo);
}

void TestDragReorder::heldEntryFollowsRemovals() {
    SourceList list;
    list.append(fiveEntries());
    DragReorder drag(list);
    drag.mouseDown(3);
    // Removing row 0 shifts the held row from 3 to 2, so the drag still holds "4". Moving to 0
    // then puts "4" first.
    list.removeIndexes({0});
    QCOMPARE(drag.dragRow(), 2);
    drag.mouseMove(0, Edge::None);
    QCOMPARE(list.entries(), (QStringList{"4", "2", "3", "5"}));
    // Clearing the list ends the drag, so dragRow is -1 and a move on new entries changes nothing.
    list.clear();
    QCOMPARE(drag.dragRow(), -1);
    list.append(fiveEntries());
    drag.mouseMove(0, Edge::None);
    QCOMPARE(list.entries(), fiveEntries());
}

// Many scattered rows go in one change; the rows a view or a drag holds stay on their
// entries, and those of removed entries end.
void TestDragReorder::scatteredRemovalKeepsRowsOnTheirEntries() {
    SourceList list;
    QStringList entries;
    for (int i = 0; i < 10; ++i)
        entries.append(QString::number(i));
    list.append(entries);
    // Persistent indexes stand for rows that a view holds, and they must follow their entries
    // through the removal.
    const QPersistentModelIndex seven(list.index(7));
    const QPersistentModelIndex two(list.index(2));
    QSignalSpy layouts(&list, &QAbstractItemModel::layoutChanged);
    QSignalSpy removals(&list, &QAbstractItemModel::rowsRemoved);
    // Rows are unsorted and include a repeat (4) and out-of-range values (-1, 12). Only 0, 2, 4
    // and 8 are removed, each once.
    list.removeIndexes({8, 0, 2, 4, 4, -1, 12});
    QCOMPARE(list.entries(), (QStringList{"1", "3", "5", "6", "7", "9"}));
    // The whole removal arrives as one signal, either a layout change or a row removal.
    QCOMPARE(layouts.size() + removals.size(), 1);
    // Three removed rows lie before "7" (0, 2 and 4), so its row drops from 7 to 4.
    QCOMPARE(seven.row(), 4);
    QCOMPARE(list.data(seven, Qt::DisplayRole).toString(), QString("7"));
    QVERIFY(!two.isValid());
    // A run of neighbouring rows is one removal of rows.
    list.removeIndexes({1, 2, 3});
    QCOMPARE(list.entries(), (QStringList{"1", "7", "9"}));
    // Only one rowsRemoved has been seen in total, so the contiguous run went out as a single row
    // removal.
    QCOMPARE(removals.size(), 1);
    // Two removed rows lie before "7", so its row drops from 4 to 1.
    QCOMPARE(seven.row(), 1);
}

QTEST_GUILESS_MAIN(TestDragReorder)
#include "tst_DragReorder.moc"
