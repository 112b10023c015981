// SPDX-License-Identifier: GPL-3.0-or-later

// "Format before copying": each stick formatted through UDisks2 (a mock on a bus this test
// starts itself, which mounts sticks again as plain folders of the test), then filled in a
// lane of its own; a stick that could not be formatted is never written.
#include "core/run/FormatThenCopy.h"
#include "platform/UDisks2.h"
#include "support/FakeVolumes.h"
#include "support/MockUDisks2.h"
#include "support/TestTree.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestFormatThenCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachStickIsFormattedThenFilled();

private:
    QString addStick(const QString& name, const QString& label, bool busy);

    QTemporaryDir m_dir;
    MockUDisks2 m_mock;
    QString m_noMock;
    FakeVolumes m_volumes;
};

void TestFormatThenCopy::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_noMock = m_mock.start(m_dir.path());
    if (!m_noMock.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no mock UDisks2: ") + m_noMock));
    m_mock.setMountFolder(m_dir.filePath("media"));
}

QString TestFormatThenCopy::addStick(const QString& name, const QString& label, bool busy) {
    return m_mock.addMountedStick(m_volumes, m_dir.filePath("old"), name, label, qint64(16) << 30,
                                  true, busy);
}

void TestFormatThenCopy::eachStickIsFormattedThenFilled() {
    const QString busy = addStick("sdb", "OPEN", /*busy=*/true);
    const QString free = addStick("sdc", "OLD", /*busy=*/false);
    TestTree::writeFile(busy + "left.txt", "the old stick's file");
    TestTree::writeFile(m_dir.filePath("src/Kurs/a.txt"), "a");
    TestTree::writeFile(m_dir.filePath("src/Kurs/sub/b.txt"), "b");
    const UDisks2 udisks(m_mock.connection());
    StickFormatter formatter(m_volumes, udisks, [] { return false; });
    CopyRun run;
    // The mock mounts a stick again as a plain folder.
    RunOptions options;
    options.plainFoldersCountAsDrives = true;
    run.setOptions(options);
    FormatThenCopy both(formatter, run);
    const QList<ManifestEntry> entries{{m_dir.filePath("src/Kurs/"), 0}};

    // Only after the question, with the sticks prepared.
    QVERIFY(!both.start(entries, 2));
    QSignalSpy prepared(&formatter, &StickFormatter::prepared);
    formatter.prepare({{busy, free}, "vfat", "kurs"});
    QVERIFY(prepared.wait(20000));

    QSignalSpy formatted(&both, &FormatThenCopy::stickFormatted);
    QSignalSpy ended(&both, &FormatThenCopy::ended);
    QVERIFY(both.start(entries, 2));
    QVERIFY(both.isActive());
    QVERIFY(ended.wait(60000));
    QVERIFY(!both.isActive());
    QCOMPARE(formatted.count(), 2);

    const auto report = ended.first().at(0).value<RunReport>();
    const auto formats = ended.first().at(1).value<QList<FormatOutcome>>();
    QCOMPARE(formats.size(), 2);
    QVERIFY(!formats.at(0).ok);
    QVERIFY(formats.at(1).ok);
    const QString newRoot = m_dir.filePath("media/KURS/");
    QCOMPARE(formats.at(1).newRoot, newRoot);
    // Only the formatted stick was written, under its new root and label; the report names
    // the other as never written, and why.
    QCOMPARE(report.lanes.size(), 2);
    QCOMPARE(report.lanes.first().drive.root, newRoot);
    QCOMPARE(report.lanes.first().drive.name, QString("KURS"));
    QCOMPARE(report.lanes.first().outcome.result, LaneOutcome::Result::Complete);
    QCOMPARE(report.lanes.last().drive.root, busy);
    QCOMPARE(report.lanes.last().outcome.result, LaneOutcome::Result::NotStarted);
    QVERIFY(!report.allComplete());
    QCOMPARE(report.shortfallLines(),
             QStringList{"OPEN: not written (not formatted: " + formats.at(0).error + ")"});
    QCOMPARE(TestTree::listTree(newRoot), (QStringList{"a.txt", "sub/", "sub/b.txt"}));
    QCOMPARE(TestTree::listTree(busy), QStringList{"left.txt"});
    QCOMPARE(TestTree::listTree(free), QStringList());
}

QTEST_GUILESS_MAIN(TestFormatThenCopy)
#include "tst_FormatThenCopy.moc"
