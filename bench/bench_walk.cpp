// SPDX-License-Identifier: GPL-3.0-or-later

// Walks a generated tree of 100,000 files in 5,000 folders with listFolderTreeFiles, as
// "Add All Files In Folder" does, and with `find DIR -type f`, alternating the two, and
// prints the median times and their ratio (the window's side of a walk, off its thread, is
// bench_stalls). The tree is built in a temporary folder (or below the folder given as the
// first argument) and removed at the end.
#include "BenchSupport.h"
#include "core/sources/FolderWalk.h"
#include "core/sources/SourceList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temp(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/walk-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/walk-XXXXXX"));
    if (!temp.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const QString root = temp.path() + QStringLiteral("/tree");
    if (!bench::buildWalkTree(root)) {
        std::fprintf(stderr, "cannot build the tree below %s\n", qPrintable(root));
        return 1;
    }
    const int files = bench::kWalkTreeFiles;
    std::printf("tree: %d files in %d folders below %s\n", files,
                bench::kWalkTopFolders * (bench::kWalkSubfoldersEach + 1), qPrintable(root));

    const int runs = 9;
    std::vector<double> walk;
    std::vector<double> find;
    qsizetype listed = 0;
    for (int run = 0; run < runs; ++run) {
        {
            // The walk, and the append of its files in one step, as the command does.
            SourceList list;
            QElapsedTimer t;
            t.start();
            list.append(listFolderTreeFiles({{root, true}}, QStringLiteral("*.*")).files);
            walk.push_back(t.nsecsElapsed() / 1e6);
            listed = list.count();
        }
        {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            QElapsedTimer t;
            t.start();
            p.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
            if (!p.waitForFinished(-1) || p.exitCode() != 0) {
                std::fprintf(stderr, "find failed\n");
                return 1;
            }
            find.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    if (listed != files) {
        std::fprintf(stderr, "the walk listed %lld files of %d\n", static_cast<long long>(listed),
                     files);
        return 1;
    }
    const double w = bench::median(walk);
    const double f = bench::median(find);
    std::printf("walk: median %.1f ms (min %.1f, max %.1f) over %d runs\n", w,
                *std::min_element(walk.begin(), walk.end()),
                *std::max_element(walk.begin(), walk.end()), runs);
    std::printf("find DIR -type f:   median %.1f ms (min %.1f, max %.1f) over %d runs\n", f,
                *std::min_element(find.begin(), find.end()),
                *std::max_element(find.begin(), find.end()), runs);
    std::printf("ratio walk / find: %.2f (goal: at most 2)\n", w / f);
    return 0;
}
