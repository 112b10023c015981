// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/plan/PathHelpers.h"
#include "core/run/CopyRun.h"
#include "core/run/OneAtATimeRun.h"
#include "core/sources/SourceList.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Sticks come back from other people. Whatever a stick holds (links to the computer's
// folders or files, chains of links, a file system mounted inside it), a run writes
// nothing outside it: each item whose way on the stick meets a link or a mount is refused
// and named, and the rest of the run goes on.
namespace {

// Every name, link target and content under a folder, so that any change shows.
QByteArray digest(const QString& folder) {
    // Hashes every path under the folder, then each link's target instead of what it points to,
    // then each plain file's bytes; two calls on an untouched folder give the same digest, and any
    // added, removed, renamed or rewritten entry changes it.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext())
        names.append(it.next());
    // The iterator's order is not fixed, so sorting keeps the digest stable between the call
    // before the run and the one after.
    names.sort();
    for (const QString& name : std::as_const(names)) {
        const QFileInfo info(name);
        hash.addData(name.toUtf8());
        // Links are tested first because isFile() follows a link; a link to a file would otherwise
        // hash the outside file's bytes and not the link itself.
        if (info.isSymLink())
            hash.addData(info.symLinkTarget().toUtf8());
        else if (info.isFile())
            hash.addData(TestTree::readFile(name));
    }
    return hash.result();
}

} // namespace

class TestHostileSticks : public QObject {
    Q_OBJECT
private slots:
    void nothingOutsideTheStickChanges_data();
    void nothingOutsideTheStickChanges();
    void logNamesTheRefusedItem();
};

// Each trap is a small script of parts split by "; ": "name -> target" lays a link on the stick
// and "mount name" mounts a tmpfs there. The refused column lists, in report order, the items
// expected as failures, relative to the source folder; it is empty only for the file link, which
// is replaced rather than refused.
void TestHostileSticks::nothingOutsideTheStickChanges_data() {
    QTest::addColumn<QString>("trap");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("link to a folder outside")
        << "course -> OUTSIDE" << QStringList{"course", "course/a.txt"};
    QTest::newRow("link to a file outside") << "notes.txt -> OUTSIDE/notes.txt" << QStringList{};
    QTest::newRow("chain of links that ends outside")
        << "course -> hop; hop -> OUTSIDE" << QStringList{"course", "course/a.txt"};
    QTest::newRow("link that stays inside the stick")
        << "course -> inside" << QStringList{"course", "course/a.txt"};
    QTest::newRow("a file system mounted inside the stick")
        << "mount course" << QStringList{"course/a.txt"};
}

void TestHostileSticks::nothingOutsideTheStickChanges() {
    QFETCH(QString, trap);
    QFETCH(QStringList, refused);
    QUORVEL_REQUIRE_MOUNTS();
    // A 16 MiB (16 << 20 bytes) ext4 image labelled STICK, so links and mounts can be laid on it.
    auto stick = ScopedMount::ext4Image(16 << 20, false, "STICK");
    QVERIFY(stick);
    QTemporaryDir src, outside;
    TestTree::writeFile(src.filePath("course/a.txt"), "lesson");
    TestTree::writeFile(src.filePath("notes.txt"), "new notes");
    TestTree::writeFile(src.filePath("z.txt"), "last");
    TestTree::writeFile(outside.filePath("notes.txt"), "the user's own notes");
    TestTree::writeFile(outside.filePath("a.txt"), "the user's own a");
    // The target of the row whose link stays on the stick; it is checked to stay empty after the
    // run.
    TestTree::makeDir(stick->path() + "/inside");

    std::unique_ptr<MountAt> inner;
    for (const QString& part : trap.split("; ")) {
        if (part.startsWith("mount ")) {
            // mid(6) drops the six characters of "mount ", leaving the folder to mount over, here
            // "course".
            inner = std::make_unique<MountAt>(TestTree::makeDir(stick->path() + "/" + part.mid(6)),
                                              "tmpfs", "size=1m");
            QVERIFY(inner->mounted());
            continue;
        }
        // For "course -> hop; hop -> OUTSIDE" this makes two links: course points to the relative
        // name hop, and hop points to the outside folder's path.
        QString target = part.section(" -> ", 1);
        target.replace("OUTSIDE", outside.path());
        QVERIFY(QFile::link(target, stick->path() + "/" + part.section(" -> ", 0, 0)));
    }
    // Taken after the traps are laid, so only what the run writes can change it.
    const QByteArray outsideBefore = digest(outside.path());

    CopyRun run;
    RunReport report;
    bool ended = false;
    connect(&run, &CopyRun::ended, this, [&](const RunReport& r) {
        report = r;
        ended = true;
    });
    // One source folder onto one drive, so the report has exactly one lane.
    run.start({src.path() + "/"}, {{stick->root(), "STICK"}}, 1);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);

    QCOMPARE(digest(outside.path()), outsideBefore);
    if (inner)
        QVERIFY(TestTree::listTree(inner->path()).isEmpty());
    QCOMPARE(TestTree::listTree(stick->path() + "/inside"), QStringList());
    // The rest of the run went on.
    QCOMPARE(TestTree::readFile(stick->path() + "/z.txt"), QByteArray("last"));
    QCOMPARE(report.lanes.size(), 1);
    QStringList named;
    // A link is refused as a link, wherever it leads; a mount as a way off the stick.
    const FailureKind kind = inner ? FailureKind::MountOnDrive : FailureKind::LinkOnDrive;
    for (const ItemFailure& failure : report.lanes.first().outcome.failures) {
        QCOMPARE(failure.kind, kind);
        // Strips the source path and its slash, so "…/course/a.txt" becomes "course/a.txt" for
        // comparison with the row.
        named.append(failure.item.mid(src.path().size() + 1));
    }
    QCOMPARE(named, refused);
    // The bracketed text is the system's message for the error met: ELOOP when a link stands in
    // the way, EXDEV when a mount does.
    for (const QString& item : refused)
        QVERIFY(report.failureLines().contains(
            "STICK: " + src.filePath(item) + ": " + failureSentence(kind) + " (" +
            (inner ? QString("Invalid cross-device link")
                   : QString("Too many levels of symbolic links")) +
            ")"));
    if (refused.isEmpty()) {
        // A link where a file goes is replaced as a name; what it pointed to is untouched.
        QVERIFY(report.allComplete());
        QVERIFY(!QFileInfo(stick->path() + "/notes.txt").isSymLink());
        QCOMPARE(TestTree::readFile(stick->path() + "/notes.txt"), QByteArray("new notes"));
    }
}

void TestHostileSticks::logNamesTheRefusedItem() {
    QUORVEL_REQUIRE_MOUNTS();
    auto stick = ScopedMount::ext4Image(16 << 20, false, "STICK");
    QVERIFY(stick);
    QTemporaryDir src, outside;
    TestTree::writeFile(src.filePath("course/a.txt"), "lesson");
    TestTree::writeFile(src.filePath("z.txt"), "last");
    // A link where the copy's course folder goes, so writing course/a.txt through it would land in
    // the outside folder.
    QVERIFY(QFile::link(outside.path(), stick->path() + "/course"));

    SourceList sources;
    sources.append(src.path() + "/");
    DriveList drives;
    drives.append({stick->root(), "STICK", {}, true});
    QStringList rows;
    int ended = 0;
    OneAtATimeRun run(sources, drives);
    // Log rows are gathered so the summary for the source can be looked for, and all of them are
    // shown if it is missing.
    QObject::connect(&run, &OneAtATimeRun::logItem, [&](const QString& row) { rows.append(row); });
    QObject::connect(&run, &OneAtATimeRun::ended, [&] { ++ended; });
    run.startSeries();
    QTRY_COMPARE_WITH_TIMEOUT(ended, 1, 60000);
    QVERIFY(TestTree::listTree(outside.path()).isEmpty());
    // Two files in the source: z.txt is copied, and course/a.txt is refused because of the link.
    QVERIFY2(rows.contains(src.path() + ": 1 of 2 copied; 1 not copied: " +
                           failureSentence(FailureKind::LinkOnDrive) +
                           " (Too many levels of symbolic links)"),
             qPrintable(rows.join('\n')));
}

QTEST_GUILESS_MAIN(TestHostileSticks)
#include "tst_HostileSticks.moc"
