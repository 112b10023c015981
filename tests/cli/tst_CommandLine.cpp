// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandLine.h"
#include "support/FakeSysfs.h"
#include "support/MockUDisks2.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

// The command line for scripts and labs, run as a script would run it, on real mounts.
namespace {

// Result of one run of the program: code is the exit code when the process exited normally and -1
// after a crash, so a crash never matches an expected 0, 1 or 2; out and err are the whole of
// stdout and stderr decoded as UTF-8.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// The program's environment for a test: its own settings, and a window system that does
// not exist, so that a command line which opened the windows would fail at once.
QProcessEnvironment environment(const QString& settings) {
    // Starts from the test runner's own environment, so PATH and the rest stay as they are, and
    // overrides only the two variables below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program keeps its settings under the test's temporary settings folder, so no run reads
    // or changes the user's own settings.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-windows-here"));
    return env;
}

// Starts the program with args, waits at most 120 s, and collects its status and both streams. An
// empty env means "build one with environment(settings)". A caller that needs more, such as a
// system bus address, passes its own env, and settings is then not used.
Outcome run(const QStringList& args, const QString& settings,
            const QString& workingFolder = QString(),
            const QProcessEnvironment& env = QProcessEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env.isEmpty() ? environment(settings) : env);
    if (!workingFolder.isEmpty())
        p.setWorkingDirectory(workingFolder);
    // QUORVEL_PROGRAM is a string literal naming the built program; arguments go straight to it,
    // with no shell between.
    p.start(QStringLiteral(QUORVEL_PROGRAM), args);
    // QProcess buffers everything the child wrote, so reading after the wait returns all of stdout
    // and stderr.
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Puts a drive's path wherever "DRIVE" occurs in an argument. replaceInStrings replaces
// substrings, and the data rows use "DRIVE" only as a whole argument. args is taken by value, so
// the fetched row itself is left unchanged.
QStringList withDrive(QStringList args, const QString& drive) {
    args.replaceInStrings(QStringLiteral("DRIVE"), drive);
    return args;
}

} // namespace

// Drives the built program as a child process, as a script would, checking exit codes, stdout,
// stderr, reports and the files left on mounted test drives. Each slot ending in _data feeds rows
// to the slot of the same name.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandOrWindows_data();
    void commandOrWindows();
    void usageErrors_data();
    void usageErrors();
    void copiesToEveryDrive();
    void whereSourcesLand_data();
    void whereSourcesLand();
    void labelSharedByDrivesWritesEachOnce();
    void driveThatFallsShortExitsOne();
    void sticksAreKnownBySerialAndReported();
    void stopSignalsStopSafely_data();
    void stopSignalsStopSafely();
    void outputReaderGoneDoesNotEndTheRun();
    void checkOfTrueStickExitsZero();
    void checkOfCounterfeitStickExitsOne();
    void checkStopsOnSignalAndLeavesNothing();
    void formatRefusesBeforeAnythingStarts_data();
    void formatRefusesBeforeAnythingStarts();
    void formatsSticksThroughUDisks2_data();
    void formatsSticksThroughUDisks2();

private:
    // Lives for the whole test case and holds the settings folder and the plain folder; it is
    // removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Passed as XDG_CONFIG_HOME to every run of the program.
    QString m_settings;
    // A folder that is no drive's mount point.
    QString m_plainFolder;
};

// Runs once before any test slot, so every row shares the same two folders.
void TestCommandLine::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_settings = TestTree::makeDir(m_dir.filePath("settings"));
    m_plainFolder = TestTree::makeDir(m_dir.filePath("x"));
}

// Each row gives the words after the program name and whether isCommandLine must take them as the
// command line. Qt's own options and an empty list mean the windows.
void TestCommandLine::commandOrWindows_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("Qt's platform option") << QStringList{"-platform", "offscreen"} << false;
    QTest::newRow("Qt's style option") << QStringList{"-style", "fusion"} << false;
    QTest::newRow("Qt's geometry option") << QStringList{"-geometry", "800x600+0+0"} << false;
    QTest::newRow("copy") << QStringList{"copy", "a", "--to", "b"} << true;
    QTest::newRow("drives") << QStringList{"drives"} << true;
    QTest::newRow("check") << QStringList{"check", "STICK"} << true;
    QTest::newRow("help") << QStringList{"--help"} << true;
    QTest::newRow("version") << QStringList{"--version"} << true;
    // A misspelt or unknown word still counts as the command line, so the program can answer
    // "unknown command" on stderr (see usageErrors) instead of opening windows.
    QTest::newRow("misspelt command") << QStringList{"cpoy", "a", "--to", "b"} << true;
    QTest::newRow("unknown word") << QStringList{"foo"} << true;
}

// Whether a start is the command line's or the windows' is decided before Qt reads its
// options (the windows need a display, the command line must not).
void TestCommandLine::commandOrWindows() {
    // Builds argc and argv as main receives them: the program's name first, then each argument as
    // UTF-8 bytes.
    QFETCH(QStringList, args);
    QFETCH(bool, commandLine);
    QList<QByteArray> bytes{"quorvel"};
    for (const QString& arg : std::as_const(args))
        bytes.append(arg.toUtf8());
    // argv points into the QByteArrays in bytes, so bytes must outlive the call and must not
    // change after this loop. The non-const reference makes data() return the writable char* that
    // main's argv has.
    QList<char*> argv;
    for (QByteArray& arg : bytes)
        argv.append(arg.data());
    QCOMPARE(isCommandLine(static_cast<int>(argv.size()), argv.data()), commandLine);
}

// Each row: the arguments, and the words expected right after "quorvel: " on the first line of
// stderr.
void TestCommandLine::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("words");
    const auto row = [](const char* name, const QStringList& args, const QString& words) {
        QTest::newRow(name) << args << words;
    };
    // A real folder that is not a mount point, so errors about it come from the mount check and
    // not from a missing path.
    const QString folder = m_plainFolder;
    row("no source", {"copy", "--to", folder}, "copy needs at least one source");
    row("no drive", {"copy", "/etc/hostname"}, "copy needs --to DRIVE... or --to-all-removable");
    // Everything after "--" is a source, so this "--to" names no drive and the copy has no
    // destination.
    row("--to after -- is a source", {"copy", "/etc/hostname", "--", "--to", folder},
        "copy needs --to DRIVE... or --to-all-removable");
    row("unknown option", {"copy", "--fast", "/etc/hostname", "--to", folder},
        "unknown option for copy: --fast");
    row("unknown short option", {"copy", "-r", "/etc/hostname", "--to", folder},
        "unknown option for copy: -r");
    row("empty source", {"copy", "", "--to", folder}, "a source is empty");
    row("empty drive", {"copy", "/etc/hostname", "--to", ""}, "a drive named by --to is empty");
    // The message quotes the drive as typed, so the trailing '/' appears in it too.
    row("folder that is not a mount point", {"copy", "/etc/hostname", "--to", folder},
        folder + " is not a mounted drive");
    row("folder that is not a mount point, with its '/'",
        {"copy", "/etc/hostname", "--to", folder + "/"}, folder + "/ is not a mounted drive");
    row("path to nothing", {"copy", "/etc/hostname", "--to", "/no/such/drive"},
        "/no/such/drive is not a mounted drive");
    row("label no drive carries", {"copy", "/etc/hostname", "--to", "NO-SUCH-STICK"},
        "no mounted drive is labelled NO-SUCH-STICK");
    // Rejected values for --at-a-time: letters, zero, a fraction, a negative, 256 (one past 255),
    // a leading '+' and an exponent. Each row name carries the value so that the rows stay
    // distinct.
    for (const char* value : {"abc", "0", "2.5", "-1", "256", "+3", "1e2"}) {
        const QByteArray name = QByteArray("at a time ") + value;
        row(name.constData(), {"copy", "--at-a-time", value, "/etc/hostname", "--to", folder},
            QStringLiteral("--at-a-time takes a whole number from 1 to 255, not \"%1\"")
                .arg(value));
    }
    // --at-a-time as the last argument has no number, and the message then leaves out the `not
    // "..."` part.
    row("at a time without its number", {"copy", "/etc/hostname", "--to", folder, "--at-a-time"},
        "--at-a-time takes a whole number from 1 to 255");
    // --depth allows 0, unlike --at-a-time, so 0 is not in this list of rejected values.
    for (const char* value : {"abc", "2.5", "-1", "256"}) {
        const QByteArray name = QByteArray("depth ") + value;
        row(name.constData(), {"copy", "--depth", value, "/etc/hostname", "--to", folder},
            QStringLiteral("--depth takes a whole number from 0 to 255, not \"%1\"").arg(value));
    }
    row("misspelt command", {"cpoy", "/etc/hostname", "--to", folder}, "unknown command \"cpoy\"");
    row("unknown command", {"foo"}, "unknown command \"foo\"");
    row("unknown option for drives", {"drives", "--every"}, "unknown option for drives: --every");
    row("check without a drive", {"check"}, "check needs at least one drive");
    // --json is an option, not a drive, so check still has nothing to check.
    row("check, json only", {"check", "--json"}, "check needs at least one drive");
    row("unknown option for check", {"check", "--fast", folder},
        "unknown option for check: --fast");
    row("empty drive to check", {"check", ""}, "a drive to check is empty");
    row("check of a folder that is not a mount point", {"check", folder},
        folder + " is not a mounted drive");
    row("check of a label no drive carries", {"check", "NO-SUCH-STICK"},
        "no mounted drive is labelled NO-SUCH-STICK");
    // The label is required even when none is wanted; the empty string given with --label means no
    // label.
    row("format without --label", {"format", "--yes", folder},
        "format needs --label NAME (\"\" for no label)");
    row("format without a drive", {"format", "--yes", "--label", "KURS"},
        "format needs at least one drive");
    row("format as another file system", {"format", "--fs", "ntfs", "--label", "K", folder},
        "--fs takes vfat or exfat, not \"ntfs\"");
    row("unknown option for format", {"format", "--quick", "--label", "K", folder},
        "unknown option for format: --quick");
    // With --yes and --label both present, parsing gets as far as the drive lookup, and the plain
    // folder fails there.
    row("format of a folder that is not a drive", {"format", "--yes", "--label", "K", folder},
        folder + " is not a mounted drive");
}

// A usage error must exit with 2 and write the reason as the first line of stderr, followed by
// text containing "Usage:". Nothing may go to stdout, so a script reading stdout sees no output at
// all.
void TestCommandLine::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, words);
    const Outcome o = run(args, m_settings);
    QCOMPARE(o.code, 2);
    QVERIFY2(o.err.startsWith("quorvel: " + words + "\n"), qPrintable(o.err));
    QVERIFY2(o.err.contains("Usage:"), qPrintable(o.err));
    QVERIFY2(o.out.isEmpty(), qPrintable(o.out));
}

// Two 8 MiB tmpfs drives (8 << 20 = 8388608 bytes) each receive a 2 MiB file and a nested file.
// With "Kurs/" at depth 1 the folder itself is kept, so both drives hold Kurs/ with the two files,
// counted as "2 files".
void TestCommandLine::copiesToEveryDrive() {
    QUORVEL_REQUIRE_MOUNTS();
    auto one = ScopedMount::tmpfs(8 << 20);
    auto two = ScopedMount::tmpfs(8 << 20);
    QVERIFY(one && two);
    QTemporaryDir src;
    TestTree::writeSizedFile(src.filePath("Kurs/big.bin"), 2 << 20);
    TestTree::writeFile(src.filePath("Kurs/sub/x.txt"), "x");
    const Outcome o =
        run({"copy", "--depth", "1", src.filePath("Kurs") + "/", "--to", one->path(), two->path()},
            m_settings);
    QCOMPARE(o.code, 0);
    // Every drive is checked separately: the same tree, the big file byte for byte, and both of
    // its output lines.
    for (const auto* drive : {one.get(), two.get()}) {
        QCOMPARE(TestTree::listTree(drive->path()),
                 (QStringList{"Kurs/", "Kurs/big.bin", "Kurs/sub/", "Kurs/sub/x.txt"}));
        QCOMPARE(TestTree::readFile(drive->path() + "/Kurs/big.bin"),
                 TestTree::readFile(src.filePath("Kurs/big.bin")));
        // Not a terminal: plain lines, the drive's result, then what it received.
        QVERIFY2(o.out.contains(drive->root() + "  Verified\n"), qPrintable(o.out));
        // The root is escaped because a mount path may hold regex characters; ".*" covers the size
        // text between the count and the verdict.
        QVERIFY2(o.out.contains(QRegularExpression(QRegularExpression::escape(drive->root()) +
                                                   ": 2 files, .* all copied and verified\n")),
                 qPrintable(o.out));
    }
}

// Each row gives the copy's arguments, with DRIVE standing for the stick, and the tree expected on
// the stick afterwards.
void TestCommandLine::whereSourcesLand_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("tree");
    // Run from top/work, which holds Kurs/ (a.txt, sub/b.txt), notes.txt and -n.txt; its
    // neighbour top/other holds x.txt.
    const QStringList kurs{"Kurs/", "Kurs/a.txt", "Kurs/sub/", "Kurs/sub/b.txt"};
    QTest::newRow("a folder without '/' lands as itself")
        << QStringList{"copy", "Kurs", "--to", "DRIVE"} << kurs;
    // A trailing '/' copies the folder's contents, so a.txt and sub/ land at the stick's root with
    // no Kurs/ above them.
    QTest::newRow("a folder with '/' is merged into the root")
        << QStringList{"copy", "Kurs/", "--to", "DRIVE"}
        << QStringList{"a.txt", "sub/", "sub/b.txt"};
    QTest::newRow("a folder with '/' at depth 1")
        << QStringList{"copy", "--depth", "1", "Kurs/", "--to", "DRIVE"} << kurs;
    QTest::newRow("a folder without '/' at depth 1 is still itself")
        << QStringList{"copy", "--depth", "1", "Kurs", "--to", "DRIVE"} << kurs;
    // Depth 2 keeps two levels of the source's path, so the run folder's own name "work" lands
    // above Kurs.
    QTest::newRow("a folder without '/' at depth 2 keeps the folder above")
        << QStringList{"copy", "--depth", "2", "Kurs", "--to", "DRIVE"}
        << QStringList{"work/", "work/Kurs/", "work/Kurs/a.txt", "work/Kurs/sub/",
                       "work/Kurs/sub/b.txt"};
    QTest::newRow("a file lands at the root")
        << QStringList{"copy", "notes.txt", "--to", "DRIVE"} << QStringList{"notes.txt"};
    QTest::newRow("a file at depth 1 keeps its folder")
        << QStringList{"copy", "--depth", "1", "notes.txt", "--to", "DRIVE"}
        << QStringList{"work/", "work/notes.txt"};
    QTest::newRow("./ before a folder") << QStringList{"copy", "./Kurs", "--to", "DRIVE"} << kurs;
    // From top/work, "../other/x.txt" is top/other/x.txt. Depth 1 then keeps "other", the resolved
    // folder's name, never "..".
    QTest::newRow("../ resolved to the real folder's name")
        << QStringList{"copy", "--depth", "1", "../other/x.txt", "--to", "DRIVE"}
        << QStringList{"other/", "other/x.txt"};
    // "Kurs/../notes.txt" is resolved first to the file notes.txt, which lands at the root like
    // any plain file.
    QTest::newRow(".. in the middle")
        << QStringList{"copy", "Kurs/../notes.txt", "--to", "DRIVE"} << QStringList{"notes.txt"};
    QTest::newRow(". is the current folder's contents")
        << QStringList{"copy", ".", "--to", "DRIVE"}
        << QStringList{"-n.txt"} + kurs + QStringList{"notes.txt"};
    // "--" ends the options, so "-n.txt" is a source. Before "--" a name starting with '-' is
    // refused, as the "unknown short option" usage row shows.
    QTest::newRow("after -- a name starting with '-' is a source")
        << QStringList{"copy", "--to", "DRIVE", "--", "-n.txt", "Kurs"}
        << QStringList{"-n.txt"} + kurs;
}

// Where each kind of source lands on a real stick, named as a script names it, from the
// folder the script runs in.
void TestCommandLine::whereSourcesLand() {
    // Skips when the test cannot mount; each row gets a fresh 16 MiB ext4 image, so no row sees
    // another row's files.
    QUORVEL_REQUIRE_MOUNTS();
    QFETCH(QStringList, args);
    QFETCH(QStringList, tree);
    auto stick = ScopedMount::ext4Image(16 << 20);
    QVERIFY(stick);
    QTemporaryDir src;
    // Source layout: top/work holds Kurs/ (a.txt, sub/b.txt), notes.txt and -n.txt, and top/other
    // holds x.txt.
    TestTree::writeFile(src.filePath("top/work/Kurs/a.txt"), "a");
    TestTree::writeFile(src.filePath("top/work/Kurs/sub/b.txt"), "b");
    TestTree::writeFile(src.filePath("top/work/notes.txt"), "notes");
    TestTree::writeFile(src.filePath("top/work/-n.txt"), "n");
    TestTree::writeFile(src.filePath("top/other/x.txt"), "x");
    // The working folder is top/work, so relative sources such as "Kurs" and "../other/x.txt"
    // resolve against it.
    const Outcome o = run(withDrive(args, stick->path()), m_settings, src.filePath("top/work"));
    QVERIFY2(o.code == 0, qPrintable(o.err));
    QCOMPARE(TestTree::listTree(stick->path()), tree);
}

// A duplication station gives all its sticks one label: the label names each of them,
// and a stick named again by its mount point is still written once.
void TestCommandLine::labelSharedByDrivesWritesEachOnce() {
    // FakeSysfs gives the program removable devices and udev properties for the mounted images.
    // Two images carry the label TWIN and one carries SPARE.
    QUORVEL_REQUIRE_MOUNTS();
    FakeSysfs fake;
    auto first = ScopedMount::ext4Image(16 << 20);
    auto second = ScopedMount::ext4Image(16 << 20);
    auto other = ScopedMount::ext4Image(16 << 20);
    QVERIFY(first && second && other);
    for (const auto* stick : {first.get(), second.get(), other.get()}) {
        QVERIFY(fake.makeRemovable(stick->device()));
        QVERIFY(fake.setUdevProperties(
            stick->device(), {"ID_FS_TYPE=ext4", stick == other.get() ? "ID_FS_LABEL_ENC=SPARE"
                                                                      : "ID_FS_LABEL_ENC=TWIN"}));
    }
    QTemporaryDir src;
    const QString file = TestTree::writeFile(src.filePath("hand-out.txt"), "the same for all");
    // "TWIN" names both the first and second sticks, and the first is also named by its mount
    // point; the program must write the first only once.
    const Outcome o = run({"copy", file, "--to", "TWIN", first->path()}, m_settings);
    QVERIFY2(o.code == 0, qPrintable(o.err));
    for (const auto* stick : {first.get(), second.get()}) {
        QCOMPARE(TestTree::readFile(stick->path() + "/hand-out.txt"),
                 QByteArray("the same for all"));
        // Each drive by its root, once as it ends and once in the closing lines.
        QCOMPARE(o.out.count(stick->root() + "  Verified\n"), 1);
        QCOMPARE(o.out.count(stick->root() + ": 1 file, "), 1);
    }
    // A label shared by several drives does not identify any one of them, so the output names each
    // drive by its root and never by "TWIN".
    QVERIFY2(!o.out.contains("TWIN"), qPrintable(o.out));
    // The SPARE stick was named neither by label nor by path, so it must stay empty.
    QCOMPARE(TestTree::listTree(other->path()), QStringList());

    // A label that only one drive carries still names that drive by its label.
    const Outcome spare = run({"copy", file, "--to", "SPARE"}, m_settings);
    QVERIFY2(spare.code == 0, qPrintable(spare.err));
    // A label carried by one drive alone does name it, so the summary line starts with "SPARE".
    QVERIFY2(spare.out.contains("SPARE: 1 file, "), qPrintable(spare.out));
}

// Labels repeat; serials do not. Identity from udev's records (here a fake database), in
// the listing, in every drive event, and in the run report, whose columns are fixed.
void TestCommandLine::sticksAreKnownBySerialAndReported() {
    // Two sticks share the label KURS and differ only in serial. The test checks the drives
    // listing, the copy's JSON events, a CSV report, and a JSON report from a second run.
    QUORVEL_REQUIRE_MOUNTS();
    FakeSysfs fake;
    auto first = ScopedMount::ext4Image(16 << 20);
    auto second = ScopedMount::ext4Image(16 << 20);
    QVERIFY(first && second);
    const QStringList serials{"4C530001230512117461", "4C530001230512117462"};
    // n walks through serials in loop order, giving the first stick the first serial.
    int n = 0;
    for (const auto* stick : {first.get(), second.get()}) {
        QVERIFY(fake.makeRemovable(stick->device()));
        // ID_MODEL_ENC escapes its space as \x20; the listing must give it back as a plain space.
        QVERIFY(fake.setUdevProperties(stick->device(),
                                       {"ID_FS_TYPE=ext4", "ID_FS_LABEL_ENC=KURS",
                                        "ID_VENDOR=SanDisk", "ID_MODEL_ENC=Cruzer\\x20Blade",
                                        "ID_SERIAL_SHORT=" + serials.at(n++)}));
    }
    const Outcome listed = run({"drives", "--json"}, m_settings);
    QVERIFY2(listed.code == 0, qPrintable(listed.err));
    for (const QString& serial : serials)
        QVERIFY2(listed.out.contains("\"serial\":\"" + serial + "\""), qPrintable(listed.out));
    QVERIFY2(listed.out.contains("\"model\":\"Cruzer Blade\""), qPrintable(listed.out));
    QVERIFY2(listed.out.contains("\"vendor\":\"SanDisk\""), qPrintable(listed.out));
    // 16777216 is 16 << 20, the image's size, reported in bytes.
    QVERIFY2(listed.out.contains("\"size\":16777216"), qPrintable(listed.out));

    QTemporaryDir src;
    const QString file = TestTree::writeFile(src.filePath("hand-out.txt"), "the same for all");
    const QString csv = src.filePath("run.csv");
    const QString json = src.filePath("run.json");
    // --to KURS names both sticks. --json sends events to stdout, and --report writes the CSV
    // file.
    const Outcome copied =
        run({"copy", "--json", "--report", csv, file, "--to", "KURS"}, m_settings);
    QVERIFY2(copied.code == 0, qPrintable(copied.err));
    // [^\n]* keeps each match within one JSON line, so the serial must be in a drive event itself
    // and not elsewhere in the output.
    for (const QString& serial : serials)
        QVERIFY2(copied.out.contains(
                     QRegularExpression("\"event\":\"drive\"[^\n]*\"serial\":\"" + serial + "\"")),
                 qPrintable(copied.out));
    const QStringList lines = QString::fromUtf8(TestTree::readFile(csv)).split("\r\n");
    QVERIFY2(lines.at(0).startsWith("run,"), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), QString("label,root,vendor,model,serial,capacity,files written,"
                                  "unchanged,not copied,bytes,result,verified,start,end"));
    // Rows come in no fixed order, so each row's serial is checked only to be one of the two.
    for (int i = 0; i < 2; ++i) {
        const QStringList cells = lines.at(2 + i).split(',');
        QCOMPARE(cells.size(), 14);
        QCOMPARE(cells.at(2), QString("SanDisk"));
        QCOMPARE(cells.at(3), QString("Cruzer Blade"));
        QVERIFY(serials.contains(cells.at(4)));
        QCOMPARE(cells.at(5), QString("16777216"));
        // Columns 6 to 11: 1 file written, 0 unchanged, 0 not copied, 16 bytes (the length of "the
        // same for all"), result complete, verified yes.
        QCOMPARE(cells.mid(6, 6), (QStringList{"1", "0", "0", "16", "complete", "yes"}));
        // Start and end are ISO dates, and the end is never before the start.
        QVERIFY(QDateTime::fromString(cells.at(12), Qt::ISODate).isValid());
        QVERIFY(QDateTime::fromString(cells.at(13), Qt::ISODate) >=
                QDateTime::fromString(cells.at(12), Qt::ISODate));
    }
    // Again, unchanged now, reported as JSON; the run has its own id.
    const Outcome again =
        run({"copy", "--only-changed", "--report", json, file, "--to", "KURS"}, m_settings);
    QVERIFY2(again.code == 0, qPrintable(again.err));
    const QByteArray report = TestTree::readFile(json);
    QVERIFY(report.startsWith("{\"run\":\""));
    // Field 1 of the CSV's first line is the first run's id; it must not appear in the second
    // report, because each run gets a new id.
    QVERIFY(!report.contains(lines.at(0).section(',', 1, 1).toUtf8()));
    const QJsonObject parsed = QJsonDocument::fromJson(report).object();
    const QJsonArray drives = parsed.value("drives").toArray();
    QCOMPARE(drives.size(), 2);
    for (const QJsonValue& drive : drives) {
        QCOMPARE(drive["unchanged"].toInt(), 1);
        QCOMPARE(drive["filesWritten"].toInt(), 0);
        QVERIFY(serials.contains(drive["serial"].toString()));
    }
}

// The 1 MiB file cannot fit on a 256 KiB tmpfs (256 << 10 bytes) but fits on the 8 MiB one. One
// drive falling short makes the exit status 1, yet the roomy drive still gets the whole file. The
// reason goes to stderr even with --json, and stdout still ends with the "ended" event.
void TestCommandLine::driveThatFallsShortExitsOne() {
    QUORVEL_REQUIRE_MOUNTS();
    auto small = ScopedMount::tmpfs(256 << 10);
    auto roomy = ScopedMount::tmpfs(8 << 20);
    QVERIFY(small && roomy);
    QTemporaryDir src;
    const QString big = TestTree::writeSizedFile(src.filePath("big.bin"), 1 << 20);
    const Outcome o =
        run({"copy", "--json", big, "--to", small->path(), roomy->path()}, m_settings);
    QCOMPARE(o.code, 1);
    QVERIFY2(
        o.err.contains(small->root() + ": 1 of 1 files not copied (no space left on the drive)"),
        qPrintable(o.err));
    QVERIFY2(o.out.contains("\"event\":\"ended\""), qPrintable(o.out));
    QCOMPARE(TestTree::readFile(roomy->path() + "/big.bin"), TestTree::readFile(big));
}

// Each row gives the signal to send and whether the first stick already holds an older big.bin.
void TestCommandLine::stopSignalsStopSafely_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("olderCopy");
    QTest::newRow("Ctrl-C over an older copy") << int(SIGINT) << true;
    QTest::newRow("closed terminal over an older copy") << int(SIGHUP) << true;
    QTest::newRow("closed terminal on an empty stick") << int(SIGHUP) << false;
}

// A 240 MiB file onto 320 MiB images takes long enough to be interrupted mid-copy. With
// --at-a-time 1 the drives are written one after the other, so the second has not started when the
// signal arrives.
void TestCommandLine::stopSignalsStopSafely() {
    QUORVEL_REQUIRE_MOUNTS();
    QFETCH(int, signal);
    QFETCH(bool, olderCopy);
    auto first = ScopedMount::ext4Image(320 << 20);
    auto second = ScopedMount::ext4Image(320 << 20);
    QVERIFY(first && second);
    QTemporaryDir src;
    const QString big = TestTree::writeSizedFile(src.filePath("big.bin"), 240 << 20);
    if (olderCopy)
        TestTree::writeFile(first->path() + "/big.bin", "the older copy");
    QProcess p;
    p.setProcessEnvironment(environment(m_settings));
    p.start(QStringLiteral(QUORVEL_PROGRAM),
            {"copy", "--at-a-time", "1", big, "--to", first->path(), second->path()});
    QVERIFY(p.waitForStarted());
    // readAllStandardOutput returns only what has arrived since the last read, so output is
    // accumulated. This lets "Copying" be found even when it arrives split across two reads.
    QString out;
    // Stopped once the first drive is being written.
    QTRY_VERIFY_WITH_TIMEOUT(
        (out += QString::fromUtf8(p.readAllStandardOutput())).contains("Copying"), 60000);
    ::kill(static_cast<pid_t>(p.processId()), signal);
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // The same 130 is expected for SIGINT and SIGHUP (and SIGTERM in the check test), so the
    // status says "stopped" without telling which signal arrived.
    QCOMPARE(p.exitCode(), 130);
    // The file being written was abandoned: an older copy stays, whole; nothing half
    // written is left, and the second drive was never started.
    QVERIFY(TestTree::temporaryFiles(first->path()).isEmpty());
    if (olderCopy)
        QCOMPARE(TestTree::readFile(first->path() + "/big.bin"), QByteArray("the older copy"));
    else
        QCOMPARE(TestTree::listTree(first->path()), QStringList());
    QVERIFY(!QFile::exists(second->path() + "/big.bin"));
}

// A script's output piped to a logger that went away with the session: writing to it
// fails, and the sticks are still written whole.
void TestCommandLine::outputReaderGoneDoesNotEndTheRun() {
    // The pipe's read end is closed before the child starts, so every write to the child's stdout
    // goes to a pipe with no reader.
    QUORVEL_REQUIRE_MOUNTS();
    auto stick = ScopedMount::tmpfs(8 << 20);
    QVERIFY(stick);
    QTemporaryDir src;
    const QString file = TestTree::writeSizedFile(src.filePath("big.bin"), 1 << 20);
    int pipeEnds[2] = {-1, -1};
    QCOMPARE(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    QProcess p;
    p.setProcessEnvironment(environment(m_settings));
    const int writeEnd = pipeEnds[1];
    // The modifier runs in the child after fork and before exec, making the pipe's write end its
    // stdout. writeEnd is captured by value.
    p.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    p.start(QStringLiteral(QUORVEL_PROGRAM), {"copy", file, "--to", stick->path()});
    QVERIFY(p.waitForFinished(120000));
    ::close(writeEnd);
    // Writing to a pipe with no reader raises SIGPIPE or fails with EPIPE. A normal exit with 0
    // and a whole file on the stick show the program carried on regardless.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(TestTree::readFile(stick->path() + "/big.bin"), TestTree::readFile(file));
}

// Checks an 8 MiB tmpfs that already holds an owner's file. The check must exit 0, report that all
// 8 MB of free space reads back, and leave only notes.txt behind.
void TestCommandLine::checkOfTrueStickExitsZero() {
    QUORVEL_REQUIRE_MOUNTS();
    auto stick = ScopedMount::tmpfs(8 << 20);
    QVERIFY(stick);
    TestTree::writeFile(stick->path() + "/notes.txt", "the owner's notes");
    const Outcome o = run({"check", stick->path()}, m_settings);
    QVERIFY2(o.code == 0, qPrintable(o.err + o.out));
    QVERIFY2(o.out.endsWith(stick->root() + "  all 8 MB free space reads back correctly\n"),
             qPrintable(o.out));
    QCOMPARE(TestTree::listTree(stick->path()), QStringList{"notes.txt"});
}

// A stick that claims twice what it stores, checked beside a true one: one JSON line a
// drive with its verdict, and the exit status of the worse.
void TestCommandLine::checkOfCounterfeitStickExitsOne() {
    // The simulated stick claims 64 MiB (qint64(64) << 20 = 67108864 bytes). The assertions below
    // expect it to hold at most 32 MiB, while the tmpfs beside it holds what it claims.
    ScopedMount::StickOptions options;
    options.claimedBytes = qint64(64) << 20;
    options.fakeCapacity = true;
    QUORVEL_REQUIRE_MOUNT_OF(options);
    auto fake = ScopedMount::simulatedStick(options);
    QVERIFY2(fake, qPrintable(ScopedMount::lastError()));
    auto good = ScopedMount::tmpfs(8 << 20);
    QVERIFY(good);
    // Both drives are checked in one run, and the exit status is 1 because one of them fails.
    const Outcome o = run({"check", "--json", fake->path(), good->path()}, m_settings);
    QVERIFY2(o.code == 1, qPrintable(o.err + o.out));
    QHash<QString, QJsonObject> verdicts;
    QJsonObject ended;
    // Each stdout line must parse as a JSON object, since an empty object means the line was not
    // JSON. Drive events are kept by root, and the "ended" event is kept separately.
    for (const QString& line : o.out.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject event = QJsonDocument::fromJson(line.toUtf8()).object();
        QVERIFY2(!event.isEmpty(), qPrintable(line));
        if (event["event"] == "drive")
            verdicts.insert(event["root"].toString(), event);
        else if (event["event"] == "ended")
            ended = event;
    }
    QCOMPARE(verdicts.size(), 2);
    const QJsonObject f = verdicts.value(fake->root());
    QCOMPARE(f["verdict"].toString(), QString("holds-less"));
    QCOMPARE(f["claimedBytes"].toDouble(), double(64 << 20));
    QVERIFY2(f["usableBytes"].toDouble() <= double(32 << 20), qPrintable(o.out));
    // The fake stick reports where its writes first wrap around as a number; for the true stick
    // the same field is null.
    QVERIFY2(f["firstWrappedOffset"].isDouble(), qPrintable(o.out));
    QVERIFY2(f["status"].toString().endsWith("; data written past that overwrites earlier data"),
             qPrintable(o.out));
    const QJsonObject g = verdicts.value(good->root());
    QCOMPARE(g["verdict"].toString(), QString("holds"));
    QCOMPARE(g["usableBytes"].toDouble(), double(8 << 20));
    QVERIFY(g["firstWrappedOffset"].isNull());
    // toBool(true) makes a missing key, or a missing "ended" event, fail this comparison instead
    // of passing it.
    QCOMPARE(ended["allHoldWhatTheyClaim"].toBool(true), false);
}

// SIGTERM stops the check as a stop does: its files go, and the exit status says it was
// interrupted.
void TestCommandLine::checkStopsOnSignalAndLeavesNothing() {
    // The check must still be writing when SIGTERM arrives, and the test relies on these options
    // to keep it busy that long.
    ScopedMount::StickOptions options;
    options.claimedBytes = qint64(64) << 20;
    options.bitsPerSecond = 120'000'000;
    QUORVEL_REQUIRE_MOUNT_OF(options);
    auto stick = ScopedMount::simulatedStick(options);
    QVERIFY2(stick, qPrintable(ScopedMount::lastError()));
    TestTree::writeFile(stick->path() + "/notes.txt", "the owner's notes");
    QProcess p;
    p.setProcessEnvironment(environment(m_settings));
    p.start(QStringLiteral(QUORVEL_PROGRAM), {"check", "--json", stick->path()});
    QVERIFY(p.waitForStarted());
    QString out;
    QTRY_VERIFY_WITH_TIMEOUT(
        (out += QString::fromUtf8(p.readAllStandardOutput())).contains("Writing"), 60000);
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 130);
    // Reads whatever came after the last poll, so the final verdict line is included in out.
    out += QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(out.contains("\"verdict\":\"stopped\""), qPrintable(out));
    // Everything the check wrote is gone after the stop, and the owner's file is untouched.
    QCOMPARE(TestTree::listTree(stick->path()), QStringList{"notes.txt"});
}

// Each row gives the arguments, the expected exit code and the one line expected on stderr.
void TestCommandLine::formatRefusesBeforeAnythingStarts_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("words");
    const QString folder = m_plainFolder;
    // The folder is not a drive, yet the label is refused first with status 2, which shows that
    // labels are checked before any drive is looked at.
    QTest::newRow("a label FAT32 refuses, before the drives are looked at")
        << QStringList{"format", "--fs", "vfat", "--label", "KURS.2026", "--yes", folder} << 2
        << "FAT32 labels cannot hold \".\" (none of * ? . , ; : / \\ | + = < > [ ] \").";
    // "Kursmaterial" is 12 UTF-16 units, one more than exFAT's 11.
    QTest::newRow("a label too long for exFAT")
        << QStringList{"format", "--fs", "exfat", "--label", "Kursmaterial", "--yes", folder} << 2
        << "exFAT labels hold at most 11 UTF-16 units (an emoji takes two): "
           "\"Kursmaterial\" needs 12.";
    // QProcess gives the program pipes, not a terminal, so without --yes it cannot ask and refuses
    // with 2.
    QTest::newRow("no terminal to ask on, and no --yes")
        << QStringList{"format", "--label", "KURS", folder} << 2
        << "format erases the sticks and asks first; with no terminal to ask on, give --yes";
    // The tests' environment points the system bus at a socket where nothing listens.
    QTest::newRow("without UDisks2")
        << QStringList{"format", "--yes", "--label", "KURS", "/"} << 1
        << "Formatting needs the UDisks2 service, which is not running on this computer.";
}

// Refusals that come before any stick is touched say why in one line, without the usage.
void TestCommandLine::formatRefusesBeforeAnythingStarts() {
    // stderr is compared whole: exactly one line with no usage text, unlike usageErrors, which
    // checks only the start.
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, words);
    const Outcome o = run(args, m_settings);
    QCOMPARE(o.code, code);
    QCOMPARE(o.err, "quorvel: " + words + "\n");
    QVERIFY2(o.out.isEmpty(), qPrintable(o.out));
}

// Each row gives how the program is driven ("yes", "json", "terminal y" or "terminal n"), whether
// the first stick is in use, and the expected exit code.
void TestCommandLine::formatsSticksThroughUDisks2_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("firstInUse");
    QTest::addColumn<int>("code");
    QTest::newRow("--yes, a line per stick") << "yes" << false << 0;
    QTest::newRow("--yes --json, a JSON line per stick") << "json" << false << 0;
    // One stick in use makes the run exit 1, while the other stick is still formatted.
    QTest::newRow("--yes, one stick in use") << "yes" << true << 1;
    QTest::newRow("asked on a terminal, answered y") << "terminal y" << false << 0;
    // Answering n formats nothing and exits 1.
    QTest::newRow("asked on a terminal, answered n") << "terminal n" << false << 1;
}

// Two sticks that share a label, named by it, formatted through a mock UDisks2 that the
// program reaches as its system bus; on a terminal the question names both first.
void TestCommandLine::formatsSticksThroughUDisks2() {
    QUORVEL_REQUIRE_MOUNTS();
    QFETCH(QString, how);
    QFETCH(bool, firstInUse);
    QFETCH(int, code);
    QTemporaryDir busFolder;
    MockUDisks2 mock;
    // start returns an empty string on success and otherwise the reason, which the test reports as
    // it skips.
    if (const QString why = mock.start(busFolder.path()); !why.isEmpty())
        QSKIP(qPrintable("no mock UDisks2: " + why));
    // New mount points appear under busFolder/media, where the checks below look for them.
    mock.setMountFolder(busFolder.filePath("media"));
    const bool terminal = how.startsWith("terminal");
    // The terminal rows run the program under script to give it a pseudo-terminal, so they skip
    // when script is missing.
    if (terminal && QStandardPaths::findExecutable("script").isEmpty())
        QSKIP("script is not installed (package bsdutils)");
    FakeSysfs fake;
    auto first = ScopedMount::ext4Image(16 << 20);
    auto second = ScopedMount::ext4Image(16 << 20);
    QVERIFY(first && second);
    QStringList blocks;
    for (const auto* stick : {first.get(), second.get()}) {
        QVERIFY(fake.makeRemovable(stick->device()));
        QVERIFY(fake.setUdevProperties(
            stick->device(), {"ID_FS_TYPE=ext4", "ID_FS_LABEL_ENC=OLD", "ID_VENDOR=SanDisk"}));
        // The block name is the last part of the device path, for example "loop3" from
        // "/dev/loop3". addStick's last argument marks only the first stick as in use, and only on
        // the firstInUse row.
        const QString name = stick->device().section('/', -1);
        blocks.append(
            mock.addStick(name, "OLD", stick->path(), true, firstInUse && stick == first.get()));
    }
    QProcessEnvironment env = environment(m_settings);
    // The program reaches the mock through its system bus address. Other runs point that bus at a
    // socket where nothing listens.
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", mock.address());
    // "OLD" names both sticks through their shared label. "Kurs 2026" is 9 UTF-16 units and so
    // fits exFAT's limit.
    QStringList args{"format", "--fs", "exfat", "--label", "Kurs 2026", "OLD"};
    // Both options go in right after "format". On the json row, --json is inserted second and so
    // comes before --yes.
    if (!terminal)
        args.insert(1, "--yes");
    if (how == "json")
        args.insert(1, "--json");
    Outcome o;
    if (terminal) {
        // A terminal of its own: script runs the program on a pseudo-terminal, fed the answer.
        QStringList quoted{QStringLiteral(QUORVEL_PROGRAM)};
        for (const QString& arg : std::as_const(args))
            quoted.append("'" + arg + "'");
        QProcess p;
        p.setProcessEnvironment(env);
        // -q drops script's own messages, -e returns the child's exit status, -c gives the
        // command, and /dev/null discards the typescript.
        p.start("script", {"-qec", quoted.join(' '), "/dev/null"});
        QVERIFY(p.waitForStarted());
        // The answer goes to script's stdin, which script passes on to the program's terminal.
        p.write(how.endsWith('y') ? "y\n" : "n\n");
        QVERIFY(p.waitForFinished(120000));
        // On the pseudo-terminal, stderr and stdout both reach script's output, and lines end in
        // "\r\n"; err is therefore left empty and everything is searched in out.
        o = {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString()};
        QVERIFY2(o.out.contains("Format these 2 sticks? Everything on them will be erased.\r\n"),
                 qPrintable(o.out));
        for (const auto* stick : {first.get(), second.get()})
            QVERIFY2(o.out.contains("OLD at " + stick->root() + " (SanDisk"), qPrintable(o.out));
        QVERIFY2(o.out.contains("exFAT, labelled Kurs 2026"), qPrintable(o.out));
        QVERIFY2(o.out.contains("Format? [y/N] "), qPrintable(o.out));
    } else {
        o = run(args, m_settings, QString(), env);
    }
    QVERIFY2(o.code == code, qPrintable(o.out + o.err));
    if (firstInUse) {
        // It says why, and the stick beside it is formatted all the same.
        QCOMPARE(mock.calls(blocks.at(0)), QStringList{"Format"});
        QVERIFY2(o.err.startsWith("quorvel: " + first->root() + ": The stick is in use"),
                 qPrintable(o.err));
        // The failure is reported only on stderr; stdout does not mention the in-use stick's root.
        QVERIFY2(!o.out.contains(first->root()), qPrintable(o.out));
        QCOMPARE(mock.calls(blocks.at(1)), (QStringList{"Format", "Mount"}));
        QVERIFY2(o.out.startsWith(second->root() + ": exFAT Kurs 2026 at " +
                                  busFolder.filePath("media/Kurs 2026/\n")),
                 qPrintable(o.out));
        return;
    }
    // Only the "terminal n" row gets here: neither block receives any call, and the refusal shows
    // in out because the terminal merges the two streams.
    if (code != 0) {
        QVERIFY2(o.out.contains("quorvel: nothing was formatted"), qPrintable(o.out));
        for (const QString& block : std::as_const(blocks))
            QCOMPARE(mock.calls(block), QStringList());
        return;
    }
    // Two sticks mounted with the same new label get "Kurs 2026" and "Kurs 20261". Which stick
    // gets which name is not fixed, so both names are allowed.
    const QStringList newRoots{busFolder.filePath("media/Kurs 2026/"),
                               busFolder.filePath("media/Kurs 20261/")};
    for (int i = 0; i < 2; ++i) {
        const auto* stick = i == 0 ? first.get() : second.get();
        QCOMPARE(mock.calls(blocks.at(i)), (QStringList{"Format", "Mount"}));
        // The first Format call's arguments: the file system type first, then the options.
        const QVariantList format = mock.callArguments(blocks.at(i), "Format").value(0);
        QCOMPARE(format.value(0).toString(), QString("exfat"));
        // Over D-Bus the options arrive as a QDBusArgument, and qdbus_cast unpacks them into a
        // QVariantMap.
        const QVariantMap options = qdbus_cast<QVariantMap>(format.value(1));
        QCOMPARE(options.value("label").toString(), QString("Kurs 2026"));
        QVERIFY(options.value("update-partition-type").toBool());
        QVERIFY(options.value("tear-down").toBool());
        if (how == "json") {
            // A line per stick, in the order they finish.
            QJsonObject line;
            // Several lines can share a root; the last matching line is the one compared.
            for (const QString& text : o.out.split('\n', Qt::SkipEmptyParts)) {
                const QJsonObject parsed = QJsonDocument::fromJson(text.toUtf8()).object();
                if (parsed.value("root").toString() == stick->root())
                    line = parsed;
            }
            QCOMPARE(line.value("event").toString(), QString("formatted"));
            QCOMPARE(line.value("vendor").toString(), QString("SanDisk"));
            QCOMPARE(line.value("ok").toBool(), true);
            QCOMPARE(line.value("fileSystem").toString(), QString("exfat"));
            QCOMPARE(line.value("newLabel").toString(), QString("Kurs 2026"));
            QVERIFY(newRoots.contains(line.value("newRoot").toString()));
        } else {
            // Plain output gives one line per stick: its root, the new file system and label, and
            // the new mount point. That mount point may carry the suffix 1, and the line ends in
            // "\r\n" when run on a terminal.
            QVERIFY2(QRegularExpression(QRegularExpression::escape(stick->root()) +
                                        ": exFAT Kurs 2026 at " +
                                        QRegularExpression::escape(busFolder.filePath("media/")) +
                                        "Kurs 2026(1)?/\r?\n")
                         .match(o.out)
                         .hasMatch(),
                     qPrintable(o.out));
        }
    }
}

// Runs the tests on a QCoreApplication, so the test binary itself needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
