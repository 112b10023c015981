// SPDX-License-Identifier: GPL-3.0-or-later

// Loads a list of 100,000 files from a text file into the source list of a shown list
// window panel, as "Load List Of Files From Text File" does, lets the window draw it, and
// prints the process's peak memory before and after. With a number of drives, the whole
// main window does the same with that many sticks ticked: the list, the plan and its
// preview. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: bench_memory [ENTRIES] [DRIVES]
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "core/drives/DriveList.h"
#include "core/sources/SourceList.h"
#include "core/sources/SourceListCommands.h"
#include "gui/panels/SourceListPanel.h"
#include "gui/windows/MainWindow.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

// Answers every dialog as if the user pressed OK or cancelled.
class SilentDialogs : public Dialogs {
public:
    Answer message(const QString&, const QString& text, Icon, Buttons) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Answer::Ok;
    }
    QString input(const QString&, const QString&, const QString& defaultText) override {
        return defaultText;
    }
    QStringList openFiles(const QString&, const QString&, const QString&, bool) override {
        return {};
    }
    QString saveFile(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString pickFolder(const QString&, const QString&) override { return {}; }
};

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int drives = argc > 2 ? std::atoi(argv[2]) : 0;

    QTemporaryDir temp;
    const QString listFile = temp.filePath(QStringLiteral("list.txt"));
    {
        QFile f(listFile);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < count; ++i)
            f.write((bench::courseEntry(i) + QStringLiteral("\r\n")).toUtf8());
    }

    if (drives > 0) {
        // The window reads and stores its settings; a folder of its own keeps the user's.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp.path()));
        bench::FakeSticks sticks(drives);
        bench::QuietDialogs quiet;
        quiet.openAnswer = {listFile};
        MainWindow window(
            quiet, [] {}, [] {}, sticks, nullptr);
        window.show();
        QApplication::processEvents();
        const double before = bench::peakMegabytes();
        window.sourcePanel->loadListButton->click();
        for (int i = 0; i < 5; ++i) {
            window.repaint();
            QApplication::processEvents();
        }
        std::printf("main window: %d entries listed, %d drives ticked, %d preview rows\n",
                    window.sourceList().count(), window.driveList().checkedCount(),
                    window.copyPlan().count());
        std::printf("peak memory %.1f MB (%.1f MB before the list was loaded)\n",
                    bench::peakMegabytes(), before);
        return window.sourceList().count() == count ? 0 : 1;
    }

    SilentDialogs dialogs;
    SourceList list;
    QWidget window;
    window.resize(540, 600);
    SourceListPanel panel(
        list, dialogs, QStringLiteral("Form6"), [] {}, &window);
    window.show();
    QApplication::processEvents();
    const double before = bench::peakMegabytes();

    const Status loaded = loadListFromTextFile(list, dialogs, listFile);
    if (!loaded.ok()) {
        std::fprintf(stderr, "loading failed: %s\n", qPrintable(loaded.error()));
        return 1;
    }
    for (int i = 0; i < 5; ++i) {
        window.repaint();
        QApplication::processEvents();
    }
    std::printf("source list: %d entries listed and drawn\n", list.count());
    std::printf("peak memory %.1f MB (%.1f MB before the list was loaded)\n",
                bench::peakMegabytes(), before);
    return list.count() == count ? 0 : 1;
}
