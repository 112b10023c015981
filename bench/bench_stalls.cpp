// SPDX-License-Identifier: GPL-3.0-or-later

// How long the window's thread goes without handling its events while the long commands
// run: a folder walk of 100,000 files in 5,000 folders (Add All Files In Folder, the files
// appended at its end), the log of 100,000 rows saved as text and as a workbook, and a
// mount that a mock UDisks2 answers after two seconds. A timer ticks every 5 ms on the
// thread; the longest gap between two ticks, from the command's start to its end, is the
// stall. Goal: under 50 ms each. The tree is built in a temporary folder (or below the
// folder given as the first argument) and removed at the end.
#include "BenchSupport.h"
#include "core/log/LogTextExport.h"
#include "core/log/LogWorkbookExport.h"
#include "core/log/RunLog.h"
#include "core/sources/SourceList.h"
#include "core/sources/SourceListCommands.h"
#include "core/work/BackgroundWork.h"
#include "platform/UDisks2.h"
#include "support/MockUDisks2.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {
constexpr int kLogRows = 100000;
constexpr int kMountDelayMs = 2000;

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

struct Stall {
    double longestMs = 0;
    double totalMs = 0;
};

// Starts a command with `start`, which calls `done` once it has ended, and runs the event
// loop until then with a timer ticking every 5 ms; the benchmark's own event loop stands
// for the window's.
Stall measure(const std::function<void(std::function<void()> done)>& start) {
    QEventLoop loop;
    QElapsedTimer clock;
    Stall stall;
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        stall.longestMs = std::max(stall.longestMs, (now - last) / 1e6);
        last = now;
    });
    bool ended = false;
    tick.start(5);
    clock.start();
    start([&] {
        ended = true;
        loop.quit();
    });
    if (!ended)
        loop.exec();
    const qint64 now = clock.nsecsElapsed();
    stall.longestMs = std::max(stall.longestMs, (now - last) / 1e6);
    stall.totalMs = now / 1e6;
    return stall;
}

void print(const char* what, const Stall& stall) {
    std::printf("%s: longest stall %.1f ms in %.0f ms (goal: under 50 ms)\n", what, stall.longestMs,
                stall.totalMs);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QTemporaryDir temp(base + QStringLiteral("/stalls-XXXXXX"));
    if (!temp.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const QString root = temp.path() + QStringLiteral("/tree");
    if (!bench::buildWalkTree(root)) {
        std::fprintf(stderr, "cannot build the tree below %s\n", qPrintable(root));
        return 1;
    }
    std::printf("load average before: %s\n", qPrintable(loadAverage()));

    // The walk, its 100,000 files appended to the list on this thread when it ends.
    SourceList list;
    ScriptedDialogs dialogs;
    SourceListCommands commands(list, dialogs, QStringLiteral("bench"), {});
    dialogs.answerInput(QStringLiteral("*"));
    dialogs.answerPickFolder(root);
    const Stall walk = measure([&](std::function<void()> done) {
        QObject::connect(&commands.walk(), &BackgroundWork::finished, &commands.walk(),
                         [done] { QTimer::singleShot(0, done); });
        commands.addAllFilesInFolder();
    });
    if (list.count() != bench::kWalkTreeFiles) {
        std::fprintf(stderr, "the walk added %d files\n", list.count());
        return 1;
    }
    print("walk of 100,000 files", walk);

    RunLog log;
    for (int i = 0; i < kLogRows; ++i)
        log.addLogItem(QStringLiteral("/home/anna/course/Folder %1/file-%2.dat copied")
                           .arg(i / bench::kWalkFilesPerFolder)
                           .arg(i % bench::kWalkFilesPerFolder));
    const auto exportStall = [&](bool workbook) {
        BackgroundWork work;
        ScriptedDialogs saveDialogs;
        saveDialogs.answerSaveFile(
            temp.path() + (workbook ? QStringLiteral("/log.xlsx") : QStringLiteral("/log.txt")));
        return measure([&](std::function<void()> done) {
            QObject::connect(&work, &BackgroundWork::finished, &work,
                             [done] { QTimer::singleShot(0, done); });
            if (workbook)
                saveLogToWorkbook(log, saveDialogs, {}, work);
            else
                saveLogToTextFile(log, saveDialogs, work);
        });
    };
    print("text export of 100,000 log rows", exportStall(false));
    print("workbook export of 100,000 log rows", exportStall(true));

    MockUDisks2 mock;
    if (const QString why = mock.start(temp.path()); !why.isEmpty()) {
        std::printf("mount: not measured, no mock UDisks2: %s\n", qPrintable(why));
    } else {
        const QString stick = mock.addStick(QStringLiteral("sdb"), QStringLiteral("SLOW"), {});
        mock.setMountFolder(temp.path() + QStringLiteral("/media"));
        mock.setMountDelay(kMountDelayMs);
        const UDisks2 udisks(mock.connection());
        QObject context;
        QString mounted;
        const Stall mount = measure([&](std::function<void()> done) {
            udisks.mount(stick, &context, [&mounted, done](const Result<QString>& answer) {
                mounted = answer ? answer.value() : answer.error();
                done();
            });
        });
        std::printf("mounted at: %s\n", qPrintable(mounted));
        print("mount answered after 2 s", mount);
    }
    std::printf("load average after: %s\n", qPrintable(loadAverage()));
    return 0;
}
