// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Small pieces the benchmarks share: running the reference tools, test data, medians and
// a loop-mounted ext4 or exFAT image standing in for a stick.
namespace bench {

// Runs `program` to its end; true when it exited with 0. `output` receives its merged
// output; on failure the output goes to stderr.
bool run(const QString& program, const QStringList& args, QString* output = nullptr);
// Runs `command` with /bin/sh.
bool shell(const QString& command);
// `path` quoted for /bin/sh.
QString quoted(const QString& path);
// Data that no file system can compress or leave out as a hole.
void fillPseudoRandom(QByteArray& block, quint64& state);
double median(std::vector<double> values);

// The tree the folder-walk benchmarks walk: 50 folders of 99 subfolders each, 5,000
// folders in all, each holding 20 small files, 100,000 files in all.
inline constexpr int kWalkTopFolders = 50;
inline constexpr int kWalkSubfoldersEach = 99;
inline constexpr int kWalkFilesPerFolder = 20;
inline constexpr int kWalkTreeFiles =
    kWalkTopFolders * (kWalkSubfoldersEach + 1) * kWalkFilesPerFolder;
// Builds that tree below `root`; false when a folder or file cannot be made.
bool buildWalkTree(const QString& root);
// Processor time of the calling thread, user and system.
double threadCpuSeconds();
// The most memory the process has held so far, in megabytes.
double peakMegabytes();

// Adds a shell step to what is undone when the benchmark is interrupted (Ctrl-C, SIGTERM,
// SIGHUP, once undoOnInterrupt has run): the newest step runs first.
void pushUndo(const QString& step);
void undoOnInterrupt();
// Moves this process into a mount namespace of its own, so that another program that
// copies the machine's mounts meanwhile (a test harness entering a namespace of its own)
// cannot carry its sticks off and keep them busy after the benchmark has ended. Called
// before any thread starts, so that every thread shares it.
void mountPrivately();

// An ext4 or exFAT image on the disk, loop-mounted with direct I/O so that its writes reach
// the disk instead of a second cache. exFAT is mounted through exfat-fuse, as this kernel has
// no driver for it. Needs root; everything goes again when it is destroyed.
class LoopDrive {
public:
    enum class Format { Ext4, ExFat };

    LoopDrive() = default;
    LoopDrive(const LoopDrive&) = delete;
    LoopDrive& operator=(const LoopDrive&) = delete;
    ~LoopDrive();
    // Makes `folder`/`name`.ext4 (or .exfat) of `bytes` and mounts it on `folder`/`name`.
    // With `written`, every block of the image is written first, so that the disk's
    // allocating a sparse file's blocks is not timed with the copies that first reach them.
    bool create(const QString& folder, const QString& name, qint64 bytes, bool written = false,
                Format format = Format::Ext4);
    // The image's name for `format`, as create() makes it.
    static QString imageName(const QString& name, Format format);
    QString path() const { return m_mountPoint; }
    QString device() const { return m_device; }

private:
    QString m_image;
    QString m_mountPoint;
    QString m_device;
    bool m_mounted = false;
};

} // namespace bench
