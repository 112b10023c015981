// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/plan/CopyPlan.h"
#include "core/sources/SourceList.h"
#include "support/PlanPlace.h"

#include <QBuffer>
#include <QtTest>

// Tests the copy plan. preserveDepthFromText turns the depth field's text into a number, and
// planPlace maps a source entry onto a drive root, keeping that many of the entry's last folders.
// CopyPlan::rebuild builds one "entry will be copied to place" row for each entry and checked
// drive, and rebuildMainWindowPlan and rebuildSourceWindowPlan do the same from a SourceList and a
// DriveList. Further tests cover the plan's text and its writing to a device, clashing
// destinations, names an exFAT drive refuses, and entries marked not found.
class TestCopyPlan : public QObject {
    Q_OBJECT
private slots:
    void preserveDepthFromText_data();
    void preserveDepthFromText();
    void mapping_data();
    void mapping();
    void dotPathsHaveNoPlace();
    void orderSourcesOuterCheckedDrivesInner();
    void sourceIsCleanedToo();
    void mainWindowRebuildEmptyLists_data();
    void mainWindowRebuildEmptyLists();
    void mainWindowRebuildRowsSummaryAndStatuses();
    void mainWindowRebuildNothingChecked();
    void sourceWindowRebuildHasNoSummaryButSameRows();
    void modelRowsFollowTheRule_data();
    void modelRowsFollowTheRule();
    void planKeepsTheListsOfItsRebuild();
    void writtenSummaryEqualsTheText();
    void clashingRowsNameTheOtherEntry();
    void rowsTheDrivesFileSystemRefuses_data();
    void rowsTheDrivesFileSystemRefuses();
    void entriesNotFoundAreMarked();
};

// The rows show a leading-number parse: leading blanks are skipped, reading stops at the first
// character that can't continue a number, sign, fraction, leading point and exponent are accepted,
// a comma ends the number, and text with no digits gives 0.
void TestCopyPlan::preserveDepthFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("depth");
    QTest::newRow("two") << "2" << 2.0;
    QTest::newRow("blanks then two") << "   2" << 2.0;
    QTest::newRow("two then letters") << "2abc" << 2.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-1" << -1.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("comma is no decimal point") << "1,5" << 1.0;
    QTest::newRow("exponent") << "1e1" << 10.0;
    QTest::newRow("e without digits") << "3e" << 3.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
}

void TestCopyPlan::preserveDepthFromText() {
    QFETCH(QString, text);
    QFETCH(double, depth);
    QCOMPARE(::preserveDepthFromText(text), depth);
}

void TestCopyPlan::mapping_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QString>("destination");

    // Three folders lie above the file, so depth 3 is the most that can change the result.
    const QString file = "/test/text/testing/1.txt";
    const struct {
        double depth;
        const char* destination;
    } table[] = {
        {0, "/media/G/1.txt"},
        {1, "/media/G/testing/1.txt"},
        {2, "/media/G/text/testing/1.txt"},
        {3, "/media/G/test/text/testing/1.txt"},
        {7, "/media/G/test/text/testing/1.txt"},
        {-1, "/media/G/test/text/testing/1.txt"},
        {1.5, "/media/G/test/text/testing/1.txt"},
    };
    // Depth n keeps the last n folders: 0 keeps the name, 1 adds "testing", 2 adds "text/testing".
    // 7 runs past the three folders, and -1 and 1.5 also give the whole path.
    for (const auto& row : table)
        QTest::addRow("depth %g", row.depth)
            << file << "/media/G/" << row.depth << QString(row.destination);
    // A file at the root has no folders to keep, so every depth gives just its name.
    for (double d : {0.0, 1.0, 3.0, -1.0})
        QTest::addRow("file at the root, depth %g", d) << "/1.txt"
                                                       << "/media/G/" << d << "/media/G/1.txt";
    // A folder entry keeps its trailing separator: at depth 0 it maps to the drive root itself,
    // and at depth 1 to "photos/".
    QTest::newRow("folder depth 0") << "/data/photos/"
                                    << "/media/G/" << 0.0 << "/media/G/";
    QTest::newRow("folder depth 1") << "/data/photos/"
                                    << "/media/G/" << 1.0 << "/media/G/photos/";
    // Cleaning runs over the joined text: a pair that spans root and tail collapses,
    // and three separators in a row become two.
    QTest::newRow("root without separator") << "/a/1.txt"
                                            << "/media/G" << 1.0 << "/media/G/a/1.txt";
    QTest::newRow("root with two separators") << "/a/1.txt"
                                              << "/media/G//" << 0.0 << "/media/G//1.txt";
    // The root entry maps to the drive root at any depth.
    QTest::newRow("drive root entry") << "/"
                                      << "/media/G/" << 3.0 << "/media/G/";
    // Spaces and non-ASCII letters pass through unchanged.
    QTest::newRow("space and accents")
        << "/home/anna/Kurs Ü/ä b.pdf"
        << "/media/anna/STICK 1/" << 1.0 << "/media/anna/STICK 1/Kurs Ü/ä b.pdf";
}

void TestCopyPlan::mapping() {
    QFETCH(QString, source);
    QFETCH(QString, drive);
    QFETCH(double, depth);
    QFETCH(QString, destination);
    QCOMPARE(planPlace(source, drive, depth), destination);
}

void TestCopyPlan::dotPathsHaveNoPlace() {
    // "/data/sub/../../x" at a depth of 2 would map to the drive root followed by "../x".
    CopyPlan plan;
    // Only the plain entry gives a row; entries with "." or ".." components are left out of
    // entries() too, not just of the rows.
    plan.rebuild({"/data/sub/../../x.txt", "/a/./b.txt", "/a/c.txt"},
                 {DriveRow{"/m/A/", {}, {}, true}}, 2);
    QCOMPARE(plan.rows(), QStringList{"/a/c.txt will be copied to /m/A/a/c.txt"});
    QCOMPARE(plan.entries(), QStringList{"/a/c.txt"});
}

void TestCopyPlan::orderSourcesOuterCheckedDrivesInner() {
    // Only A, C and E are checked, so B and D must never appear.
    const QList<DriveRow> drives{{"/m/A/", {}, {}, true},
                                 {"/m/B/", {}, {}, false},
                                 {"/m/C/", {}, {}, true},
                                 {"/m/D/", {}, {}, false},
                                 {"/m/E/", {}, {}, true}};
    CopyPlan plan;
    plan.rebuild({"/s/1.txt", "/s/2.txt"}, drives, 0);
    QStringList destinations;
    for (const QString& row : plan.rows())
        destinations.append(row.section(QString::fromLatin1(kPlanJoiner), 1));
    QCOMPARE(destinations, (QStringList{"/m/A/1.txt", "/m/C/1.txt", "/m/E/1.txt", "/m/A/2.txt",
                                        "/m/C/2.txt", "/m/E/2.txt"}));
}

void TestCopyPlan::sourceIsCleanedToo() {
    CopyPlan plan;
    // The doubled separator is cleaned in the shown source as well as in the destination, and
    // depth 1 keeps "x".
    plan.rebuild({"/s//x/1.txt"}, {DriveRow{"/m/A/", {}, {}, true}}, 1);
    QCOMPARE(plan.rows(), QStringList{"/s/x/1.txt will be copied to /m/A/x/1.txt"});
}

void TestCopyPlan::mainWindowRebuildEmptyLists_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<int>("drives");
    QTest::newRow("no sources") << QStringList() << 2;
    QTest::newRow("no drives") << QStringList{"/a.txt"} << 0;
    QTest::newRow("neither") << QStringList() << 0;
}

void TestCopyPlan::mainWindowRebuildEmptyLists() {
    QFETCH(QStringList, sources);
    QFETCH(int, drives);
    SourceList s;
    s.append(sources);
    DriveList d;
    for (int i = 0; i < drives; ++i)
        d.append({QString("/m/%1/").arg(i), {}, QStringLiteral("stale"), i == 0});
    CopyPlan plan;
    // One old row is planted first, to show that the rebuild empties the plan even when it has
    // nothing to add.
    plan.rebuild({"/old.txt"}, {DriveRow{"/m/old/", {}, {}, true}}, 0);
    QCOMPARE(plan.count(), 1);
    const PlanSummary summary = rebuildMainWindowPlan(s, d, plan, 0);
    QVERIFY(plan.isEmpty());
    QCOMPARE(plan.rowCount(), 0);
    QVERIFY(plan.text().isEmpty());
    // The summary counts checked drives as 0 whenever the plan is empty, even with drive 0
    // checked.
    QCOMPARE(summary.checkedDrives, 0);
}

void TestCopyPlan::mainWindowRebuildRowsSummaryAndStatuses() {
    SourceList s;
    s.append(QStringList{"/src/a/1.txt", "/src/b/"});
    DriveList d;
    d.append({"/m/A/", "A", {}, true});
    d.append({"/m/B/", "B", "Copying...", false});
    d.append({"/m/C/", "C", {}, true});
    CopyPlan plan;
    // Depth 1 keeps the folders "a" and "b"; B is unchecked, so 2 entries times 2 checked drives
    // give 4 rows.
    const PlanSummary summary = rebuildMainWindowPlan(s, d, plan, 1);
    const QStringList expected{"/src/a/1.txt will be copied to /m/A/a/1.txt",
                               "/src/a/1.txt will be copied to /m/C/a/1.txt",
                               "/src/b/ will be copied to /m/A/b/",
                               "/src/b/ will be copied to /m/C/b/"};
    QCOMPARE(plan.rows(), expected);
    // The text is the rows joined by CRLF, with a CRLF after the last row as well.
    QCOMPARE(plan.text(), expected.join("\r\n") + "\r\n");
    QCOMPARE(summary.checkedDrives, 2);
    // The Status column is the run's, not the plan's.
    QCOMPARE(d.at(1).status, QString("Copying..."));
}

void TestCopyPlan::mainWindowRebuildNothingChecked() {
    SourceList s;
    s.append(QString("/a.txt"));
    DriveList d;
    d.append({"/m/A/", {}, "Ready", false});
    CopyPlan plan;
    const PlanSummary summary = rebuildMainWindowPlan(s, d, plan, 0);
    QVERIFY(plan.isEmpty());
    QVERIFY(plan.text().isEmpty());
    QCOMPARE(summary.checkedDrives, 0);
}

void TestCopyPlan::sourceWindowRebuildHasNoSummaryButSameRows() {
    SourceList s;
    s.append(QStringList{"/src/1.txt", "/src/2.txt"});
    DriveList d;
    // Drives 0 to 4 are checked and drive 5 is not: 2 sources times 5 drives give the 10 rows
    // checked below.
    for (int i = 0; i < 6; ++i)
        d.append({QString("/m/%1/").arg(i), {}, "stale", i != 5});
    CopyPlan main;
    CopyPlan slot;
    rebuildMainWindowPlan(s, d, main, 0);
    rebuildSourceWindowPlan(s, d, slot, 0);
    QCOMPARE(slot.rows(), main.rows());
    QCOMPARE(slot.count(), 10);
    // Here the rebuild is the Status column's one writer.
    QCOMPARE(d.at(0).status, QString("Ready"));
    // The source window's rebuild sets checked drives to "Ready" and clears the stale status of
    // unchecked ones, unlike the main window's rebuild, which leaves statuses alone.
    QCOMPARE(d.at(5).status, QString());
}

void TestCopyPlan::modelRowsFollowTheRule_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<DriveRow>>("drives");
    QTest::addColumn<double>("depth");

    // A file in a folder with a space, a folder, a root file, a doubled separator, a ".." path and
    // the root itself.
    const QStringList entries{"/home/anna/Kurs/Woche 1/a.pdf",
                              "/home/anna/Kurs/",
                              "/b.txt",
                              "/s//x/1.txt",
                              "/data/../x.txt",
                              "/"};
    // An unchecked drive, a root without a trailing separator and a root with two are all
    // included.
    const QList<DriveRow> drives{{"/media/A/", {}, {}, true},
                                 {"/media/B/", {}, {}, false},
                                 {"/media/C", {}, {}, true},
                                 {"/media/D//", {}, {}, true}};
    for (double depth : {0.0, 1.0, 2.0, 3.0, 7.0, -1.0, 1.5})
        QTest::addRow("depth %g", depth) << entries << drives << depth;
    QTest::newRow("one drive, one entry")
        << QStringList{"/a/b/c.txt"} << QList<DriveRow>{{"/m/A/", {}, {}, true}} << 1.0;
    QTest::newRow("no drive checked")
        << entries << QList<DriveRow>{{"/m/A/", {}, {}, false}} << 0.0;
    QTest::newRow("no entries") << QStringList{} << drives << 0.0;
}

void TestCopyPlan::modelRowsFollowTheRule() {
    QFETCH(QStringList, entries);
    QFETCH(QList<DriveRow>, drives);
    QFETCH(double, depth);
    // Entries outer, checked drives inner, each row as a plan of that one entry and drive
    // has it (the places themselves are the mapping test's).
    QStringList expected;
    for (const QString& entry : entries) {
        // Entries with a dot component give no row, as in dotPathsHaveNoPlace.
        if (hasDotComponent(entry))
            continue;
        for (const DriveRow& drive : drives)
            if (drive.checked)
                expected.append(cleanPath(entry) + QString::fromLatin1(kPlanJoiner) +
                                planPlace(entry, drive.root, depth));
    }
    CopyPlan plan;
    plan.rebuild(entries, drives, depth);
    QCOMPARE(plan.rows(), expected);
    QCOMPARE(plan.rowCount(), expected.size());
    QCOMPARE(plan.isEmpty(), expected.isEmpty());
    // The view asks row by row, from anywhere in the plan.
    for (int r = expected.size() - 1; r >= 0; --r)
        QCOMPARE(plan.data(plan.index(r), Qt::DisplayRole).toString(), expected.at(r));
    // One past the last row yields an invalid variant.
    QVERIFY(!plan.data(plan.index(expected.size()), Qt::DisplayRole).isValid());
    // An empty plan's text is empty, not a lone CRLF.
    QCOMPARE(plan.text(), expected.isEmpty() ? QString() : expected.join("\r\n") + "\r\n");
}

void TestCopyPlan::planKeepsTheListsOfItsRebuild() {
    // A run reads the plan it was started with; edits reach the plan at the next rebuild.
    SourceList s;
    s.append(QStringList{"/src/1.txt", "/src/2.txt"});
    DriveList d;
    d.append({"/m/A/", {}, {}, true});
    CopyPlan plan;
    rebuildMainWindowPlan(s, d, plan, 0);
    const QStringList before = plan.rows();
    s.move(0, 1);
    s.append(QString("/src/3.txt"));
    d.setChecked(0, false);
    // Reordering, appending and unchecking after the rebuild leave the plan's rows as they were.
    QCOMPARE(plan.rows(), before);
    rebuildMainWindowPlan(s, d, plan, 0);
    // The next rebuild sees the unchecked drive, so no rows remain.
    QVERIFY(plan.isEmpty());
}

void TestCopyPlan::writtenSummaryEqualsTheText() {
    // More entries than one written block holds, so that the blocks' seams are read too.
    QStringList entries;
    // 2500 entries on two drives give 5000 rows, with 100 entries to each "Woche" folder.
    for (int i = 0; i < 2500; ++i)
        entries.append(QString("/kurs/Woche %1/Datei-%2 ä.pdf").arg(i / 100).arg(i));
    CopyPlan plan;
    plan.rebuild(entries, {{"/m/A/", {}, {}, true}, {"/m/B/", {}, {}, true}}, 1);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(plan.writeText(out).ok());
    // The written bytes, read as UTF-8, match text() exactly, the "ä" included.
    QCOMPARE(QString::fromUtf8(out.data()), plan.text());
    QCOMPARE(plan.text(), plan.rows().join("\r\n") + "\r\n");
    // Entry i gives rows 2i (drive A) and 2i+1 (drive B), so row 4999 is entry 2499 on B; depth 1
    // keeps "Woche 24", since 2499 / 100 is 24.
    QCOMPARE(plan.rowText(4999), QString("/kurs/Woche 24/Datei-2499 ä.pdf will be copied to "
                                         "/m/B/Woche 24/Datei-2499 ä.pdf"));

    // A device that takes nothing more is named in the failure.
    QBuffer closed;
    // The buffer was never opened, so the write fails and the result isn't ok.
    QVERIFY(!plan.writeText(closed).ok());
}

void TestCopyPlan::clashingRowsNameTheOtherEntry() {
    CopyPlan plan;
    // At depth 0, "/s2/a/1.txt" and "/s2/b/1.txt" both map to "1.txt" on each drive, while "2.txt"
    // clashes with nothing.
    plan.rebuild({"/s2/a/1.txt", "/s2/b/2.txt", "/s2/b/1.txt"},
                 {{"/m/A/", {}, {}, true}, {"/m/B/", {}, {}, true}}, 0);
    // Rows 0 and 1 are the first entry's, rows 4 and 5 the third's.
    for (int row : {0, 1, 4, 5}) {
        // The tooltip names the other entry and the place the two share.
        const QString tip = plan.data(plan.index(row), Qt::ToolTipRole).toString();
        const QString other = row < 2 ? "/s2/b/1.txt" : "/s2/a/1.txt";
        QVERIFY2(tip.contains(other + " (at 1.txt)"), qPrintable(tip));
        // The role holds the other entry's index: 2 for the first entry's rows, 0 for the third's.
        QCOMPARE(plan.data(plan.index(row), CopyPlan::ClashEntriesRole).value<QList<int>>(),
                 QList<int>{row < 2 ? 2 : 0});
    }
    for (int row : {2, 3}) {
        QVERIFY(!plan.data(plan.index(row), Qt::ToolTipRole).isValid());
        QVERIFY(
            plan.data(plan.index(row), CopyPlan::ClashEntriesRole).value<QList<int>>().isEmpty());
    }
    // One clash is listed for the pair of entries 0 and 2 at "1.txt", not one per drive.
    QCOMPARE(plan.clashes(), (QList<DestinationClash>{{0, 2, "1.txt"}}));

    // The depth that keeps their folders parts them.
    plan.rebuild(plan.entries(), {{"/m/A/", {}, {}, true}}, 1);
    QVERIFY(plan.clashes().isEmpty());
    QVERIFY(!plan.data(plan.index(0), Qt::ToolTipRole).isValid());
}

void TestCopyPlan::rowsTheDrivesFileSystemRefuses_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("depth");
    // What the ext4 drive and the exFAT drive say of the entry's row.
    QTest::addColumn<QString>("onExt4");
    QTest::addColumn<QString>("onExfat");
    // Only the exFAT drive refuses names; the ext4 column is always empty.
    const QString notAllowed = "name not allowed on this drive (exFAT)";
    QTest::newRow("plain name") << "/s/notes.txt" << 0.0 << ""
                                << "";
    // A colon, a trailing dot or a question mark in a kept folder is refused on exFAT.
    QTest::newRow("colon") << "/s/a:b.txt" << 0.0 << "" << notAllowed;
    QTest::newRow("trailing dot") << "/s/draft." << 0.0 << "" << notAllowed;
    QTest::newRow("a kept folder with a question mark")
        << "/s/why?/a.txt" << 1.0 << "" << notAllowed;
    // At depth 0 the folder "why?" isn't part of the place, so nothing is refused.
    QTest::newRow("that folder not kept") << "/s/why?/a.txt" << 0.0 << ""
                                          << "";
}

void TestCopyPlan::rowsTheDrivesFileSystemRefuses() {
    QFETCH(QString, entry);
    QFETCH(double, depth);
    QFETCH(QString, onExt4);
    QFETCH(QString, onExfat);
    DriveRow ext4{"/m/E/", {}, {}, true};
    ext4.fileSystem = "ext4";
    DriveRow exfat{"/m/X/", {}, {}, true};
    exfat.fileSystem = "exfat";
    CopyPlan plan;
    // The readme's rows are 0 (ext4) and 1 (exFAT), and the entry's rows are 2 and 3.
    plan.rebuild({"/s/readme.txt", entry}, {ext4, exfat}, depth);
    // The entry's rows are 2 (ext4) and 3 (exFAT); the first entry's are never marked.
    QCOMPARE(plan.fileSystemProblem(2), onExt4);
    QCOMPARE(plan.fileSystemProblem(3), onExfat);
    // A refused row's tooltip is the problem text itself.
    QCOMPARE(plan.data(plan.index(3), Qt::ToolTipRole).toString(), onExfat);
    QVERIFY(plan.warningText(1).isEmpty());
}

void TestCopyPlan::entriesNotFoundAreMarked() {
    SourceList sources;
    sources.append(QStringList{"/s/here.txt", "/s/gone.txt"});
    // Only "gone.txt" is marked, so only rows 2 and 3 (its rows on A and B) should carry the mark.
    sources.markNotFound({"/s/gone.txt"});
    DriveList drives;
    drives.append({"/m/A/", {}, {}, true});
    drives.append({"/m/B/", {}, {}, true});
    CopyPlan plan;
    rebuildMainWindowPlan(sources, drives, plan, 0);
    // Both rows of the missing entry say so; the row texts stay as they are.
    QCOMPARE(plan.rowText(2), QString("/s/gone.txt will be copied to /m/A/gone.txt"));
    for (int row : {2, 3}) {
        QVERIFY(plan.entryNotFound(row));
        QVERIFY(plan.warningText(row).startsWith("not found"));
    }
    QVERIFY(!plan.entryNotFound(0));
    QVERIFY(plan.warningText(1).isEmpty());
    sources.clear();
    sources.append(QString("/s/gone.txt"));
    // After clear, the same path appended fresh carries no mark, so the mark doesn't outlive the
    // entry it was set on.
    rebuildMainWindowPlan(sources, drives, plan, 0);
    QVERIFY(!plan.entryNotFound(0));
}

QTEST_GUILESS_MAIN(TestCopyPlan)
#include "tst_CopyPlan.moc"
