// SPDX-License-Identifier: GPL-3.0-or-later

// Copies one 1 GiB file and 5,000 files of 4 KiB to one drive with the copy engine the
// program runs (CopyRun with one lane: the manifest, the lane's writes through the drive
// root, its sync), waited for in an event loop as the window waits, and with `cp`
// followed by `sync -f`, alternating the two over several runs; prints the median times,
// their ratio, and the processor time the window thread spent during the large copy. A
// small-file copy takes tens of microseconds, so a busy machine moves the figures by a
// good part of that; the median of many runs steadies them.
//
// The drive under test is an ext4 image on this disk, loop-mounted with direct I/O (as
// root), or with --folder DIR a folder of your choosing; the sources sit on this disk.
// Usage: bench_copy [--runs N] [--folder DIR]
#include "BenchSupport.h"
#include "core/run/CopyRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using bench::fillPseudoRandom;
using bench::quoted;
using bench::shell;

constexpr qint64 kLargeBytes = qint64(1) << 30;
constexpr int kSmallCount = 5000;
constexpr int kSmallBytes = 4096;

bool writeSources(const QString& folder) {
    quint64 state = 0x9e3779b97f4a7c15ULL;
    QByteArray block(4 << 20, Qt::Uninitialized);
    QFile large(folder + QStringLiteral("/large.bin"));
    if (!large.open(QIODevice::WriteOnly))
        return false;
    for (qint64 left = kLargeBytes; left > 0; left -= block.size()) {
        fillPseudoRandom(block, state);
        if (large.write(block) != block.size())
            return false;
    }
    large.close();
    QDir().mkpath(folder + QStringLiteral("/small"));
    QByteArray small(kSmallBytes, Qt::Uninitialized);
    for (int i = 0; i < kSmallCount; ++i) {
        fillPseudoRandom(small, state);
        QFile f(folder + QStringLiteral("/small/file-%1.dat").arg(i, 4, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(small) != small.size())
            return false;
    }
    return true;
}

struct Timing {
    double seconds = 0;
    double uiCpuSeconds = 0;
};

// One run of the engine to the one drive, listened to as the window listens (a status
// text for every progress signal), waited for in an event loop; the lane syncs the drive
// before the run ends.
// `depth` places the entry as the depth box does: 1 keeps a folder entry's own name.
Timing copyWithEngine(const QString& entry, const QString& drive, const RunOptions& options,
                      double depth) {
    CopyRun run;
    run.setOptions(options);
    QEventLoop loop;
    QString status;
    RunReport report;
    QObject::connect(&run, &CopyRun::progress,
                     [&](const RunDrive&, const LaneProgress& p) { status = p.text(); });
    QObject::connect(&run, &CopyRun::ended, &loop, [&](const RunReport& r) {
        report = r;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = bench::threadCpuSeconds();
    run.start(QStringList{entry}, {RunDrive::labelled(drive + QLatin1Char('/'), QString())}, 1,
              depth);
    loop.exec();
    Timing t;
    t.uiCpuSeconds = bench::threadCpuSeconds() - cpuBefore;
    t.seconds = clock.nsecsElapsed() / 1e9;
    if (!report.allComplete())
        std::fprintf(stderr, "the run fell short: %s\n",
                     qPrintable(report.shortfallLines().join(QLatin1Char(' '))));
    return t;
}

Timing copyWithCp(const QString& command) {
    QElapsedTimer clock;
    clock.start();
    if (!shell(command))
        std::fprintf(stderr, "command failed: %s\n", qPrintable(command));
    return Timing{clock.nsecsElapsed() / 1e9, 0};
}

// Empties the destination and writes the deletions out, outside the timed part.
void resetDestination(const QString& drive) {
    shell(QStringLiteral("rm -rf %1/large.bin %1/small && sync -f %1").arg(quoted(drive)));
}

bool sameContent(const QString& sources, const QString& drive) {
    return shell(QStringLiteral("cmp %1/large.bin %2/large.bin && diff -r %1/small %2/small")
                     .arg(quoted(sources), quoted(drive)));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 11;
    QString folder;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--folder"))
            folder = args[i + 1];
    }

    QTemporaryDir scratch(QDir::currentPath() + QStringLiteral("/bench-copy-XXXXXX"));
    if (!scratch.isValid())
        return 1;
    bench::LoopDrive loop;
    QString drive = folder;
    // A folder named by hand need not be a mount point.
    RunOptions options;
    options.plainFoldersCountAsDrives = !folder.isEmpty();
    if (drive.isEmpty()) {
        if (::geteuid() != 0 ||
            !loop.create(scratch.path(), QStringLiteral("drive"), qint64(3) << 30)) {
            std::fprintf(stderr, "cannot mount an ext4 image here (needs root); "
                                 "name a folder on the drive to test with --folder\n");
            return 1;
        }
        drive = loop.path();
    }
    const QString sources = scratch.path() + QStringLiteral("/sources");
    QDir().mkpath(sources);
    std::printf("writing sources (1 GiB, %d x %d bytes)...\n", kSmallCount, kSmallBytes);
    std::fflush(stdout);
    if (!writeSources(sources))
        return 1;
    shell(QStringLiteral("sync -f %1").arg(quoted(sources)));
    // A folder entry: the run lists its files (the manifest) as part of the copy.
    const QString smallFolder = sources + QStringLiteral("/small/");
    const QString largeFile = sources + QStringLiteral("/large.bin");

    std::vector<double> largeOurs, largeCp, smallOurs, smallCp, uiCpu, uiShare;
    for (int r = 0; r < runs; ++r) {
        const bool oursFirst = r % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool ours = (k == 0) == oursFirst;
            resetDestination(drive);
            if (ours) {
                const Timing large = copyWithEngine(largeFile, drive, options, 0);
                largeOurs.push_back(large.seconds);
                uiCpu.push_back(large.uiCpuSeconds);
                uiShare.push_back(large.uiCpuSeconds / large.seconds);
                smallOurs.push_back(copyWithEngine(smallFolder, drive, options, 1).seconds);
                if (largeOurs.size() == 1 && !sameContent(sources, drive)) {
                    std::fprintf(stderr, "the copies differ from their sources\n");
                    return 1;
                }
            } else {
                largeCp.push_back(copyWithCp(QStringLiteral("cp %1 %2/ && sync -f %2")
                                                 .arg(quoted(largeFile), quoted(drive)))
                                      .seconds);
                smallCp.push_back(
                    copyWithCp(QStringLiteral("cp -r %1 %2/ && sync -f %2")
                                   .arg(quoted(sources + QStringLiteral("/small")), quoted(drive)))
                        .seconds);
            }
        }
        std::printf("run %d: large %.2f s (cp %.2f s), small %.2f s (cp %.2f s)\n", r + 1,
                    largeOurs.back(), largeCp.back(), smallOurs.back(), smallCp.back());
        std::fflush(stdout);
    }
    resetDestination(drive);

    const double lo = bench::median(largeOurs), lc = bench::median(largeCp);
    const double so = bench::median(smallOurs), sc = bench::median(smallCp);
    std::printf("drive under test: %s\n",
                qPrintable(folder.isEmpty() ? QStringLiteral("ext4 loop image") : folder));
    std::printf("1 GiB file:      engine %.2f s, cp + sync %.2f s, ratio %.3f\n", lo, lc, lo / lc);
    std::printf("%d x 4 KiB:    engine %.2f s, cp + sync %.2f s, ratio %.3f\n", kSmallCount, so, sc,
                so / sc);
    std::printf("window thread during the 1 GiB copy: %.3f s processor time, %.2f%% of its wall "
                "time (medians of %d runs)\n",
                bench::median(uiCpu), 100 * bench::median(uiShare), runs);
    return 0;
}
