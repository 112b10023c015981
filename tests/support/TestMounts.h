#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Real mounts for tests: a tmpfs of a given size, or a loop-mounted ext4 image, each
// unmounted (and its image removed) when the object goes. Mounting needs root; tests
// call mountingAllowed() and skip with its reason when it is false.
class ScopedMount {
public:
    ~ScopedMount();

    // Why mounts are not possible here, or empty when they are.
    static QString mountingUnavailableReason();

    static std::unique_ptr<ScopedMount> tmpfs(qint64 sizeBytes, bool readOnly = false);
    static std::unique_ptr<ScopedMount> ext4Image(qint64 sizeBytes, bool readOnly = false,
                                                  const QString& label = QString());
    // A FAT file system, as most sticks come: no permissions, no unnamed files.
    static std::unique_ptr<ScopedMount> fatImage(qint64 sizeBytes);

    // The mount point, without a trailing '/'.
    QString path() const { return m_mountPoint.path(); }
    // The drive root the program lists for it: the mount point followed by '/'.
    QString root() const { return path() + QLatin1Char('/'); }
    // The device backing it ("tmpfs" or /dev/loopN).
    QString device() const { return m_device; }

    bool remountReadOnly();
    // Detaches the mount at once, even while files on it are open.
    void lazyUnmount();

private:
    ScopedMount() = default;
    static std::unique_ptr<ScopedMount> loopImage(qint64 sizeBytes, const QString& mkfs,
                                                  QStringList mkfsArgs, bool readOnly);
    QTemporaryDir m_mountPoint;
    QString m_image;
    QString m_device;
    bool m_mounted = false;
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
        const QString reason = ScopedMount::mountingUnavailableReason();                           \
        if (!reason.isEmpty())                                                                     \
            QSKIP(qPrintable(reason));                                                             \
    } while (0)
