// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeSysfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// Saves whether QUORVEL_SYSFS and QUORVEL_UDEV_DATA were set, and their values, then points them
// at the temporary folder and its udev-data folder; that folder is made first so it exists while
// it has no records.
FakeSysfs::FakeSysfs() {
    m_hadPrevious = qEnvironmentVariableIsSet("QUORVEL_SYSFS");
    m_previous = qgetenv("QUORVEL_SYSFS");
    qputenv("QUORVEL_SYSFS", QFile::encodeName(m_dir.path()));
    m_hadPreviousUdev = qEnvironmentVariableIsSet("QUORVEL_UDEV_DATA");
    m_previousUdev = qgetenv("QUORVEL_UDEV_DATA");
    QDir().mkpath(udevData());
    qputenv("QUORVEL_UDEV_DATA", QFile::encodeName(udevData()));
}

// Puts each variable back as it was, or unsets it if it was not set, so the fake tree does not
// outlive this object for later tests.
FakeSysfs::~FakeSysfs() {
    if (m_hadPrevious)
        qputenv("QUORVEL_SYSFS", m_previous);
    else
        qunsetenv("QUORVEL_SYSFS");
    if (m_hadPreviousUdev)
        qputenv("QUORVEL_UDEV_DATA", m_previousUdev);
    else
        qunsetenv("QUORVEL_UDEV_DATA");
}

// Returns false unless the node is a block device; the record is keyed by its major:minor number,
// so a node with device number 7:3 gets udev-data/b7:3.
bool FakeSysfs::setUdevProperties(const QString& deviceNode, const QStringList& properties) {
    struct stat st {};
    if (::stat(QFile::encodeName(deviceNode).constData(), &st) != 0 || !S_ISBLK(st.st_mode))
        return false;
    writeUdevRecord(udevData(),
                    QStringLiteral("%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev)),
                    properties);
    return true;
}

void FakeSysfs::writeUdevRecord(const QString& folder, const QString& deviceNumber,
                                const QStringList& properties) {
    QDir().mkpath(folder);
    // WriteOnly truncates the file, so a second call replaces the device's earlier record instead
    // of adding to it.
    QFile f(folder + QStringLiteral("/b") + deviceNumber);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write udev record %s", qPrintable(f.fileName()));
    // As udev writes them: a few lines of other kinds around the properties.
    f.write("S:disk/by-id/usb-Fixture\nI:123456\n");
    // Each property becomes one "E:" line, the kind of line that holds a property.
    for (const QString& p : properties)
        f.write("E:" + p.toUtf8() + "\n");
    f.write("G:systemd\nQ:systemd\nV:1\n");
}

// Returns false for anything but a block device node; the size is copied from the machine's own
// /sys/class/block entry so the fake tree reports the real size, or "0" when that file cannot be
// read.
bool FakeSysfs::makeRemovable(const QString& deviceNode) {
    struct stat st {};
    if (::stat(QFile::encodeName(deviceNode).constData(), &st) != 0 || !S_ISBLK(st.st_mode))
        return false;
    const QString name = QFileInfo(deviceNode).fileName();
    const QString number = QStringLiteral("%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
    // The device's size as the kernel tells it, in 512-byte sectors.
    QFile size(QStringLiteral("/sys/class/block/%1/size").arg(name));
    const QString sectors =
        size.open(QIODevice::ReadOnly) ? QString::fromLatin1(size.readAll().trimmed()) : "0";
    // The device's folder holds removable, dev and size files, and dev/block/<major:minor> is a
    // relative link that resolves from dev/block to that folder.
    build(root(),
          {QStringLiteral("devices/virtual/block/%1/removable = 1").arg(name),
           QStringLiteral("devices/virtual/block/%1/dev = %2").arg(name, number),
           QStringLiteral("devices/virtual/block/%1/size = %2").arg(name, sectors),
           QStringLiteral("dev/block/%1 -> ../../devices/virtual/block/%2").arg(number, name)});
    return true;
}

void FakeSysfs::build(const QString& root, const QStringList& lines) {
    for (const QString& line : lines) {
        const qsizetype link = line.indexOf(QLatin1String(" -> "));
        const qsizetype file = line.indexOf(QLatin1String(" = "));
        // Whichever separator comes first decides the kind, so "a -> b = c" is a link to "b = c"
        // and "a = b -> c" is a file containing "b -> c".
        const bool isLink = link >= 0 && (file < 0 || link < file);
        const qsizetype at = isLink ? link : file;
        if (at < 0)
            qFatal("fixture line without '=' or '->': %s", qPrintable(line));
        const QString path = root + QLatin1Char('/') + line.left(at);
        // Skips the separator: four characters for " -> ", three for " = ".
        const QString value = line.mid(at + (isLink ? 4 : 3));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Removes an older entry first, since QFile::link does not replace an existing path and a
        // rebuilt tree must overwrite.
        QFile::remove(path);
        if (isLink) {
            if (!QFile::link(value, path))
                qFatal("cannot make fixture link %s", qPrintable(path));
        } else {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write fixture %s", qPrintable(path));
            // Contents end in a newline, as sysfs files do.
            f.write(value.toUtf8() + '\n');
        }
    }
}
