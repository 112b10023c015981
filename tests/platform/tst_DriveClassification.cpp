// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxVolumes.h"
#include "support/FakeSysfs.h"
#include "support/TestTree.h"

#include <QTemporaryDir>
#include <QtTest>

// Each row is a machine in miniature: a mount table and the sysfs (and /dev) it needs.
namespace {
const QString kUsbPort = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1/1-2");
const QString kUsbDisk = kUsbPort + QStringLiteral("/1-2:1.0/host6/target6:0:0/6:0:0:0/block/sdb");
const QString kSataDisk =
    QStringLiteral("devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda");
const QString kNvmeDisk =
    QStringLiteral("devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1");
const QString kSdCard = QStringLiteral("devices/pci0000:00/0000:00:1e.6/mmc_host/mmc0/mmc0:aaaa");

// Counts up across every mount built in the process and is never reset, so each mountinfo line
// gets its own first field. The first one is 101, because of the pre-increment.
int g_mountId = 100;

// One mountinfo line.
QString mount(const QString& number, const QString& fsRoot, const QString& mountPoint,
              const QString& type, const QString& source, const QString& superOptions = "rw") {
    // The first arg fills %1 with the mount id. The six strings then fill %2 to %7 in order: the
    // device number, the root within the file system, the mount point, the type, the source and
    // the super options. For example, mount("8:17", "/", "/m", "vfat", "/dev/sdb1") gives "101 1
    // 8:17 / /m rw,relatime shared:1 - vfat /dev/sdb1 rw". Mount points go in as given, so callers
    // must write spaces and odd bytes as mountinfo escapes them, such as \040.
    return QStringLiteral("%1 1 %2 %3 %4 rw,relatime shared:1 - %5 %6 %7\n")
        .arg(++g_mountId)
        .arg(number, fsRoot, mountPoint, type, source, superOptions);
}

// A block device below a sysfs device folder, its number linked from dev/block.
QStringList blockDevice(const QString& folder, const QString& number) {
    // Rows use the tree's notation: "path -> target" is a link and "path = value" is a file's
    // content. The dev/block link is relative to sys/dev/block, so ../../ lands on sys/ and then
    // on the device folder.
    return {QStringLiteral("sys/dev/block/%1 -> ../../%2").arg(number, folder),
            QStringLiteral("sys/%1/dev = %2").arg(folder, number)};
}
// A whole disk: the block device plus its removable attribute, which rows pass as "1" or "0".
QStringList disk(const QString& folder, const QString& number, const QString& removable) {
    return blockDevice(folder, number)
           << QStringLiteral("sys/%1/removable = %2").arg(folder, removable);
}
// A partition differs from a disk only by the partition attribute set to 1.
QStringList partition(const QString& folder, const QString& number) {
    return blockDevice(folder, number) << QStringLiteral("sys/%1/partition = 1").arg(folder);
}
QString subsystem(const QString& folder, const QString& bus) {
    // Deep enough to climb out of any fixture folder to the tree's root.
    return QStringLiteral("sys/%1/subsystem -> /sys/bus/%2").arg(folder, bus);
}
// The stick is disk sdb (8:16) with removable 1, and partition sdb1 (8:17) is the one rows mount.
// It also carries usb subsystem links on the interface folder and on the port, both of which lie
// above the disk folder in kUsbDisk.
QStringList usbStick() {
    return disk(kUsbDisk, "8:16", "1") + partition(kUsbDisk + "/sdb1", "8:17") +
           QStringList{subsystem(kUsbPort + "/1-2:1.0", "usb"), subsystem(kUsbPort, "usb")};
}
} // namespace

// Each test builds a small machine in a temporary folder and asks LinuxVolumes about it. No test
// reads the real system's tables.
class TestDriveClassification : public QObject {
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void labels_data();
    void labels();
    void sticksWithOneLabel();
    void identity_data();
    void identity();
    void unusableMountPoints();
    void unmountedSticks_data();
    void unmountedSticks();
    void driveTypeOfOneRoot();
    void labelOfAVanishedDrive();
    void unreadableMountTable();

private:
    // udev: the properties of the record of device 8:17 (the stick's partition), if any.
    LinuxVolumes volumesIn(const QTemporaryDir& dir, const QString& mountinfo,
                           const QStringList& tree, const QStringList& udev = {}) {
        // The record is written only when properties are given, and always for 8:17. Without them
        // the udev seam points at a folder that does not exist, so nothing is known from udev.
        if (!udev.isEmpty())
            FakeSysfs::writeUdevRecord(dir.filePath("udev"), "8:17", udev);
        TestTree::writeFile(dir.filePath("mountinfo"), mountinfo.toUtf8());
        // Made up front so the folders exist even for rows whose tree is empty, such as the
        // network and tmpfs rows.
        TestTree::makeDir(dir.filePath("sys/devices"));
        TestTree::makeDir(dir.filePath("dev/disk/by-label"));
        FakeSysfs::build(dir.path(), tree);
        // Every path LinuxVolumes reads is sent into the temporary folder. The swaps file exists
        // only when a tree row writes "swaps = ...", because tree paths are relative to the
        // folder's root.
        VolumeSeams seams;
        seams.mountTable = dir.filePath("mountinfo");
        seams.sysfsRoot = dir.filePath("sys");
        seams.devRoot = dir.filePath("dev");
        seams.udevData = dir.filePath("udev");
        seams.swaps = dir.filePath("swaps");
        return LinuxVolumes(seams);
    }
};

void TestDriveClassification::classify_data() {
    QTest::addColumn<QString>("mountinfo");
    QTest::addColumn<QStringList>("tree");
    // Each entry is the root, with its trailing slash, then the number printed from
    // DriveInfo::type. From driveTypeOfOneRoot, a stick's root is DriveType::Removable, which
    // prints as 2 here.
    QTest::addColumn<QStringList>("expected"); // "root type", in path order

    const QString rootOnSata = mount("8:2", "/", "/", "ext4", "/dev/sda2");
    // The scsi subsystem link sits two folders above sda, on the 0:0:0:0 device folder. The SATA
    // disk's removable attribute is 0.
    const QStringList sata = disk(kSataDisk, "8:0", "0") + partition(kSataDisk + "/sda2", "8:2") +
                             QStringList{subsystem(kSataDisk + "/../..", "scsi")};

    QTest::newRow("USB stick") << rootOnSata +
                                      mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1")
                               << sata + usbStick() << QStringList{"/ 3", "/media/anna/STICK/ 2"};

    const QString hddPort = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb2/2-1");
    const QString hdd = hddPort + "/2-1:1.0/host7/target7:0:0/7:0:0:0/block/sdc";
    // The disk itself says removable 0, and the port's attribute is unknown. The usb links alone
    // make it 2, so the disk's own flag does not decide.
    QTest::newRow("USB hard disk, port unknown to the kernel")
        << mount("8:33", "/", "/media/anna/BACKUP", "ext4", "/dev/sdc1")
        << disk(hdd, "8:32", "0") + partition(hdd + "/sdc1", "8:33") +
               QStringList{subsystem(hddPort + "/2-1:1.0", "usb"), subsystem(hddPort, "usb"),
                           QStringLiteral("sys/%1/removable = unknown").arg(hddPort)}
        << QStringList{"/media/anna/BACKUP/ 2"};

    // The port says fixed, but the disk's removable 1 still gives 2. Compare the row at 335, where
    // the disk says 0.
    QTest::newRow("USB stick in a port the firmware calls fixed")
        << mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1")
        << usbStick() + QStringList{QStringLiteral("sys/%1/removable = fixed").arg(kUsbPort)}
        << QStringList{"/media/anna/STICK/ 2"};

    // Both USB disks hold a system folder (/home and /opt/tools). Every partition on either disk
    // gets 3, including the ones mounted below /media, so the whole disk is classed by its most
    // system-like use.
    QTest::newRow("USB disk holding the system's folders")
        << mount("8:17", "/", "/home", "ext4", "/dev/sdb1") +
               mount("8:18", "/", "/media/anna/DATA", "ext4", "/dev/sdb2") +
               mount("8:33", "/", "/opt/tools", "ext4", "/dev/sdc1") +
               mount("8:34", "/", "/media/anna/MORE", "ext4", "/dev/sdc2")
        << usbStick() + partition(kUsbDisk + "/sdb2", "8:18") + disk(hdd, "8:32", "0") +
               partition(hdd + "/sdc1", "8:33") + partition(hdd + "/sdc2", "8:34") +
               QStringList{subsystem(hddPort, "usb")}
        << QStringList{"/home/ 3", "/media/anna/DATA/ 3", "/media/anna/MORE/ 3", "/opt/tools/ 3"};

    // The class/block link lets the swap entry /dev/sdb1 be traced to the stick's disk. The swap
    // then turns sdb2, on the same disk, into 3. Swaps lines are tab-separated.
    QTest::newRow("USB disk the system swaps to")
        << mount("8:18", "/", "/media/anna/DATA", "ext4", "/dev/sdb2")
        << usbStick() + partition(kUsbDisk + "/sdb2", "8:18") +
               QStringList{"sys/class/block/sdb1 -> ../../" + kUsbDisk + "/sdb1",
                           "swaps = /dev/sdb1\tpartition\t1048572\t0\t-2"}
        << QStringList{"/media/anna/DATA/ 3"};

    // Both mount points are left out of the drives. unusableMountPoints shows which of them is
    // reported.
    QTest::newRow("mount point that is not valid UTF-8")
        << mount("8:17", "/", "/media/anna/caf\\351", "vfat", "/dev/sdb1") +
               mount("0:40", "/", "/tmp/\\377", "tmpfs", "tmpfs")
        << usbStick() << QStringList();

    // No usb subsystem links here. The port's "removable" alone, with the disk saying 0, gives 2.
    QTest::newRow("USB SSD in a port the kernel calls removable")
        << mount("8:33", "/", "/media/anna/SSD", "exfat", "/dev/sdc1")
        << disk(hdd, "8:32", "0") + partition(hdd + "/sdc1", "8:33") +
               QStringList{QStringLiteral("sys/%1/removable = removable").arg(hddPort)}
        << QStringList{"/media/anna/SSD/ 2"};

    // The same disk as at 329 but with usb links: a port marked fixed makes it 3, although the bus
    // is usb.
    QTest::newRow("USB disk built in behind a port the kernel calls fixed")
        << mount("8:33", "/", "/srv/internal", "ext4", "/dev/sdc1")
        << disk(hdd, "8:32", "0") + partition(hdd + "/sdc1", "8:33") +
               QStringList{subsystem(hddPort + "/2-1:1.0", "usb"), subsystem(hddPort, "usb"),
                           QStringLiteral("sys/%1/removable = fixed").arg(hddPort)}
        << QStringList{"/srv/internal/ 3"};

    // The card folder's mmc subsystem is shared by the next two rows. Only its type attribute
    // differs: SD gives 2 and MMC gives 3.
    const QStringList sdReader = disk(kSdCard + "/block/mmcblk0", "179:0", "0") +
                                 partition(kSdCard + "/block/mmcblk0/mmcblk0p1", "179:1") +
                                 QStringList{subsystem(kSdCard, "mmc")};
    QTest::newRow("SD card in a card reader")
        << mount("179:1", "/", "/media/anna/CAMERA", "vfat", "/dev/mmcblk0p1")
        << sdReader + QStringList{QStringLiteral("sys/%1/type = SD").arg(kSdCard)}
        << QStringList{"/media/anna/CAMERA/ 2"};

    QTest::newRow("eMMC on the same bus")
        << mount("179:1", "/", "/data", "ext4", "/dev/mmcblk0p1")
        << sdReader + QStringList{QStringLiteral("sys/%1/type = MMC").arg(kSdCard)}
        << QStringList{"/data/ 3"};

    QTest::newRow("internal SATA disk")
        << rootOnSata + mount("8:3", "/", "/home", "ext4", "/dev/sda3")
        << sata + partition(kSataDisk + "/sda3", "8:3") << QStringList{"/ 3", "/home/ 3"};

    QTest::newRow("NVMe disk") << mount("259:2", "/", "/", "ext4", "/dev/nvme0n1p2") +
                                      mount("259:3", "/", "/var", "xfs", "/dev/nvme0n1p3")
                               << disk(kNvmeDisk, "259:0", "0") +
                                      partition(kNvmeDisk + "/nvme0n1p2", "259:2") +
                                      partition(kNvmeDisk + "/nvme0n1p3", "259:3")
                               << QStringList{"/ 3", "/var/ 3"};

    const QString cdrom =
        QStringLiteral("devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0");
    // An iso9660 mount on a removable 1 disk gives 5, not the 2 of other removable media.
    QTest::newRow("optical disc") << mount("11:0", "/", "/media/anna/PHOTOS_2019", "iso9660",
                                           "/dev/sr0", "ro")
                                  << disk(cdrom, "11:0", "1")
                                  << QStringList{"/media/anna/PHOTOS_2019/ 5"};

    // The file system type outweighs the stick's bus: iso9660 on the usb stick is 5 as well.
    QTest::newRow("disc image on a stick, read as optical")
        << mount("8:17", "/", "/media/anna/Debian", "iso9660", "/dev/sdb1", "ro") << usbStick()
        << QStringList{"/media/anna/Debian/ 5"};

    QTest::newRow("NFS mount") << mount("0:52", "/", "/mnt/nas", "nfs4", "nas.local:/export")
                               << QStringList() << QStringList{"/mnt/nas/ 4"};

    // These rows need no sysfs. Two of the FUSE types give 4, while the one whose source is a
    // local folder gives 3.
    QTest::newRow("FUSE mounts")
        << mount("0:60", "/", "/home/anna/server", "fuse.sshfs", "anna@host:/srv") +
               mount("0:61", "/", "/home/anna/cloud", "fuse.rclone", "gdrive:") +
               mount("0:62", "/", "/home/anna/plain", "fuse.gocryptfs", "/home/anna/.cipher")
        << QStringList()
        << QStringList{"/home/anna/cloud/ 4", "/home/anna/plain/ 3", "/home/anna/server/ 4"};

    // Only the tmpfs below /tmp is listed, as 6. The ones at /dev/shm and below /run/user are left
    // out.
    QTest::newRow("tmpfs") << mount("0:40", "/", "/tmp/scratch", "tmpfs", "tmpfs") +
                                  mount("0:24", "/", "/dev/shm", "tmpfs", "tmpfs") +
                                  mount("0:41", "/", "/run/user/1000", "tmpfs", "tmpfs")
                           << QStringList() << QStringList{"/tmp/scratch/ 6"};

    // The 0:45 and 0:46 numbers are anonymous and name no block device. The class/block links let
    // each source name be traced to its disk. Both subvolumes of one file system are listed, and
    // the stick's btrfs still gives 2.
    QTest::newRow("btrfs volume")
        << mount("0:45", "/@", "/", "btrfs", "/dev/nvme0n1p3", "rw,ssd,subvolid=256,subvol=/@") +
               mount("0:45", "/@home", "/home", "btrfs", "/dev/nvme0n1p3",
                     "rw,ssd,subvolid=257,subvol=/@home") +
               mount("0:46", "/", "/media/anna/BTR", "btrfs", "/dev/sdb1", "rw,subvolid=5,subvol=/")
        << disk(kNvmeDisk, "259:0", "0") + partition(kNvmeDisk + "/nvme0n1p3", "259:3") +
               QStringList{"sys/class/block/nvme0n1p3 -> ../../" + kNvmeDisk + "/nvme0n1p3",
                           "sys/class/block/sdb1 -> ../../" + kUsbDisk + "/sdb1"} +
               usbStick()
        << QStringList{"/ 3", "/home/ 3", "/media/anna/BTR/ 2"};

    // None of these is listed, including overlay and autofs. So the empty expected list covers
    // every type in the row.
    QTest::newRow("pseudo file systems")
        << mount("0:21", "/", "/proc", "proc", "proc") +
               mount("0:22", "/", "/sys", "sysfs", "sysfs") +
               mount("0:29", "/", "/sys/fs/cgroup", "cgroup2", "cgroup2") +
               mount("0:70", "/", "/mnt/chroot/proc", "proc", "proc") +
               mount("0:71", "/", "/mnt/debug", "debugfs", "debugfs") +
               mount("0:72", "/", "/var/lib/docker/overlay2/abc/merged", "overlay", "overlay") +
               mount("0:73", "/", "/mnt/auto", "autofs", "systemd-1")
        << QStringList() << QStringList();

    // The \040 in mountinfo is unescaped, so the root holds a real space.
    QTest::newRow("mount point with a space")
        << mount("8:17", "/", "/media/anna/MY\\040STICK", "vfat", "/dev/sdb1") << usbStick()
        << QStringList{"/media/anna/MY STICK/ 2"};

    QTest::newRow("sticks mounted below /run/media")
        << mount("8:17", "/", "/run/media/anna/STICK", "vfat", "/dev/sdb1") << usbStick()
        << QStringList{"/run/media/anna/STICK/ 2"};

    // The second mount shows only a folder of the file system (its root field is /photos), so it
    // is not listed. Only the mount of "/" appears.
    QTest::newRow("bind mount of a folder on a stick")
        << mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1") +
               mount("8:17", "/photos", "/srv/photos", "vfat", "/dev/sdb1")
        << usbStick() << QStringList{"/media/anna/STICK/ 2"};

    const QString sdRoot = kSdCard + "/block/mmcblk0";
    // Although the card reports type SD, every partition of the disk that holds / is 3. The usb
    // stick on the same machine still gives 2.
    QTest::newRow("the system's own disk on a hot-plug bus")
        << mount("179:2", "/", "/", "ext4", "/dev/mmcblk0p2") +
               mount("179:1", "/", "/boot/firmware", "vfat", "/dev/mmcblk0p1") +
               mount("179:3", "/", "/media/data", "ext4", "/dev/mmcblk0p3") +
               mount("8:17", "/", "/media/pi/STICK", "vfat", "/dev/sdb1")
        << disk(sdRoot, "179:0", "0") + partition(sdRoot + "/mmcblk0p1", "179:1") +
               partition(sdRoot + "/mmcblk0p2", "179:2") +
               partition(sdRoot + "/mmcblk0p3", "179:3") +
               QStringList{subsystem(kSdCard, "mmc"),
                           QStringLiteral("sys/%1/type = SD").arg(kSdCard)} +
               usbStick()
        << QStringList{"/ 3", "/media/data/ 3", "/media/pi/STICK/ 2"};

    const QString crypt = QStringLiteral("devices/virtual/block/dm-0");
    // dm-0 is a virtual device, and its slaves link leads to sdb1. The mapped volume takes the
    // type of the partition below it, 2 here.
    QTest::newRow("encrypted stick")
        << mount("254:0", "/", "/media/anna/SECRET", "ext4", "/dev/mapper/luks-1234")
        << disk(crypt, "254:0", "0") + usbStick() +
               QStringList{QStringLiteral("sys/%1/slaves/sdb1 -> ../../../../../%2/sdb1")
                               .arg(crypt, kUsbDisk)}
        << QStringList{"/media/anna/SECRET/ 2"};

    // The same mapping over sda2 gives 3, because the partition below is internal.
    QTest::newRow("encrypted volume on the internal disk")
        << mount("254:0", "/", "/srv/vault", "ext4", "/dev/mapper/vault")
        << disk(crypt, "254:0", "0") + sata +
               QStringList{QStringLiteral("sys/%1/slaves/sda2 -> ../../../../../%2/sda2")
                               .arg(crypt, kSataDisk)}
        << QStringList{"/srv/vault/ 3"};

    // fuseblk with a /dev source is classed by that block device, giving 2, not by the FUSE rule.
    QTest::newRow("NTFS stick through FUSE")
        << mount("8:17", "/", "/media/anna/WINSTICK", "fuseblk", "/dev/sdb1",
                 "rw,user_id=0,group_id=0,allow_other")
        << usbStick() << QStringList{"/media/anna/WINSTICK/ 2"};

    // Two lines for one mount point: the later tmpfs line wins, giving 6. The stick's mount is not
    // listed at all.
    QTest::newRow("stacked mounts: the last one shows")
        << mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1") +
               mount("0:80", "/", "/media/anna/STICK", "tmpfs", "tmpfs")
        << usbStick() << QStringList{"/media/anna/STICK/ 6"};

    // A device number that sysfs does not know still lists the mount, as 3.
    QTest::newRow("device missing from sysfs")
        << mount("8:49", "/", "/mnt/unknown", "ext4", "/dev/sdd1") << QStringList()
        << QStringList{"/mnt/unknown/ 3"};

    // The short line is skipped without failing drives(). The lines before and after it are still
    // listed.
    QTest::newRow("a damaged line is passed over")
        << mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1") + "37 1 8:18 garbage\n" +
               mount("0:40", "/", "/tmp/scratch", "tmpfs", "tmpfs")
        << usbStick() << QStringList{"/media/anna/STICK/ 2", "/tmp/scratch/ 6"};

    // The order follows path components, not plain string order. "/media/F/" comes before
    // "/media/F G/" even though a space sorts below a slash. "/media-x/" comes after everything
    // below "/media/" even though '-' sorts below '/'.
    QTest::newRow("roots in path order")
        << mount("8:17", "/", "/media/F", "vfat", "/dev/sdb1") +
               mount("11:0", "/", "/media/D", "iso9660", "/dev/sr0") + rootOnSata +
               mount("0:40", "/", "/media/E", "tmpfs", "tmpfs") +
               mount("0:41", "/", "/media-x", "tmpfs", "tmpfs") +
               mount("0:42", "/", "/media/F\\040G", "tmpfs", "tmpfs")
        << sata + usbStick() + disk(cdrom, "11:0", "1")
        << QStringList{"/ 3",         "/media/D/ 5",   "/media/E/ 6",
                       "/media/F/ 2", "/media/F G/ 6", "/media-x/ 6"};
}

void TestDriveClassification::classify() {
    QFETCH(QString, mountinfo);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    LinuxVolumes volumes = volumesIn(dir, mountinfo, tree);
    const Result<QList<DriveInfo>> drives = volumes.drives();
    QVERIFY2(drives.ok(), qPrintable(drives.error()));
    QStringList listed;
    for (const DriveInfo& d : drives.value())
        listed << QStringLiteral("%1 %2").arg(d.root).arg(d.type);
    QCOMPARE(listed, expected);
    // driveType must agree with drives() for every listed root, so both paths share one
    // classification.
    for (const DriveInfo& d : drives.value())
        QCOMPARE(volumes.driveType(d.root), d.type);
}

void TestDriveClassification::labels_data() {
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("udev"); // the properties of the stick's record
    QTest::addColumn<QString>("expected");
    // Labels come from the by-label link's name. The links point at ../../sdb1, the stick's
    // partition, which is what ties a link to the stick.
    QTest::newRow("plain") << QStringList{"dev/disk/by-label/STICK -> ../../sdb1"} << QStringList()
                           << "STICK";
    // The \x20 escapes become spaces, and letters outside ASCII pass through unchanged.
    QTest::newRow("spaces and non-ASCII letters")
        << QStringList{"dev/disk/by-label/Fotos\\x20von\\x20Jürgen\\x20ÅÄÖ -> ../../sdb1"}
        << QStringList() << QString::fromUtf8("Fotos von Jürgen ÅÄÖ");
    // The hex escapes for slash and backslash decode to those characters inside the label, giving
    // "A/B\C".
    QTest::newRow("escaped slash and backslash")
        << QStringList{"dev/disk/by-label/A\\x2fB\\x5cC -> ../../sdb1"} << QStringList()
        << "A/B\\C";
    QTest::newRow("another device's label only")
        << QStringList{"dev/disk/by-label/OTHER -> ../../sdc1"} << QStringList() << "";
    QTest::newRow("the right one among others")
        << QStringList{"dev/disk/by-label/OTHER -> ../../sdc1",
                       "dev/disk/by-label/MINE -> ../../sdb1"}
        << QStringList() << "MINE";
    // No link and no readable device node: the label is empty, not an error.
    QTest::newRow("nothing published") << QStringList() << QStringList() << "";
    // udev's record is the device's own; the by-label link may belong to another stick.
    QTest::newRow("udev before the links")
        << QStringList{"dev/disk/by-label/KURS\\x202026 -> ../../sdc1"}
        << QStringList{"ID_FS_TYPE=vfat", "ID_FS_LABEL=KURS_2026",
                       "ID_FS_LABEL_ENC=KURS\\x202026\\x2fA"}
        << "KURS 2026/A";
    // With no ID_FS_LABEL_ENC in the record, the plain ID_FS_LABEL is used.
    QTest::newRow("udev without the encoded label")
        << QStringList() << QStringList{"ID_FS_TYPE=ext4", "ID_FS_LABEL=plain"} << "plain";
    // The record has a file system type but no label. That counts as "no label" and overrides the
    // by-label link.
    QTest::newRow("udev knows the volume has none")
        << QStringList{"dev/disk/by-label/OLD -> ../../sdb1"} << QStringList{"ID_FS_TYPE=vfat"}
        << "";
    // A record without ID_FS_TYPE says nothing about the volume, so the by-label link decides.
    QTest::newRow("udev record without a file system: the links decide")
        << QStringList{"dev/disk/by-label/STICK -> ../../sdb1"} << QStringList{"ID_BUS=usb"}
        << "STICK";
}

void TestDriveClassification::labels() {
    QFETCH(QStringList, links);
    QFETCH(QStringList, udev);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The stick is always mounted from 8:17, the same number volumesIn writes the udev record for.
    LinuxVolumes volumes =
        volumesIn(dir, mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1"),
                  usbStick() + links, udev);
    // The root is passed with its trailing slash, as drives() reports roots.
    const Result<QString> label = volumes.volumeLabel("/media/anna/STICK/");
    QVERIFY2(label.ok(), qPrintable(label.error()));
    QCOMPARE(label.value(), expected);
}

void TestDriveClassification::sticksWithOneLabel() {
    // Three sticks labelled alike: by-label keeps one link, udev a record for each. The
    // database is found through QUORVEL_UDEV_DATA, as the program finds it.
    QTemporaryDir dir;
    FakeSysfs fake;
    QString mounts;
    // by-label keeps a single link, and it points at the third stick's partition, sdd1.
    QStringList tree{"dev/disk/by-label/KURS\\x202026 -> ../../sdd1"};
    QStringList roots;
    for (int i = 0; i < 3; ++i) {
        // Sticks i = 0, 1 and 2 sit on ports 1-1, 1-2 and 1-3 and are named sdb, sdc and sdd.
        // Their partitions are numbered 8:17, 8:33 and 8:49, and their whole disks 8:16, 8:32 and
        // 8:48.
        const QString port = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1/1-%1").arg(i + 1);
        const QString stick =
            port + QStringLiteral("/1-%1:1.0/block/sd%2").arg(i + 1).arg(QChar('b' + i));
        const QString number = QStringLiteral("8:%1").arg(16 * (i + 1) + 1);
        const QString name = QStringLiteral("sd%1").arg(QChar('b' + i));
        tree += disk(stick, QStringLiteral("8:%1").arg(16 * (i + 1)), "1") +
                partition(stick + "/" + name + "1", number) + QStringList{subsystem(port, "usb")};
        // The mount points are "KURS 2026", "KURS 20261" and "KURS 20262", with the space written
        // as \040 for mountinfo.
        mounts += mount(number, "/",
                        QStringLiteral("/media/anna/KURS 2026%1")
                            .arg(i ? QString::number(i) : QString())
                            .replace(' ', "\\040"),
                        "vfat", "/dev/" + name + "1");
        // The records go into the FakeSysfs instance's own database rather than into dir. So only
        // the environment route can reach them.
        FakeSysfs::writeUdevRecord(fake.udevData(), number,
                                   {"ID_FS_TYPE=vfat", "ID_FS_LABEL_ENC=KURS\\x202026",
                                    QStringLiteral("ID_FS_UUID=AB12-00%1").arg(i)});
    }
    LinuxVolumes volumes = volumesIn(dir, mounts, tree);
    VolumeSeams seams = volumes.seams();
    // With the seam cleared, the new LinuxVolumes has no direct path to a database and must use
    // the environment's.
    seams.udevData.clear();
    LinuxVolumes fromEnvironment(seams);
    const Result<QList<DriveInfo>> drives = fromEnvironment.drives();
    QVERIFY(drives.ok());
    QCOMPARE(drives.value().size(), 3);
    QSet<QString> identities;
    for (const DriveInfo& d : drives.value()) {
        // Each stick gets its label from its own record, even the two that the single link does
        // not point at.
        QCOMPARE(fromEnvironment.volumeLabel(d.root).valueOr("?"), QString("KURS 2026"));
        identities.insert(d.identity);
    }
    // Each identity comes from its record's UUID, so all three sticks stay apart although their
    // labels match.
    QCOMPARE(identities, (QSet<QString>{"UUID=AB12-000", "UUID=AB12-001", "UUID=AB12-002"}));
}

void TestDriveClassification::identity_data() {
    QTest::addColumn<QString>("mountinfo");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("udev");
    QTest::addColumn<QString>("expected");
    const QString stick = mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1");
    // The UUID in udev's record becomes the identity, prefixed with "UUID=".
    QTest::newRow("udev's UUID") << stick << usbStick()
                                 << QStringList{"ID_FS_TYPE=vfat", "ID_FS_UUID=1234-ABCD"}
                                 << "UUID=1234-ABCD";
    QTest::newRow("a by-uuid link")
        << stick << usbStick() + QStringList{"dev/disk/by-uuid/5678-EF01 -> ../../sdb1"}
        << QStringList() << "UUID=5678-EF01";
    // With no record and no by-uuid link, the identity falls back to the device name without
    // /dev/, then the mount point without its trailing slash.
    QTest::newRow("no UUID to be read: device and mount point")
        << stick << usbStick() << QStringList() << "sdb1 /media/anna/STICK";
    // A mount with no block device uses its source field in the same fallback.
    QTest::newRow("no block device: source and mount point")
        << mount("0:40", "/", "/tmp/scratch", "tmpfs", "tmpfs") << QStringList() << QStringList()
        << "tmpfs /tmp/scratch";
}

void TestDriveClassification::identity() {
    QFETCH(QString, mountinfo);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, udev);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    LinuxVolumes volumes = volumesIn(dir, mountinfo, tree, udev);
    const Result<QList<DriveInfo>> drives = volumes.drives();
    QVERIFY(drives.ok());
    QCOMPARE(drives.value().size(), 1);
    QCOMPARE(drives.value().first().identity, expected);
}

void TestDriveClassification::unmountedSticks_data() {
    QTest::addColumn<QString>("mountinfo");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<int>("expected");
    // The kernel's list of whole disks, each with its size in sectors.
    const QStringList stick = usbStick() + QStringList{"sys/block/sdb -> ../" + kUsbDisk,
                                                       "sys/" + kUsbDisk + "/size = 30310400"};
    const QStringList internal =
        disk(kSataDisk, "8:0", "0") + partition(kSataDisk + "/sda2", "8:2") +
        QStringList{"sys/block/sda -> ../" + kSataDisk, "sys/" + kSataDisk + "/size = 1000215216"};
    const QString rootOnSata = mount("8:2", "/", "/", "ext4", "/dev/sda2");
    QTest::newRow("the stick is mounted")
        << rootOnSata + mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1")
        << stick + internal << 0;
    // The stick's disk is listed, has a size and nothing on it is mounted, so it is the one disk
    // counted.
    QTest::newRow("the stick is not mounted") << rootOnSata << stick + internal << 1;
    // A disk with removable 0 is never counted, even when nothing of it is mounted.
    QTest::newRow("an internal disk not mounted") << QString() << internal << 0;
    // A size of 0, as for a reader without a card, keeps the stick's disk out of the count.
    QTest::newRow("a card reader without a card")
        << rootOnSata
        << usbStick() + internal +
               QStringList{"sys/block/sdb -> ../" + kUsbDisk, "sys/" + kUsbDisk + "/size = 0"}
        << 0;
    // A holder on sdb1 (the opened mapping) counts as the disk being in use, so it is not counted.
    QTest::newRow("an encrypted stick, opened but not mounted")
        << rootOnSata
        << stick + internal +
               QStringList{"sys/" + kUsbDisk + "/sdb1/holders/dm-0 -> ../../../../../../../"}
        << 0;
}

void TestDriveClassification::unusableMountPoints() {
    QTemporaryDir dir;
    LinuxVolumes volumes =
        volumesIn(dir,
                  mount("8:17", "/", "/media/anna/caf\\351", "vfat", "/dev/sdb1") +
                      mount("0:40", "/", "/tmp/\\377", "tmpfs", "tmpfs"),
                  usbStick());
    // Only the stick's mount point is reported, with the undecodable byte replaced by U+FFFD. The
    // tmpfs one is not reported.
    QCOMPARE(volumes.unusableMountPoints(),
             QStringList{QString::fromUtf8("/media/anna/caf\uFFFD")});
    // The fallback holds one element, so a size of 0 is possible only when drives() succeeded and
    // listed nothing.
    QCOMPARE(volumes.drives().valueOr({{}}).size(), 0);
}

void TestDriveClassification::unmountedSticks() {
    QFETCH(QString, mountinfo);
    QFETCH(QStringList, tree);
    QFETCH(int, expected);
    QTemporaryDir dir;
    LinuxVolumes volumes = volumesIn(dir, mountinfo, tree);
    QCOMPARE(volumes.unmountedRemovableDisks(), expected);
}

void TestDriveClassification::driveTypeOfOneRoot() {
    QTemporaryDir dir;
    LinuxVolumes volumes =
        volumesIn(dir,
                  mount("0:21", "/", "/proc", "proc", "proc") +
                      mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1"),
                  usbStick());
    // Roots must match exactly, with the trailing slash. Without it, or for a root that is not
    // mounted, the answer is Unknown.
    QCOMPARE(volumes.driveType("/media/anna/STICK/"), DriveType::Removable);
    QCOMPARE(volumes.driveType("/media/anna/STICK"), DriveType::Unknown);
    QCOMPARE(volumes.driveType("/media/anna/OTHER/"), DriveType::Unknown);
    // A pseudo file system is mounted but not a drive, so it is Unknown too.
    QCOMPARE(volumes.driveType("/proc/"), DriveType::Unknown);
}

void TestDriveClassification::labelOfAVanishedDrive() {
    QTemporaryDir dir;
    LinuxVolumes volumes =
        volumesIn(dir,
                  mount("8:17", "/", "/media/anna/STICK", "vfat", "/dev/sdb1") +
                      mount("0:40", "/", "/tmp/scratch", "tmpfs", "tmpfs"),
                  usbStick() + QStringList{"dev/disk/by-label/STICK -> ../../sdb1"});
    // A drive without a block device has an empty label, and the call still succeeds.
    QCOMPARE(volumes.volumeLabel("/tmp/scratch/").valueOr("?"), QString());
    const Result<QString> gone = volumes.volumeLabel("/media/anna/GONE/");
    QVERIFY(!gone.ok());
    // A root that is not among the mounts fails with the system's text for a missing device.
    QCOMPARE(gone.error(), QString("No such device"));
}

void TestDriveClassification::unreadableMountTable() {
    VolumeSeams seams;
    // Only the mount table seam is set. Reading it fails before any other seam matters.
    seams.mountTable = QStringLiteral("/nonexistent/mountinfo");
    LinuxVolumes volumes(seams);
    const Result<QList<DriveInfo>> drives = volumes.drives();
    QVERIFY(!drives.ok());
    // The error is the system's text for a missing file.
    QCOMPARE(drives.error(), QString("No such file or directory"));
    // When the table cannot be read, driveType reports Unknown and volumeLabel fails, rather than
    // either one guessing.
    QCOMPARE(volumes.driveType("/"), DriveType::Unknown);
    QVERIFY(!volumes.volumeLabel("/").ok());
}

QTEST_GUILESS_MAIN(TestDriveClassification)
#include "tst_DriveClassification.moc"
