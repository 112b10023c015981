#include "support/TestMounts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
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
} // namespace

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

std::unique_ptr<ScopedMount> ScopedMount::tmpfs(qint64 sizeBytes, bool readOnly) {
    std::unique_ptr<ScopedMount> m(new ScopedMount);
    const QByteArray options = "size=" + QByteArray::number(sizeBytes);
    if (::mount("tmpfs", QFile::encodeName(m->path()).constData(), "tmpfs",
                readOnly ? MS_RDONLY : 0, options.constData()) != 0)
        return nullptr;
    m->m_mounted = true;
    m->m_device = QStringLiteral("tmpfs");
    return m;
}

std::unique_ptr<ScopedMount> ScopedMount::loopImage(qint64 sizeBytes, const QString& mkfs,
                                                    QStringList mkfsArgs, bool readOnly) {
    std::unique_ptr<ScopedMount> m(new ScopedMount);
    m->m_image = QDir::tempPath() + QStringLiteral("/quorvel-image-%1-%2.img")
                                        .arg(::getpid())
                                        .arg(reinterpret_cast<quintptr>(m.get()), 0, 16);
    QFile image(m->m_image);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(sizeBytes))
        return nullptr;
    image.close();
    mkfsArgs << m->m_image;
    if (!run(mkfs, mkfsArgs))
        return nullptr;
    QString device;
    if (!run(QStringLiteral("losetup"),
             {QStringLiteral("--find"), QStringLiteral("--show"), m->m_image}, &device))
        return nullptr;
    m->m_device = device;
    QStringList args{device, m->path()};
    if (readOnly)
        args.prepend(QStringLiteral("-r"));
    if (!run(QStringLiteral("mount"), args)) {
        run(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
        return nullptr;
    }
    m->m_mounted = true;
    return m;
}

std::unique_ptr<ScopedMount> ScopedMount::ext4Image(qint64 sizeBytes, bool readOnly,
                                                    const QString& label) {
    QStringList mkfs{QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"),
                     QStringLiteral("0")};
    if (!label.isEmpty())
        mkfs << QStringLiteral("-L") << label;
    auto m = loopImage(sizeBytes, QStringLiteral("mkfs.ext4"), mkfs, readOnly);
    if (!m)
        return nullptr;
    if (!readOnly)
        ::chmod(QFile::encodeName(m->path()).constData(), 0777);
    // A fresh ext4 has lost+found; the program's copies should see an otherwise empty stick.
    QDir(m->path() + QStringLiteral("/lost+found")).removeRecursively();
    return m;
}

std::unique_ptr<ScopedMount> ScopedMount::fatImage(qint64 sizeBytes) {
    return loopImage(sizeBytes, QStringLiteral("mkfs.vfat"), {}, false);
}

bool ScopedMount::remountReadOnly() {
    return ::mount(nullptr, QFile::encodeName(path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

void ScopedMount::lazyUnmount() {
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    m_mounted = false;
}

ScopedMount::~ScopedMount() {
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    if (!m_device.isEmpty() && m_device.startsWith(QLatin1String("/dev/loop"))) {
        // The loop device frees itself once the lazy unmount has let go of it.
        QProcess::execute(QStringLiteral("losetup"), {QStringLiteral("-d"), m_device});
    }
    if (!m_image.isEmpty())
        QFile::remove(m_image);
}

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

MountAt::MountAt(const QString& path, const QString& type, const QString& options) : m_path(path) {
    const QByteArray kind = type.toUtf8();
    const QByteArray data = options.toUtf8();
    m_mounted = ::mount(kind.constData(), QFile::encodeName(path).constData(), kind.constData(), 0,
                        options.isEmpty() ? nullptr : data.constData()) == 0;
    if (!m_mounted)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

MountAt::~MountAt() {
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}
