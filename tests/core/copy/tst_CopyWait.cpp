// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/copy/CopyWait.h"
#include "core/copy/FileCopyWorker.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

// init() runs before every test function, so each test gets a new temporary folder. Replacing
// m_dir destroys the previous QTemporaryDir, which removes its folder.
class TestCopyWait : public QObject {
    Q_OBJECT
private slots:
    void init();
    void eventsRunWhileWaiting();
    void copyEndedBeforeTheWait();
    void cancelDuringTheWait();
    void objectDestroyedDuringTheWait();
    void eventsRunDuringManyQuickCopies();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestCopyWait::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->path();
}

void TestCopyWait::eventsRunWhileWaiting() {
    const QString source = TestTree::writeSparseFile(m_folder + QStringLiteral("/a.bin"), 96 << 20);
    FileCopyWorker copy;
    copy.setSourcePath(source);
    copy.setDestinationPath(m_folder + QStringLiteral("/b.bin"));
    // Counts only the ticks that arrive while the worker's state is 1, that is, while it is still
    // copying. Ticks handled after the copy has ended are not counted.
    int ticksWhileCopying = 0;
    QTimer timer;
    timer.setInterval(2);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (copy.state() == 1)
            ++ticksWhileCopying;
    });
    timer.start();

    copy.start();
    // The timer belongs to this thread, so ticks can only be counted if waitForCopy handles this
    // thread's events while the 96 MiB copy (96 << 20 bytes) runs.
    QCOMPARE(waitForCopy(copy), 0);

    QVERIFY(ticksWhileCopying > 1);
    QCOMPARE(QFileInfo(m_folder + QStringLiteral("/b.bin")).size(), qint64(96 << 20));
}

void TestCopyWait::copyEndedBeforeTheWait() {
    // The copy ends (and the worker has posted its last word) before the wait begins: the
    // wait must neither miss the end nor hang.
    const QString source = TestTree::writeFile(m_folder + QStringLiteral("/a.txt"), "data");
    FileCopyWorker copy;
    copy.setSourcePath(source);
    copy.setDestinationPath(m_folder + QStringLiteral("/b.txt"));
    copy.start();
    ::usleep(200 * 1000);
    QCOMPARE(waitForCopy(copy), 0);
    // A second wait on a copy that has already ended must return the same result straight away.
    QCOMPARE(waitForCopy(copy), 0);

    copy.setSourcePath(m_folder + QStringLiteral("/missing.txt"));
    copy.start();
    // Here events are handled first, so the end of this failed copy is delivered before the wait
    // begins; the wait must still report failure, 2.
    QTest::qWait(100);
    QCOMPARE(waitForCopy(copy), 2);
}

void TestCopyWait::cancelDuringTheWait() {
    const QString source =
        TestTree::writeSparseFile(m_folder + QStringLiteral("/a.bin"), qint64(1) << 30);
    FileCopyWorker copy;
    copy.setSourcePath(source);
    copy.setDestinationPath(m_folder + QStringLiteral("/b.bin"));
    // The single shot fires 50 ms in, while waitForCopy is handling events on this thread.
    // cancel(false) returns true because the 1 GiB copy is still running.
    QTimer::singleShot(50, &copy, [&] { QVERIFY(copy.cancel(false)); });

    copy.start();
    QCOMPARE(waitForCopy(copy), 2);

    // A cancelled copy leaves no file at its destination.
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/b.bin")));
}

void TestCopyWait::objectDestroyedDuringTheWait() {
    const QString source =
        TestTree::writeSparseFile(m_folder + QStringLiteral("/a.bin"), qint64(1) << 30);
    auto* copy = new FileCopyWorker;
    copy->setSourcePath(source);
    copy->setDestinationPath(m_folder + QStringLiteral("/b.bin"));
    // Deletes the worker from inside the wait. The wait must then return 2 rather than hang, and
    // only the source may remain in the folder.
    QTimer::singleShot(50, this, [copy] { delete copy; });

    copy->start();
    QCOMPARE(waitForCopy(*copy), 2);

    QCOMPARE(TestTree::listTree(m_folder), QStringList{QStringLiteral("a.bin")});
}

void TestCopyWait::eventsRunDuringManyQuickCopies() {
    // Copies that have always ended by the time the wait begins, as small files often
    // have: the caller's events must still be handled while the run goes on.
    QDir().mkpath(m_folder + QStringLiteral("/out"));
    const QString source = TestTree::writeFile(m_folder + QStringLiteral("/a.txt"), "a");
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    timer.start();
    QElapsedTimer clock;
    clock.start();
    int copied = 0;
    // For 300 ms, each pass uses a new worker that writes a new file, out/0.txt, out/1.txt and so
    // on.
    while (clock.elapsed() < 300) {
        FileCopyWorker copy;
        copy.setSourcePath(source);
        copy.setDestinationPath(m_folder + QStringLiteral("/out/%1.txt").arg(copied));
        copy.start();
        // This usleep loop handles no events, so the copy has always ended before waitForCopy is
        // called, and ticks can only be handled inside the waits.
        while (copy.state() == 1)
            ::usleep(500);
        QCOMPARE(waitForCopy(copy), 0);
        ++copied;
    }
    // Ticks are due every millisecond; handled every few milliseconds, they number dozens.
    QVERIFY2(ticks >= 10,
             qPrintable(QStringLiteral("%1 ticks in %2 copies").arg(ticks).arg(copied)));
}

QTEST_GUILESS_MAIN(TestCopyWait)
#include "tst_CopyWait.moc"
