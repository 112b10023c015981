// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/plan/CopyPlan.h"
#include "core/run/Manifest.h"
#include "support/PlanPlace.h"
#include "support/TestTree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// One item as a line: "file b/c.txt", "folder b", "link link -> a.txt", and for a
// source that could not be listed, "missing <destination> from <source>".
QString describe(const ManifestItem& item, const QString& base) {
    // Only File, Folder and Link return here. Missing and Unreadable fall through to the row
    // below, which names both where the item would have gone and where it came from.
    const QString destination = QFile::decodeName(item.destination);
    switch (item.type) {
    case ManifestItem::Type::Folder:
        return QStringLiteral("folder ") + destination;
    case ManifestItem::Type::File:
        return QStringLiteral("file ") + destination;
    case ManifestItem::Type::Link:
        return QStringLiteral("link %1 -> %2").arg(destination, QFile::decodeName(item.linkTarget));
    case ManifestItem::Type::Missing:
    case ManifestItem::Type::Unreadable:
        break;
    }
    // Makes the source relative to the test tree by dropping the base and one '/'. For example,
    // with base "/tmp/x", the source "/tmp/x/gone" becomes "gone". The expected rows show a folder
    // entry's source without its trailing '/'. They also show an empty destination, which leaves
    // two spaces in "missing  from gone".
    const QString source = QFile::decodeName(item.source).mid(base.size() + 1);
    return QStringLiteral("%1 %2 from %3")
        .arg(item.type == ManifestItem::Type::Missing ? QStringLiteral("missing")
                                                      : QStringLiteral("unreadable"),
             destination, source);
}

} // namespace

// Tests buildManifest against one tree that is built once in initTestCase. No case changes that
// tree, so every case can share it.
class TestManifest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listing_data();
    void listing();
    void depthPlacesAsThePreview_data();
    void depthPlacesAsThePreview();
    void eachEntryKeepsItsOwnDepth();
    void sourcesAndSizesAreTheFiles();
    void cancelEndsTheListing();

private:
    // Holds the whole source tree for every case and deletes it when the test object goes away.
    // m_base is its path, and each entry is made absolute by putting m_base and '/' in front of
    // it.
    QTemporaryDir m_dir;
    QString m_base;
};

// Byte counts that the expected totals rely on: a.txt is 3 bytes, b/c.txt is 5, z.txt is 1,
// one.txt is 7, and each track file is 1. So the "src/" entry comes to 3+5+1 = 9 bytes.
void TestManifest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_base = m_dir.path();
    TestTree::writeFile(m_base + QStringLiteral("/src/a.txt"), "aaa");
    TestTree::writeFile(m_base + QStringLiteral("/src/b/c.txt"), "ccccc");
    TestTree::makeDir(m_base + QStringLiteral("/src/b/d"));
    // A FIFO is a node that is neither file, folder nor link. The "src/" rows expect it to be left
    // out.
    QCOMPARE(::mkfifo(QFile::encodeName(m_base + QStringLiteral("/src/b/fifo")).constData(), 0644),
             0);
    // The link's target is the relative text "a.txt", and the listing keeps that text as it stands
    // ("link link -> a.txt").
    QVERIFY(QFile::link(QStringLiteral("a.txt"), m_base + QStringLiteral("/src/link")));
    TestTree::writeFile(m_base + QStringLiteral("/src/z.txt"), "z");
    // Gives z.txt mode 0640. sourcesAndSizesAreTheFiles compares this mode with lstat's, so at
    // least one file has an explicitly set mode.
    QVERIFY(QFile::setPermissions(m_base + QStringLiteral("/src/z.txt"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    TestTree::writeFile(m_base + QStringLiteral("/one.txt"), "1234567");
    // A link at the top of the tree. Named as an entry, it is expected to list as the 7-byte file
    // it points to, under the link's own name.
    QVERIFY(QFile::link(QStringLiteral("one.txt"), m_base + QStringLiteral("/linkToOne")));
    // Chosen so that byte order and natural order differ in both case and number width.
    for (const char* name : {"track10.mp3", "track2.mp3", "B.txt", "a.txt"})
        TestTree::writeFile(m_base + QStringLiteral("/tracks/") + QLatin1String(name), "t");
}

// entries are relative to m_base. items are describe() rows. groups are "subject[/] file-count"
// per entry. files and bytes are the manifest totals.
void TestManifest::listing_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("files");
    QTest::addColumn<qint64>("bytes");

    QTest::newRow("file entry lands at the root")
        << QStringList{"src/b/c.txt"} << QStringList{"file c.txt"} << QStringList{"src/b/c.txt 1"}
        << 1 << qint64(5);
    QTest::newRow("file entry through a link is the file, under the link's name")
        << QStringList{"linkToOne"} << QStringList{"file linkToOne"} << QStringList{"linkToOne 1"}
        << 1 << qint64(7);
    // The "src/" expectation counts 4 files: a.txt, b/c.txt, z.txt and the link. The 9 bytes come
    // only from the three files.
    QTest::newRow("folder entry merged into the root, FIFO passed over, link kept")
        << QStringList{"src/"} << QStringList{"file a.txt", "folder b",           "file b/c.txt",
                                              "folder b/d", "link link -> a.txt", "file z.txt"}
        << QStringList{"src/ 4"} << 4 << qint64(9);
    QTest::newRow("doubled separators are the same entry")
        << QStringList{"src//b//"} << QStringList{"file c.txt", "folder d"}
        << QStringList{"src/b/ 1"} << 1 << qint64(5);
    QTest::newRow("entries in list order")
        << QStringList{"one.txt", "src/b/", "src/z.txt"}
        << QStringList{"file one.txt", "file c.txt", "folder d", "file z.txt"}
        << QStringList{"one.txt 1", "src/b/ 1", "src/z.txt 1"} << 3 << qint64(13);
    // A missing entry still counts as one file in its group and in the total, with no bytes.
    QTest::newRow("missing file entry")
        << QStringList{"nothere.txt"} << QStringList{"missing nothere.txt from nothere.txt"}
        << QStringList{"nothere.txt 1"} << 1 << qint64(0);
    QTest::newRow("missing folder entry")
        << QStringList{"gone/", "one.txt"} << QStringList{"missing  from gone", "file one.txt"}
        << QStringList{"gone/ 1", "one.txt 1"} << 2 << qint64(7);
    // A path that could reach outside a drive is never listed, only named.
    QTest::newRow("entry holding .. or .")
        << QStringList{"src/../one.txt", "src/./b/", "one.txt"}
        << QStringList{"unreadable  from src/../one.txt", "unreadable  from src/./b/",
                       "file one.txt"}
        << QStringList{"src/../one.txt 1", "src/./b/ 1", "one.txt 1"} << 3 << qint64(7);
    // Byte order would put B.txt before a.txt and track10 before track2.
    QTest::newRow("a folder's files in the order a file manager shows them")
        << QStringList{"tracks/"}
        << QStringList{"file a.txt", "file B.txt", "file track2.mp3", "file track10.mp3"}
        << QStringList{"tracks/ 4"} << 4 << qint64(4);
    // A trailing '/' on a regular file makes the entry a missing folder. The file itself is not
    // listed.
    QTest::newRow("file named as a folder")
        << QStringList{"one.txt/"} << QStringList{"missing  from one.txt"}
        << QStringList{"one.txt/ 1"} << 1 << qint64(0);
}

// depth is how many of the entry's leading source folders are kept above it on the drive. For
// example, with "src/b/c.txt", 0 keeps only "c.txt", 1 keeps "b/c.txt", and 2 keeps "src/b/c.txt".
void TestManifest::depthPlacesAsThePreview_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("file, depth 0")
        << QStringList{"src/b/c.txt"} << 0.0 << QStringList{"file c.txt"};
    QTest::newRow("file, depth 1")
        << QStringList{"src/b/c.txt"} << 1.0 << QStringList{"folder b", "file b/c.txt"};
    QTest::newRow("file, depth 2") << QStringList{"src/b/c.txt"} << 2.0
                                   << QStringList{"folder src", "folder src/b", "file src/b/c.txt"};
    QTest::newRow("folder, depth 1 lands under its folder")
        << QStringList{"src/b/"} << 1.0 << QStringList{"folder b", "file b/c.txt", "folder b/d"};
    QTest::newRow("a leading folder shared by two entries is listed once")
        << QStringList{"src/a.txt", "src/z.txt"} << 1.0
        << QStringList{"folder src", "file src/a.txt", "file src/z.txt"};
}

// The copy writes where the preview says: every file lands at the place the plan shows.
void TestManifest::depthPlacesAsThePreview() {
    QFETCH(QStringList, entries);
    QFETCH(double, depth);
    QFETCH(QStringList, items);
    QStringList paths;
    for (const QString& entry : std::as_const(entries))
        paths.append(m_base + QLatin1Char('/') + entry);
    // Stays 0, so the listing is never cancelled.
    const std::atomic<int> cancel{0};
    const Manifest manifest = buildManifest(paths, cancel, depth);
    QStringList listed;
    for (const ManifestItem& item : manifest.items)
        listed.append(describe(item, m_base));
    QCOMPARE(listed, items);
    for (const ManifestItem& item : manifest.items) {
        if (item.type != ManifestItem::Type::File)
            continue;
        // One group per entry here.
        const QString entry = paths.value(item.group);
        // Where the plan preview puts this entry under a drive root of "/m/" at the same depth.
        const QString place = planPlace(entry, QStringLiteral("/m/"), depth);
        // A folder entry's place is the folder, so each file only has to lie inside it. A file
        // entry's place must equal the file's own destination. For example, "src/b/c.txt" at depth
        // 1 gives "/m/b/c.txt" on both sides.
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(QString("/m/" + QFile::decodeName(item.destination)).startsWith(place));
        else
            QCOMPARE(place, QString("/m/" + QFile::decodeName(item.destination)));
    }
}

// The command line names a folder as itself with a depth of its own; the other entries
// keep the run's depth, and a folder on the way to both is still listed once.
void TestManifest::eachEntryKeepsItsOwnDepth() {
    const std::atomic<int> cancel{0};
    // Each ManifestEntry carries its own depth, so this overload takes no run-wide depth. "src/b/"
    // at 2 and "src/a.txt" at 1 both start with "src", yet "folder src" is expected only once.
    const Manifest manifest =
        buildManifest(QList<ManifestEntry>{{m_base + QStringLiteral("/src/b/"), 2},
                                           {m_base + QStringLiteral("/src/a.txt"), 1},
                                           {m_base + QStringLiteral("/one.txt"), 0}},
                      cancel);
    QStringList listed;
    for (const ManifestItem& item : manifest.items)
        listed.append(describe(item, m_base));
    QCOMPARE(listed, (QStringList{"folder src", "folder src/b", "file src/b/c.txt",
                                  "folder src/b/d", "file src/a.txt", "file one.txt"}));
}

void TestManifest::listing() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, items);
    QFETCH(QStringList, groups);
    QFETCH(int, files);
    QFETCH(qint64, bytes);

    QStringList paths;
    for (const QString& entry : std::as_const(entries))
        paths.append(m_base + QLatin1Char('/') + entry);
    const std::atomic<int> cancel{0};
    const Manifest manifest = buildManifest(paths, cancel);

    QStringList listed;
    for (const ManifestItem& item : manifest.items)
        listed.append(describe(item, m_base));
    QCOMPARE(listed, items);

    // A group's subject is the entry (a folder's without its trailing '/'), and its items
    // follow one another.
    QStringList grouped;
    // Groups must sit back to back in items: each group's firstItem must be where the previous one
    // ended.
    int next = 0;
    for (const ManifestGroup& group : manifest.groups) {
        QCOMPARE(group.firstItem, next);
        next += group.itemCount;
        for (int i = group.firstItem; i < group.firstItem + group.itemCount; ++i)
            QCOMPARE(manifest.items.at(i).group, static_cast<int>(&group - manifest.groups.data()));
        const QString subject = group.subject.mid(m_base.size() + 1);
        // Rebuilds the groups column, for example "src/ 4" for a folder subject "src" holding four
        // counted files.
        grouped.append(QStringLiteral("%1%2 %3")
                           .arg(subject, group.folder ? QStringLiteral("/") : QString())
                           .arg(group.files));
    }
    // The groups together must cover every item, with none left over.
    QCOMPARE(next, manifest.items.size());
    QCOMPARE(grouped, groups);
    QCOMPARE(manifest.totalFiles, files);
    QCOMPARE(manifest.totalBytes, bytes);
}

void TestManifest::sourcesAndSizesAreTheFiles() {
    const std::atomic<int> cancel{0};
    // This folder entry is merged into the root, so each destination is the source path relative
    // to src/.
    const Manifest manifest = buildManifest({m_base + QStringLiteral("/src/")}, cancel);
    QVERIFY(!manifest.items.isEmpty());
    for (const ManifestItem& item : manifest.items) {
        const QString source = QFile::decodeName(item.source);
        QCOMPARE(source, m_base + QStringLiteral("/src/") + QFile::decodeName(item.destination));
        struct stat info {};
        // lstat rather than stat, so that a link's source is checked as the link itself and not
        // its target.
        QCOMPARE(::lstat(item.source.constData(), &info), 0);
        // Links are skipped because lstat's size and mode would describe the link rather than
        // anything the item copies.
        if (item.type == ManifestItem::Type::Link)
            continue;
        // Only files carry a size; folders are expected to report 0.
        QCOMPARE(item.size, item.type == ManifestItem::Type::File ? qint64(info.st_size) : 0);
        QCOMPARE(item.mode, quint32(info.st_mode & 07777));
    }
}

void TestManifest::cancelEndsTheListing() {
    // Cancel is already set before the call, so neither entry is listed and both totals stay
    // empty.
    const std::atomic<int> cancel{1};
    const Manifest manifest = buildManifest(
        {m_base + QStringLiteral("/src/"), m_base + QStringLiteral("/one.txt")}, cancel);
    QVERIFY(manifest.items.isEmpty());
    QCOMPARE(manifest.totalFiles, 0);
}

QTEST_GUILESS_MAIN(TestManifest)
#include "tst_Manifest.moc"
