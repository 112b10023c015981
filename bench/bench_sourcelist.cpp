// SPDX-License-Identifier: GPL-3.0-or-later

// Times the removal of half of a long source list, as "Remove Filenames Containing X"
// does it, with the list shown in its panel: the scan, the removal and the view's
// catching up, the median of 5 runs. Entries alternate, so the removed rows lie apart.
// Usage: bench_sourcelist [ENTRIES]
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "core/sources/SourceList.h"
#include "core/sources/SourceListCommands.h"
#include "gui/panels/SourceListPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries.append(QStringLiteral("/home/anna/Course/Unit %1/%2 lesson-%3.mp4")
                           .arg(i / 100)
                           .arg(i % 2 ? QStringLiteral("odd") : QStringLiteral("even"))
                           .arg(i));

    bench::QuietDialogs dialogs;
    QWidget window;
    window.resize(1064, 483);
    SourceList list;
    new SourceListPanel(
        list, dialogs, QStringLiteral("Form6"), [] {}, &window);
    window.show();

    std::vector<double> times;
    std::vector<double> modelTimes;
    for (int run = 0; run < 5; ++run) {
        list.clear();
        list.append(entries);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        removeEntriesContaining(list, QStringLiteral("ODD"));
        modelTimes.push_back(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
        if (list.count() != count - count / 2) {
            std::fprintf(stderr, "removed %d of %d entries\n", count - list.count(), count);
            return 1;
        }
    }
    const auto [min, max] = std::minmax_element(times.begin(), times.end());
    std::printf("remove half of %d entries: median %.1f ms (min %.1f, max %.1f) over %zu runs\n",
                count, bench::median(times), *min, *max, times.size());
    std::printf("of which the scan and the list's change: median %.1f ms\n",
                bench::median(modelTimes));
    return 0;
}
