// SPDX-License-Identifier: GPL-3.0-or-later

// Writes one set of files to several sticks at once with CopyRun, side by side with cp and
// sync, and prints the medians as Markdown table rows with the targets they answer to. Every
// case runs on ext4 sticks and on exFAT sticks (what sticks come formatted with), each row
// naming its file system:
//  - one 24 MB file to 5 throttled sticks: 5 lanes at once against cp + sync to every
//    stick in parallel (what the sticks allow), and 1 lane at a time against cp + sync
//    stick after stick;
//  - a 200 MB course tree (300 small files and a few large ones) to 4 fast sticks, 4 lanes
//    at once, against cp -r + sync to every stick in parallel;
//  - the window thread's processor share while 6 lanes write 6 throttled sticks, with the
//    status text built for every progress signal as the window builds it;
//  - what "Verify after copying" adds to the 24 MB file on 5 throttled sticks, 5 at once,
//    against reading the written file back from every stick in parallel with
//    dd iflag=direct (past the page cache, as the verify reads);
//  - a re-issue: 10 throttled sticks already hold a course of 2,000 files and one 4 MB file
//    of it has changed since; the run with only changed files written, 10 lanes at once,
//    against rsync -rt to every stick in parallel. The run must leave every other file as
//    it is: the inode of every file on every stick is taken before and after.
// The forms of each case take turns going first, and every repetition starts from sticks
// prepared alike (empty, or holding the earlier set), their preparing synced.
//
// A throttled stick is a memory disk served by nbdkit through its rate filter, made a file
// by nbdfuse, with a loop device and ext4 or exFAT on that file: the tests' simulated stick.
// The loop device may hold only a few MB of dirty pages (its bdi's max_bytes with
// strict_limit), so that the page cache cannot hide the stick's speed. A fast stick is an
// ext4 or exFAT image on this disk, loop-mounted with direct I/O. exFAT is served by
// exfat-fuse, as this kernel has no driver for it.
//
// Needs root, nbdkit with its rate filter and nbdfuse (Debian: nbdkit, libnbd-bin), exfat-fuse
// and exfatprogs for the exFAT sticks, and rsync for the re-issue; without them it says
// "skipped: ..." and exits 0. Everything it makes goes again at its end, after a failure,
// and on Ctrl-C.
// Usage: bench_fanout [--runs N] [--fs ext4|exfat|both] [--verify-only | --reissue-only]
#include "BenchSupport.h"
#include "core/run/CopyRun.h"
#include "support/TestMounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::quoted;
using bench::shell;
using FileSystem = ScopedMount::FileSystem;

// 15 MB/s, a plain USB 2 stick.
constexpr qint64 kStickBitsPerSecond = 120'000'000;
// After a pause a stick takes at most 0.2 s worth of its rate at once; nbdkit's own 2 s
// would let a good part of a 24 MB copy land at no cost.
constexpr double kStickBurstSeconds = 0.2;
constexpr qint64 kStickBytes = qint64(256) << 20;
constexpr qint64 kStickDirtyBytes = qint64(8) << 20;
constexpr qint64 kFastStickBytes = qint64(512) << 20;

constexpr qint64 kSingleFileBytes = 24'000'000;
constexpr int kCourseSmallFiles = 300;
constexpr int kCourseLargeFiles = 5;
constexpr qint64 kCourseLargeBytes = 38'000'000;

// The re-issued course: pages and pictures in lesson folders, and a few MB-sized videos of
// which the first is the file that changes.
constexpr int kReissueSticks = 10;
constexpr int kReissueSmallFiles = 1992;
constexpr int kReissueFilesPerFolder = 24;
constexpr int kReissueLargeFiles = 8;
constexpr qint64 kReissueChangedBytes = 4'000'000;

QString nameOf(FileSystem fileSystem) {
    return fileSystem == FileSystem::ExFat ? QStringLiteral("exFAT") : QStringLiteral("ext4");
}

// A stick as the benchmark writes it. A driver in user space writes the device through the
// device's page cache, which the file system's sync (syncfs) reaches only where the driver
// mounted with FUSE's blkdev option (exfat-fuse does: its sync -f was seen to write the whole
// file out). The engine fsyncs the device after its sync either way (flushDevice), so the
// reference tools are given the same with `sync DEVICE`, which fsyncs the device node.
struct Stick {
    QString mountPoint;
    // The device a user-space driver writes, or empty.
    QString flushAfterSync;
};
using Sticks = QList<Stick>;

Stick stickOf(const QString& mountPoint, const QString& device, FileSystem fileSystem) {
    return {mountPoint, fileSystem == FileSystem::ExFat ? device : QString()};
}

// Syncs the stick's file system and, for a user-space driver, its device.
QString syncOf(const Stick& stick) {
    QString command = QStringLiteral("sync -f %1").arg(quoted(stick.mountPoint));
    if (!stick.flushAfterSync.isEmpty())
        command += QStringLiteral(" && sync %1").arg(quoted(stick.flushAfterSync));
    return command;
}

// A stick as slow as a real one (see the top of this file).
ScopedMount::StickOptions throttledStick(FileSystem fileSystem, const QString& folder = QString(),
                                         bool directIo = false) {
    ScopedMount::StickOptions stick;
    stick.fileSystem = fileSystem;
    stick.claimedBytes = kStickBytes;
    stick.bitsPerSecond = kStickBitsPerSecond;
    stick.burstSeconds = kStickBurstSeconds;
    stick.dirtyBytes = kStickDirtyBytes;
    stick.directIo = directIo;
    stick.folder = folder;
    return stick;
}

// Throttled sticks, which Ctrl-C takes apart too, even while they are being made.
struct ThrottledSticks {
    std::vector<std::unique_ptr<ScopedMount>> mounts;
    Sticks sticks;

    bool make(FileSystem fileSystem, const QString& folderPrefix, int count, bool directIo) {
        for (int i = 0; i < count; ++i) {
            const QString folder = folderPrefix + QString::number(i + 1);
            bench::pushUndo(ScopedMount::teardownScript(folder));
            auto stick = ScopedMount::simulatedStick(throttledStick(fileSystem, folder, directIo));
            if (!stick) {
                std::fprintf(stderr, "%s\n", qPrintable(ScopedMount::lastError()));
                return false;
            }
            sticks.append(stickOf(stick->path(), stick->device(), fileSystem));
            mounts.push_back(std::move(stick));
        }
        return true;
    }
};

bool writeFile(const QString& path, qint64 bytes, quint64& state) {
    QByteArray block(int(std::min<qint64>(bytes, 4 << 20)), Qt::Uninitialized);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        if (left < block.size())
            block.truncate(int(left));
        bench::fillPseudoRandom(block, state);
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

// single/large.bin; course/lessons/lesson-NN/ with 300 files of 4 to 60 KiB and
// course/videos/ with a few large files, some 200 MB in all.
bool writeSources(const QString& sources) {
    quint64 state = 0x9e3779b97f4a7c15ULL;
    QDir().mkpath(sources + QStringLiteral("/single"));
    if (!writeFile(sources + QStringLiteral("/single/large.bin"), kSingleFileBytes, state))
        return false;
    for (int i = 0; i < kCourseSmallFiles; ++i) {
        const QString folder =
            sources +
            QStringLiteral("/course/lessons/lesson-%1").arg(i / 20 + 1, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        const qint64 bytes = 4096 + qint64(state % (56 * 1024));
        if (!writeFile(folder +
                           QStringLiteral("/page-%1.html").arg(i % 20 + 1, 2, 10, QLatin1Char('0')),
                       bytes, state))
            return false;
    }
    QDir().mkpath(sources + QStringLiteral("/course/videos"));
    for (int i = 0; i < kCourseLargeFiles; ++i) {
        if (!writeFile(sources + QStringLiteral("/course/videos/part-%1.mp4").arg(i + 1),
                       kCourseLargeBytes, state))
            return false;
    }
    return shell(QStringLiteral("sync -f %1").arg(quoted(sources)));
}

// The re-issued course as it is now, and the changed file as the sticks hold it.
struct ReissueSet {
    QString folder;
    // The changed file, relative to `folder`.
    QString changed;
    // Its earlier content, with its earlier modification time.
    QString earlier;
    int files = 0;
    qint64 bytes = 0;
};

// reissue/course/unit-N/lesson-NN/ with 1,992 pages and pictures of 2 to 30 KiB, 24 a
// folder, and reissue/course/videos/ with 8 videos of 2 to 4 MB, nearly 60 MB in all; then the
// first video is written anew, its earlier content kept beside the course an hour older.
bool writeReissueSet(const QString& root, ReissueSet* set) {
    quint64 state = 0x2545f4914f6cdd1dULL;
    set->folder = root + QStringLiteral("/course");
    set->changed = QStringLiteral("videos/lecture-1.mp4");
    set->earlier = root + QStringLiteral("/lecture-1.mp4.earlier");
    const QStringList kinds{QStringLiteral("html"), QStringLiteral("png"), QStringLiteral("pdf")};
    for (int i = 0; i < kReissueSmallFiles; ++i) {
        const int lesson = i / kReissueFilesPerFolder;
        const QString folder = set->folder + QStringLiteral("/unit-%1/lesson-%2")
                                                 .arg(lesson / 10 + 1)
                                                 .arg(lesson % 10 + 1, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        const qint64 bytes = 2048 + qint64(state % (28 * 1024));
        if (!writeFile(folder + QStringLiteral("/item-%1.%2")
                                    .arg(i % kReissueFilesPerFolder + 1, 2, 10, QLatin1Char('0'))
                                    .arg(kinds[i % kinds.size()]),
                       bytes, state))
            return false;
        set->bytes += bytes;
    }
    QDir().mkpath(set->folder + QStringLiteral("/videos"));
    for (int i = 0; i < kReissueLargeFiles; ++i) {
        const qint64 bytes = i == 0 ? kReissueChangedBytes : 2'000'000 + qint64(state % 2'000'000);
        if (!writeFile(set->folder + QStringLiteral("/videos/lecture-%1.mp4").arg(i + 1), bytes,
                       state))
            return false;
        set->bytes += bytes;
    }
    set->files = kReissueSmallFiles + kReissueLargeFiles;
    const QString changed = set->folder + QLatin1Char('/') + set->changed;
    // Same size, new content, a modification time an hour apart: what the teacher's fix of
    // one video looks like.
    return shell(QStringLiteral("cp --preserve=timestamps %1 %2 && touch -d '1 hour ago' %2")
                     .arg(quoted(changed), quoted(set->earlier))) &&
           writeFile(changed, kReissueChangedBytes, state) &&
           shell(QStringLiteral("sync -f %1").arg(quoted(root)));
}

QString rootOf(const QString& mountPoint) {
    return mountPoint + QLatin1Char('/');
}

QString inParallel(const QStringList& steps) {
    QString script;
    for (int i = 0; i < steps.size(); ++i)
        script += QStringLiteral("{ %1; } & p%2=$!\n").arg(steps[i]).arg(i);
    script += QStringLiteral("s=0\n");
    for (int i = 0; i < steps.size(); ++i)
        script += QStringLiteral("wait $p%1 || s=1\n").arg(i);
    return script + QStringLiteral("exit $s\n");
}

// Empties the sticks but for lost+found and writes the emptying out, outside the timing.
bool emptySticks(const Sticks& sticks) {
    QStringList steps;
    for (const Stick& s : sticks)
        steps.append(QStringLiteral("find %1 -mindepth 1 -maxdepth 1 ! -name lost+found "
                                    "-exec rm -rf {} + && %2")
                         .arg(quoted(s.mountPoint), syncOf(s)));
    return shell(steps.join(QStringLiteral(" && ")));
}

// `command` (cp or rsync, given the sources before it) to every stick in parallel, each
// stick synced as soon as its copy is done.
QString parallelCopy(const QString& command, const Sticks& sticks) {
    QStringList steps;
    for (const Stick& s : sticks)
        steps.append(QStringLiteral("%1 %2/ && %3").arg(command, quoted(s.mountPoint), syncOf(s)));
    return inParallel(steps);
}

// cp -r of `sources` (a file, or a folder's contents as "folder/.") then sync, to every
// stick in parallel.
QString parallelCp(const QString& sources, const Sticks& sticks) {
    return parallelCopy(QStringLiteral("cp -r ") + sources, sticks);
}

// Reads `file` (a name in each stick's root) back from every stick at once, past the page
// cache. A user-space driver reads the device through the device's cache, so that cache is
// written out and dropped first, as the engine's verify does (readFromMediumNext).
QString parallelDirectRead(const QString& file, const Sticks& sticks) {
    QStringList steps;
    for (const Stick& s : sticks) {
        QString step;
        if (!s.flushAfterSync.isEmpty())
            step = QStringLiteral("sync %1 && dd if=%1 iflag=nocache count=0 status=none && ")
                       .arg(quoted(s.flushAfterSync));
        steps.append(step +
                     QStringLiteral("dd if=%1/%2 of=/dev/null bs=1M iflag=direct status=none")
                         .arg(quoted(s.mountPoint), file));
    }
    return inParallel(steps);
}

QString serialCp(const QString& sources, const Sticks& sticks) {
    QStringList steps;
    for (const Stick& s : sticks)
        steps.append(
            QStringLiteral("cp -r %1 %2/ && %3").arg(sources, quoted(s.mountPoint), syncOf(s)));
    return steps.join(QStringLiteral(" && "));
}

double timeShell(const QString& script) {
    QElapsedTimer clock;
    clock.start();
    if (!shell(script))
        return -1;
    return clock.nsecsElapsed() / 1e9;
}

struct EngineTiming {
    double seconds = -1;
    double windowCpuSeconds = 0;
    int progressSignals = 0;
    RunReport report;
};

// One run of the engine, waited for in an event loop as the window waits for it. The
// listeners do what the window's do: the status text for every progress signal, the
// Status column when a lane ends, a log row for every group.
EngineTiming runEngine(const QStringList& entries, const Sticks& sticks, int lanesAtOnce,
                       const RunOptions& options = {}) {
    QList<RunDrive> drives;
    for (const Stick& s : sticks)
        drives.append({rootOf(s.mountPoint), QFileInfo(s.mountPoint).dir().dirName()});
    CopyRun run;
    QEventLoop loop;
    QHash<QString, QString> status;
    QStringList log;
    EngineTiming t;
    QObject::connect(&run, &CopyRun::progress, [&](const RunDrive& drive, const LaneProgress& p) {
        status[drive.root] = p.text();
        ++t.progressSignals;
    });
    QObject::connect(&run, &CopyRun::groupDone, [&](const RunDrive& drive, const GroupResult& g) {
        log.append(drive.name + QStringLiteral(": ") + g.logText());
    });
    QObject::connect(&run, &CopyRun::laneEnded, [&](const RunDrive& drive, const LaneOutcome& o) {
        status[drive.root] = RunReport::statusText(o);
    });
    QObject::connect(&run, &CopyRun::ended, &loop, [&](const RunReport& r) {
        t.report = r;
        loop.quit();
    });
    run.setOptions(options);
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = bench::threadCpuSeconds();
    run.start(entries, drives, lanesAtOnce);
    loop.exec();
    t.windowCpuSeconds = bench::threadCpuSeconds() - cpuBefore;
    t.seconds = clock.nsecsElapsed() / 1e9;
    if (!t.report.allComplete()) {
        std::fprintf(stderr, "the run fell short:\n%s\n",
                     qPrintable(t.report.shortfallLines().join(QLatin1Char('\n'))));
        t.seconds = -1;
    }
    return t;
}

// The forms of one case, timed in turns; a form returns seconds, or below 0 on failure.
struct Form {
    QString name;
    std::function<double()> once;
    std::vector<double> seconds;
};

// Runs every form `runs` times, the first form of each round moving on by one, with the
// sticks prepared alike (untimed) before each.
bool timeInTurns(std::vector<Form>& forms, const std::function<bool()>& prepare, int runs,
                 const QString& caseName) {
    for (int r = 0; r < runs; ++r) {
        std::printf("%s, run %d:", qPrintable(caseName), r + 1);
        for (size_t k = 0; k < forms.size(); ++k) {
            Form& form = forms[(k + static_cast<size_t>(r)) % forms.size()];
            if (!prepare())
                return false;
            const double s = form.once();
            if (s < 0) {
                std::fprintf(stderr, "\n%s failed\n", qPrintable(form.name));
                return false;
            }
            form.seconds.push_back(s);
            std::printf(" %s %.2f s;", qPrintable(form.name), s);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    return true;
}

// True when every stick holds what `expected` holds, and nothing else.
bool sameAs(const QString& expected, const Sticks& sticks) {
    QStringList steps;
    for (const Stick& s : sticks)
        steps.append(QStringLiteral("diff -r -x lost+found %1 %2")
                         .arg(quoted(expected), quoted(s.mountPoint)));
    return shell(steps.join(QStringLiteral(" && ")));
}

QString ratio(double ours, double reference) {
    return QString::number(ours / reference, 'f', 2);
}

QString verdict(bool met) {
    return met ? QStringLiteral("met") : QStringLiteral("NOT met");
}

// The rows of the table and the targets' verdicts, as the cases add them.
struct Table {
    QStringList rows;
    QStringList verdicts;

    void row(const QString& text) { rows.append(text); }
};

// Each engine form checks the sticks after its first run.
Form engineForm(const QString& name, const QStringList& entries, const Sticks& sticks, int lanes,
                const QString& expected, bool verify = false) {
    auto checked = std::make_shared<bool>(false);
    RunOptions options;
    options.verify = verify;
    return Form{name,
                [=] {
                    const double s = runEngine(entries, sticks, lanes, options).seconds;
                    if (s >= 0 && !*checked) {
                        *checked = true;
                        if (!sameAs(expected, sticks)) {
                            std::fprintf(stderr, "the sticks differ from the sources\n");
                            return -1.0;
                        }
                    }
                    return s;
                },
                {}};
}

// What verify adds: the same copy with and without it, and the read-back it does by other
// means; dd's form writes and syncs the file untimed first. The verify sticks have no cache
// below their loop devices, so that the read-back reaches the stick.
bool verifyCase(FileSystem fileSystem, const QString& scratch, const QString& sources, int runs,
                Table& table) {
    const QString fs = nameOf(fileSystem);
    ThrottledSticks direct;
    if (!direct.make(fileSystem, scratch + QStringLiteral("/%1-direct").arg(fs.toLower()), 5, true))
        return false;
    const Sticks& sticks = direct.sticks;
    const QString single = sources + QStringLiteral("/single");
    const QString singleFile = single + QStringLiteral("/large.bin");
    std::vector<Form> forms{
        engineForm(QStringLiteral("Quorvel 5 at once, verify"), {singleFile}, sticks, 5, single,
                   true),
        engineForm(QStringLiteral("Quorvel 5 at once"), {singleFile}, sticks, 5, single),
        {QStringLiteral("dd iflag=direct read-back"),
         [&]() -> double {
             if (!shell(parallelCp(quoted(singleFile), sticks)))
                 return -1;
             return timeShell(parallelDirectRead(QStringLiteral("large.bin"), sticks));
         },
         {}},
    };
    if (!timeInTurns(
            forms, [&] { return emptySticks(sticks); }, runs,
            QStringLiteral("%1: verify, 24 MB on 5 throttled sticks").arg(fs)) ||
        !emptySticks(sticks))
        return false;
    const double with = bench::median(forms[0].seconds);
    const double without = bench::median(forms[1].seconds);
    const double readBack = bench::median(forms[2].seconds);
    table.row(QStringLiteral("| What verify adds, one 24 MB file on 5 throttled %1 sticks, 5 at "
                             "once (target ≤ 1.10) | %2 s (%3 s with, %4 s without) | dd "
                             "iflag=direct read-back from all in parallel %5 s | %6 |")
                  .arg(fs)
                  .arg(with - without, 0, 'f', 2)
                  .arg(with, 0, 'f', 2)
                  .arg(without, 0, 'f', 2)
                  .arg(readBack, 0, 'f', 2)
                  .arg(ratio(with - without, readBack)));
    table.verdicts.append(
        QStringLiteral("%1 verify %2").arg(fs, verdict(with - without <= 1.10 * readBack)));
    return true;
}

// The 24 MB file to 5 throttled sticks at once and one at a time, the 200 MB tree to 4 fast
// sticks, and the window thread's share while 6 lanes write.
bool fanOutCases(FileSystem fileSystem, const QString& scratch, const QString& sources, int runs,
                 Table& table) {
    const QString fs = nameOf(fileSystem);
    const QString prefix = scratch + QLatin1Char('/') + fs.toLower();
    ThrottledSticks slow;
    if (!slow.make(fileSystem, prefix + QStringLiteral("-slow"), 6, false))
        return false;
    const Sticks& slowSticks = slow.sticks;
    const Sticks five = slowSticks.mid(0, 5);

    const auto format = fileSystem == FileSystem::ExFat ? bench::LoopDrive::Format::ExFat
                                                        : bench::LoopDrive::Format::Ext4;
    std::vector<std::unique_ptr<bench::LoopDrive>> fast;
    Sticks fastSticks;
    for (int i = 0; i < 4; ++i) {
        auto drive = std::make_unique<bench::LoopDrive>();
        const QString name = QStringLiteral("%1-fast%2").arg(fs.toLower()).arg(i + 1);
        bench::pushUndo(QStringLiteral("umount -l %1/%2 2>/dev/null; for d in $(losetup -n -O NAME "
                                       "-j %1/%3 2>/dev/null); do losetup -d $d; done; true")
                            .arg(quoted(scratch), name, bench::LoopDrive::imageName(name, format)));
        if (!drive->create(scratch, name, kFastStickBytes, true, format)) {
            std::fprintf(stderr, "cannot make the fast stick %s\n", qPrintable(name));
            return false;
        }
        fastSticks.append(stickOf(drive->path(), drive->device(), fileSystem));
        fast.push_back(std::move(drive));
    }

    const QString single = sources + QStringLiteral("/single");
    const QString singleFile = single + QStringLiteral("/large.bin");
    const QString course = sources + QStringLiteral("/course");

    std::vector<Form> single5{
        {QStringLiteral("parallel cp + sync"),
         [&] { return timeShell(parallelCp(quoted(singleFile), five)); },
         {}},
        engineForm(QStringLiteral("Quorvel 5 at once"), {singleFile}, five, 5, single),
        {QStringLiteral("serial cp + sync"),
         [&] { return timeShell(serialCp(quoted(singleFile), five)); },
         {}},
        engineForm(QStringLiteral("Quorvel 1 at a time"), {singleFile}, five, 1, single),
    };
    if (!timeInTurns(
            single5, [&] { return emptySticks(five); }, runs,
            QStringLiteral("%1: 24 MB to 5 throttled sticks").arg(fs)) ||
        !emptySticks(five))
        return false;

    std::vector<Form> tree4{
        {QStringLiteral("parallel cp -r + sync"),
         [&] { return timeShell(parallelCp(quoted(course) + QStringLiteral("/."), fastSticks)); },
         {}},
        engineForm(QStringLiteral("Quorvel 4 at once"), {course + QLatin1Char('/')}, fastSticks, 4,
                   course),
    };
    if (!timeInTurns(
            tree4, [&] { return emptySticks(fastSticks); }, runs,
            QStringLiteral("%1: 200 MB tree to 4 fast sticks").arg(fs)) ||
        !emptySticks(fastSticks))
        return false;

    // The window thread's share: the 24 MB file and the course's 300 small files.
    std::vector<double> share, cpu, wall, signalsPerSecond;
    const QStringList windowEntries{singleFile, course + QStringLiteral("/lessons/")};
    for (int r = 0; r < runs; ++r) {
        if (!emptySticks(slowSticks))
            return false;
        const EngineTiming t = runEngine(windowEntries, slowSticks, 6);
        if (t.seconds < 0)
            return false;
        share.push_back(t.windowCpuSeconds / t.seconds);
        cpu.push_back(t.windowCpuSeconds);
        wall.push_back(t.seconds);
        signalsPerSecond.push_back(t.progressSignals / t.seconds);
        std::printf("%s: 6 lanes on throttled sticks, run %d: %.2f s, window thread %.4f s "
                    "(%.2f %%), %d progress signals\n",
                    qPrintable(fs), r + 1, t.seconds, t.windowCpuSeconds, 100 * share.back(),
                    t.progressSignals);
    }
    if (!emptySticks(slowSticks))
        return false;

    const double parallel = bench::median(single5[0].seconds);
    const double at5 = bench::median(single5[1].seconds);
    const double serial = bench::median(single5[2].seconds);
    const double at1 = bench::median(single5[3].seconds);
    const double treeCp = bench::median(tree4[0].seconds);
    const double tree = bench::median(tree4[1].seconds);
    const double windowShare = bench::median(share);
    std::printf("%s: throttled stick %.1f MB/s (one 24 MB file, cp + sync, from the serial "
                "form); %.0f progress signals a second\n",
                qPrintable(fs), 5 * kSingleFileBytes / serial / 1e6,
                bench::median(signalsPerSecond));

    table.row(QStringLiteral("| One 24 MB file to 5 throttled %1 sticks (15 MB/s), 5 at once "
                             "(target ≤ 1.25) | %2 s | cp + sync to all in parallel %3 s | %4 |")
                  .arg(fs)
                  .arg(at5, 0, 'f', 2)
                  .arg(parallel, 0, 'f', 2)
                  .arg(ratio(at5, parallel)));
    table.row(QStringLiteral("| One 24 MB file to 5 throttled %1 sticks, one at a time (target "
                             "≤ 1.10) | %2 s | cp + sync stick after stick %3 s | %4 |")
                  .arg(fs)
                  .arg(at1, 0, 'f', 2)
                  .arg(serial, 0, 'f', 2)
                  .arg(ratio(at1, serial)));
    table.row(QStringLiteral("| 200 MB course tree (300 small files, 5 large) to 4 fast %1 "
                             "sticks, 4 at once (target ≤ 1.15) | %2 s | cp -r + sync to all in "
                             "parallel %3 s | %4 |")
                  .arg(fs)
                  .arg(tree, 0, 'f', 2)
                  .arg(treeCp, 0, 'f', 2)
                  .arg(ratio(tree, treeCp)));
    table.row(QStringLiteral("| Window thread's processor share, 6 lanes on throttled %1 sticks "
                             "(target < 5 %) | %2 % (%3 s processor time in %4 s) | | |")
                  .arg(fs)
                  .arg(100 * windowShare, 0, 'f', 2)
                  .arg(bench::median(cpu), 0, 'f', 3)
                  .arg(bench::median(wall), 0, 'f', 2));
    table.verdicts.append(QStringLiteral("%1 5 at once %2, one at a time %3, tree %4, window "
                                         "thread %5")
                              .arg(fs, verdict(at5 <= 1.25 * parallel),
                                   verdict(at1 <= 1.10 * serial), verdict(tree <= 1.15 * treeCp),
                                   verdict(windowShare < 0.05)));
    return true;
}

// What tells a file left alone from one written anew: its inode (a copy under a temporary
// name renamed over the old file has a new one), and its change time (a file written into
// in place, or given new times or rights, keeps its inode; exfat-fuse gives the
// modification time as the change time, so on exFAT the inode alone tells).
struct FileIdentity {
    quint64 inode = 0;
    qint64 changedNs = 0;

    bool operator==(const FileIdentity& other) const {
        return inode == other.inode && changedNs == other.changedNs;
    }
};

// Every file on the sticks, by its path. exfat-fuse numbers its files as it first meets them
// and keeps the number while the kernel keeps the file, which it does here (the sticks stay
// mounted, and are walked just before and just after the copy).
QHash<QString, FileIdentity> filesOn(const Sticks& sticks) {
    QHash<QString, FileIdentity> files;
    for (const Stick& s : sticks) {
        QDirIterator it(s.mountPoint, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st {};
            if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
                files.insert(path, {st.st_ino, qint64(st.st_ctim.tv_sec) * 1'000'000'000 +
                                                   st.st_ctim.tv_nsec});
        }
    }
    return files;
}

// The files on the sticks, but the changed one, that were written anew or touched, went or
// came.
QStringList rewrittenFiles(const QHash<QString, FileIdentity>& before,
                           const QHash<QString, FileIdentity>& after, const QString& changed) {
    QStringList rewritten;
    const QString changedTail = QLatin1Char('/') + changed;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        if (it.key().endsWith(changedTail))
            continue;
        const auto now = after.constFind(it.key());
        if (now == after.constEnd())
            rewritten.append(it.key() + QStringLiteral(" (gone)"));
        else if (!(*now == *it))
            rewritten.append(it.key());
    }
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        if (!before.contains(it.key()))
            rewritten.append(it.key() + QStringLiteral(" (new)"));
    }
    return rewritten;
}

// Whether a re-issue form left the unchanged files alone, in all its runs.
struct ReissueCheck {
    bool inodesKept = true;
    int rewrittenMost = 0;
};

bool changedFileOnSticks(const ReissueSet& set, const Sticks& sticks) {
    QStringList steps;
    for (const Stick& s : sticks)
        steps.append(QStringLiteral("cmp -s %1/%3 %2/%3")
                         .arg(quoted(set.folder), quoted(s.mountPoint), quoted(set.changed)));
    return shell(steps.join(QStringLiteral(" && ")));
}

// 10 throttled sticks hold the course with the changed file's earlier content; the engine,
// with only changed files written, and rsync -rt bring them up to date. Before each form the
// earlier content goes back onto every stick with its time (cp onto the file, the other files
// untouched); the sticks stay mounted, so their folders are in the cache for either form
// as they are after the walk that takes the inodes.
bool reissueCase(FileSystem fileSystem, const QString& scratch, const ReissueSet& set, int runs,
                 Table& table) {
    const QString fs = nameOf(fileSystem);
    ThrottledSticks made;
    if (!made.make(fileSystem, scratch + QStringLiteral("/%1-reissue").arg(fs.toLower()),
                   kReissueSticks, false))
        return false;
    const Sticks& sticks = made.sticks;

    QStringList restore;
    for (const Stick& s : sticks)
        restore.append(
            QStringLiteral("cp --preserve=timestamps %1 %2/%3 && %4")
                .arg(quoted(set.earlier), quoted(s.mountPoint), quoted(set.changed), syncOf(s)));
    const auto prepare = [&] { return shell(inParallel(restore)); };
    std::printf("%s: writing the course to %d throttled sticks...\n", qPrintable(fs),
                kReissueSticks);
    std::fflush(stdout);
    if (!shell(parallelCopy(
            QStringLiteral("cp -r --preserve=timestamps %1/.").arg(quoted(set.folder)), sticks)) ||
        !prepare())
        return false;

    ReissueCheck engineCheck, rsyncCheck;
    // Each form checks every stick against the course after its first run.
    const auto timedAndChecked = [&](const std::function<double()>& copy, ReissueCheck* check,
                                     bool mustKeep, const QString& name) {
        auto compared = std::make_shared<bool>(false);
        return [&, copy, check, mustKeep, name, compared]() -> double {
            const QHash<QString, FileIdentity> before = filesOn(sticks);
            if (before.size() != qsizetype(kReissueSticks) * set.files) {
                std::fprintf(stderr, "\n%lld files on the sticks before %s, not %d\n",
                             static_cast<long long>(before.size()), qPrintable(name),
                             kReissueSticks * set.files);
                return -1;
            }
            const double s = copy();
            if (s < 0)
                return s;
            const QStringList rewritten = rewrittenFiles(before, filesOn(sticks), set.changed);
            if (!rewritten.isEmpty()) {
                check->inodesKept = false;
                check->rewrittenMost =
                    std::max(check->rewrittenMost, static_cast<int>(rewritten.size()));
                std::fprintf(stderr, "\n%s wrote or touched %lld unchanged files, first %s\n",
                             qPrintable(name), static_cast<long long>(rewritten.size()),
                             qPrintable(rewritten.first()));
                if (mustKeep)
                    return -1;
            }
            if (!changedFileOnSticks(set, sticks) || (!*compared && !sameAs(set.folder, sticks))) {
                std::fprintf(stderr, "\nafter %s the sticks differ from the course\n",
                             qPrintable(name));
                return -1;
            }
            *compared = true;
            return s;
        };
    };

    RunOptions onlyChanged;
    onlyChanged.onlyChanged = true;
    const QString engineName = QStringLiteral("Quorvel 10 at once, only changed");
    const QString rsyncName = QStringLiteral("parallel rsync -rt + sync");
    std::vector<Form> forms{
        {engineName,
         timedAndChecked(
             [&] {
                 const EngineTiming t = runEngine({set.folder + QLatin1Char('/')}, sticks,
                                                  kReissueSticks, onlyChanged);
                 for (const RunReport::DriveResult& lane : t.report.lanes) {
                     if (lane.outcome.filesCopied != 1 ||
                         lane.outcome.filesUnchanged != set.files - 1) {
                         std::fprintf(stderr, "\n%s: %d copied, %d unchanged\n",
                                      qPrintable(lane.drive.name), lane.outcome.filesCopied,
                                      lane.outcome.filesUnchanged);
                         return -1.0;
                     }
                 }
                 return t.seconds;
             },
             &engineCheck, true, engineName),
         {}},
        {rsyncName,
         timedAndChecked(
             [&] {
                 return timeShell(
                     parallelCopy(QStringLiteral("rsync -rt %1/").arg(quoted(set.folder)), sticks));
             },
             &rsyncCheck, false, rsyncName),
         {}},
    };
    if (!timeInTurns(forms, prepare, runs,
                     QStringLiteral("%1: re-issue, 1 of %2 files changed, %3 throttled sticks")
                         .arg(fs)
                         .arg(set.files)
                         .arg(kReissueSticks)))
        return false;

    const double ours = bench::median(forms[0].seconds);
    const double rsync = bench::median(forms[1].seconds);
    const auto kept = [](const ReissueCheck& check) {
        return check.inodesKept ? QStringLiteral("unchanged files kept inode and change time")
                                : QStringLiteral("up to %1 unchanged files written anew or touched")
                                      .arg(check.rewrittenMost);
    };
    table.row(QStringLiteral("| Re-issue to %1 throttled %2 sticks holding a course of %3 files "
                             "(%4 MB) of which one 4 MB file changed, %1 at once, only changed "
                             "files (target ≤ 1.20) | %5 s; %6 | rsync -rt + sync to all in "
                             "parallel %7 s; %8 | %9 |")
                  .arg(kReissueSticks)
                  .arg(fs)
                  .arg(QLocale(QLocale::English).toString(set.files))
                  .arg(set.bytes / 1e6, 0, 'f', 0)
                  .arg(ours, 0, 'f', 2)
                  .arg(kept(engineCheck))
                  .arg(rsync, 0, 'f', 2)
                  .arg(kept(rsyncCheck))
                  .arg(ratio(ours, rsync)));
    table.verdicts.append(
        QStringLiteral("%1 re-issue %2, inodes %3")
            .arg(fs, verdict(ours <= 1.20 * rsync),
                 engineCheck.inodesKept ? QStringLiteral("kept") : QStringLiteral("NOT kept")));
    return true;
}

QString skipReason(const QList<FileSystem>& fileSystems, bool reissue) {
    if (::geteuid() != 0)
        return QStringLiteral("needs root (loop devices and mounts)");
    QStringList tools{
        QStringLiteral("losetup"), QStringLiteral("mkfs.ext4"), QStringLiteral("mount"),
        QStringLiteral("cp"),      QStringLiteral("sync"),      QStringLiteral("diff"),
        QStringLiteral("find"),    QStringLiteral("cmp"),       QStringLiteral("touch")};
    if (reissue)
        tools.append(QStringLiteral("rsync"));
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QStringLiteral("%1 not found").arg(tool);
    }
    for (FileSystem fileSystem : fileSystems) {
        const QString reason = ScopedMount::unavailableReason(throttledStick(fileSystem));
        if (!reason.isEmpty())
            return reason;
    }
    return QString();
}

} // namespace

int main(int argc, char** argv) {
    if (::geteuid() == 0)
        bench::mountPrivately();
    QCoreApplication app(argc, argv);
    int runs = 3;
    bool verifyOnly = false;
    bool reissueOnly = false;
    QList<FileSystem> fileSystems{FileSystem::Ext4, FileSystem::ExFat};
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--verify-only")) {
            verifyOnly = true;
        } else if (args[i] == QLatin1String("--reissue-only")) {
            reissueOnly = true;
        } else if (args[i] == QLatin1String("--fs") && i + 1 < args.size()) {
            const QString fs = args[++i];
            if (fs == QLatin1String("ext4")) {
                fileSystems = {FileSystem::Ext4};
            } else if (fs == QLatin1String("exfat")) {
                fileSystems = {FileSystem::ExFat};
            } else if (fs != QLatin1String("both")) {
                std::fprintf(stderr, "--fs takes ext4, exfat or both\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: bench_fanout [--runs N] [--fs ext4|exfat|both] "
                                 "[--verify-only | --reissue-only]\n");
            return 2;
        }
    }

    const bool fanOut = !verifyOnly && !reissueOnly;
    const QString skip = skipReason(fileSystems, !verifyOnly);
    if (!skip.isEmpty()) {
        std::printf("skipped: %s\n", qPrintable(skip));
        return 0;
    }
    bench::undoOnInterrupt();

    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/bench-fanout-XXXXXX"));
    if (!scratch.isValid())
        return 1;
    // Last of all, once nothing is mounted beneath it.
    bench::pushUndo(QStringLiteral("rm -rf --one-file-system %1").arg(quoted(scratch.path())));
    const QString sources = scratch.path() + QStringLiteral("/sources");
    ReissueSet reissueSet;
    std::printf("writing sources (24 MB file, 200 MB course tree, re-issued course)...\n");
    std::fflush(stdout);
    if ((!reissueOnly && !writeSources(sources)) ||
        (!verifyOnly && !writeReissueSet(scratch.path() + QStringLiteral("/reissue"), &reissueSet)))
        return 1;
    std::printf("throttled sticks: %.0f MB/s, %lld MiB of dirty pages each; the sticks of "
                "each case are made for it and go after it\n",
                kStickBitsPerSecond / 8e6, kStickDirtyBytes >> 20);
    std::fflush(stdout);

    Table table;
    for (FileSystem fileSystem : fileSystems) {
        if (fanOut && !fanOutCases(fileSystem, scratch.path(), sources, runs, table))
            return 1;
        if (!reissueOnly && !verifyCase(fileSystem, scratch.path(), sources, runs, table))
            return 1;
        if (!verifyOnly && !reissueCase(fileSystem, scratch.path(), reissueSet, runs, table))
            return 1;
    }

    std::printf("\nmedians of %d runs\n\n", runs);
    std::printf("| Measure | Quorvel | Reference | Quorvel / reference |\n");
    std::printf("|---|---|---|---|\n");
    for (const QString& row : std::as_const(table.rows))
        std::printf("%s\n", qPrintable(row));
    std::printf("\ntargets: %s\n", qPrintable(table.verdicts.join(QStringLiteral("; "))));
    std::fflush(stdout);
    return 0;
}
