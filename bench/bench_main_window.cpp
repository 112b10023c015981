// SPDX-License-Identifier: GPL-3.0-or-later

// Times the main window's plan rebuild for 10,000 source entries and 20 checked drives
// (200,000 preview rows): the plan, the drive statuses and the preview box, as after every
// edit of either list or of the PreserveDepth box. Also times copying the whole preview,
// which the user asks for now and then rather than at every edit.
// Usage: bench_main_window [ENTRIES] [DRIVES]
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "gui/windows/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window reads and stores its settings; a folder of its own keeps the user's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    const int sources = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int drives = argc > 2 ? std::atoi(argv[2]) : 20;

    bench::FakeSticks sticks(drives);
    bench::QuietDialogs dialogs;
    MainWindow window(
        dialogs, [] {}, [] {}, sticks, nullptr);
    window.sourceList().append(bench::courseEntries(sources));
    window.show();

    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        window.rebuildPlan();
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    const auto [min, max] = std::minmax_element(times.begin(), times.end());
    std::printf("window rebuild: %d entries x %d drives = %d rows, preview %d lines shown\n",
                sources, drives, window.copyPlan().count(), window.previewView->shownRows());
    std::printf("median %.1f ms (min %.1f, max %.1f), drawn once afterwards\n",
                bench::median(times), *min, *max);

    QElapsedTimer t;
    t.start();
    window.previewView->copyWhole();
    const double copyMs = t.nsecsElapsed() / 1e6;
    std::printf("copy whole preview: %.1f ms, %lld characters\n", copyMs,
                static_cast<long long>(QGuiApplication::clipboard()->text().size()));
    return 0;
}
