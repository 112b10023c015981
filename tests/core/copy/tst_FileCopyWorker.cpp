// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/copy/CopyWait.h"
#include "core/copy/FileCopyWorker.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file large enough that a copy is still running long after the test acts on it
// (the copy writes every byte to the disk before it reports it).
QString makeLargeSource(const QString& path) {
    return TestTree::writeSparseFile(path, qint64(1) << 30);
}

// Waits, without handling events, until the copy has reported progress beyond zero.
bool waitUntilUnderway(const FileCopyWorker& copy) {
    // Polls at most 20000 times, 1 ms apart, which is about 20 s. The loop also stops once the
    // state leaves kCopying; then the copy ended before any progress was seen, and the function
    // returns false.
    for (int i = 0; i < 20000 && copy.state() == FileCopyWorker::kCopying; ++i) {
        if (copy.progress() > 0.0f)
            return true;
        ::usleep(1000);
    }
    return false;
}

} // namespace

class TestFileCopyWorker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void idleObject();
    void copiesFile_data();
    void copiesFile();
    void failureKeepsReason_data();
    void failureKeepsReason();
    void fullDrive();
    void copyWhileCopyingIsIgnored();
    void cancelInTheMiddle_data();
    void cancelInTheMiddle();
    void destructionInTheMiddle();
    void reuseCopiesNewPaths();
    void severalCopiesAtOnce();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

// Runs before each test function and each data row, so each writes into its own new temporary
// folder.
void TestFileCopyWorker::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->path();
}

// A worker that was never started reports kCopied with zero progress. Neither form of cancel()
// finds anything to cancel, no failure reason is kept, and waitForCopy returns 0 at once.
void TestFileCopyWorker::idleObject() {
    FileCopyWorker copy;
    QCOMPARE(copy.state(), int(FileCopyWorker::kCopied));
    QCOMPARE(copy.progress(), 0.0f);
    QVERIFY(!copy.cancel(false));
    QVERIFY(!copy.cancel(true));
    QCOMPARE(copy.state(), int(FileCopyWorker::kCopied));
    QVERIFY(copy.failureReason().isEmpty());
    QCOMPARE(waitForCopy(copy), 0);
}

// The rows are an empty file, a 100-byte file and 20 MiB (20 << 20 bytes), the last named for
// needing several chunks.
void TestFileCopyWorker::copiesFile_data() {
    QTest::addColumn<qint64>("size");
    QTest::newRow("empty") << qint64(0);
    QTest::newRow("small") << qint64(100);
    QTest::newRow("several chunks") << qint64(20 << 20);
}

void TestFileCopyWorker::copiesFile() {
    QFETCH(qint64, size);
    const QString source = TestTree::writeSizedFile(m_folder + QStringLiteral("/a.bin"), size);
    const QString destination = m_folder + QStringLiteral("/out/a.bin");
    QDir().mkpath(m_folder + QStringLiteral("/out"));
    FileCopyWorker copy;
    copy.setSourcePath(source);
    copy.setDestinationPath(destination);
    QCOMPARE(copy.sourcePath(), source);
    QCOMPARE(copy.destinationPath(), destination);
    QThread* deliveredOn = nullptr;
    int finishedCount = 0;
    connect(&copy, &FileCopyWorker::finished, this, [&] {
        deliveredOn = QThread::currentThread();
        ++finishedCount;
    });

    copy.start();
    const int startState = copy.state();
    // The copy runs on a worker, so a small file may already be copied when state() is read right
    // after start(). Either 1 or 0 is accepted.
    QVERIFY(startState == 1 || startState == 0);
    QCOMPARE(waitForCopy(copy), 0);

    QCOMPARE(TestTree::readFile(destination), TestTree::readFile(source));
    QCOMPARE(copy.progress(), 1.0f);
    QVERIFY(copy.failureReason().isEmpty());
    QVERIFY(!copy.cancel(false));
    // QTRY_COMPARE handles events until finished has arrived once. The test therefore holds
    // whether waitForCopy delivered the signal already or left it queued.
    QTRY_COMPARE(finishedCount, 1);
    // finished must be delivered on the test thread, which owns the worker, and not on the thread
    // that did the copy.
    QCOMPARE(deliveredOn, QThread::currentThread());
    QCoreApplication::processEvents();
    // Handling events once more shows that no second finished was queued.
    QCOMPARE(finishedCount, 1);
}

// Each row pairs a setup with the exact text failureReason() must hold. The FIFO row expects the
// worker's own wording for a source that is not a regular file.
void TestFileCopyWorker::failureKeepsReason_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing source") << "missing source"
                                    << "No such file or directory";
    QTest::newRow("missing folder") << "missing folder"
                                    << "No such file or directory";
    QTest::newRow("read-only destination") << "read-only"
                                           << "Permission denied";
    QTest::newRow("FIFO") << "fifo"
                          << "Not a regular file";
}

void TestFileCopyWorker::failureKeepsReason() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString source = TestTree::writeFile(m_folder + QStringLiteral("/a.txt"), "new");
    QString destination = m_folder + QStringLiteral("/b.txt");
    if (kind == QLatin1String("missing source")) {
        source = m_folder + QStringLiteral("/gone.txt");
    } else if (kind == QLatin1String("missing folder")) {
        destination = m_folder + QStringLiteral("/no/b.txt");
    } else if (kind == QLatin1String("read-only")) {
        TestTree::writeFile(destination, "old");
        // Takes write permission away from an existing destination. The copy must fail with
        // Permission denied, and the old content must survive.
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::ReadGroup);
    } else if (kind == QLatin1String("fifo")) {
        source = m_folder + QStringLiteral("/pipe");
        // mkfifo makes a named pipe: a source that exists but is not a regular file. It returns 0
        // on success.
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0644), 0);
    }
    FileCopyWorker copy;
    copy.setSourcePath(source);
    copy.setDestinationPath(destination);

    copy.start();
    QCOMPARE(waitForCopy(copy), 2);

    QCOMPARE(copy.state(), int(FileCopyWorker::kCopyFailed));
    QCOMPARE(copy.failureReason(), reason);
    // After a failure there is nothing to cancel, and cancel() must leave the failed state as it
    // is.
    QVERIFY(!copy.cancel(false));
    QCOMPARE(copy.state(), int(FileCopyWorker::kCopyFailed));
    if (kind == QLatin1String("read-only"))
        QCOMPARE(TestTree::readFile(destination), QByteArray("old"));
    // Whatever the cause, no temporary file may remain in the destination's folder.
    QVERIFY(TestTree::temporaryFiles(QFileInfo(destination).path()).isEmpty());
}

void TestFileCopyWorker::fullDrive() {
    QUORVEL_REQUIRE_MOUNTS();
    // The mount holds 64 KiB, while the source is 512 KiB, eight times as much, so the copy runs
    // out of space part way through.
    const auto mount = ScopedMount::tmpfs(64 * 1024);
    QVERIFY(mount);
    const QString source =
        TestTree::writeSizedFile(m_folder + QStringLiteral("/large.bin"), 512 * 1024);
    const QString destination =
        TestTree::writeFile(mount->root() + QStringLiteral("large.bin"), "old");
    FileCopyWorker copy;
    copy.setSourcePath(source);
    copy.setDestinationPath(destination);

    copy.start();

    QCOMPARE(waitForCopy(copy), 2);
    QCOMPARE(copy.failureReason(), QStringLiteral("No space left on device"));
    // The existing destination keeps its old content and is the only file on the mount, so the
    // partial copy has been removed.
    QCOMPARE(TestTree::readFile(destination), QByteArray("old"));
    QCOMPARE(TestTree::listTree(mount->path()), QStringList{QStringLiteral("large.bin")});
}

void TestFileCopyWorker::copyWhileCopyingIsIgnored() {
    const QString source = makeLargeSource(m_folder + QStringLiteral("/large.bin"));
    const QString first = TestTree::makeDir(m_folder + QStringLiteral("/first"));
    // Two separate folders let the test see which destination a second start() writes to.
    const QString second = TestTree::makeDir(m_folder + QStringLiteral("/second"));
    // Replacing a file, the copy shows as a temporary file in its folder.
    TestTree::writeFile(first + QStringLiteral("/large.bin"), "old");
    FileCopyWorker copy;
    copy.setSourcePath(source);
    copy.setDestinationPath(first + QStringLiteral("/large.bin"));
    copy.start();
    // start() returns at once. Waiting until progress is above zero makes sure the copy is really
    // under way before the second start().
    QVERIFY(waitUntilUnderway(copy));

    copy.setDestinationPath(second + QStringLiteral("/large.bin"));
    // A start() while a copy runs is ignored. The state stays kCopying, the temporary file stays
    // in the first folder, and nothing appears in the second.
    copy.start();

    QCOMPARE(copy.state(), int(FileCopyWorker::kCopying));
    QCOMPARE(TestTree::temporaryFiles(first).size(), 1);
    QVERIFY(TestTree::listTree(second).isEmpty());
    // cancel(true) returns true for a running copy. Once it returns, the first destination still
    // holds its old content.
    QVERIFY(copy.cancel(true));
    QVERIFY(TestTree::listTree(second).isEmpty());
    QCOMPARE(TestTree::readFile(first + QStringLiteral("/large.bin")), QByteArray("old"));
}

void TestFileCopyWorker::cancelInTheMiddle_data() {
    QTest::addColumn<bool>("wait");
    QTest::newRow("without waiting") << false;
    QTest::newRow("waiting") << true;
}

void TestFileCopyWorker::cancelInTheMiddle() {
    QFETCH(bool, wait);
    const QString source = makeLargeSource(m_folder + QStringLiteral("/large.bin"));
    const QString out = TestTree::makeDir(m_folder + QStringLiteral("/out"));
    const QString destination = TestTree::writeFile(out + QStringLiteral("/large.bin"), "old");
    FileCopyWorker copy;
    copy.setSourcePath(source);
    copy.setDestinationPath(destination);
    copy.start();
    QVERIFY(waitUntilUnderway(copy));
    // Progress is read before cancelling, to check later that the cancel neither resets it nor
    // pushes it to 1.
    const float before = copy.progress();
    QVERIFY(before > 0.0f && before < 1.0f);

    QVERIFY(copy.cancel(wait));

    // Only a waiting cancel promises that the worker has ended on return. Without waiting, the
    // state and the temporary file are checked only after waitForCopy.
    if (wait) {
        // The worker has ended by now: the result and the clean-up are already there.
        QCOMPARE(copy.state(), int(FileCopyWorker::kCopyFailed));
        QVERIFY(TestTree::temporaryFiles(out).isEmpty());
    }
    QCOMPARE(waitForCopy(copy), 2);
    QCOMPARE(copy.failureReason(), QStringLiteral("Operation canceled"));
    QVERIFY(copy.progress() >= before && copy.progress() < 1.0f);
    QCOMPARE(TestTree::readFile(destination), QByteArray("old"));
    QCOMPARE(TestTree::listTree(out), QStringList{QStringLiteral("large.bin")});
    // A second cancel after the copy has ended returns false.
    QVERIFY(!copy.cancel(false));
}

void TestFileCopyWorker::destructionInTheMiddle() {
    const QString source = makeLargeSource(m_folder + QStringLiteral("/large.bin"));
    const QString out = TestTree::makeDir(m_folder + QStringLiteral("/out"));
    const QString destination = TestTree::writeFile(out + QStringLiteral("/large.bin"), "old");
    // Counts finished signals that reach this test, which must be none once the worker is
    // destroyed.
    int finishedCount = 0;
    {
        auto copy = std::make_unique<FileCopyWorker>();
        connect(copy.get(), &FileCopyWorker::finished, this, [&] { ++finishedCount; });
        copy->setSourcePath(source);
        copy->setDestinationPath(destination);
        copy->start();
        QVERIFY(waitUntilUnderway(*copy));
        // Exactly one temporary file exists while the copy runs. Leaving the block destroys the
        // worker mid-copy.
        QCOMPARE(TestTree::temporaryFiles(out).size(), 1);
    }
    // Destruction must remove the temporary file and leave the existing destination untouched.
    QVERIFY(TestTree::temporaryFiles(out).isEmpty());
    QCOMPARE(TestTree::readFile(destination), QByteArray("old"));
    // The worker's last word was addressed to an object that is gone; it must not arrive.
    QCoreApplication::processEvents();
    QCOMPARE(finishedCount, 0);
}

void TestFileCopyWorker::reuseCopiesNewPaths() {
    const QString a = TestTree::writeFile(m_folder + QStringLiteral("/a.txt"), "first");
    const QString b = TestTree::writeFile(m_folder + QStringLiteral("/b.txt"), "second");
    FileCopyWorker copy;
    // The first run fails on a missing source; the paths set later must still be used.
    copy.setSourcePath(m_folder + QStringLiteral("/missing.txt"));
    copy.setDestinationPath(m_folder + QStringLiteral("/x.txt"));
    copy.start();
    QCOMPARE(waitForCopy(copy), 2);

    // Only the source changes, so this copy goes to x.txt, the destination set for the failed run.
    // It must succeed and leave no failure reason.
    copy.setSourcePath(a);
    copy.start();
    QCOMPARE(waitForCopy(copy), 0);
    QVERIFY(copy.failureReason().isEmpty());
    copy.setSourcePath(b);
    copy.setDestinationPath(m_folder + QStringLiteral("/y.txt"));
    copy.start();
    QCOMPARE(waitForCopy(copy), 0);

    QCOMPARE(TestTree::readFile(m_folder + QStringLiteral("/x.txt")), QByteArray("first"));
    QCOMPARE(TestTree::readFile(m_folder + QStringLiteral("/y.txt")), QByteArray("second"));
}

void TestFileCopyWorker::severalCopiesAtOnce() {
    // Objects that copy at the same time each get their own worker, and a copy cancelled
    // among them touches none of the others.
    constexpr int kCopies = 4;
    std::vector<std::unique_ptr<FileCopyWorker>> copies;
    for (int i = 0; i < kCopies; ++i) {
        const QString name = QStringLiteral("/s%1.bin").arg(i);
        QFile f(m_folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each source is 3 MiB (3 << 20 bytes) of a single letter, 'a' for the first up to 'd' for
        // the fourth, so a mixed-up copy shows in the content.
        QVERIFY(f.write(QByteArray(3 << 20, char('a' + i))) == 3 << 20);
        f.close();
        auto copy = std::make_unique<FileCopyWorker>();
        copy->setSourcePath(m_folder + name);
        copy->setDestinationPath(m_folder + QStringLiteral("/d%1.bin").arg(i));
        copies.push_back(std::move(copy));
    }
    auto large = std::make_unique<FileCopyWorker>();
    large->setSourcePath(makeLargeSource(m_folder + QStringLiteral("/large.bin")));
    large->setDestinationPath(m_folder + QStringLiteral("/large-copy.bin"));
    large->start();
    // The large copy must be running before the four small ones start, so all five run at the same
    // time.
    QVERIFY(waitUntilUnderway(*large));
    for (auto& copy : copies)
        copy->start();
    // The large copy is cancelled with waiting while the small ones may still be running. None of
    // them may fail or end with wrong content.
    QVERIFY(large->cancel(true));
    for (int i = 0; i < kCopies; ++i) {
        QCOMPARE(waitForCopy(*copies[i]), 0);
        QCOMPARE(TestTree::readFile(copies[i]->destinationPath()),
                 QByteArray(3 << 20, char('a' + i)));
    }
    // The cancelled copy ends in state 2, the failed state. It leaves no file at its destination
    // and no temporary file in the folder.
    QCOMPARE(large->state(), 2);
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/large-copy.bin")));
    QCOMPARE(TestTree::temporaryFiles(m_folder), QStringList());
}

QTEST_GUILESS_MAIN(TestFileCopyWorker)
#include "tst_FileCopyWorker.moc"
