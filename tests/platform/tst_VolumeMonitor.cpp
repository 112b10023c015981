// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/VolumeMonitor.h"
#include "platform/Volumes.h"
#include "platform/linux/LinuxVolumes.h"
#include "support/FakeSysfs.h"
#include "support/FakeVolumes.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString stickLine(int id, const QString& mountPoint) {
    return QStringLiteral("%1 1 0:%1 / %2 rw - tmpfs tmpfs rw\n").arg(id).arg(mountPoint);
}

// The roots of a spy's events, keeping only those a test made itself: other programs may
// mount and unmount on this machine at the same time.
QStringList rootsIn(const QSignalSpy& spy, const QStringList& mine) {
    QStringList roots;
    for (const QList<QVariant>& event : spy) {
        const QString root = event.at(0).toString();
        if (mine.contains(root))
            roots << root;
    }
    return roots;
}

const DriveInfo* find(const QList<DriveInfo>& drives, const QString& root) {
    for (const DriveInfo& d : drives)
        if (d.root == root)
            return &d;
    return nullptr;
}
} // namespace

class TestVolumeMonitor : public QObject {
    Q_OBJECT
private slots:
    void changesOfATableFile();
    void onlyDrivesTheListShowsAreEvents();
    void loopImageMadeRemovableIsARemovableDrive();
    void tmpfsIsARamDisk();
    void kernelReportsOwnMountsOnce();
};

void TestVolumeMonitor::changesOfATableFile() {
    QTemporaryDir dir;
    const QString table = dir.filePath("mountinfo");
    TestTree::writeFile(table, stickLine(40, "/media/keep").toUtf8());
    VolumeSeams seams;
    seams.mountTable = table;
    seams.sysfsRoot = dir.filePath("sys");
    LinuxVolumes volumes(seams);
    // tmpfs mounts stand in for drives here: every drive is shown.
    VolumeMonitor monitor(volumes, 3600 * 1000, [](const DriveInfo&) { return true; });
    QCOMPARE(monitor.roots(), QStringList{"/media/keep/"});
    QSignalSpy arrived(&monitor, &VolumeEvents::volumeArrived);
    QSignalSpy removed(&monitor, &VolumeEvents::volumeRemoved);

    // Two drives and a pseudo file system in one change.
    TestTree::writeFile(table, (stickLine(40, "/media/keep") + stickLine(42, "/media/zeta") +
                                "43 1 0:43 / /mnt/proc rw - proc proc rw\n" +
                                stickLine(41, "/media/alpha"))
                                   .toUtf8());
    monitor.rescan();
    QCOMPARE(rootsIn(arrived, {"/media/alpha/", "/media/zeta/", "/mnt/proc/"}),
             (QStringList{"/media/alpha/", "/media/zeta/"}));
    QCOMPARE(removed.count(), 0);

    arrived.clear();
    TestTree::writeFile(table,
                        (stickLine(40, "/media/keep") + stickLine(42, "/media/zeta")).toUtf8());
    monitor.rescan();
    QCOMPARE(rootsIn(removed, {"/media/alpha/"}), QStringList{"/media/alpha/"});
    QCOMPARE(arrived.count(), 0);

    // A table that cannot be read is no reason to report every drive gone.
    removed.clear();
    QFile::remove(table);
    monitor.rescan();
    QCOMPARE(removed.count(), 0);
    TestTree::writeFile(table,
                        (stickLine(40, "/media/keep") + stickLine(42, "/media/zeta")).toUtf8());
    monitor.rescan();
    QCOMPARE(arrived.count() + removed.count(), 0);
}

void TestVolumeMonitor::onlyDrivesTheListShowsAreEvents() {
    FakeVolumes volumes;
    volumes.table = FakeVolumes::fourDrives();
    bool showAll = false;
    VolumeMonitor monitor(volumes, 3600 * 1000, [&](const DriveInfo& d) {
        return VolumeMonitor::removableOnly(d) || showAll;
    });
    QCOMPARE(monitor.roots(), (QStringList{"/media/anna/E/", "/media/anna/F/"}));
    QSignalSpy arrived(&monitor, &VolumeEvents::volumeArrived);
    QSignalSpy removed(&monitor, &VolumeEvents::volumeRemoved);
    const auto events = [&] {
        QStringList out;
        for (const QList<QVariant>& e : removed)
            out << "removed " + e.at(0).toString();
        for (const QList<QVariant>& e : arrived)
            out << "arrived " + e.at(0).toString();
        removed.clear();
        arrived.clear();
        return out;
    };

    // A scratch tmpfs, a container's disk and a network share come and go: no event.
    const QList<FakeVolumes::Drive> others{{"/tmp/scratch/", DriveType::RamDisk, ""},
                                           {"/var/lib/box/disk/", DriveType::Fixed, ""},
                                           {"/mnt/nas/", DriveType::Remote, ""}};
    volumes.table += others;
    monitor.rescan();
    QCOMPARE(events(), QStringList());
    volumes.table = FakeVolumes::fourDrives();
    monitor.rescan();
    QCOMPARE(events(), QStringList());

    // Switching the option on is not every other drive arriving.
    showAll = true;
    monitor.rescan();
    QCOMPARE(events(), QStringList());
    QCOMPARE(monitor.roots().size(), 4);
    // With it on, any drive counts; a stick gone while the option is switched off again
    // is still a removal, the fixed drive that went with it is not.
    volumes.table.append({"/srv/data/", DriveType::Fixed, ""});
    monitor.rescan();
    QCOMPARE(events(), QStringList{"arrived /srv/data/"});
    showAll = false;
    volumes.table.removeLast();
    volumes.table.removeLast();
    monitor.rescan();
    QCOMPARE(events(), QStringList{"removed /media/anna/F/"});
}

void TestVolumeMonitor::loopImageMadeRemovableIsARemovableDrive() {
    QUORVEL_REQUIRE_MOUNTS();
    const QString label = QString::fromUtf8("Stick Ä 1");
    auto image = ScopedMount::ext4Image(8 << 20, false, label);
    QVERIFY(image);
    LinuxVolumes volumes;

    // A loop device is a fixed disk of its own.
    {
        const Result<QList<DriveInfo>> drives = volumes.drives();
        QVERIFY(drives.ok());
        const DriveInfo* d = find(drives.value(), image->root());
        QVERIFY(d);
        QCOMPARE(d->type, DriveType::Fixed);
    }
    FakeSysfs sysfs;
    QVERIFY(sysfs.makeRemovable(image->device()));
    const Result<QList<DriveInfo>> drives = volumes.drives();
    QVERIFY(drives.ok());
    const DriveInfo* d = find(drives.value(), image->root());
    QVERIFY(d);
    QCOMPARE(d->type, DriveType::Removable);
    QCOMPARE(volumes.driveType(image->root()), DriveType::Removable);
    QCOMPARE(volumes.volumeLabel(image->root()).valueOr("?"), label);
    // As root the superblock gives the UUID; udev's record, where there is one, comes first.
    QVERIFY(d->identity.startsWith("UUID="));
    QVERIFY(sysfs.setUdevProperties(image->device(), {"ID_FS_TYPE=ext4", "ID_FS_UUID=from-udev",
                                                      "ID_FS_LABEL_ENC=Kurs\\x202026"}));
    QCOMPARE(volumes.volumeLabel(image->root()).valueOr("?"), QString("Kurs 2026"));
    const QList<DriveInfo> relisted = volumes.drives().valueOr({});
    const DriveInfo* again = find(relisted, image->root());
    QVERIFY(again);
    QCOMPARE(again->identity, QString("UUID=from-udev"));
    // Nothing else on this machine is a removable drive through the fake tree.
    for (const DriveInfo& other : drives.value())
        QVERIFY(other.root == image->root() || other.type != DriveType::Removable);

    const QString root = image->root();
    image.reset();
    QCOMPARE(volumes.driveType(root), DriveType::Unknown);
    QVERIFY(!volumes.volumeLabel(root).ok());
}

void TestVolumeMonitor::tmpfsIsARamDisk() {
    QUORVEL_REQUIRE_MOUNTS();
    auto ram = ScopedMount::tmpfs(1 << 20);
    QVERIFY(ram);
    LinuxVolumes volumes;
    QCOMPARE(volumes.driveType(ram->root()), DriveType::RamDisk);
    QCOMPARE(volumes.volumeLabel(ram->root()).valueOr("?"), QString());
}

void TestVolumeMonitor::kernelReportsOwnMountsOnce() {
    QUORVEL_REQUIRE_MOUNTS();
    FakeSysfs sysfs;
    VolumeMonitor monitor(systemVolumes());
    QVERIFY(monitor.isKernelNotified());
    QSignalSpy arrived(&monitor, &VolumeEvents::volumeArrived);
    QSignalSpy removed(&monitor, &VolumeEvents::volumeRemoved);

    // A tmpfs and a loop image that is no stick are mounts, not drives the list shows.
    auto image = ScopedMount::ext4Image(8 << 20);
    auto fixed = ScopedMount::ext4Image(8 << 20);
    QVERIFY(image && fixed);
    QVERIFY(sysfs.makeRemovable(image->device()));
    // The fake tree calls the stick removable only after its mount; the next mount makes
    // the monitor look again.
    auto ram = ScopedMount::tmpfs(1 << 20);
    QVERIFY(ram);
    const QStringList mine{ram->root(), image->root(), fixed->root()};
    QTRY_COMPARE(rootsIn(arrived, mine), QStringList{image->root()});
    // A look now reports whatever the table still holds that was not reported.
    monitor.rescan();
    QCOMPARE(rootsIn(arrived, mine), QStringList{image->root()});
    QCOMPARE(rootsIn(removed, mine), QStringList());

    ram.reset();
    image.reset();
    fixed.reset();
    QTRY_COMPARE(rootsIn(removed, mine).size(), 1);
    monitor.rescan();
    QCOMPARE(rootsIn(removed, mine), QStringList{mine.at(1)});
    QCOMPARE(rootsIn(arrived, mine).size(), 1);
}

QTEST_GUILESS_MAIN(TestVolumeMonitor)
#include "tst_VolumeMonitor.moc"
