#include "core/DestinationClashes.h"

#include <QtTest>

// A clash written as "earlier later destination", so that a table row reads as a line.
static QStringList described(const QList<DestinationClash>& clashes) {
    QStringList lines;
    for (const DestinationClash& c : clashes)
        lines.append(QString("%1 %2 %3").arg(c.earlier).arg(c.later).arg(c.destination));
    return lines;
}

class TestDestinationClashes : public QObject {
    Q_OBJECT
private slots:
    void clashes_data();
    void clashes();
    void manyOfOneNameGiveOnePairEach();
};

void TestDestinationClashes::clashes_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("same file name from two folders")
        << QStringList{"/s2/a/1.txt", "/s2/b/1.txt"} << 0.0 << QStringList{"0 1 1.txt"};
    QTest::newRow("kept apart by a depth of 1")
        << QStringList{"/s2/a/1.txt", "/s2/b/1.txt"} << 1.0 << QStringList{};
    QTest::newRow("met again when the kept folder has one name")
        << QStringList{"/x/a/1.txt", "/y/a/1.txt", "/z/b/1.txt"} << 1.0
        << QStringList{"0 1 a/1.txt"};
    QTest::newRow("a negative depth keeps every folder")
        << QStringList{"/x/a/1.txt", "/y/a/1.txt"} << -1.0 << QStringList{};
    QTest::newRow("names differing in case only")
        << QStringList{"/a/Notes.TXT", "/b/notes.txt"} << 0.0 << QStringList{"0 1 notes.txt"};
    // A folder entry keeps its own name among its folders, a file only its parents, so a
    // file meets a folder (or a folder beneath it) where its path has fewer folders than
    // the depth asks for.
    QTest::newRow("a file and a folder of its name")
        << QStringList{"/photos", "/b/photos/"} << 1.0 << QStringList{"0 1 photos"};
    QTest::newRow("a folder entry at depth 0 lands in the root")
        << QStringList{"/a/photos/", "/b/photos"} << 0.0 << QStringList{};
    QTest::newRow("two folders of one name are merged")
        << QStringList{"/a/photos/", "/b/photos/"} << 1.0 << QStringList{};
    QTest::newRow("a file where a later entry needs a folder")
        << QStringList{"/a/lesson", "/x/a/lesson/1.pdf", "/x/a/other/2.pdf"} << 2.0
        << QStringList{"0 1 a/lesson"};
    QTest::newRow("an entry beneath a later file of the folder's name")
        << QStringList{"/x/a/lesson/1.pdf", "/a/lesson"} << 2.0 << QStringList{"0 1 a/lesson"};
    QTest::newRow("beneath the last file of that name written before it")
        << QStringList{"/a/lesson", "/A/Lesson", "/x/a/lesson/1.pdf"} << 2.0
        << QStringList{"0 1 A/Lesson", "1 2 A/Lesson"};
    QTest::newRow("a file meets the folders merged before it")
        << QStringList{"/a/photos/", "/b/photos/", "/photos"} << 1.0
        << QStringList{"0 1 photos", "1 2 photos"};
    QTest::newRow("doubled separators name one folder")
        << QStringList{"/s//x/1.txt", "/t/x/1.txt"} << 1.0 << QStringList{"0 1 x/1.txt"};
    QTest::newRow("entries with dot components have no place")
        << QStringList{"/a/../1.txt", "/b/1.txt", "/c/./1.txt"} << 0.0 << QStringList{};
    QTest::newRow("whole drives merge in the root")
        << QStringList{"/", "/media/usb/"} << 0.0 << QStringList{};
}

void TestDestinationClashes::clashes() {
    QFETCH(QStringList, entries);
    QFETCH(double, depth);
    QFETCH(QStringList, expected);
    QCOMPARE(described(findDestinationClashes(entries, depth)), expected);
}

void TestDestinationClashes::manyOfOneNameGiveOnePairEach() {
    // Every index.html of a site copied flat: each meets the one before it, and the
    // list stays as long as the entries rather than growing with their pairs.
    QStringList entries;
    for (int i = 0; i < 2000; ++i)
        entries.append(QString("/site/page%1/index.html").arg(i));
    const QList<DestinationClash> clashes = findDestinationClashes(entries, 0);
    QCOMPARE(clashes.size(), 1999);
    for (int i = 0; i < clashes.size(); ++i)
        QCOMPARE(clashes.at(i), (DestinationClash{i, i + 1, "index.html"}));
}

QTEST_GUILESS_MAIN(TestDestinationClashes)
#include "tst_DestinationClashes.moc"
