// SPDX-License-Identifier: GPL-3.0-or-later

// Rebuilds the copy plan for 10,000 source entries and 20 checked drives (200,000 rows),
// as the main window does after every edit, and prints the median time of several
// rebuilds and the process's peak memory; then the same for 10,000, 100,000 and
// 1,000,000 rows, to show how a rebuild grows, and the time to make the whole summary.
// Usage: bench_plan [ENTRIES] [DRIVES]
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "core/drives/DriveList.h"
#include "core/plan/CopyPlan.h"
#include "core/sources/SourceList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
struct Timing {
    double median = 0;
    double min = 0;
    double max = 0;
    int rows = 0;
    int clashes = 0;
};

Timing timeRebuilds(int sources, int drives, int runs) {
    SourceList s;
    s.append(bench::courseEntries(sources));
    DriveList d;
    for (int i = 0; i < drives; ++i)
        d.append({QStringLiteral("/media/anna/STICK%1/").arg(i), {}, {}, true});
    std::vector<double> times;
    Timing timing;
    for (int run = 0; run < runs; ++run) {
        CopyPlan plan;
        QElapsedTimer t;
        t.start();
        rebuildMainWindowPlan(s, d, plan, 2);
        times.push_back(t.nsecsElapsed() / 1e6);
        timing.rows = plan.count();
        timing.clashes = static_cast<int>(plan.clashes().size());
    }
    timing.median = bench::median(times);
    const auto [min, max] = std::minmax_element(times.begin(), times.end());
    timing.min = *min;
    timing.max = *max;
    return timing;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int sources = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int drives = argc > 2 ? std::atoi(argv[2]) : 20;

    const Timing main = timeRebuilds(sources, drives, 7);
    std::printf("plan rebuild: %d entries x %d drives = %d rows, %d clashes\n", sources, drives,
                main.rows, main.clashes);
    std::printf("median %.1f ms (min %.1f, max %.1f), peak memory %.1f MB\n", main.median, main.min,
                main.max, bench::peakMegabytes());

    // Rows made one by one, as the preview and the whole summary ask for them.
    {
        SourceList s;
        s.append(bench::courseEntries(sources));
        DriveList d;
        for (int i = 0; i < drives; ++i)
            d.append({QStringLiteral("/media/anna/STICK%1/").arg(i), {}, {}, true});
        CopyPlan plan;
        rebuildMainWindowPlan(s, d, plan, 2);
        QElapsedTimer t;
        t.start();
        const QString text = plan.text();
        std::printf("whole summary of %d rows: %.1f ms, %lld characters\n", plan.count(),
                    t.nsecsElapsed() / 1e6, static_cast<long long>(text.size()));
    }

    for (const int rows : {10000, 100000, 1000000}) {
        const Timing t = timeRebuilds(rows / 20, 20, 5);
        std::printf("%d rows (%d entries x 20 drives): median %.1f ms (min %.1f, max %.1f)\n",
                    t.rows, rows / 20, t.median, t.min, t.max);
    }
    return 0;
}
