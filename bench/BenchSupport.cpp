// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What to undo, newest first, kept as one shell script that an interrupt can run as it
// stands: two buffers, the one not in use rewritten and then switched to.
std::string g_undoScripts[2];
// Holds -1 until the first pushUndo, so an interrupt before any step is pushed runs no script.
// pushUndo finishes the spare buffer before storing its index here, so a signal arriving
// mid-rewrite still reads the previous complete script.
std::atomic<int> g_undoCurrent{-1};
// The steps, newest first. Only pushUndo touches this list, never the signal handler.
QStringList g_undoSteps;

// Forks /bin/sh to run the current script, waits for it, then exits with 128 plus the signal
// number (SIGINT 2 gives 130). If fork fails, it goes straight to the exit.
extern "C" void interrupted(int signalNumber) {
    const int current = g_undoCurrent.load();
    if (current >= 0) {
        const pid_t child = ::fork();
        // The child replaces itself with the shell; 127 is its exit status only if execl itself
        // fails.
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", g_undoScripts[current].c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (child > 0)
            ::waitpid(child, nullptr, 0);
    }
    ::_exit(128 + signalNumber);
}

} // namespace

namespace bench {

void pushUndo(const QString& step) {
    g_undoSteps.prepend(step);
    // Alternates buffers: from -1 or 1 it writes buffer 0, and from 0 it writes buffer 1. The
    // first three calls go -1→0, 0→1, 1→0.
    const int next = g_undoCurrent.load() == 0 ? 1 : 0;
    g_undoScripts[next] = g_undoSteps.join(QLatin1Char('\n')).toStdString();
    g_undoCurrent.store(next);
}

// The handler reads g_undoCurrent when the signal arrives, so steps pushed after this call are
// still undone. No SA_RESTART flag is set.
void undoOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = interrupted;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

// Making / recursively private keeps later mounts from propagating back to the shared namespace. A
// failure is only printed, and the benchmark goes on.
void mountPrivately() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        std::perror("the sticks are mounted where other programs see them");
}

// Waits at most 600000 ms (ten minutes). On a timeout or a failed start, it returns false without
// touching `output`.
bool run(const QString& program, const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(600000))
        return false;
    const QByteArray said = p.readAll();
    // Filled even when the program then counts as failed, so callers can still read what it said.
    if (output)
        *output = QString::fromLocal8Bit(said).trimmed();
    // A crash counts as failure just as a nonzero exit code does.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), said.constData());
        return false;
    }
    return true;
}

bool shell(const QString& command) {
    return run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
}

// Each embedded quote closes the quoting, adds an escaped quote and reopens. For example, it's
// becomes 'it'\''s'.
QString quoted(const QString& path) {
    QString q = path;
    q.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// A 64-bit xorshift with shifts 13, 7 and 17. Only whole 8-byte words are filled, so the last size
// % 8 bytes keep their old contents. `state` carries over, so successive calls continue one
// sequence.
void fillPseudoRandom(QByteArray& block, quint64& state) {
    auto* words = reinterpret_cast<quint64*>(block.data());
    for (qsizetype i = 0; i < block.size() / 8; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        words[i] = state;
    }
}

// The first failure stops the build and leaves a partial tree. Each file holds the 8 bytes written
// below, and the write is checked against exactly 8.
bool buildWalkTree(const QString& root) {
    const auto fill = [](const QString& folder) {
        if (!QDir().mkpath(folder))
            return false;
        for (int f = 0; f < kWalkFilesPerFolder; ++f) {
            QFile file(folder + QStringLiteral("/file-%1.dat").arg(f));
            if (!file.open(QIODevice::WriteOnly) || file.write("quorvel\n") != 8)
                return false;
        }
        return true;
    };
    for (int t = 0; t < kWalkTopFolders; ++t) {
        const QString top = root + QStringLiteral("/Folder %1").arg(t);
        if (!fill(top))
            return false;
        for (int s = 0; s < kWalkSubfoldersEach; ++s)
            if (!fill(top + QStringLiteral("/Sub %1").arg(s)))
                return false;
    }
    return true;
}

// Takes a copy so the caller's order is kept. An empty list gives 0, and an even count averages
// the middle pair: {1,4,2,3} sorts to 1,2,3,4 and gives 2.5.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double threadCpuSeconds() {
    rusage usage{};
    // RUSAGE_THREAD is Linux-specific; user and system times are summed separately as seconds and
    // microseconds.
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, so 204800 gives 200.
    return usage.ru_maxrss / 1024.0;
}

// Undoes create in reverse order, each step only if create got that far. MNT_DETACH unmounts
// lazily even while the mount is busy.
LoopDrive::~LoopDrive() {
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
    if (!m_device.isEmpty())
        run(QStringLiteral("losetup"), {QStringLiteral("-d"), m_device});
    if (!m_image.isEmpty())
        QFile::remove(m_image);
}

QString LoopDrive::imageName(const QString& name, Format format) {
    return name + (format == Format::ExFat ? QStringLiteral(".exfat") : QStringLiteral(".ext4"));
}

bool LoopDrive::create(const QString& folder, const QString& name, qint64 bytes, bool written,
                       Format format) {
    // Both paths are set before anything can fail, so the destructor removes the image even after
    // a failed create.
    m_image = folder + QLatin1Char('/') + imageName(name, format);
    m_mountPoint = folder + QLatin1Char('/') + name;
    QDir().mkpath(m_mountPoint);
    QFile image(m_image);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(bytes))
        return false;
    if (written) {
        // Zeros are written in 4 MiB chunks, the last one cut to what is left: 10 MiB is written
        // as 4, 4 and 2. The flush and fsync then make the disk allocate every block before any
        // timing starts.
        const QByteArray zeros(4 << 20, 0);
        for (qint64 left = bytes; left > 0; left -= zeros.size())
            if (image.write(zeros.constData(), std::min<qint64>(left, zeros.size())) < 0)
                return false;
        if (!image.flush() || ::fsync(image.handle()) != 0)
            return false;
    }
    image.close();
    // ext4 is made with lazy inode-table and journal initialization turned off, so that work
    // happens at mkfs time instead of in the background during timed copies.
    const bool formatted =
        format == Format::ExFat
            ? run(QStringLiteral("mkfs.exfat"), {m_image})
            : run(QStringLiteral("mkfs.ext4"),
                  {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-E"),
                   QStringLiteral("lazy_itable_init=0,lazy_journal_init=0"), m_image});
    // `--find --show` prints the loop device it picked, and run stores that trimmed into m_device.
    if (!formatted || !run(QStringLiteral("losetup"),
                           {QStringLiteral("--direct-io=on"), QStringLiteral("--find"),
                            QStringLiteral("--show"), m_image},
                           &m_device))
        return false;
    // The destructor unmounts only when this is true.
    m_mounted = format == Format::ExFat
                    ? run(QStringLiteral("mount.exfat-fuse"), {m_device, m_mountPoint})
                    : run(QStringLiteral("mount"), {m_device, m_mountPoint});
    return m_mounted;
}

} // namespace bench
