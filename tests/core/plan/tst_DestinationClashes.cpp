// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/plan/CopyPlan.h"
#include "core/plan/DestinationClashes.h"
#include "support/PlanPlace.h"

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
    void agreesWithThePlansDestinations_data();
    void agreesWithThePlansDestinations();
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

void TestDestinationClashes::agreesWithThePlansDestinations_data() {
    QTest::addColumn<double>("depth");
    for (double depth : {0.0, 1.0, 2.0, 3.0, -1.0, 1.5})
        QTest::addRow("depth %g", depth) << depth;
}

void TestDestinationClashes::agreesWithThePlansDestinations() {
    // The entries that clash are exactly those whose destinations in the plan meet, found
    // here the slow way, pair by pair, from the plan's own rows.
    QFETCH(double, depth);
    const QStringList entries{"/a/x/1.txt", "/b/x/1.txt",  "/b/X/1.TXT", "/c//x/1.txt",
                              "/x/1.txt",   "/1.txt",      "/d/x/",      "/e/x",
                              "/x",         "/f/x/1.txt/", "/g/y/2.txt", "/h/y/",
                              "/",          "/i/a/x/1.txt"};
    const QString root = "/m/A/";
    QStringList places;
    QList<bool> folders;
    for (const QString& entry : entries) {
        const QString destination = planPlace(entry, root, depth);
        places.append(
            destination.mid(root.size()).split('/', Qt::SkipEmptyParts).join('/').toCaseFolded());
        folders.append(entry.endsWith('/'));
    }
    QSet<int> expected;
    for (int i = 0; i < entries.size(); ++i) {
        for (int j = 0; j < entries.size(); ++j) {
            const bool same = i < j && places[i] == places[j] && !(folders[i] && folders[j]);
            const bool underFile = i != j && !folders[i] && places[j].startsWith(places[i] + '/');
            if (same || underFile)
                expected << i << j;
        }
    }
    QSet<int> found;
    for (const DestinationClash& c : findDestinationClashes(entries, depth)) {
        QVERIFY(c.earlier < c.later);
        found << c.earlier << c.later;
    }
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(TestDestinationClashes)
#include "tst_DestinationClashes.moc"
