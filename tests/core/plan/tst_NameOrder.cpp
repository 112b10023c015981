// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/NameOrder.h"

#include <QtTest>
#include <algorithm>

// Tests NameOrder's natural sort: numbers compare by value, case and accents fold, and marks come
// before digits, which come before letters. sort is checked on both QString lists and UTF-8 byte
// lists. A brute comparison against lessThan then shows that the keyed fast path for plain ASCII
// names gives the collator's order.
class TestNameOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sort_data();
    void sort();
    void plainNamesSortAsTheCollatorSortsThem();
};

// initTestCase runs before any row, so the collator sees a fixed locale in every case.
void TestNameOrder::initTestCase() {
    // The order below is the English one, as under the C locale of a test machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNameOrder::sort_data() {
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("numbers by value") << QStringList{"track2.mp3", "track9.mp3", "track10.mp3"};
    // 01 and 1 have the same value and the row fixes 01 first, while 002 still sorts by value
    // after 1.
    QTest::newRow("leading zeros") << QStringList{"track01", "track1", "track002", "track10"};
    QTest::newRow("case ignored, equal names in a fixed order")
        << QStringList{"apple", "Banana", "README", "readme", "zebra"};
    QTest::newRow("marks before digits before letters")
        << QStringList{"a b", "a_b", "a-b", "a.b", "a1", "ab"};
    QTest::newRow("accents beside their letters") << QStringList{"e", "é", "f", "Zoë", "zu"};
    // These numbers exceed 64 bits, so the order cannot rest on parsing digit runs into a machine
    // integer.
    QTest::newRow("long numbers") << QStringList{"9", "10", "99999999999999999999",
                                                 "100000000000000000000"};
}

void TestNameOrder::sort() {
    QFETCH(QStringList, expected);
    QStringList names = expected;
    // The rows are written in sorted order, so reversing them first makes sort do real work.
    std::reverse(names.begin(), names.end());
    NameOrder().sort(names);
    QCOMPARE(names, expected);
    QByteArrayList bytes;
    for (const QString& n : std::as_const(expected))
        bytes.prepend(n.toUtf8());
    NameOrder().sort(bytes);
    QCOMPARE(bytes.size(), expected.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        QCOMPARE(QString::fromUtf8(bytes.at(i)), expected.at(i));
}

// Names of plain ASCII are keyed without the collator; every mark, digit and letter, in
// every position that matters, must come out as the collator orders it.
void TestNameOrder::plainNamesSortAsTheCollatorSortsThem() {
    QStringList names;
    // Every printable ASCII character appears at the end, in the middle, at the start before a
    // digit, and after x with a suffix from 0 to 12, which mixes one-digit and two-digit numbers.
    for (int c = 32; c < 127; ++c) {
        const QChar ch(c);
        names << QString("a") + ch << QString("a") + ch + "b" << QString(ch) + "1"
              << QString("x%1%2").arg(ch).arg(c % 13);
    }
    names << "a"
          << "a\tb"
          << "a0"
          << "a00"
          << "a007b"
          << "a7"
          << "a7b"
          << "A7B"
          << "a70"
          << "track 2"
          << "track 10"
          << "Track02";
    const NameOrder order;
    QStringList byCollator = names;
    // stable_sort keeps names that the collator ranks equal in their input order, and the keyed
    // sort must give that same order for the lists to compare equal.
    std::stable_sort(byCollator.begin(), byCollator.end(),
                     [&](const QString& a, const QString& b) { return order.lessThan(a, b); });
    QStringList byKeys = names;
    order.sort(byKeys);
    QCOMPARE(byKeys, byCollator);
}

QTEST_GUILESS_MAIN(TestNameOrder)
#include "tst_NameOrder.moc"
