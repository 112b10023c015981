// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/CapacityLane.h"

#include "core/run/Preflight.h"
#include "platform/DriveChecks.h"
#include "platform/FileSystem.h"
#include "platform/Status.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Files as large as every file system of a stick allows (FAT32 stops at 4 GiB), so that a
// large stick needs few of them.
constexpr qint64 kFileBytes = qint64(1) << 30;
// Written, then awaited on the medium, a chunk at a time, so that progress follows the
// stick while the next chunk is being made.
constexpr qint64 kChunkBytes = qint64(8) << 20;
// A user-space driver writes through the device's cache, which only a flush of the device
// empties; flushed this often, progress stays near the stick's own.
constexpr qint64 kFlushEveryBytes = qint64(32) << 20;
constexpr int kBlockWords = static_cast<int>(CapacityLane::kBlockBytes / 8);

QByteArray fileName(int index) {
    return QByteArray::number(index + 1) + QByteArrayLiteral(".bin");
}

quint64 mixed(quint64 x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The block the check writes at `offset`: the offset, the seed, then words that follow
// from both, cheap to make again when the block is read back.
void fillBlock(quint64* words, quint64 offset, quint64 seed) {
    words[0] = offset;
    words[1] = seed;
    quint64 state = mixed(offset ^ mixed(seed)) | 1;
    for (int i = 2; i < kBlockWords; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        words[i] = state;
    }
}

// Why a drive is not checked when its files cannot be read past every cache.
QString notReadableFromTheStick(const QString& why) {
    return CapacityResult::tr("its files cannot be read back from the stick itself: %1").arg(why);
}

} // namespace

QString CapacityResult::text() const {
    // Phrases of one verdict, joined by semicolons.
    QStringList parts;
    switch (verdict) {
    case Verdict::HoldsWhatItClaims:
        parts.append(tr("all %1 free space reads back correctly").arg(sizeText(writtenBytes)));
        break;
    case Verdict::HoldsLess:
        //: "holds 34 MB of the 67 MB it claims": a stick that holds less than it says.
        parts.append(
            tr("holds %1 of the %2 it claims").arg(sizeText(usableBytes), sizeText(claimedBytes)));
        if (overwrittenBytes > 0)
            parts.append(tr("data written past that overwrites earlier data"));
        else if (damagedBytes > 0)
            parts.append(tr("%1 of what was written reads back wrong").arg(sizeText(damagedBytes)));
        if (!reason.isEmpty())
            parts.append(tr("writing failed after %1: %2").arg(sizeText(writtenBytes), reason));
        break;
    case Verdict::NotChecked:
        parts.append(tr("not checked: %1").arg(reason));
        break;
    case Verdict::Removed:
        parts.append(tr("removed during the check"));
        break;
    case Verdict::Stopped:
        parts.append(tr("check stopped"));
        break;
    }
    if (!leftBehind.isEmpty() && verdict == Verdict::HoldsLess)
        parts.append(tr("the check's files could not be removed (%1): its file system may be "
                        "damaged too, format it before use")
                         .arg(leftBehind));
    else if (!leftBehind.isEmpty())
        parts.append(tr("the check's files could not be removed: %1").arg(leftBehind));
    return parts.join(QStringLiteral("; "));
}

QString CapacityResult::verdictName() const {
    switch (verdict) {
    case Verdict::HoldsWhatItClaims:
        return QStringLiteral("holds");
    case Verdict::HoldsLess:
        return QStringLiteral("holds-less");
    case Verdict::NotChecked:
        return QStringLiteral("not-checked");
    case Verdict::Removed:
        return QStringLiteral("removed");
    case Verdict::Stopped:
        return QStringLiteral("stopped");
    }
    return QString();
}

CapacityLane::CapacityLane(QString root, std::function<void()> beforeReading)
    : m_root(std::move(root)), m_nativeRoot(QFile::encodeName(m_root)),
      m_beforeReading(std::move(beforeReading)) {}

bool CapacityLane::driveStillThere() const {
    FileInfo info;
    return statPath(m_nativeRoot, &info) == 0 && info.device == m_rootDevice &&
           info.inode == m_rootInode;
}

bool CapacityLane::prepare() {
    const Status mounted = checkStillMounted(m_root);
    if (!mounted) {
        m_result.reason = mounted.error();
        return false;
    }
    m_rootFolder = openFolder(m_nativeRoot);
    if (!m_rootFolder) {
        m_result.reason = systemErrorText(m_rootFolder.error());
        return false;
    }
    const int root = m_rootFolder.fd();
    FileInfo info;
    statAt(root, {}, &info);
    m_rootDevice = info.device;
    m_rootInode = info.inode;
    if (const int error = mayWriteAt(root)) {
        m_result.reason = systemErrorText(error);
        return false;
    }
    m_fileSystem = learnDriveFileSystem(root);
    // Read back through a cache, the data would be compared with itself: no verdict is
    // better than a false one, and it is told before anything is written.
    const QString unreadable = mediumOutOfReach(m_fileSystem);
    if (!unreadable.isEmpty()) {
        m_result.reason = notReadableFromTheStick(unreadable);
        return false;
    }
    m_result.claimedBytes = deviceBytes(m_fileSystem);
    if (m_result.claimedBytes < 0)
        m_result.claimedBytes = sizeOfFileSystem(root);
    // A check that was killed (a closed terminal, a computer that went off) left its
    // folder behind; its room belongs to the free space.
    FileInfo earlier;
    if (statAt(root, kFolderName, &earlier, Links::DontFollow) == 0) {
        if (const int error = removeTreeAt(root, kFolderName)) {
            m_result.reason =
                CapacityResult::tr("an earlier check's files could not be removed: %1")
                    .arg(systemErrorText(error));
            return false;
        }
    }
    m_result.freeBytes = freeSpaceOf(root);
    const QString noRoom = CapacityResult::tr("it has no free space");
    if (m_result.freeBytes == 0) {
        m_result.reason = noRoom;
        return false;
    }
    if (const int error = makeFolderAt(root, kFolderName, 0700)) {
        m_result.reason = error == ENOSPC ? noRoom : systemErrorText(error);
        return false;
    }
    m_madeFolder = true;
    m_checkFolder = openFolderBeneath(root, kFolderName);
    if (!m_checkFolder) {
        m_result.reason = systemErrorText(m_checkFolder.error());
        return false;
    }
    bytesToWrite.store(m_result.freeBytes >= 0 ? m_result.freeBytes
                                               : std::max<qint64>(m_result.claimedBytes, 0));
    m_seed = QRandomGenerator::global()->generate64();
    return true;
}

int CapacityLane::writeFile(int index, const FileHandle& file, qint64* written, bool* full) {
    const std::unique_ptr<quint64[]> buffer(new quint64[kChunkBytes / 8]);
    const char* bytes = reinterpret_cast<const char*>(buffer.get());
    const qint64 base = qint64(index) * kFileBytes;
    const qint64 before = bytesWritten.load(std::memory_order_relaxed);
    qint64 inFile = 0;
    qint64 onMedium = 0;
    qint64 flushedAt = 0;
    int error = 0;
    while (inFile < kFileBytes && !m_stop.load()) {
        const qint64 want = std::min(kChunkBytes, kFileBytes - inFile);
        for (qint64 b = 0; b < want; b += kBlockBytes)
            fillBlock(buffer.get() + b / 8, static_cast<quint64>(base + inFile + b), m_seed);
        qint64 put = 0;
        error = writeFully(file.fd(), bytes, want, &put);
        // Data still in the cache holds back room for its allocation (ext4 keeps the worst
        // case); once it and its records are on the medium, the file system may find room
        // for more, block by block where a larger write would fail as a whole.
        if (meansFull(error) && put < want && syncFileData(file.fd()) == 0) {
            onMedium = inFile + put;
            while (put < want) {
                qint64 more = 0;
                error = writeFully(file.fd(), bytes + put,
                                   std::min(kBlockBytes - put % kBlockBytes, want - put), &more);
                put += more;
                if (error)
                    break;
            }
        }
        const qint64 chunkStart = inFile;
        inFile += put;
        *written = inFile - inFile % kBlockBytes;
        if (error)
            break;
        // The stick works on this chunk while the one before it is awaited.
        startWriteOut(file.fd(), chunkStart, put);
        error = awaitWriteOut(file.fd(), onMedium, chunkStart - onMedium);
        if (error)
            break;
        onMedium = std::max(onMedium, chunkStart);
        if (m_fileSystem.userSpaceDriver && onMedium - flushedAt >= kFlushEveryBytes) {
            error = flushDevice(m_fileSystem);
            if (error)
                break;
            flushedAt = onMedium;
        }
        bytesWritten.store(before + onMedium, std::memory_order_relaxed);
    }
    if (!error)
        error = awaitWriteOut(file.fd(), onMedium, inFile - onMedium);
    bytesWritten.store(before + *written, std::memory_order_relaxed);
    if (meansFull(error)) {
        *full = true;
        return 0;
    }
    return error;
}

bool CapacityLane::meansFull(int error) const {
    // fusefat answers EPERM when it finds no free cluster.
    return error == ENOSPC || error == EDQUOT || error == EFBIG ||
           (error == EPERM && m_fileSystem.userSpaceDriver);
}

int CapacityLane::writeFreeSpace() {
    for (int index = 0; !m_stop.load(); ++index) {
        FileHandle file = createFileAt(m_checkFolder.fd(), fileName(index), 0600);
        if (!file)
            return meansFull(file.error()) ? 0 : file.error();
        m_fileBytes.push_back(0);
        bool full = false;
        int error = writeFile(index, file, &m_fileBytes.back(), &full);
        // Some drivers tell of a full drive only when the file is closed.
        const int closed = file.closeReporting();
        if (!error && !full && closed)
            error = meansFull(closed) ? 0 : closed;
        if (error || full || closed)
            return error;
    }
    return 0;
}

void CapacityLane::checkBlocks(const char* data, qint64 size, qint64 offset) {
    quint64 expected[kBlockWords];
    const quint64 beyond = static_cast<quint64>(m_fileBytes.size()) * kFileBytes;
    for (qint64 b = 0; b < size; b += kBlockBytes) {
        const char* block = data + b;
        const auto at = static_cast<quint64>(offset + b);
        fillBlock(expected, at, m_seed);
        if (std::memcmp(block, expected, kBlockBytes) == 0) {
            m_result.goodBytes += kBlockBytes;
            continue;
        }
        quint64 named = 0;
        quint64 seed = 0;
        std::memcpy(&named, block, sizeof named);
        std::memcpy(&seed, block + sizeof named, sizeof seed);
        if (seed == m_seed && named != at && named % kBlockBytes == 0 && named < beyond) {
            fillBlock(expected, named, m_seed);
            if (std::memcmp(block, expected, kBlockBytes) == 0) {
                // Of the two writes that met at one place, the later one wrapped.
                const auto wrapped = static_cast<qint64>(std::max(named, at));
                m_result.overwrittenBytes += kBlockBytes;
                if (m_result.firstWrappedOffset < 0 || wrapped < m_result.firstWrappedOffset)
                    m_result.firstWrappedOffset = wrapped;
                continue;
            }
        }
        m_result.damagedBytes += kBlockBytes;
    }
}

void CapacityLane::readFile(int folder, int index, char* buffer) {
    const qint64 size = m_fileBytes[static_cast<size_t>(index)];
    if (size == 0)
        return;
    const qint64 base = qint64(index) * kFileBytes;
    const FileHandle file = openFileBeneath(folder, fileName(index));
    if (!file) {
        if (!driveStillThere())
            m_removed = true;
        m_result.damagedBytes += size;
        bytesRead.fetch_add(size, std::memory_order_relaxed);
        return;
    }
    // The sync left the file's pages clean; dropping them makes the reads come from the
    // stick itself.
    dropCachedPages(file.fd());
    expectSequentialReads(file.fd());
    for (qint64 at = 0; at < size && !m_stop.load(); at += kChunkBytes) {
        const qint64 want = std::min(kChunkBytes, size - at);
        int error = 0;
        qint64 got = readFullyAt(file.fd(), buffer, want, at, &error);
        if (got < 0) {
            if (!driveStillThere()) {
                m_removed = true;
                return;
            }
            got = 0;
        }
        got -= got % kBlockBytes;
        checkBlocks(buffer, got, base + at);
        // What could not be read, or ended early, is lost as surely as what reads wrong.
        m_result.damagedBytes += want - got;
        bytesRead.fetch_add(want, std::memory_order_relaxed);
    }
    dropCachedPages(file.fd());
}

void CapacityLane::readBack() {
    const std::unique_ptr<quint64[]> buffer(new quint64[kChunkBytes / 8]);
    for (int index = 0; index < static_cast<int>(m_fileBytes.size()); ++index) {
        if (m_stop.load() || m_removed)
            return;
        readFile(m_checkFolder.fd(), index, reinterpret_cast<char*>(buffer.get()));
    }
}

void CapacityLane::removeCheckFiles() {
    m_checkFolder.close();
    // A driver that meets its own records damaged (on a stick whose writes wrapped onto
    // them) may fail a removal it has done in part; a second pass finishes it.
    int error = removeTreeAt(m_rootFolder.fd(), kFolderName);
    if (error && error != ENOENT && driveStillThere())
        error = removeTreeAt(m_rootFolder.fd(), kFolderName);
    if (error == ENOENT)
        error = 0;
    const bool removed = error == 0;
    if (!error)
        error = syncFileSystemOf(m_rootFolder.fd());
    if (!error)
        error = flushDevice(m_fileSystem);
    if (!error)
        return;
    if (!driveStillThere())
        m_removed = true;
    else if (removed)
        m_result.leftBehind =
            CapacityResult::tr("their removal could not be synced: %1").arg(systemErrorText(error));
    else
        m_result.leftBehind = systemErrorText(error);
}

void CapacityLane::decide(int writeError) {
    CapacityResult& r = m_result;
    r.writtenBytes = 0;
    for (const qint64 bytes : m_fileBytes)
        r.writtenBytes += bytes;
    if (m_removed) {
        r.verdict = CapacityResult::Verdict::Removed;
        return;
    }
    const bool readAll = bytesRead.load() >= r.writtenBytes;
    if (m_stop.load() && !readAll) {
        r.verdict = CapacityResult::Verdict::Stopped;
        return;
    }
    if (r.writtenBytes == 0) {
        r.verdict = CapacityResult::Verdict::NotChecked;
        r.reason =
            writeError ? systemErrorText(writeError) : CapacityResult::tr("it has no free space");
        return;
    }
    if (r.claimedBytes < 0)
        r.claimedBytes = r.writtenBytes;
    const qint64 lost = r.writtenBytes - r.goodBytes;
    // Free space that writing never reached, as it failed first, is not to be relied on.
    const qint64 notReached =
        writeError && r.freeBytes > r.writtenBytes ? r.freeBytes - r.writtenBytes : 0;
    // Where writes wrapped around, every block that read back whole holds a place of its
    // own on the stick, and the last round of writes reached every place there is: what
    // read back whole is what the stick holds. What the drive held before the check shares
    // those places, and cannot be counted again.
    const qint64 holds = r.overwrittenBytes > 0 ? r.goodBytes : r.claimedBytes - lost - notReached;
    r.usableBytes = std::clamp<qint64>(holds, 0, r.claimedBytes);
    if (lost == 0 && !writeError) {
        r.verdict = CapacityResult::Verdict::HoldsWhatItClaims;
        return;
    }
    r.verdict = CapacityResult::Verdict::HoldsLess;
    if (writeError)
        r.reason = systemErrorText(writeError);
}

void CapacityLane::run() {
    QElapsedTimer clock;
    clock.start();
    phase.store(Writing);
    int writeError = 0;
    const bool ready = prepare();
    if (ready) {
        writeError = writeFreeSpace();
        phase.store(Syncing);
        bytesToRead.store(bytesWritten.load());
        if (!driveStillThere()) {
            m_removed = true;
        } else {
            int error = syncFileSystemOf(m_rootFolder.fd());
            if (!error)
                error = flushDevice(m_fileSystem);
            if (error && !driveStillThere())
                m_removed = true;
            else if (error && !writeError)
                writeError = error;
        }
        if (!m_removed && !m_stop.load()) {
            if (m_beforeReading)
                m_beforeReading();
            phase.store(Reading);
            // After the flush: what a user-space driver's device cache held is dropped.
            const QString unreadable = readFromMediumNext(m_fileSystem);
            if (unreadable.isEmpty())
                readBack();
            else if (!driveStillThere())
                m_removed = true;
            else
                m_result.reason = notReadableFromTheStick(unreadable);
        }
    }
    if (m_madeFolder) {
        phase.store(Cleaning);
        if (!m_removed)
            removeCheckFiles();
    }
    if (ready && m_result.reason.isEmpty())
        decide(writeError);
    else if (m_removed)
        m_result.verdict = CapacityResult::Verdict::Removed;
    else
        m_result.verdict = CapacityResult::Verdict::NotChecked;
    m_rootFolder.close();
    m_result.elapsedMs = clock.elapsed();
    phase.store(Ended);
}
