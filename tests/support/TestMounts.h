// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// Real mounts for tests: a tmpfs of a given size, an image of a stick's file system on a loop
// device, or a simulated stick served by nbdkit, each taken apart (and its files removed) when
// the object goes. Mounting needs root and tools; tests skip with the reason that
// mountingUnavailableReason() or unavailableReason() gives.
//
// This kernel has no FAT or exFAT driver, so those are mounted in user space as on many
// machines without them: FAT32 with fusefat, exFAT with exfat-fuse, NTFS with ntfs-3g.
class ScopedMount {
public:
    enum class FileSystem { Tmpfs, Ext4, Fat32, ExFat, Ntfs };

    // A stick behind nbdkit, nbdfuse and a loop device with direct I/O, as slow, faulty or
    // fake as a test needs.
    struct StickOptions {
        FileSystem fileSystem = FileSystem::Ext4;
        // What the stick says it holds.
        qint64 claimedBytes = qint64(256) << 20;
        // A counterfeit stick: it stores only half of what it claims, and a write past that
        // half wraps around over the data at the start.
        bool fakeCapacity = false;
        QString label;
        // nbdkit's rate filter, 0 for no limit. After a pause the stick takes at most
        // burstSeconds worth of its rate at once; nbdkit's own 2 s would let a good part of a
        // copy land at no cost.
        qint64 bitsPerSecond = 0;
        double burstSeconds = 0.2;
        // nbdkit's error filter: with an errno name ("EIO", "ENOSPC"), that share of the
        // stick's writes (and reads too with failReads) fails while setFailing(true) holds.
        QString failWith;
        double failRate = 1.0;
        bool failReads = false;
        // The loop device may hold only this much of dirty pages, so that the page cache
        // cannot hide the stick's speed.
        qint64 dirtyBytes = qint64(8) << 20;
        // Without direct I/O the loop device's file has a page cache of its own below it.
        bool directIo = true;
        // Where the stick's parts go (made if missing, removed with the stick); a new
        // temporary folder when empty.
        QString folder;
    };

    ~ScopedMount();
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;

    // Why mounts are not possible here, or empty when they are.
    static QString mountingUnavailableReason();
    // Why an image of `fileSystem` cannot be made and mounted here (no root, a tool
    // missing), or empty when it can.
    static QString unavailableReason(FileSystem fileSystem);
    // The same for a simulated stick: that, and nbdkit with the filters it asks for.
    static QString unavailableReason(const StickOptions& options);
    // Why the last mount asked for on this thread came back empty.
    static QString lastError();

    static std::unique_ptr<ScopedMount> tmpfs(qint64 sizeBytes, bool readOnly = false);
    static std::unique_ptr<ScopedMount> ext4Image(qint64 sizeBytes, bool readOnly = false,
                                                  const QString& label = QString());
    // A FAT32 file system, as most sticks come: no permissions, no unnamed files. fusefat
    // lists a label as an empty file in the root.
    static std::unique_ptr<ScopedMount> fatImage(qint64 sizeBytes,
                                                 const QString& label = QString());
    static std::unique_ptr<ScopedMount> exfatImage(qint64 sizeBytes,
                                                   const QString& label = QString());
    static std::unique_ptr<ScopedMount> ntfsImage(qint64 sizeBytes,
                                                  const QString& label = QString());
    static std::unique_ptr<ScopedMount> simulatedStick(const StickOptions& options);

    // What the destructor runs to take apart whatever was made in `folder`, in order, as one
    // /bin/sh script: a program can run it from a signal handler, or before the mount was
    // complete.
    static QString teardownScript(const QString& folder);

    // The mount point, without a trailing '/'.
    QString path() const { return m_folder + QStringLiteral("/stick"); }
    // The drive root the program lists for it: the mount point followed by '/'.
    QString root() const { return path() + QLatin1Char('/'); }
    // The device backing it ("tmpfs" or /dev/loopN).
    QString device() const { return m_device; }
    FileSystem fileSystem() const { return m_fileSystem; }

    bool remountReadOnly();
    // Detaches the mount at once, even while files on it are open.
    void lazyUnmount();
    // Unmounts, runs the file system's own checker without letting it repair anything, and
    // mounts again. False, with the checker's words in `report`, when it found an error, or
    // when the mount could not be taken down (files open) or put back.
    bool checkFileSystem(QString* report);
    // On a simulated stick with failWith: its requests fail from now on, or no longer.
    bool setFailing(bool failing);

private:
    explicit ScopedMount(const QString& folder) : m_folder(folder) {}
    static std::unique_ptr<ScopedMount> inNewFolder(const QString& folder = QString());
    static std::unique_ptr<ScopedMount> loopImage(qint64 sizeBytes, FileSystem fileSystem,
                                                  const QString& label, bool readOnly);
    bool format(FileSystem fileSystem, const QString& label, bool lazy);
    bool mountDevice(bool readOnly, const QStringList& ext4Options = QStringList());
    bool startNbd(const StickOptions& options);
    bool runChecker(QString* report) const;

    QString m_folder;
    QString m_device;
    FileSystem m_fileSystem = FileSystem::Tmpfs;
    // The command that mounts it, again after a check.
    QStringList m_mountCommand;
    bool m_mounted = false;
    bool m_canFail = false;
};

// An existing folder the program cannot write while this object lives: a read-only bind
// mount over it for root (who ignores permission bits), its write bit cleared for anyone
// else. ok() is false when neither could be done.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return m_ok; }
    // Makes the folder writable again before the object goes.
    void release();

private:
    QByteArray m_folder;
    bool m_mounted = false;
    bool m_ok = false;
};

// A file system of `type` (its options as mount(8) takes them, or none) mounted on the
// existing folder `path` for the life of the object, and detached when it goes.
class MountAt {
public:
    MountAt(const QString& path, const QString& type, const QString& options = QString());
    ~MountAt();
    MountAt(const MountAt&) = delete;
    MountAt& operator=(const MountAt&) = delete;

    QString path() const { return m_path; }
    bool mounted() const { return m_mounted; }
    // Why mounting failed, or empty.
    QString error() const { return m_error; }

private:
    QString m_path;
    bool m_mounted = false;
    QString m_error;
};

#define QUORVEL_REQUIRE_MOUNTS()                                                                   \
    do {                                                                                           \
        const QString mountSkipReason = ScopedMount::mountingUnavailableReason();                  \
        if (!mountSkipReason.isEmpty())                                                            \
            QSKIP(qPrintable(mountSkipReason));                                                    \
    } while (0)

// Skips the test where this machine cannot make `what`: a ScopedMount::FileSystem, or the
// StickOptions of a simulated stick.
#define QUORVEL_REQUIRE_MOUNT_OF(what)                                                             \
    do {                                                                                           \
        const QString mountSkipReason = ScopedMount::unavailableReason(what);                      \
        if (!mountSkipReason.isEmpty())                                                            \
            QSKIP(qPrintable(mountSkipReason));                                                    \
    } while (0)
