// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestMounts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each thread has its own copy. failed() sets it, and so do format, mountDevice and startNbd.
// lastError() reads it after a factory returns null, so a test's threads do not see each other's
// reasons.
thread_local QString t_lastError;

// Records the reason and yields null, so a factory can record its failure and return in one
// statement.
std::unique_ptr<ScopedMount> failed(const QString& why) {
    t_lastError = why;
    return nullptr;
}

// Stdout and stderr are merged, so `output` holds everything the program printed, also on failure,
// for the error messages. A program that does not start or runs past 120 s gives false with
// `output` untouched. Only a normal exit with code 0 counts as success.
bool run(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs `command` with /bin/sh; on failure `error` (when given) says what it printed.
bool shell(const QString& command, QString* error = nullptr) {
    QString output;
    if (run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}, &output))
        return true;
    if (error)
        *error = output;
    return false;
}

// Wraps a path in single quotes for /bin/sh. Each embedded quote becomes '\'' (close, escaped
// quote, reopen), so a'b turns into 'a'\''b'.
QString quoted(const QString& path) {
    QString q = path;
    q.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// A file that cannot be opened reads as an empty string, just like an empty file; startNbd's
// polling on the pid file relies on that.
QString readTrimmed(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// True only when every byte was written and flushed. An empty text still creates or truncates the
// file, which is how setFailing makes its trigger.
bool writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.flush();
}

// What the teardown and the checker share, as shell functions.
const char* const kShellHelpers = R"sh(
# The loop devices reading file $1.
loops_of() {
    losetup -n -l -O NAME,BACK-FILE 2>/dev/null | while read -r name file; do
        [ "$file" = "$1" ] && echo "$name"
    done
    true
}
# Waits until no process holds device $1 open, giving up after $2 tries a tenth of a second
# apart: a FUSE daemon goes on writing for a moment after its mount has gone.
released() {
    i=0
    while [ $i -lt "$2" ] && [ -n "$(find /proc/[0-9]*/fd -lname "$1" -print -quit 2>/dev/null)" ]; do
        sleep 0.1
        i=$((i + 1))
    done
}
# Unmounts $1, or detaches it when it is busy; false when it had to be detached, or was not
# mounted.
unmount() {
    umount "$1" 2>/dev/null && return
    umount -l "$1" 2>/dev/null
    false
}
)sh";

// The stick of a fakeCapacity StickOptions as an nbdkit sh plugin, after lines that set
// backing, claimed and stored.
const char* const kWrappingStick = R"sh(
# Moves $2 bytes at offset $3 between the backing file and stdout ("read"), stdin ("write")
# or zeros ("zero"), in pieces that end where the stored part wraps around.
move() {
    left=$2
    at=$(($3 % stored))
    while [ "$left" -gt 0 ]; do
        piece=$((stored - at))
        [ "$piece" -gt "$left" ] && piece=$left
        case $1 in
        read) dd if="$backing" skip="$at" count="$piece" iflag=skip_bytes,count_bytes bs=1M \
                  status=none ;;
        write) dd of="$backing" seek="$at" count="$piece" iflag=count_bytes,fullblock \
                   oflag=seek_bytes conv=notrunc bs=1M status=none ;;
        zero) dd if=/dev/zero of="$backing" seek="$at" count="$piece" iflag=count_bytes \
                  oflag=seek_bytes conv=notrunc bs=1M status=none ;;
        esac || exit 1
        left=$((left - piece))
        at=0
    done
}
case "$1" in
get_size) echo "$claimed" ;;
thread_model) echo parallel ;;
can_write | can_flush | can_zero | flush) ;;
pread) move read "$3" "$4" ;;
pwrite) move write "$3" "$4" ;;
zero) move zero "$3" "$4" ;;
*) exit 2 ;;
esac
)sh";

// The program is looked up on PATH; the package is only named in the skip message.
struct Tool {
    const char* program;
    const char* package;
};

// The first of `tools` missing from PATH, as a reason to skip, or empty.
QString missingTool(std::initializer_list<Tool> tools) {
    // The order of `tools` decides which missing one is reported when several are absent.
    for (const Tool& tool : tools) {
        if (QStandardPaths::findExecutable(QLatin1String(tool.program)).isEmpty())
            return QStringLiteral("%1 not found (Debian: apt-get install %2)")
                .arg(QLatin1String(tool.program), QLatin1String(tool.package));
    }
    return QString();
}

// Asks nbdkit once whether it runs with `args`: whether it has a plugin or filters.
QString nbdkitLacks(const QStringList& args) {
    // Keyed by the joined arguments, for the whole process. An empty reason is cached as well, so
    // each argument list makes nbdkit run at most once.
    static QHash<QString, QString> answers;
    const QString key = args.join(QLatin1Char(' '));
    auto known = answers.constFind(key);
    if (known != answers.constEnd())
        return *known;
    QString output;
    QString reason;
    // The reason carries what nbdkit printed, so a missing plugin or filter shows up in the skip
    // message.
    if (!run(QStringLiteral("nbdkit"), args, &output))
        reason = QStringLiteral("nbdkit cannot run %1: %2").arg(key, output);
    answers.insert(key, reason);
    return reason;
}

// Tmpfs has no mkfs; format returns before it would ask for one.
QString mkfsProgram(ScopedMount::FileSystem fileSystem) {
    switch (fileSystem) {
    case ScopedMount::FileSystem::Ext4:
        return QStringLiteral("mkfs.ext4");
    case ScopedMount::FileSystem::Fat32:
        return QStringLiteral("mkfs.vfat");
    case ScopedMount::FileSystem::ExFat:
        return QStringLiteral("mkfs.exfat");
    case ScopedMount::FileSystem::Ntfs:
        return QStringLiteral("mkfs.ntfs");
    case ScopedMount::FileSystem::Tmpfs:
        break;
    }
    return QString();
}

} // namespace

// Worked out once per process. It needs an effective uid of 0, and then a real trial: a 64 KiB
// tmpfs is mounted on a temporary folder and detached at once. Empty means mounting works.
QString ScopedMount::mountingUnavailableReason() {
    static const QString reason = [] {
        if (::geteuid() != 0)
            return QStringLiteral(
                "mounting needs root; run the tests as root to cover real mounts");
        QTemporaryDir probe;
        if (::mount("tmpfs", QFile::encodeName(probe.path()).constData(), "tmpfs", 0, "size=64k") !=
            0)
            return QStringLiteral("this machine does not allow mounting a tmpfs");
        ::umount2(QFile::encodeName(probe.path()).constData(), MNT_DETACH);
        return QString();
    }();
    return reason;
}

// A tmpfs needs nothing beyond being able to mount. Every other kind needs loop devices and the
// tools the teardown uses. Only Ext4 is mounted by the kernel, so the others also need /dev/fuse.
// The per-kind lists name the same mkfs, checker and mounter that format, runChecker and
// mountDevice call.
QString ScopedMount::unavailableReason(FileSystem fileSystem) {
    QString reason = mountingUnavailableReason();
    if (!reason.isEmpty() || fileSystem == FileSystem::Tmpfs)
        return reason;
    if (!QFileInfo::exists(QStringLiteral("/dev/loop-control")))
        return QStringLiteral("no loop devices");
    reason = missingTool(
        {{"losetup", "mount"}, {"mount", "mount"}, {"umount", "mount"}, {"find", "findutils"}});
    if (!reason.isEmpty())
        return reason;
    if (fileSystem != FileSystem::Ext4 && !QFileInfo::exists(QStringLiteral("/dev/fuse")))
        return QStringLiteral("no /dev/fuse");
    switch (fileSystem) {
    case FileSystem::Ext4:
        return missingTool({{"mkfs.ext4", "e2fsprogs"}, {"e2fsck", "e2fsprogs"}});
    case FileSystem::Fat32:
        return missingTool(
            {{"mkfs.vfat", "dosfstools"}, {"fsck.vfat", "dosfstools"}, {"fusefat", "fusefat"}});
    case FileSystem::ExFat:
        return missingTool({{"mkfs.exfat", "exfatprogs"},
                            {"fsck.exfat", "exfatprogs"},
                            {"mount.exfat-fuse", "exfat-fuse"}});
    case FileSystem::Ntfs:
        return missingTool(
            {{"mkfs.ntfs", "ntfs-3g"}, {"ntfsfix", "ntfs-3g"}, {"ntfs-3g", "ntfs-3g"}});
    case FileSystem::Tmpfs:
        break;
    }
    return QString();
}

// Checks everything simulatedStick and startNbd will use, so a test skips up front instead of
// failing halfway.
QString ScopedMount::unavailableReason(const StickOptions& options) {
    if (options.fileSystem == FileSystem::Tmpfs)
        return QStringLiteral("a simulated stick needs a file system on a device");
    if (options.fakeCapacity && options.fileSystem == FileSystem::Ntfs)
        return QStringLiteral("NTFS keeps the copy of its file table in the middle of the "
                              "volume: on a stick that stores only half, it lands on the start "
                              "and the volume never mounts");
    QString reason = unavailableReason(options.fileSystem);
    if (reason.isEmpty())
        reason = missingTool({{"nbdkit", "nbdkit"},
                              {"nbdfuse", "libnbd-bin"},
                              {"setsid", "util-linux"},
                              {"dd", "coreutils"}});
    if (!reason.isEmpty())
        return reason;
    // Checked again because the Ext4 path above skips it, and every stick runs through nbdfuse.
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))
        return QStringLiteral("no /dev/fuse");
    // The first entry under /sys/class/bdi stands for the kernel as a whole; startNbd writes
    // max_bytes for the stick's loop device.
    const QStringList bdis =
        QDir(QStringLiteral("/sys/class/bdi")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (bdis.isEmpty() || !QFileInfo::exists(QStringLiteral("/sys/class/bdi/") + bdis.first() +
                                             QStringLiteral("/max_bytes")))
        return QStringLiteral("the kernel has no per-device dirty limit (max_bytes, Linux 6.2)");
    // The same filter list startNbd builds. Running nbdkit with a 1 MiB memory disk and `--run
    // true` makes it exit at once, and a success shows that these filters load.
    QStringList nbdkit;
    if (options.bitsPerSecond > 0)
        nbdkit << QStringLiteral("--filter=rate");
    if (!options.failWith.isEmpty())
        nbdkit << QStringLiteral("--filter=error");
    // The sh plugin would want a script before it answers; its presence is enough here.
    if (options.fakeCapacity &&
        !nbdkitLacks({QStringLiteral("--dump-plugin"), QStringLiteral("sh")}).isEmpty())
        return QStringLiteral("nbdkit has no sh plugin");
    return nbdkitLacks(nbdkit << QStringLiteral("memory") << QStringLiteral("1M")
                              << QStringLiteral("--run") << QStringLiteral("true"));
}

QString ScopedMount::lastError() {
    return t_lastError;
}

// The folder is the only input, quoted into %1 so that spaces or quotes in it reach realpath as
// one word. Each step finds its pieces from the folder and quietly finds nothing when they were
// never made, so the script also undoes a mount whose setup stopped partway. If the stick unmounts
// cleanly, each loop device gets up to 100 tries of 0.1 s to be released; if it had to be
// detached, there is no wait at all. rm --one-file-system keeps it from crossing into anything
// still mounted below the folder.
QString ScopedMount::teardownScript(const QString& folder) {
    // A stick whose files are still open keeps its FUSE daemon and its loop device until they
    // close, so there is no waiting for them then. The loop device outlives the stick, and
    // the next image on it must not inherit the stick's dirty limit. nbdfuse cannot go while the
    // loop device still reads its file, and it ends when its folder is unmounted, taking nbdkit
    // with it. What has not ended two seconds later is ended, if it is still the process that was
    // started for this folder.
    return QLatin1String(kShellHelpers) + QStringLiteral(R"sh(
f=$(realpath -m -- %1)
if unmount "$f/stick"; then wait=100; else wait=0; fi
for d in $(loops_of "$f/image") $(loops_of "$f/disk/nbd"); do
    released "$d" $wait
    bdi=/sys/block/${d#/dev/}/bdi
    [ "$(cat "$bdi/strict_limit" 2>/dev/null)" = 1 ] && echo 0 >"$bdi/strict_limit" &&
        echo 100 >"$bdi/max_ratio"
    losetup -d "$d"
done
i=0
while [ $i -lt $wait ] && [ -n "$(loops_of "$f/disk/nbd")" ]; do
    sleep 0.1
    i=$((i + 1))
done
unmount "$f/disk"
for p in $(cat "$f/nbdfuse.pid" "$f/nbdkit.pid" 2>/dev/null); do
    i=0
    while [ $i -lt 20 ] && grep -qaF -- "$f/" "/proc/$p/cmdline" 2>/dev/null; do
        sleep 0.1
        i=$((i + 1))
    done
    grep -qaF -- "$f/" "/proc/$p/cmdline" 2>/dev/null && kill "$p"
done
rm -rf --one-file-system "$f"
true
)sh")
                                              .arg(quoted(folder));
}

// An empty `folder` gets a fresh temporary folder whose auto-removal is turned off, because the
// destructor's teardown deletes it. A given folder is created if needed. The stick subfolder is
// made here because the teardown unmounts $f/stick.
std::unique_ptr<ScopedMount> ScopedMount::inNewFolder(const QString& folder) {
    QString path = folder;
    if (path.isEmpty()) {
        QTemporaryDir made(QDir::tempPath() + QStringLiteral("/quorvel-mount-XXXXXX"));
        if (!made.isValid())
            return failed(QStringLiteral("cannot make a temporary folder: ") + made.errorString());
        made.setAutoRemove(false);
        path = made.path();
    }
    if (!QDir().mkpath(path + QStringLiteral("/stick")))
        return failed(QStringLiteral("cannot make the folder ") + path);
    // The loop devices name their files by their real paths, and the teardown finds them so.
    return std::unique_ptr<ScopedMount>(new ScopedMount(QFileInfo(path).canonicalFilePath()));
}

// Does not consult mountingUnavailableReason; a refused mount comes back as the errno text. The
// size is given in bytes, for example 1048576 becomes "size=1048576". The device name "tmpfs"
// matches no loop device, so the teardown only unmounts and removes the folder.
std::unique_ptr<ScopedMount> ScopedMount::tmpfs(qint64 sizeBytes, bool readOnly) {
    auto m = inNewFolder();
    if (!m)
        return nullptr;
    const QByteArray options = "size=" + QByteArray::number(sizeBytes);
    if (::mount("tmpfs", QFile::encodeName(m->path()).constData(), "tmpfs",
                readOnly ? MS_RDONLY : 0, options.constData()) != 0)
        return failed(QStringLiteral("cannot mount a tmpfs: ") +
                      QString::fromLocal8Bit(std::strerror(errno)));
    // Set only after the mount succeeded. When `m` is dropped on failure, its destructor's
    // teardown still clears away the folder.
    m->m_mounted = true;
    m->m_device = QStringLiteral("tmpfs");
    return m;
}

// m_fileSystem is set before mkfs runs, so runChecker and mountDevice know the kind even after a
// failed format. The device is always the last argument. `lazy` matters only for Ext4: for ext4,
// -F forces and -m 0 reserves no blocks; for vfat, -F 32 picks FAT32 and -n sets the label.
bool ScopedMount::format(FileSystem fileSystem, const QString& label, bool lazy) {
    m_fileSystem = fileSystem;
    QStringList args;
    switch (fileSystem) {
    case FileSystem::Ext4:
        args = {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"),
                QStringLiteral("0")};
        // No zeroing of inode tables or journal: the stick reads as zeros already, and a
        // background zeroing would eat a slow stick's rate.
        if (lazy)
            args << QStringLiteral("-E")
                 << QStringLiteral("lazy_itable_init=1,lazy_journal_init=1,nodiscard");
        if (!label.isEmpty())
            args << QStringLiteral("-L") << label;
        break;
    case FileSystem::Fat32:
        args = {QStringLiteral("-F"), QStringLiteral("32")};
        if (!label.isEmpty())
            args << QStringLiteral("-n") << label;
        break;
    case FileSystem::ExFat:
        if (!label.isEmpty())
            args << QStringLiteral("-L") << label;
        break;
    case FileSystem::Ntfs:
        // -F: the loop device is a whole disk, not a partition.
        args = {QStringLiteral("-Q"), QStringLiteral("-F")};
        if (!label.isEmpty())
            args << QStringLiteral("-L") << label;
        break;
    case FileSystem::Tmpfs:
        return false;
    }
    QString output;
    // mkfsProgram is called again only to name the program in the error.
    if (!run(mkfsProgram(fileSystem), args << m_device, &output)) {
        t_lastError = mkfsProgram(fileSystem) + QStringLiteral(" failed: ") + output;
        return false;
    }
    return true;
}

// The whole command is kept in m_mountCommand so that checkFileSystem can mount the device again
// exactly as before. `ext4Options` is used only for Ext4; the other kinds go through FUSE
// mounters. The device and then the mount point always come last.
bool ScopedMount::mountDevice(bool readOnly, const QStringList& ext4Options) {
    const QString device = m_device;
    switch (m_fileSystem) {
    case FileSystem::Ext4:
        m_mountCommand = {QStringLiteral("mount")};
        if (readOnly)
            m_mountCommand << QStringLiteral("-r");
        if (!ext4Options.isEmpty())
            m_mountCommand << QStringLiteral("-o") << ext4Options.join(QLatin1Char(','));
        break;
    case FileSystem::Fat32:
        // fsname: the mount table then names the device, as it does for the others.
        m_mountCommand = {QStringLiteral("fusefat"), QStringLiteral("-o"),
                          QStringLiteral("rw+,fsname=") + device};
        break;
    case FileSystem::ExFat:
        m_mountCommand = {QStringLiteral("mount.exfat-fuse")};
        break;
    case FileSystem::Ntfs:
        m_mountCommand = {QStringLiteral("ntfs-3g")};
        break;
    case FileSystem::Tmpfs:
        return false;
    }
    m_mountCommand << device << path();
    QString output;
    if (!run(m_mountCommand.first(), m_mountCommand.mid(1), &output)) {
        t_lastError = m_mountCommand.join(QLatin1Char(' ')) + QStringLiteral(" failed: ") + output;
        return false;
    }
    m_mounted = true;
    return true;
}

// Every failure after inNewFolder drops `m`, and its destructor tears down the image, the loop
// device and the folder. `losetup --find --show` prints the device it picked, which becomes
// m_device. The image is sized with resize, without writing its contents.
std::unique_ptr<ScopedMount> ScopedMount::loopImage(qint64 sizeBytes, FileSystem fileSystem,
                                                    const QString& label, bool readOnly) {
    const QString unavailable = unavailableReason(fileSystem);
    if (!unavailable.isEmpty())
        return failed(unavailable);
    auto m = inNewFolder();
    if (!m)
        return nullptr;
    const QString image = m->m_folder + QStringLiteral("/image");
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(sizeBytes))
        return failed(QStringLiteral("cannot make the image ") + image);
    file.close();
    QString output;
    if (!run(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image},
             &output))
        return failed(QStringLiteral("losetup failed: ") + output);
    m->m_device = output;
    if (!m->format(fileSystem, label, false) || !m->mountDevice(readOnly))
        return nullptr;
    return m;
}

// A writable stick's root is opened to everyone (0777) so that tests need not run as the owner; a
// read-only mount could not be changed.
std::unique_ptr<ScopedMount> ScopedMount::ext4Image(qint64 sizeBytes, bool readOnly,
                                                    const QString& label) {
    auto m = loopImage(sizeBytes, FileSystem::Ext4, label, readOnly);
    if (!m)
        return nullptr;
    if (!readOnly)
        ::chmod(QFile::encodeName(m->path()).constData(), 0777);
    // A fresh ext4 has lost+found; the program's copies should see an otherwise empty stick.
    QDir(m->path() + QStringLiteral("/lost+found")).removeRecursively();
    return m;
}

std::unique_ptr<ScopedMount> ScopedMount::fatImage(qint64 sizeBytes, const QString& label) {
    return loopImage(sizeBytes, FileSystem::Fat32, label, false);
}

std::unique_ptr<ScopedMount> ScopedMount::exfatImage(qint64 sizeBytes, const QString& label) {
    return loopImage(sizeBytes, FileSystem::ExFat, label, false);
}

std::unique_ptr<ScopedMount> ScopedMount::ntfsImage(qint64 sizeBytes, const QString& label) {
    return loopImage(sizeBytes, FileSystem::Ntfs, label, false);
}

// Builds one nbdkit command line for sh: filters first, then the plugin and its size, then the
// filter parameters, with paths quoted. With fakeCapacity, the sh plugin reports claimedBytes but
// stores only half, wrapping offsets. For 1073741824 claimed, 536870912 are stored, and offset
// 600000000 lands at 600000000 % 536870912 = 63129088. Otherwise a memory disk of the claimed size
// is used.
bool ScopedMount::startNbd(const StickOptions& options) {
    const QString disk = m_folder + QStringLiteral("/disk");
    const QString log = m_folder + QStringLiteral("/nbd.log");
    const QString fusePid = m_folder + QStringLiteral("/nbdfuse.pid");
    QDir().mkpath(disk);
    QStringList nbdkit{QStringLiteral("nbdkit"), QStringLiteral("-P"),
                       quoted(m_folder + QStringLiteral("/nbdkit.pid"))};
    if (options.bitsPerSecond > 0)
        nbdkit << QStringLiteral("--filter=rate");
    if (!options.failWith.isEmpty())
        nbdkit << QStringLiteral("--filter=error");
    if (options.fakeCapacity) {
        const QString script = m_folder + QStringLiteral("/wrapping-stick.sh");
        const QString backing = m_folder + QStringLiteral("/backing");
        QFile stored(backing);
        const QByteArray settings = QStringLiteral("#!/bin/sh\nbacking=%1\nclaimed=%2\nstored=%3\n")
                                        .arg(quoted(backing))
                                        .arg(options.claimedBytes)
                                        .arg(options.claimedBytes / 2)
                                        .toUtf8();
        // The script gets its settings as sh assignments in front of kWrappingStick, and it has to
        // be executable by its owner because nbdkit's sh plugin runs it directly.
        if (!stored.open(QIODevice::WriteOnly) || !stored.resize(options.claimedBytes / 2) ||
            !writeText(script, settings + kWrappingStick) ||
            !QFile::setPermissions(script,
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            t_lastError = QStringLiteral("cannot write the stick's script in ") + m_folder;
            return false;
        }
        nbdkit << QStringLiteral("sh") << quoted(script);
    } else {
        nbdkit << QStringLiteral("memory") << QString::number(options.claimedBytes);
    }
    if (options.bitsPerSecond > 0)
        nbdkit << QStringLiteral("rate=%1").arg(options.bitsPerSecond)
               << QStringLiteral("burstiness=%1").arg(options.burstSeconds);
    // Each listed request fails with failWith at failRate, but only while the trigger file exists;
    // setFailing creates and removes that file. Reads fail only when failReads is set.
    if (!options.failWith.isEmpty()) {
        m_canFail = true;
        const QString trigger = quoted(m_folder + QStringLiteral("/fail"));
        // A write reaches nbdkit as a write or, for zeros, as a zero request.
        QStringList requests{QStringLiteral("pwrite"), QStringLiteral("zero")};
        if (options.failReads)
            requests << QStringLiteral("pread");
        for (const QString& request : requests)
            nbdkit << QStringLiteral("error-%1=%2").arg(request, options.failWith)
                   << QStringLiteral("error-%1-rate=%2").arg(request).arg(options.failRate)
                   << QStringLiteral("error-%1-file=%2").arg(request, trigger);
    }
    // Its own session: a Ctrl-C meant for a benchmark must not end it before the teardown.
    QString error;
    // nbdfuse starts nbdkit itself (the part in brackets) and shows the disk as the file disk/nbd.
    // The trailing & means the shell returns at once, so the loop below waits for readiness.
    if (!shell(QStringLiteral("setsid nbdfuse -P %1 %2 [ %3 ] </dev/null >%4 2>&1 &")
                   .arg(quoted(fusePid), quoted(disk), nbdkit.join(QLatin1Char(' ')), quoted(log)),
               &error)) {
        t_lastError = QStringLiteral("cannot start nbdfuse: ") + error;
        return false;
    }
    const QString file = disk + QStringLiteral("/nbd");
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms for up to 10 s until the pid file has content and the nbd file exists. On
    // timeout, nbdfuse's log becomes the error.
    while (readTrimmed(fusePid).isEmpty() || !QFileInfo::exists(file)) {
        if (waited.elapsed() > 10000) {
            t_lastError = QStringLiteral("nbdfuse did not start: ") + readTrimmed(log);
            return false;
        }
        QThread::msleep(20);
    }
    QStringList loop{QStringLiteral("--find"), QStringLiteral("--show"), file};
    if (options.directIo)
        loop.prepend(QStringLiteral("--direct-io=on"));
    // run fills m_device with losetup's output: the device name on success, the error text on
    // failure, which is why it is copied into the message and then cleared.
    if (!run(QStringLiteral("losetup"), loop, &m_device)) {
        t_lastError = QStringLiteral("losetup failed: ") + m_device;
        m_device.clear();
        return false;
    }
    // Holds the loop device to a few MB of dirty pages of its own, however much the machine
    // allows in all.
    const QString bdi = QStringLiteral("/sys/block/%1/bdi/").arg(QFileInfo(m_device).fileName());
    if (!writeText(bdi + QStringLiteral("strict_limit"), "1") ||
        !writeText(bdi + QStringLiteral("max_bytes"), QByteArray::number(options.dirtyBytes))) {
        t_lastError = QStringLiteral("cannot limit the dirty pages of ") + m_device;
        return false;
    }
    return true;
}

// Steps run in a fixed order: availability, folder, nbd and loop device, a lazy format, then the
// mount. Any failure drops `m`, and its destructor undoes the steps already taken.
std::unique_ptr<ScopedMount> ScopedMount::simulatedStick(const StickOptions& options) {
    const QString unavailable = unavailableReason(options);
    if (!unavailable.isEmpty())
        return failed(unavailable);
    auto m = inNewFolder(options.folder);
    if (!m)
        return nullptr;
    if (!m->startNbd(options) || !m->format(options.fileSystem, options.label, true))
        return nullptr;
    if (options.fileSystem == FileSystem::Ext4) {
        // noinit_itable keeps the kernel from zeroing the inode tables that the lazy format left
        // unzeroed.
        if (!m->mountDevice(false, {QStringLiteral("noinit_itable")}))
            return nullptr;
        ::chmod(QFile::encodeName(m->path()).constData(), 0777);
        QDir(m->path() + QStringLiteral("/lost+found")).removeRecursively();
    } else if (!m->mountDevice(false)) {
        return nullptr;
    }
    // fusefat writes sector by sector, so the kernel reads each page of the device before it
    // writes part of it, and through the counterfeit stick's script every such read costs two
    // processes. One read of the whole stick while fusefat holds it open leaves those pages in
    // the cache; they go when fusefat lets go of the device, before any check.
    if (options.fakeCapacity && options.fileSystem == FileSystem::Fat32) {
        QString output;
        if (!run(QStringLiteral("dd"),
                 {QStringLiteral("if=") + m->m_device, QStringLiteral("of=/dev/null"),
                  QStringLiteral("bs=4M"), QStringLiteral("status=none")},
                 &output))
            return failed(QStringLiteral("cannot read the stick through: ") + output);
    }
    return m;
}

// Changes only the mount flags. A failure is reported only as false, without touching lastError.
bool ScopedMount::remountReadOnly() {
    return ::mount(nullptr, QFile::encodeName(path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

// MNT_DETACH succeeds even while files are open. Clearing m_mounted keeps checkFileSystem from
// trying to mount it again.
void ScopedMount::lazyUnmount() {
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    m_mounted = false;
}

// Each checker runs in its no-change mode (-n, or -fn to force e2fsck). The report always holds
// the command and what it printed; the result is clean only on exit code 0. A tmpfs returns false
// without touching the report.
bool ScopedMount::runChecker(QString* report) const {
    QStringList checker;
    switch (m_fileSystem) {
    case FileSystem::Ext4:
        checker = {QStringLiteral("e2fsck"), QStringLiteral("-fn")};
        break;
    case FileSystem::Fat32:
        checker = {QStringLiteral("fsck.vfat"), QStringLiteral("-n")};
        break;
    case FileSystem::ExFat:
        checker = {QStringLiteral("fsck.exfat"), QStringLiteral("-n")};
        break;
    case FileSystem::Ntfs:
        checker = {QStringLiteral("ntfsfix"), QStringLiteral("-n")};
        break;
    case FileSystem::Tmpfs:
        return false;
    }
    checker << m_device;
    QString output;
    const bool clean = run(checker.first(), checker.mid(1), &output);
    *report = checker.join(QLatin1Char(' ')) + QStringLiteral(":\n") + output;
    return clean;
}

bool ScopedMount::checkFileSystem(QString* report) {
    if (m_fileSystem == FileSystem::Tmpfs) {
        *report = QStringLiteral("a tmpfs has no checker");
        return false;
    }
    const bool wasMounted = m_mounted;
    if (m_mounted) {
        // A plain unmount, not a detach, so a stick with open files is reported as such instead of
        // being checked while in use.
        if (::umount2(QFile::encodeName(path()).constData(), 0) != 0) {
            *report = QStringLiteral("cannot unmount %1 for the check: %2")
                          .arg(path(), QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        m_mounted = false;
        // The checker must not read the device while a FUSE daemon still writes it.
        shell(QLatin1String(kShellHelpers) + QStringLiteral("released ") + quoted(m_device) +
              QStringLiteral(" 100"));
    }
    const bool clean = runChecker(report);
    // It is mounted again with the saved command. If that fails, the result is false even when the
    // check itself was clean.
    if (wasMounted) {
        QString output;
        if (!run(m_mountCommand.first(), m_mountCommand.mid(1), &output)) {
            *report += QStringLiteral("\ncannot mount it again: ") + output;
            return false;
        }
        m_mounted = true;
    }
    return clean;
}

// Works only on a stick started with failWith. Failing is switched on by creating the trigger file
// and off by removing it; removing a file that does not exist gives false.
bool ScopedMount::setFailing(bool failing) {
    if (!m_canFail)
        return false;
    const QString trigger = m_folder + QStringLiteral("/fail");
    return failing ? writeText(trigger, QByteArray()) : QFile::remove(trigger);
}

// QProcess::execute blocks until the script ends; its exit status is not looked at.
ScopedMount::~ScopedMount() {
    // Everything it made lives in its folder, and the one script takes it apart in order.
    QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), teardownScript(m_folder)});
}

// Without root, the folder is made read-only with mode 0555. With root, the mode would not stop
// writes, so the folder is bind-mounted onto itself and the bind is then remounted read-only;
// Linux ignores MS_RDONLY on the first bind call. m_mounted is set after the bind even if the
// remount fails, so release still undoes the bind.
ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : m_folder(QFile::encodeName(folder)) {
    if (::geteuid() != 0) {
        m_ok = ::chmod(m_folder.constData(), 0555) == 0;
        return;
    }
    if (::mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        return;
    m_mounted = true;
    m_ok = ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                   nullptr) == 0;
}

// Undoes whichever step was taken: it detaches the bind, or sets the mode to 0755. Both flags are
// cleared, so a second call, as from the destructor, does nothing.
void ReadOnlyFolder::release() {
    if (m_mounted)
        ::umount2(m_folder.constData(), MNT_DETACH);
    else if (m_ok)
        ::chmod(m_folder.constData(), 0755);
    m_mounted = false;
    m_ok = false;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    release();
}

// The type also serves as the source name. An empty `options` passes no data at all. On failure,
// the errno text is kept in m_error.
MountAt::MountAt(const QString& path, const QString& type, const QString& options) : m_path(path) {
    const QByteArray kind = type.toUtf8();
    const QByteArray data = options.toUtf8();
    m_mounted = ::mount(kind.constData(), QFile::encodeName(path).constData(), kind.constData(), 0,
                        options.isEmpty() ? nullptr : data.constData()) == 0;
    if (!m_mounted)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

// Only a mount this object made is detached; MNT_DETACH does not wait for open files.
MountAt::~MountAt() {
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}
