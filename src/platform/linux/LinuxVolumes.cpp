#include "platform/linux/LinuxVolumes.h"

#include "platform/linux/DriveClassifier.h"
#include "platform/linux/VolumeLabels.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace {
std::optional<MountEntry> mountAt(const QList<MountEntry>& visible, const QString& root) {
    for (const MountEntry& m : visible)
        if (LinuxVolumes::rootOf(m.mountPoint) == root)
            return m;
    return std::nullopt;
}
} // namespace

LinuxVolumes::LinuxVolumes(VolumeSeams seams) : m_seams(std::move(seams)) {}

QString LinuxVolumes::sysfsRoot() const {
    if (!m_seams.sysfsRoot.isEmpty())
        return m_seams.sysfsRoot;
    const QString fromEnvironment = qEnvironmentVariable("QUORVEL_SYSFS");
    return fromEnvironment.isEmpty() ? QStringLiteral("/sys") : fromEnvironment;
}

QString LinuxVolumes::rootOf(const QString& mountPoint) {
    return mountPoint.endsWith(QLatin1Char('/')) ? mountPoint : mountPoint + QLatin1Char('/');
}

Result<QList<MountEntry>> LinuxVolumes::currentMounts() {
    const Result<QByteArray> text = readMountTableText(m_seams.mountTable);
    if (!text)
        return Result<QList<MountEntry>>::failure(text.error());
    if (text.value() != m_tableText || m_tableText.isEmpty()) {
        const Result<QList<MountEntry>> table = parseMountTable(text.value());
        if (!table)
            return table;
        m_mounts = visibleMounts(table.value());
        m_tableText = text.value();
    }
    return m_mounts;
}

Result<QList<DriveInfo>> LinuxVolumes::drives() {
    const Result<QList<MountEntry>> mounts = currentMounts();
    if (!mounts)
        return Result<QList<DriveInfo>>::failure(mounts.error());
    const QList<MountEntry>& visible = mounts.value();
    const DriveClassifier classifier(sysfsRoot());
    const QSet<QString> systemDisks = classifier.systemDisks(visible);
    QList<DriveInfo> found;
    for (const MountEntry& m : visible) {
        const int type = classifier.classify(m, systemDisks);
        if (type != 0)
            found.append(DriveInfo{rootOf(m.mountPoint), type});
    }
    // Path order: folder by folder, so a folder comes right before what lies inside it
    // ("/media/F/" before "/media/F G/" and "/media-x/").
    const auto key = [](const QString& root) {
        QString k = root;
        return k.replace(QLatin1Char('/'), QChar(1));
    };
    std::sort(found.begin(), found.end(),
              [&](const DriveInfo& a, const DriveInfo& b) { return key(a.root) < key(b.root); });
    return found;
}

int LinuxVolumes::driveType(const QString& root) {
    const Result<QList<MountEntry>> mounts = currentMounts();
    if (!mounts)
        return DriveType::NoRootDir;
    const QList<MountEntry>& visible = mounts.value();
    const std::optional<MountEntry> mount = mountAt(visible, root);
    if (!mount)
        return DriveType::NoRootDir;
    const DriveClassifier classifier(sysfsRoot());
    const int type = classifier.classify(*mount, classifier.systemDisks(visible));
    return type == 0 ? DriveType::NoRootDir : type;
}

Result<QString> LinuxVolumes::volumeLabel(const QString& root) {
    const Result<QList<MountEntry>> mounts = currentMounts();
    if (!mounts)
        return Result<QString>::failure(mounts.error());
    const std::optional<MountEntry> mount = mountAt(mounts.value(), root);
    if (!mount)
        return Result<QString>::failure(systemErrorText(ENODEV));
    const QString device = DriveClassifier(sysfsRoot()).blockDevice(*mount);
    if (device.isEmpty())
        return QString();
    const QString kernelName = QFileInfo(device).fileName();
    const QString published =
        VolumeLabels::fromLinks(m_seams.devRoot + QStringLiteral("/disk/by-label"), kernelName);
    if (!published.isEmpty())
        return published;
    return VolumeLabels::fromDevice(m_seams.devRoot + QLatin1Char('/') + kernelName);
}
