#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small sysfs tree in a temporary folder, named by QUORVEL_SYSFS while the object lives,
// so the drive layer classifies real loop devices as the test wants them.
class FakeSysfs {
public:
    FakeSysfs();
    ~FakeSysfs();
    FakeSysfs(const FakeSysfs&) = delete;
    FakeSysfs& operator=(const FakeSysfs&) = delete;

    QString root() const { return m_dir.path(); }

    // Makes the disk behind a block device node (such as /dev/loop3) a removable disk.
    bool makeRemovable(const QString& deviceNode);

    // Builds a tree below root from lines "path = content" (a file) and "path -> target" (a
    // symbolic link), paths relative to root; folders are made as needed.
    static void build(const QString& root, const QStringList& lines);

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
