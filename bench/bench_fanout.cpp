// SPDX-License-Identifier: GPL-3.0-or-later

// Writes one set of files to several sticks at once with CopyRun, side by side with cp and
// sync -f, and prints the medians as Markdown table rows with the targets they answer to:
//  - one 24 MB file to 5 throttled sticks: 5 lanes at once against cp + sync to every
//    stick in parallel (what the sticks allow), and 1 lane at a time against cp + sync
//    stick after stick;
//  - a 200 MB course tree (300 small files and a few large ones) to 4 fast sticks, 4 lanes
//    at once, against cp -r + sync to every stick in parallel;
//  - the window thread's processor share while 6 lanes write 6 throttled sticks, with the
//    status text built for every progress signal as the window builds it;
//  - what "Verify after copying" adds to the 24 MB file on 5 throttled sticks, 5 at once,
//    against reading the written file back from every stick in parallel with
//    dd iflag=direct (past the page cache, as the verify reads).
// The forms of each case take turns going first, and every repetition starts from empty
// sticks whose emptying is synced.
//
// A throttled stick is a memory disk served by nbdkit through its rate filter, made a file
// by nbdfuse, with a loop device and ext4 on that file: the tests' simulated stick. The loop device
// may hold only a few MB of dirty pages (its bdi's max_bytes with strict_limit), so that the page
// cache cannot hide the stick's speed. A fast stick is an ext4 image on this disk, loop-mounted
// with direct I/O.
//
// Needs root, nbdkit with its rate filter and nbdfuse (Debian: nbdkit, libnbd-bin); without
// them it says "skipped: ..." and exits 0. Everything it makes goes again at its end, after
// a failure, and on Ctrl-C.
// Usage: bench_fanout [--runs N] [--verify-only]
#include "BenchSupport.h"
#include "core/run/CopyRun.h"
#include "support/TestMounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::quoted;
using bench::shell;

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

// What to undo, newest first, kept as one shell script that an interrupt can run as it
// stands: two buffers, the one not in use rewritten and then switched to.
std::string g_undoScripts[2];
std::atomic<int> g_undoCurrent{-1};
QStringList g_undoSteps;

void publishUndo() {
    const int next = g_undoCurrent.load() == 0 ? 1 : 0;
    g_undoScripts[next] = g_undoSteps.join(QLatin1Char('\n')).toStdString();
    g_undoCurrent.store(next);
}

void pushUndo(const QString& step) {
    g_undoSteps.prepend(step);
    publishUndo();
}

extern "C" void interrupted(int signalNumber) {
    const int current = g_undoCurrent.load();
    if (current >= 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", g_undoScripts[current].c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (child > 0)
            ::waitpid(child, nullptr, 0);
    }
    ::_exit(128 + signalNumber);
}

void undoOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = interrupted;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

// The sticks are mounted in a mount namespace of this process's own, so that another
// program that copies the machine's mounts meanwhile (a test harness entering a namespace
// of its own) cannot carry them off and keep them busy after this benchmark has ended.
// Called before any thread starts, so that every thread shares it.
void mountPrivately() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        std::perror("the sticks are mounted where other programs see them");
}

// A stick as slow as a real one (see the top of this file).
ScopedMount::StickOptions throttledStick(const QString& folder = QString(), bool directIo = false) {
    ScopedMount::StickOptions stick;
    stick.claimedBytes = kStickBytes;
    stick.bitsPerSecond = kStickBitsPerSecond;
    stick.burstSeconds = kStickBurstSeconds;
    stick.dirtyBytes = kStickDirtyBytes;
    stick.directIo = directIo;
    stick.folder = folder;
    return stick;
}

// A throttled stick made in `folder`, which Ctrl-C takes apart too, even while it is being made.
std::unique_ptr<ScopedMount> makeThrottledStick(const QString& folder, bool directIo) {
    pushUndo(ScopedMount::teardownScript(folder));
    auto stick = ScopedMount::simulatedStick(throttledStick(folder, directIo));
    if (!stick)
        std::fprintf(stderr, "%s\n", qPrintable(ScopedMount::lastError()));
    return stick;
}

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

QString rootOf(const QString& mountPoint) {
    return mountPoint + QLatin1Char('/');
}

// Empties the sticks but for lost+found and writes the emptying out, outside the timing.
bool emptySticks(const QStringList& mountPoints) {
    QStringList steps;
    for (const QString& m : mountPoints)
        steps.append(QStringLiteral("find %1 -mindepth 1 -maxdepth 1 ! -name lost+found "
                                    "-exec rm -rf {} + && sync -f %1")
                         .arg(quoted(m)));
    return shell(steps.join(QStringLiteral(" && ")));
}

// cp -r of `sources` (a file, or a folder's contents as "folder/.") then sync -f, to every
// stick in parallel, each stick synced as soon as its copy is done.
QString parallelCp(const QString& sources, const QStringList& mountPoints) {
    QString script;
    for (int i = 0; i < mountPoints.size(); ++i)
        script += QStringLiteral("{ cp -r %1 %2/ && sync -f %2; } & p%3=$!\n")
                      .arg(sources, quoted(mountPoints[i]))
                      .arg(i);
    script += QStringLiteral("s=0\n");
    for (int i = 0; i < mountPoints.size(); ++i)
        script += QStringLiteral("wait $p%1 || s=1\n").arg(i);
    return script + QStringLiteral("exit $s");
}

// Reads `file` (a name in each stick's root) back from every stick at once, past the page
// cache.
QString parallelDirectRead(const QString& file, const QStringList& mountPoints) {
    QString script;
    for (int i = 0; i < mountPoints.size(); ++i)
        script += QStringLiteral("dd if=%1/%2 of=/dev/null bs=1M iflag=direct status=none & "
                                 "p%3=$!\n")
                      .arg(quoted(mountPoints[i]), file)
                      .arg(i);
    script += QStringLiteral("s=0\n");
    for (int i = 0; i < mountPoints.size(); ++i)
        script += QStringLiteral("wait $p%1 || s=1\n").arg(i);
    return script + QStringLiteral("exit $s\n");
}

QString serialCp(const QString& sources, const QStringList& mountPoints) {
    QStringList steps;
    for (const QString& m : mountPoints)
        steps.append(QStringLiteral("cp -r %1 %2/ && sync -f %2").arg(sources, quoted(m)));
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
};

// One run of the engine, waited for in an event loop as the window waits for it. The
// listeners do what the window's do: the status text for every progress signal, the
// Status column when a lane ends, a log row for every group.
EngineTiming runEngine(const QStringList& entries, const QStringList& mountPoints, int lanesAtOnce,
                       bool verify = false) {
    QList<RunDrive> drives;
    for (const QString& m : mountPoints)
        drives.append({rootOf(m), QFileInfo(m).dir().dirName()});
    CopyRun run;
    QEventLoop loop;
    QHash<QString, QString> status;
    QStringList log;
    RunReport report;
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
        report = r;
        loop.quit();
    });
    run.setVerify(verify);
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = bench::threadCpuSeconds();
    run.start(entries, drives, lanesAtOnce);
    loop.exec();
    t.windowCpuSeconds = bench::threadCpuSeconds() - cpuBefore;
    t.seconds = clock.nsecsElapsed() / 1e9;
    if (!report.allComplete()) {
        std::fprintf(stderr, "the run fell short:\n%s\n",
                     qPrintable(report.shortfallLines().join(QLatin1Char('\n'))));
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

bool timeInTurns(std::vector<Form>& forms, const QStringList& mountPoints, int runs,
                 const QString& caseName) {
    for (int r = 0; r < runs; ++r) {
        std::printf("%s, run %d:", qPrintable(caseName), r + 1);
        for (size_t k = 0; k < forms.size(); ++k) {
            Form& form = forms[(k + static_cast<size_t>(r)) % forms.size()];
            if (!emptySticks(mountPoints))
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
    return emptySticks(mountPoints);
}

// True when every stick holds what `expected` holds, and nothing else.
bool sameAs(const QString& expected, const QStringList& mountPoints) {
    QStringList steps;
    for (const QString& m : mountPoints)
        steps.append(
            QStringLiteral("diff -r -x lost+found %1 %2").arg(quoted(expected), quoted(m)));
    return shell(steps.join(QStringLiteral(" && ")));
}

QString skipReason() {
    if (::geteuid() != 0)
        return QStringLiteral("needs root (loop devices and mounts)");
    for (const char* tool : {"losetup", "mkfs.ext4", "mount", "cp", "sync", "diff", "find"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 not found").arg(QLatin1String(tool));
    }
    return ScopedMount::unavailableReason(throttledStick());
}

QString ratio(double ours, double reference) {
    return QString::number(ours / reference, 'f', 2);
}

QString verdict(bool met) {
    return met ? QStringLiteral("met") : QStringLiteral("NOT met");
}

} // namespace

int main(int argc, char** argv) {
    if (::geteuid() == 0)
        mountPrivately();
    QCoreApplication app(argc, argv);
    int runs = 3;
    bool verifyOnly = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--verify-only"))
            verifyOnly = true;
    }

    const QString skip = skipReason();
    if (!skip.isEmpty()) {
        std::printf("skipped: %s\n", qPrintable(skip));
        return 0;
    }
    undoOnInterrupt();

    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/bench-fanout-XXXXXX"));
    if (!scratch.isValid())
        return 1;
    // Last of all, once nothing is mounted beneath it.
    pushUndo(QStringLiteral("rm -rf --one-file-system %1").arg(quoted(scratch.path())));
    const QString sources = scratch.path() + QStringLiteral("/sources");
    std::printf("writing sources (24 MB file, 200 MB course tree)...\n");
    std::fflush(stdout);
    if (!writeSources(sources))
        return 1;

    std::printf("making 11 throttled sticks (%.0f MB/s, %lld MiB of dirty pages each) and 4 "
                "fast sticks...\n",
                kStickBitsPerSecond / 8e6, kStickDirtyBytes >> 20);
    std::fflush(stdout);
    std::vector<std::unique_ptr<ScopedMount>> slow;
    QStringList slowSticks;
    for (int i = 0; i < 6; ++i) {
        auto stick =
            makeThrottledStick(scratch.path() + QStringLiteral("/slow%1").arg(i + 1), false);
        if (!stick)
            return 1;
        slowSticks.append(stick->path());
        slow.push_back(std::move(stick));
    }
    // The verify case reads the sticks back, so its sticks have no cache below them.
    QStringList directSticks;
    for (int i = 0; i < 5; ++i) {
        auto stick =
            makeThrottledStick(scratch.path() + QStringLiteral("/direct%1").arg(i + 1), true);
        if (!stick)
            return 1;
        directSticks.append(stick->path());
        slow.push_back(std::move(stick));
    }
    std::vector<std::unique_ptr<bench::LoopDrive>> fast;
    QStringList fastSticks;
    for (int i = 0; i < 4; ++i) {
        auto drive = std::make_unique<bench::LoopDrive>();
        const QString name = QStringLiteral("fast%1").arg(i + 1);
        pushUndo(QStringLiteral("umount -l %1/%2 2>/dev/null; for d in $(losetup -n -O NAME "
                                "-j %1/%2.ext4 2>/dev/null); do losetup -d $d; done; true")
                     .arg(quoted(scratch.path()), name));
        if (!drive->create(scratch.path(), name, kFastStickBytes, true)) {
            std::fprintf(stderr, "cannot make the fast stick %s\n", qPrintable(name));
            return 1;
        }
        fastSticks.append(drive->path());
        fast.push_back(std::move(drive));
    }

    const QString single = sources + QStringLiteral("/single");
    const QString singleFile = single + QStringLiteral("/large.bin");
    const QString course = sources + QStringLiteral("/course");
    const QStringList five = slowSticks.mid(0, 5);

    // Each engine form checks the sticks after its first run.
    const auto engineForm = [](const QString& name, const QStringList& entries,
                               const QStringList& sticks, int lanes, const QString& expected,
                               bool verify = false) {
        auto checked = std::make_shared<bool>(false);
        return Form{name,
                    [=] {
                        const double s = runEngine(entries, sticks, lanes, verify).seconds;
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
    };

    // What verify adds: the same copy with and without it, and the read-back it does by
    // other means; dd's form writes and syncs the file untimed first.
    std::vector<Form> verify5{
        engineForm(QStringLiteral("Quorvel 5 at once, verify"), {singleFile}, directSticks, 5,
                   single, true),
        engineForm(QStringLiteral("Quorvel 5 at once"), {singleFile}, directSticks, 5, single),
        {QStringLiteral("dd iflag=direct read-back"),
         [&]() -> double {
             if (!shell(parallelCp(quoted(singleFile), directSticks)))
                 return -1;
             return timeShell(parallelDirectRead(QStringLiteral("large.bin"), directSticks));
         },
         {}},
    };
    if (!timeInTurns(verify5, directSticks, runs,
                     QStringLiteral("verify, 24 MB on 5 throttled sticks")))
        return 1;
    const double withVerify = bench::median(verify5[0].seconds);
    const double withoutVerify = bench::median(verify5[1].seconds);
    const double readBack = bench::median(verify5[2].seconds);
    const auto printVerify = [&] {
        std::printf("| What verify adds, one 24 MB file on 5 throttled sticks, 5 at once "
                    "(target ≤ 1.10) | %.2f s (%.2f s with, %.2f s without) | dd iflag=direct "
                    "read-back from all in parallel %.2f s | %s |\n",
                    withVerify - withoutVerify, withVerify, withoutVerify, readBack,
                    qPrintable(ratio(withVerify - withoutVerify, readBack)));
    };
    if (verifyOnly) {
        std::printf("\nmedians of %d runs\n\n| Measure | Quorvel | Reference | Quorvel / "
                    "reference |\n|---|---|---|---|\n",
                    runs);
        printVerify();
        std::printf("\ntarget: verify %s\n",
                    qPrintable(verdict(withVerify - withoutVerify <= 1.10 * readBack)));
        return 0;
    }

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
    if (!timeInTurns(single5, five, runs, QStringLiteral("24 MB to 5 throttled sticks")))
        return 1;

    std::vector<Form> tree4{
        {QStringLiteral("parallel cp -r + sync"),
         [&] { return timeShell(parallelCp(quoted(course) + QStringLiteral("/."), fastSticks)); },
         {}},
        engineForm(QStringLiteral("Quorvel 4 at once"), {course + QLatin1Char('/')}, fastSticks, 4,
                   course),
    };
    if (!timeInTurns(tree4, fastSticks, runs, QStringLiteral("200 MB tree to 4 fast sticks")))
        return 1;

    // The window thread's share: the 24 MB file and the course's 300 small files.
    std::vector<double> share, cpu, wall, signalsPerSecond;
    const QStringList windowEntries{singleFile, course + QStringLiteral("/lessons/")};
    for (int r = 0; r < runs; ++r) {
        if (!emptySticks(slowSticks))
            return 1;
        const EngineTiming t = runEngine(windowEntries, slowSticks, 6);
        if (t.seconds < 0)
            return 1;
        share.push_back(t.windowCpuSeconds / t.seconds);
        cpu.push_back(t.windowCpuSeconds);
        wall.push_back(t.seconds);
        signalsPerSecond.push_back(t.progressSignals / t.seconds);
        std::printf("6 lanes on throttled sticks, run %d: %.2f s, window thread %.4f s "
                    "(%.2f %%), %d progress signals\n",
                    r + 1, t.seconds, t.windowCpuSeconds, 100 * share.back(), t.progressSignals);
    }
    if (!emptySticks(slowSticks))
        return 1;

    const double parallel = bench::median(single5[0].seconds);
    const double at5 = bench::median(single5[1].seconds);
    const double serial = bench::median(single5[2].seconds);
    const double at1 = bench::median(single5[3].seconds);
    const double treeCp = bench::median(tree4[0].seconds);
    const double tree = bench::median(tree4[1].seconds);
    const double windowShare = bench::median(share);

    std::printf("\nthrottled stick: %.1f MB/s (one 24 MB file, cp + sync, from the serial "
                "form)\n",
                5 * kSingleFileBytes / serial / 1e6);
    std::printf("medians of %d runs\n\n", runs);
    std::printf("| Measure | Quorvel | Reference | Quorvel / reference |\n");
    std::printf("|---|---|---|---|\n");
    std::printf("| One 24 MB file to 5 throttled sticks (15 MB/s), 5 at once (target ≤ 1.25) "
                "| %.2f s | cp + sync to all in parallel %.2f s | %s |\n",
                at5, parallel, qPrintable(ratio(at5, parallel)));
    std::printf("| One 24 MB file to 5 throttled sticks, one at a time (target ≤ 1.10) "
                "| %.2f s | cp + sync stick after stick %.2f s | %s |\n",
                at1, serial, qPrintable(ratio(at1, serial)));
    std::printf("| 200 MB course tree (300 small files, 5 large) to 4 fast sticks, 4 at once "
                "(target ≤ 1.15) | %.2f s | cp -r + sync to all in parallel %.2f s | %s |\n",
                tree, treeCp, qPrintable(ratio(tree, treeCp)));
    std::printf("| Window thread's processor share, 6 lanes on throttled sticks (target < 5 %%) "
                "| %.2f %% (%.3f s processor time in %.2f s) | | |\n",
                100 * windowShare, bench::median(cpu), bench::median(wall));
    printVerify();
    std::printf("\ntargets: 5 at once %s, one at a time %s, tree %s, window thread %s, verify %s; "
                "%.0f progress signals a second\n",
                qPrintable(verdict(at5 <= 1.25 * parallel)),
                qPrintable(verdict(at1 <= 1.10 * serial)),
                qPrintable(verdict(tree <= 1.15 * treeCp)), qPrintable(verdict(windowShare < 0.05)),
                qPrintable(verdict(withVerify - withoutVerify <= 1.10 * readBack)),
                bench::median(signalsPerSecond));
    std::fflush(stdout);
    return 0;
}
