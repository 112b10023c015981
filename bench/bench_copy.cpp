// SPDX-License-Identifier: GPL-3.0-or-later

// Copies one 1 GiB file and 5,000 files of 4 KiB with FileCopyWorker (one file after
// another, each waited for by waitForCopy as the runs wait, then a sync of the drive) and
// with `cp` followed by `sync -f`, alternating the two over several runs, and prints the
// median times, their ratio, and the processor time the user-interface thread spent while
// it waited for the large copy. A small-file copy takes tens of microseconds, so a busy
// machine moves the figures by a good part of that; the median of many runs steadies them.
//
// The drive under test is an ext4 image on this disk, loop-mounted with direct I/O (as
// root), or with --folder DIR a folder of your choosing; the sources sit on this disk.
// Usage: bench_copy [--runs N] [--folder DIR]
#include "BenchSupport.h"
#include "core/copy/CopyWait.h"
#include "core/copy/FileCopyWorker.h"
#include "platform/FileCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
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

// The way the runs copy: one object per file, waited for by waitForCopy while a
// status animation ticks, then the drive is synced before it counts as finished.
Timing copyWithProgressCopy(const QStringList& sources, const QString& destinationFolder) {
    QTimer animation;
    animation.setInterval(100);
    QObject::connect(&animation, &QTimer::timeout, [] {});
    animation.start();
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = bench::threadCpuSeconds();
    for (const QString& source : sources) {
        FileCopyWorker copy;
        copy.setSourcePath(source);
        copy.setDestinationPath(destinationFolder + QLatin1Char('/') +
                                QFileInfo(source).fileName());
        copy.start();
        if (waitForCopy(copy) != 0)
            std::fprintf(stderr, "copy failed: %s\n", qPrintable(copy.failureReason()));
    }
    Timing t;
    t.uiCpuSeconds = bench::threadCpuSeconds() - cpuBefore;
    const Status synced = syncFileSystem(destinationFolder);
    if (!synced)
        std::fprintf(stderr, "sync failed: %s\n", qPrintable(synced.error()));
    t.seconds = clock.nsecsElapsed() / 1e9;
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
    shell(QStringLiteral("rm -rf %1/large.bin %1/small && mkdir %1/small && sync -f %1")
              .arg(quoted(drive)));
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
    QStringList smallFiles;
    for (const QString& name : QDir(sources + QStringLiteral("/small")).entryList(QDir::Files))
        smallFiles.append(sources + QStringLiteral("/small/") + name);
    const QStringList largeFile{sources + QStringLiteral("/large.bin")};

    std::vector<double> largeOurs, largeCp, smallOurs, smallCp, uiCpu, uiShare;
    for (int r = 0; r < runs; ++r) {
        const bool oursFirst = r % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool ours = (k == 0) == oursFirst;
            resetDestination(drive);
            if (ours) {
                const Timing large = copyWithProgressCopy(largeFile, drive);
                largeOurs.push_back(large.seconds);
                uiCpu.push_back(large.uiCpuSeconds);
                uiShare.push_back(large.uiCpuSeconds / large.seconds);
                smallOurs.push_back(
                    copyWithProgressCopy(smallFiles, drive + QStringLiteral("/small")).seconds);
                if (largeOurs.size() == 1 && !sameContent(sources, drive)) {
                    std::fprintf(stderr, "the copies differ from their sources\n");
                    return 1;
                }
            } else {
                largeCp.push_back(copyWithCp(QStringLiteral("cp %1 %2/ && sync -f %2")
                                                 .arg(quoted(largeFile[0]), quoted(drive)))
                                      .seconds);
                smallCp.push_back(
                    copyWithCp(QStringLiteral("cp -r %1/. %2/small && sync -f %2")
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
    std::printf("1 GiB file:      FileCopyWorker %.2f s, cp + sync %.2f s, ratio %.3f\n", lo, lc,
                lo / lc);
    std::printf("%d x 4 KiB:    FileCopyWorker %.2f s, cp + sync %.2f s, ratio %.3f\n", kSmallCount,
                so, sc, so / sc);
    std::printf("UI thread during the 1 GiB copy: %.3f s processor time, %.2f%% of its wall "
                "time (medians of %d runs)\n",
                bench::median(uiCpu), 100 * bench::median(uiShare), runs);
    return 0;
}
