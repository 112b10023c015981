// Rebuilds the copy plan for 10,000 source entries and 20 checked drives (200,000 rows
// and their summary text), as the main window does after every edit, and prints the
// median time of several rebuilds and the process's peak memory.
#include "core/CopyPlan.h"
#include "drives/DriveList.h"
#include "sources/SourceList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int sources = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int drives = argc > 2 ? std::atoi(argv[2]) : 20;

    SourceList s;
    QStringList entries;
    for (int i = 0; i < sources; ++i)
        entries.append(QStringLiteral("/home/anna/Kursmaterial/Woche %1/Kapitel %2/Datei-%3.pdf")
                           .arg(i / 500)
                           .arg(i / 50)
                           .arg(i));
    s.append(entries);
    DriveList d;
    for (int i = 0; i < drives; ++i)
        d.append({QStringLiteral("/media/anna/STICK%1/").arg(i), {}, {}, true});

    std::vector<double> times;
    qsizetype rows = 0;
    qsizetype chars = 0;
    for (int run = 0; run < 7; ++run) {
        CopyPlan plan;
        QElapsedTimer t;
        t.start();
        const PlanSummary summary = CorrelateListviewsWrapper(s, d, plan, 2);
        times.push_back(t.nsecsElapsed() / 1e6);
        rows = plan.count();
        chars = summary.text.size();
    }
    std::sort(times.begin(), times.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("plan rebuild: %d entries x %d drives = %lld rows, summary %lld chars\n", sources,
                drives, static_cast<long long>(rows), static_cast<long long>(chars));
    std::printf("median %.1f ms (min %.1f, max %.1f), peak memory %.1f MB\n",
                times[times.size() / 2], times.front(), times.back(), usage.ru_maxrss / 1024.0);
    return 0;
}
