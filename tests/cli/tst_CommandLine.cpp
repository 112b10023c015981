#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// The command line for scripts and labs, run as a script would run it, on real mounts.
namespace {

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

Outcome run(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(QUORVEL_PROGRAM), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void usageErrors_data();
    void usageErrors();
    void copiesToEveryDrive();
    void driveThatFallsShortExitsOne();
    void interruptStopsSafely();
};

void TestCommandLine::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no source") << QStringList{"copy", "--to", "/tmp"};
    QTest::newRow("no drive") << QStringList{"copy", "/tmp"};
    QTest::newRow("unknown option") << QStringList{"copy", "--fast", "/tmp", "--to", "/tmp"};
    QTest::newRow("source with ..") << QStringList{"copy", "/tmp/../etc/", "--to", "/tmp"};
    QTest::newRow("drive that is no folder")
        << QStringList{"copy", "/tmp", "--to", "/no/such/drive"};
    QTest::newRow("at a time 0") << QStringList{"copy", "--at-a-time", "0", "/tmp", "--to", "/tmp"};
}

void TestCommandLine::usageErrors() {
    QFETCH(QStringList, args);
    const Outcome o = run(args);
    QCOMPARE(o.code, 2);
    QVERIFY2(o.err.contains("Usage:"), qPrintable(o.err));
}

void TestCommandLine::copiesToEveryDrive() {
    QUORVEL_REQUIRE_MOUNTS();
    auto one = ScopedMount::tmpfs(8 << 20);
    auto two = ScopedMount::tmpfs(8 << 20);
    QVERIFY(one && two);
    QTemporaryDir src;
    TestTree::writeSizedFile(src.filePath("Kurs/big.bin"), 2 << 20);
    TestTree::writeFile(src.filePath("Kurs/sub/x.txt"), "x");
    const Outcome o =
        run({"copy", "--depth", "1", src.filePath("Kurs") + "/", "--to", one->path(), two->path()});
    QCOMPARE(o.code, 0);
    for (const auto* drive : {one.get(), two.get()}) {
        QCOMPARE(TestTree::listTree(drive->path()),
                 (QStringList{"Kurs/", "Kurs/big.bin", "Kurs/sub/", "Kurs/sub/x.txt"}));
        QCOMPARE(TestTree::readFile(drive->path() + "/Kurs/big.bin"),
                 TestTree::readFile(src.filePath("Kurs/big.bin")));
        // Not a terminal: plain lines, the last one the drive's result.
        QVERIFY2(o.out.contains(drive->root() + "  Verified\n"), qPrintable(o.out));
    }
}

void TestCommandLine::driveThatFallsShortExitsOne() {
    QUORVEL_REQUIRE_MOUNTS();
    auto small = ScopedMount::tmpfs(256 << 10);
    auto roomy = ScopedMount::tmpfs(8 << 20);
    QVERIFY(small && roomy);
    QTemporaryDir src;
    const QString big = TestTree::writeSizedFile(src.filePath("big.bin"), 1 << 20);
    const Outcome o = run({"copy", "--json", big, "--to", small->path(), roomy->path()});
    QCOMPARE(o.code, 1);
    QVERIFY2(
        o.err.contains(small->root() + ": 1 of 1 files not copied (no space left on the drive)"),
        qPrintable(o.err));
    QVERIFY2(o.out.contains("\"event\":\"ended\""), qPrintable(o.out));
    QCOMPARE(TestTree::readFile(roomy->path() + "/big.bin"), TestTree::readFile(big));
}

void TestCommandLine::interruptStopsSafely() {
    QUORVEL_REQUIRE_MOUNTS();
    auto first = ScopedMount::ext4Image(320 << 20);
    auto second = ScopedMount::ext4Image(320 << 20);
    QVERIFY(first && second);
    QTemporaryDir src;
    const QString big = TestTree::writeSizedFile(src.filePath("big.bin"), 240 << 20);
    TestTree::writeFile(first->path() + "/big.bin", "the older copy");
    QProcess p;
    p.start(QStringLiteral(QUORVEL_PROGRAM),
            {"copy", "--at-a-time", "1", big, "--to", first->path(), second->path()});
    QVERIFY(p.waitForStarted());
    QString out;
    // Interrupted once the first drive is being written.
    QTRY_VERIFY_WITH_TIMEOUT(
        (out += QString::fromUtf8(p.readAllStandardOutput())).contains("Copying"), 60000);
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 130);
    // The file being replaced was abandoned: the older copy stays, whole; nothing half
    // written is left, and the second drive was never started.
    QCOMPARE(TestTree::readFile(first->path() + "/big.bin"), QByteArray("the older copy"));
    QVERIFY(TestTree::temporaryFiles(first->path()).isEmpty());
    QVERIFY(!QFile::exists(second->path() + "/big.bin"));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
