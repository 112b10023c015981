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

#define QUORVEL_REQUIRE_MOUNTS()                                                                   \
    do {                                                                                           \
        const QString reason = ScopedMount::mountingUnavailableReason();                           \
        if (!reason.isEmpty())                                                                     \
            QSKIP(qPrintable(reason));                                                             \
    } while (0)
