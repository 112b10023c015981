// SPDX-License-Identifier: GPL-3.0-or-later

// Lists the drives of a machine with many mounts: a fixture mount table of `sticks` USB
// sticks (each with its sysfs folders) among `others` container mounts, and this
// machine's own table. Prints the median time of reading and typing every drive, and of a
// whole listing (listMainWindowDrives with its label and second type look per listed drive).
#include "core/drives/DriveList.h"
#include "core/drives/DriveListHost.h"
#include "core/drives/DriveListing.h"
#include "platform/Dialogs.h"
#include "platform/linux/LinuxVolumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Counts every message. main returns 1 when any was shown, so a listing that reports something
// fails the benchmark.
class SilentDialogs : public Dialogs {
public:
    int reports = 0;
    Answer message(const QString&, const QString&, Icon, Buttons) override {
        ++reports;
        return Answer::Ok;
    }
    QString input(const QString&, const QString&, const QString& d) override { return d; }
    QStringList openFiles(const QString&, const QString&, const QString&, bool) override {
        return {};
    }
    QString saveFile(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString pickFolder(const QString&, const QString&) override { return {}; }
};

// Holds the DriveList that listMainWindowDrives fills. The other callbacks do nothing, so only the
// listing itself is timed.
class Host : public DriveListHost {
public:
    DriveList list;
    DriveList& driveList() override { return list; }
    void setDriveOptionShown(bool) override {}
    void rebuildPlan() override {}
};

// Creates the parent folders first. qFatal ends the process if the file cannot be opened.
void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(content);
}

// Takes seven samples, the first (cold) run included, and returns the fourth smallest in
// milliseconds.
double medianMs(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Counts come from the first two arguments through atoi, defaulting to 20 sticks and 1000
    // others.
    const int sticks = argc > 1 ? std::atoi(argv[1]) : 20;
    const int others = argc > 2 ? std::atoi(argv[2]) : 1000;
    QTemporaryDir dir;
    // Points XDG configuration paths into the temporary folder, away from the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));

    // Besides the root line, each `other` adds two lines: an overlay mount with id 100+2i and a
    // tmpfs mount with id 101+2i. Each uses its id as the minor of 0:id, so i=1 gives 102 and 103.
    QByteArray table = "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n";
    for (int i = 0; i < others; ++i)
        table +=
            QStringLiteral("%1 1 0:%1 / /var/lib/containers/storage/overlay/%2/merged rw - "
                           "overlay overlay rw\n%3 1 0:%3 / /srv/cache/%2 rw - tmpfs tmpfs rw\n")
                .arg(100 + 2 * i)
                .arg(i)
                .arg(101 + 2 * i)
                .toUtf8();
    QDir().mkpath(dir.filePath("sys/dev/block"));
    for (int i = 0; i < sticks; ++i) {
        // For stick 0, the sysfs link 8:16 points to ../../devices/…/block/sd0/p1, the partition
        // whose major:minor matches that stick's mount line below.
        const QString disk = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1/1-%1/1-%1:1.0/"
                                            "host%1/target%1:0:0/%1:0:0:0/block/sd%1")
                                 .arg(i);
        write(dir.filePath("sys/" + disk + "/removable"), "1\n");
        write(dir.filePath("sys/" + disk + "/p1/partition"), "1\n");
        QFile::link("../../" + disk + "/p1",
                    dir.filePath(QStringLiteral("sys/dev/block/8:%1").arg(i + 16)));
        // Stick ids start at 5000. The container lines end at 2·others+99, so the ids stay apart
        // while others is at most 2450.
        table += QStringLiteral("%1 1 8:%2 / /media/anna/STICK%3 rw - vfat /dev/sd%3p1 rw\n")
                     .arg(5000 + i)
                     .arg(i + 16)
                     .arg(i)
                     .toUtf8();
    }
    write(dir.filePath("mountinfo"), table);
    // The fixture reads its mount table, sysfs and dev folders from the temporary tree. The dev
    // folder is never created.
    VolumeSeams seams;
    seams.mountTable = dir.filePath("mountinfo");
    seams.sysfsRoot = dir.filePath("sys");
    seams.devRoot = dir.filePath("dev");
    LinuxVolumes fixture(seams);
    // Built without seams, so it reads this machine's own tables.
    LinuxVolumes system;

    SilentDialogs dialogs;
    Host host;
    qsizetype listed = 0;
    // value() assumes the fixture read succeeds. The system read below falls back to an empty
    // list, counting 0 drives on failure.
    const double readFixture = medianMs([&] { listed = fixture.drives().value().size(); });
    const double listFixture = medianMs([&] { listMainWindowDrives(host, fixture, dialogs); });
    qsizetype systemDrives = 0;
    const double readSystem = medianMs([&] { systemDrives = system.drives().valueOr({}).size(); });
    // Mounts are 1 root plus 2 per other plus 1 per stick: 2021 with the defaults.
    std::printf("fixture: %d mounts, %lld drives: read and typed in %.2f ms; "
                "listMainWindowDrives (%lld sticks listed) %.2f ms\n",
                1 + 2 * others + sticks, static_cast<long long>(listed), readFixture,
                static_cast<long long>(host.list.count()), listFixture);
    std::printf("this machine: %lld drives read and typed in %.2f ms\n",
                static_cast<long long>(systemDrives), readSystem);
    return dialogs.reports == 0 ? 0 : 1;
}
