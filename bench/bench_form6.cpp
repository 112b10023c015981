// Times the main window's plan rebuild for 10,000 source entries and 20 checked drives
// (200,000 preview rows): the plan, the drive statuses and the preview text, as after
// every edit of either list or of the PreserveDepth box.
#include "platform/Dialogs.h"
#include "platform/Volumes.h"
#include "shell/Form6.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Fake volume list that reports `count` removable drives, each at a mount path numbered from 0,
// with an empty label for every path.
class Sticks : public Volumes {
public:
    explicit Sticks(int count) {
        for (int i = 0; i < count; ++i)
            m_drives.append({QStringLiteral("/media/anna/STICK%1/").arg(i), DriveType::Removable});
    }
    Result<QList<DriveInfo>> drives() override { return m_drives; }
    int driveType(const QString&) override { return DriveType::Removable; }
    Result<QString> volumeLabel(const QString&) override { return QString(); }

private:
    QList<DriveInfo> m_drives;
};

// Answers each dialog at once with Ok or an empty value, so no prompt can block the timed runs.
class Silent : public Dialogs {
public:
    Answer message(const QString&, const QString&, Icon, Buttons) override { return Answer::Ok; }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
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
    // Falls back to the offscreen platform only when the caller has not chosen one, so the
    // benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // std::atoi yields 0 for text that is not a number, which gives an empty source list or no
    // drives.
    const int sources = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int drives = argc > 2 ? std::atoi(argv[2]) : 20;

    Sticks sticks(drives);
    Silent dialogs;
    Form6 window(
        dialogs, [] {}, [] {}, sticks, nullptr);
    QStringList entries;
    // Folders group the files: entry 1234 becomes Woche 2, Kapitel 24, Datei-1234.pdf, that is 500
    // files a week and 50 a chapter.
    for (int i = 0; i < sources; ++i)
        entries.append(QStringLiteral("/home/anna/Kursmaterial/Woche %1/Kapitel %2/Datei-%3.pdf")
                           .arg(i / 500)
                           .arg(i / 50)
                           .arg(i));
    window.sourceList().append(entries);
    window.show();

    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        window.rebuildPlan();
        // Handling pending events inside the timed span counts the work the rebuild queues, not
        // just the call itself.
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    // Sorting puts the median at the middle index, which is index 2 for the five runs.
    std::sort(times.begin(), times.end());
    std::printf("window rebuild: %d entries x %d drives = %d rows, preview %d lines\n", sources,
                drives, window.ListView3().count(), window.Text4->blockCount() - 1);
    std::printf("median %.1f ms (min %.1f, max %.1f), drawn once afterwards\n",
                times[times.size() / 2], times.front(), times.back());
    return 0;
}
