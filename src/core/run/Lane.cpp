// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/Lane.h"

#include "core/plan/PathHelpers.h"
#include "core/run/Mirror.h"
#include "platform/DriveChecks.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/FolderReading.h"
#include "platform/Status.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <memory>
#include <xxhash.h>

namespace {

// "a/b/c" gives "a/b"; a name with no slash gives an empty path, which stands for the drive's root
// folder.
QByteArray folderPart(const QByteArray& relative) {
    const qsizetype slash = relative.lastIndexOf('/');
    return slash < 0 ? QByteArray() : relative.left(slash);
}

// With no slash, lastIndexOf gives -1, so mid(0) returns the whole name.
QByteArray namePart(const QByteArray& relative) {
    return relative.mid(relative.lastIndexOf('/') + 1);
}

// Not an error number: a source of the run stands where the item goes.
constexpr int kSourceInTheWay = -1;

QString itemName(const ManifestItem& item) {
    return QFile::decodeName(item.source);
}

} // namespace

// A folder of 10 files with 7 copied and 3 failed reads "X: 7 of 10 copied; 3 not copied: reason";
// with every file copied but a failure left, it reads "copied, except".
QString GroupResult::logText() const {
    if (failures.isEmpty() && copied == files)
        return (unchanged == files && files > 0
                    ? QCoreApplication::translate("Lane", "%1 unchanged")
                    : QCoreApplication::translate("Lane", "%1 copied"))
            .arg(subject);
    const QString reason = failures.isEmpty() ? QString() : failures.first().reason();
    if (!folder)
        return QCoreApplication::translate("Lane", "%1 not copied: %2").arg(subject, reason);
    if (copied == files)
        return QCoreApplication::translate("Lane", "%1 copied, except: %2")
            .arg(subject, failures.first().text());
    //: %1 is a folder; %2 of its %3 files were copied, %4 were not because of %5.
    return QCoreApplication::translate("Lane", "%1: %2 of %3 copied; %4 not copied: %5")
        .arg(subject)
        .arg(copied)
        .arg(files)
        .arg(files - copied)
        .arg(reason);
}

// Each shortfall that applies adds one part, e.g. "2 not copied, 1 differs from the source, not
// synced"; an empty string means nothing fell short.
QString LaneOutcome::shortfallText() const {
    QStringList parts;
    if (filesNotCopied() > 0)
        //: Of a drive: files that could not be copied.
        parts.append(QCoreApplication::translate("Lane", "%1 not copied").arg(filesNotCopied()));
    if (verifyFailed > 0)
        //: Of a drive: files whose copy differs from the source when read back.
        parts.append(QCoreApplication::translate("Lane", "%n differ(s) from the source", nullptr,
                                                 verifyFailed));
    if (notSynced)
        //: Of a drive: what was written may not all have reached it.
        parts.append(QCoreApplication::translate("Lane", "not synced"));
    return parts.join(QStringLiteral(", "));
}

// The digest and written tables hold one slot per manifest item, indexed like items, and exist
// only with verify; the hash state exists only when some step digests content.
Lane::Lane(const Manifest& manifest, QString root, Events events, RunOptions options)
    : m_manifest(manifest), m_root(std::move(root)), m_nativeRoot(QFile::encodeName(m_root)),
      m_events(std::move(events)), m_options(options) {
    m_outcome.filesPlanned = manifest.totalFiles;
    if (m_options.verify) {
        m_digests.resize(static_cast<size_t>(manifest.items.size()));
        m_written.resize(static_cast<size_t>(manifest.items.size()));
    }
    if (m_options.verify || (m_options.onlyChanged && m_options.compareContent))
        m_hash = {XXH3_createState(), [](XXH3_state_t* state) { XXH3_freeState(state); }};
}

// Stored atomically, as it may come from another thread; it is read between items, between
// read-back chunks, and by copyFileInto.
void Lane::requestStop() {
    m_stop.store(1);
}

// False when the root cannot be stat'ed or is no longer the folder opened at the start, for
// example once the stick is gone and the mount point is a plain folder again.
bool Lane::driveStillThere() const {
    FileInfo info;
    return statPath(m_nativeRoot, &info) == 0 && info.device == m_rootDevice &&
           info.inode == m_rootInode;
}

// One folder handle is kept, so items of the same folder share it; the returned reference holds
// only until the next call. A failed open is not kept, so the next call tries again.
const FileHandle& Lane::folderAt(const QByteArray& relative) {
    if (m_folder && relative == m_folderPath)
        return m_folder;
    m_folderPath = relative;
    m_folder = openFolderBeneath(m_rootFolder.fd(), relative);
    // A run that was killed (a closed terminal, a computer that went off) may have left
    // hidden temporary files in the folders this run writes.
    if (m_folder && !m_foldersCleared.contains(relative)) {
        m_foldersCleared.insert(relative);
        removeLeftoverTemporaries(m_folder.fd());
    }
    return m_folder;
}

// The checks run in this order: the name, then only for non-folders a case twin, then only for
// files the size limit.
std::optional<FailureKind> Lane::refusedByFileSystem(const ManifestItem& item, int index) const {
    if (item.destination.isEmpty())
        return std::nullopt;
    if (!m_rules.allowsName(namePart(item.destination)))
        return FailureKind::NameNotAllowed;
    if (item.type == ManifestItem::Type::Folder)
        return std::nullopt;
    // A folder that meets another spelling of itself merges with it; a file would replace
    // the other.
    if (m_rules.foldsCase && m_manifest.isCaseTwin(index))
        return FailureKind::CaseTwin;
    if (item.type == ManifestItem::Type::File && m_rules.fileTooLarge(item.size))
        return FailureKind::FileTooLarge;
    return std::nullopt;
}

// A source file of this run standing at the destination is either this item's own source, so there
// is nothing to copy, or another source that a copy would overwrite.
Lane::SourceThere Lane::sourceAt(const FileInfo* there, const ManifestItem& item) const {
    if (!there || there->device != m_rootDevice || !m_sourcesHere.contains(there->inode))
        return SourceThere::None;
    return there->inode == item.sourceInode && there->device == item.sourceDevice
               ? SourceThere::ItemsOwn
               : SourceThere::Another;
}

// The 0700 bits keep the folder enterable and writable by its owner: a source mode of 0555 becomes
// 0755.
int Lane::writeFolder(const ManifestItem& item) {
    const FileHandle& parent = folderAt(folderPart(item.destination));
    if (!parent)
        return parent.error();
    const QByteArray name = namePart(item.destination);
    // The owner may always enter and fill the folders the program makes.
    const int error = makeFolderAt(parent.fd(), name, (item.mode & 0777) | 0700);
    // An existing item of the name counts as done only if it is a real folder; a symbolic link,
    // even to a folder, is refused with ELOOP.
    if (error != EEXIST)
        return error;
    FileInfo existing;
    if (const int failure = statAt(parent.fd(), name, &existing, Links::DontFollow))
        return failure;
    if (existing.kind == FileKind::Link)
        return ELOOP;
    return existing.kind == FileKind::Folder ? 0 : ENOTDIR;
}

// An open that failed passes its error through; otherwise the whole file is hashed in
// kReadBackBytes chunks, giving ECANCELED once a stop is asked.
int Lane::digestOf(const FileHandle& file, std::pair<quint64, quint64>* digest) {
    if (!file)
        return file.error();
    const std::unique_ptr<char[]> buffer(new char[kReadBackBytes]);
    XXH3_state_t* state = m_hash.get();
    XXH3_128bits_reset(state);
    int error = 0;
    for (;;) {
        if (m_stop.load())
            return ECANCELED;
        const qint64 got = readNext(file.fd(), buffer.get(), kReadBackBytes, &error);
        if (got <= 0)
            break;
        XXH3_128bits_update(state, buffer.get(), static_cast<size_t>(got));
    }
    if (error)
        return error;
    const XXH128_hash_t result = XXH3_128bits_digest(state);
    *digest = {result.low64, result.high64};
    return 0;
}

// Sizes must match first. Without content comparison, the size and time rule alone decides; with
// it, the source and drive digests must match whatever the times say.
bool Lane::alreadyOnDrive(const FileInfo& there, const ManifestItem& item, int index,
                          bool* sourceSide, int* error) {
    if (there.kind != FileKind::File || there.size != item.size)
        return false;
    const bool needSourceDigest = m_options.compareContent || m_options.verify;
    if (!m_options.compareContent &&
        !m_rules.looksUnchanged(there.size, there.modifiedNs, item.size, item.modifiedNs))
        return false;
    std::pair<quint64, quint64> source{};
    if (needSourceDigest) {
        // With verify, the unchanged file is read back like every other: against the source.
        if ((*error = digestOf(openFileToRead(item.source), &source))) {
            *sourceSide = true;
            return false;
        }
    }
    if (m_options.compareContent) {
        std::pair<quint64, quint64> onDrive{};
        // A drive copy that cannot be read back merely counts as changed, so the file is copied
        // again.
        if (digestOf(openFileBeneath(m_rootFolder.fd(), item.destination), &onDrive) != 0 ||
            onDrive != source)
            return false;
    }
    // The source digest is kept so verifyWritten reads the skipped file back like a copied one.
    if (m_options.verify) {
        m_digests[static_cast<size_t>(index)] = source;
        m_written[static_cast<size_t>(index)] = true;
        bytesToVerify.fetch_add(item.size, std::memory_order_relaxed);
    }
    return true;
}

int Lane::writeFile(const ManifestItem& item, bool* sourceSide, bool* unchanged) {
    const FileHandle& parent = folderAt(folderPart(item.destination));
    if (!parent)
        return parent.error();
    const QByteArray name = namePart(item.destination);
    // What stands at the destination, looked up once for every rule below.
    FileInfo there;
    const bool present = statAt(parent.fd(), name, &there, Links::DontFollow) == 0;
    // Checked before every skipping rule, so a source standing in the way is never reported as
    // kept or unchanged.
    switch (sourceAt(present ? &there : nullptr, item)) {
    case SourceThere::ItemsOwn:
        bytesDone.fetch_add(item.size, std::memory_order_relaxed);
        *unchanged = true;
        return 0;
    case SourceThere::Another:
        return kSourceInTheWay;
    case SourceThere::None:
        break;
    }
    // The index comes from the item's place in the manifest's array, so `item` must be one of its
    // elements.
    const int index = static_cast<int>(&item - m_manifest.items.constData());
    // Only a regular file is kept; a folder or link of that name goes on to the copy.
    if (m_options.keepExisting && present && there.kind == FileKind::File) {
        bytesDone.fetch_add(item.size, std::memory_order_relaxed);
        *unchanged = true;
        return 0;
    }
    if (m_options.onlyChanged && present) {
        int error = 0;
        if (alreadyOnDrive(there, item, index, sourceSide, &error)) {
            bytesDone.fetch_add(item.size, std::memory_order_relaxed);
            *unchanged = true;
            return 0;
        }
        if (error)
            return error;
    }
    // A read-only file of that name is made writable so that it can be replaced; it is
    // not removed first, so a copy that fails leaves it in place, read-only again.
    const bool madeWritable = present && there.kind == FileKind::File && (there.mode & 0200) == 0 &&
                              makeWritableAt(parent.fd(), name) == 0;
    // Progress is base plus the bytes written so far: with base at 100 MB, 1 MB written of a 4 MB
    // file shows 101 MB.
    const qint64 base = bytesDone.load(std::memory_order_relaxed);
    // The digest for the read-back is taken from the same reads as the copy: the source is
    // read once.
    XXH3_state_t* state = m_options.verify ? m_hash.get() : nullptr;
    // A call at offset 0 resets the state, so the digest covers only the data of the last pass
    // that began at the start of the file.
    const CopyData hash = [state](const char* data, qint64 size, qint64 offset) {
        if (offset == 0)
            XXH3_128bits_reset(state);
        XXH3_128bits_update(state, data, static_cast<size_t>(size));
    };
    // Reset here too, so the digest never carries data of an earlier file when the copy hands no
    // data over.
    if (state)
        XXH3_128bits_reset(state);
    const int failure = copyFileInto(
        parent.fd(), name, item.source,
        [this, base](qint64, qint64 written) {
            bytesDone.store(base + written, std::memory_order_relaxed);
        },
        m_stop, sourceSide, state ? &hash : nullptr, &m_options.copyFault);
    // Set to the planned size even on failure, so the progress of later files starts from the
    // planned total.
    bytesDone.store(base + item.size, std::memory_order_relaxed);
    if (failure && madeWritable)
        setModeAt(parent.fd(), name, there.mode);
    if (m_options.verify && failure == 0) {
        const XXH128_hash_t digest = XXH3_128bits_digest(state);
        m_digests[static_cast<size_t>(index)] = {digest.low64, digest.high64};
        m_written[static_cast<size_t>(index)] = true;
        bytesToVerify.fetch_add(item.size, std::memory_order_relaxed);
    }
    return failure;
}

// If the rename fails, the temporary link is removed again and the old item stays.
int Lane::writeLink(const ManifestItem& item) {
    const FileHandle& parent = folderAt(folderPart(item.destination));
    if (!parent)
        return parent.error();
    // Made under a passing name and renamed over the old one, so an existing item of the
    // name stays until the link is there.
    const QByteArray temporary = temporaryName();
    if (const int error = makeLinkAt(parent.fd(), temporary, item.linkTarget))
        return error;
    const int error = renameAt(parent.fd(), temporary, namePart(item.destination));
    if (error)
        removeAt(parent.fd(), temporary);
    return error;
}

// Both out flags are cleared first, as callers read them on every return; Missing and Unreadable
// items return the error found while listing, as a source-side failure.
int Lane::writeItem(const ManifestItem& item, bool* sourceSide, bool* unchanged) {
    *sourceSide = false;
    *unchanged = false;
    if (item.type == ManifestItem::Type::Missing || item.type == ManifestItem::Type::Unreadable) {
        *sourceSide = true;
        return item.error;
    }
    switch (item.type) {
    case ManifestItem::Type::Folder:
        return writeFolder(item);
    case ManifestItem::Type::File:
        return writeFile(item, sourceSide, unchanged);
    case ManifestItem::Type::Link:
        return writeLink(item);
    case ManifestItem::Type::Missing:
    case ManifestItem::Type::Unreadable:
        break;
    }
    return EINVAL;
}

// Each failure goes to the group, the lane and the optional callback; only items that count as
// files add to the per-kind not-copied counts.
void Lane::fail(const ManifestItem& item, FailureKind kind, const QString& systemText,
                GroupResult& group) {
    const ItemFailure failure{itemName(item), kind, systemText};
    group.failures.append(failure);
    m_outcome.failures.append(failure);
    if (item.countsAsFile())
        m_outcome.notCopied[kind] += 1;
    if (m_events.itemFailed)
        m_events.itemFailed(failure);
}

// Steps run in order: mount check, root identity and file-system rules, write permission, the
// groups, pruning, sync, read-back, then the result; `phase` tells observers which step is under
// way.
void Lane::run() {
    phase.store(Copying);
    const QByteArray& native = m_nativeRoot;
    // When the drive cannot be written at all, every planned file counts as not copied under the
    // one failure kind.
    const auto cannotWrite = [this](int error) {
        const FailureKind kind = classifyFailure(error, false, false);
        m_outcome.result = LaneOutcome::Result::CannotBeWritten;
        m_outcome.reason = ItemFailure{QString(), kind, systemErrorText(error)}.reason();
        m_outcome.notCopied[kind] += m_outcome.filesPlanned;
        phase.store(Ended);
    };
    const Status mounted =
        m_options.plainFoldersCountAsDrives ? Status::success() : checkStillMounted(m_root);
    if (!mounted) {
        m_outcome.result = LaneOutcome::Result::CannotBeWritten;
        m_outcome.reason = mounted.error();
        phase.store(Ended);
        return;
    }
    m_rootFolder = openFolder(native);
    if (!m_rootFolder)
        return cannotWrite(m_rootFolder.error());
    FileInfo rootInfo;
    // The root's device and inode, taken right after opening, are what driveStillThere compares
    // against for the rest of the run.
    statAt(m_rootFolder.fd(), {}, &rootInfo);
    m_rootDevice = rootInfo.device;
    m_rootInode = rootInfo.inode;
    m_fileSystem = learnDriveFileSystem(m_rootFolder.fd());
    m_rules = FileSystemRules::forDrive(m_fileSystem);
    // Source files on this drive's device are noted by inode so sourceAt can tell a source
    // standing at a destination.
    for (const ManifestItem& item : m_manifest.items)
        if (item.type == ManifestItem::Type::File && item.sourceDevice == m_rootDevice)
            m_sourcesHere.insert(item.sourceInode);
    // A drive mounted read-only, or one the user may not write, is named before anything
    // is tried.
    if (const int error = mayWriteAt(m_rootFolder.fd())) {
        m_rootFolder.close();
        return cannotWrite(error);
    }

    bool stopped = false;
    bool removed = false;
    for (const ManifestGroup& group : m_manifest.groups) {
        GroupResult result;
        result.group = static_cast<int>(&group - m_manifest.groups.constData());
        result.subject = group.subject;
        result.folder = group.folder;
        result.files = group.files;
        for (int i = group.firstItem; i < group.firstItem + group.itemCount; ++i) {
            if (m_stop.load()) {
                stopped = true;
                break;
            }
            const ManifestItem& item = m_manifest.items.at(i);
            currentItem.store(i, std::memory_order_relaxed);
            // Checked before each item, so a pulled stick ends the lane instead of failing every
            // remaining item.
            if (!driveStillThere()) {
                removed = true;
                break;
            }
            if (const std::optional<FailureKind> refused = refusedByFileSystem(item, i)) {
                fail(item, *refused, m_rules.displayName, result);
                continue;
            }
            bool sourceSide = false;
            bool unchanged = false;
            const int error = writeItem(item, &sourceSide, &unchanged);
            if (error == 0) {
                // An unchanged file counts as copied for the group and as unchanged for the lane;
                // only newly written files add to bytesWritten.
                if (item.countsAsFile()) {
                    ++result.copied;
                    if (unchanged) {
                        ++result.unchanged;
                        ++m_outcome.filesUnchanged;
                    } else {
                        ++m_outcome.filesCopied;
                        m_outcome.bytesWritten += item.size;
                    }
                    filesDone.fetch_add(1, std::memory_order_relaxed);
                }
                continue;
            }
            // The drive is called removed only for a drive-side error once it is gone; a
            // source-side error never is.
            const FailureKind kind =
                error == kSourceInTheWay
                    ? FailureKind::SourceInTheWay
                    : classifyFailure(error, sourceSide, !sourceSide && !driveStillThere());
            if (kind == FailureKind::Stopped) {
                stopped = true;
                break;
            }
            if (kind == FailureKind::DriveRemoved) {
                m_outcome.reason = systemErrorText(error);
                removed = true;
                break;
            }
            fail(item, kind,
                 kind == FailureKind::SourceChanged || kind == FailureKind::SourceInTheWay
                     ? QString()
                     : systemErrorText(error),
                 result);
        }
        // A group of 10 files with 4 copied and 1 failed when the stop came gets one more failure
        // standing for the 5 never tried.
        if ((stopped || removed) && result.copied + result.failures.size() < result.files) {
            // The rest of the group was never tried.
            result.failures.append(ItemFailure{
                group.subject, removed ? FailureKind::DriveRemoved : FailureKind::Stopped, {}});
        }
        // A group the stop reached before anything was done or failed is not told.
        if (m_events.groupDone && (!stopped || result.copied > 0 || !result.failures.isEmpty()))
            m_events.groupDone(result);
        if (stopped || removed)
            break;
    }
    currentItem.store(-1, std::memory_order_relaxed);
    m_folder.close();
    // Pruning runs only after every group was tried, so a stopped or cut-short run never removes
    // files.
    if (m_options.mirror && !stopped && !removed)
        removeWhatIsNotInTheSet();

    // Tops notCopied up to filesNotCopied(): with 60 not copied and 2 already counted by kind, the
    // other 58 go under `kind`.
    const auto countRest = [this](FailureKind kind) {
        int counted = 0;
        for (int n : std::as_const(m_outcome.notCopied))
            counted += n;
        const int rest = m_outcome.filesNotCopied() - counted;
        if (rest > 0)
            m_outcome.notCopied[kind] += rest;
    };
    // The sync runs even after a stop, so what was written reaches the drive.
    if (!removed) {
        phase.store(Syncing);
        if (!driveStillThere()) {
            removed = true;
        } else {
            // A driver in user space may leave its writes in the device's cache, out of
            // the file system sync's reach.
            int error = syncFileSystemOf(m_rootFolder.fd());
            if (!error)
                error = flushDevice(m_fileSystem);
            // A failed sync on a drive that has gone, or with ENODEV, counts as removal, not as a
            // sync failure.
            if (error && (!driveStillThere() || error == ENODEV)) {
                removed = true;
            } else if (error) {
                m_outcome.notSynced = true;
                m_outcome.failures.append(
                    ItemFailure{m_root, FailureKind::WriteFailed,
                                QCoreApplication::translate("Lane", "not synced: %1")
                                    .arg(systemErrorText(error))});
            }
        }
    }
    bool verifiedAll = false;
    // Read-back runs only for a run that copied every group and kept its drive.
    if (!removed && !stopped && m_options.verify) {
        if (m_events.beforeVerify)
            m_events.beforeVerify();
        phase.store(Verifying);
        m_outcome.notVerifiedReason = readFromMediumNext(m_fileSystem);
        // Read back through a cache, the copy would be compared with itself: no verdict is
        // better than a false one.
        if (m_outcome.notVerifiedReason.isEmpty())
            verifiedAll = verifyWritten();
        // A drive that left during read-back makes the lane Removed, whatever the read-back found.
        if (!driveStillThere())
            removed = true;
    }
    m_rootFolder.close();
    if (removed) {
        m_outcome.result = LaneOutcome::Result::Removed;
        countRest(FailureKind::DriveRemoved);
    } else if (stopped) {
        m_outcome.result = LaneOutcome::Result::Stopped;
        countRest(FailureKind::Stopped);
    } else {
        m_outcome.result = m_outcome.failures.isEmpty() ? LaneOutcome::Result::Complete
                                                        : LaneOutcome::Result::CompleteWithFailures;
        // Verified means the whole set is on the drive as the source has it.
        m_outcome.verified = verifiedAll && m_outcome.failures.isEmpty();
    }
    phase.store(Ended);
}

void Lane::removeWhatIsNotInTheSet() {
    // A drive that holds the run's own sources is never pruned: their folders are not in
    // the set, yet they must stay.
    if (!m_sourcesHere.isEmpty()) {
        m_outcome.failures.append(
            ItemFailure{m_root, FailureKind::SourceInTheWay,
                        QCoreApplication::translate(
                            "Lane", "nothing was removed from a drive that holds the sources")});
        return;
    }
    // Each path not in the set is removed as a whole tree; a stop or a vanished drive ends the
    // pruning with nothing further recorded.
    for (const QByteArray& path : notInTheSet(m_rootFolder.fd(), m_manifest)) {
        if (m_stop.load() || !driveStillThere())
            return;
        const FileHandle parent = openFolderBeneath(m_rootFolder.fd(), folderPart(path));
        const int error = parent ? removeTreeAt(parent.fd(), namePart(path)) : parent.error();
        if (!error) {
            ++m_outcome.removed;
            continue;
        }
        const ItemFailure failure{m_root + QFile::decodeName(path), FailureKind::WriteFailed,
                                  QCoreApplication::translate("Lane", "could not be removed: %1")
                                      .arg(systemErrorText(error))};
        m_outcome.failures.append(failure);
        if (m_events.itemFailed)
            m_events.itemFailed(failure);
    }
}

// `differs` is set only when 0 is returned; the read bytes add to bytesVerified for progress.
int Lane::readBackDiffers(const ManifestItem& item, int index, char* buffer, bool* differs) {
    const FileHandle file = openFileBeneath(m_rootFolder.fd(), item.destination);
    if (!file)
        return file.error();
    // The sync left the file's pages clean; dropping them makes the reads come from the
    // stick itself, so a stick that lost or misplaced the data is caught.
    dropCachedPages(file.fd());
    XXH3_state_t* state = m_hash.get();
    XXH3_128bits_reset(state);
    int error = 0;
    for (;;) {
        const qint64 got = readNext(file.fd(), buffer, kReadBackBytes, &error);
        if (got <= 0)
            break;
        XXH3_128bits_update(state, buffer, static_cast<size_t>(got));
        bytesVerified.fetch_add(got, std::memory_order_relaxed);
    }
    dropCachedPages(file.fd());
    if (error)
        return error;
    const XXH128_hash_t digest = XXH3_128bits_digest(state);
    const auto& expected = m_digests[static_cast<size_t>(index)];
    *differs = digest.low64 != expected.first || digest.high64 != expected.second;
    return 0;
}

// Only items marked written are read back; false means a stop cut it short, while mismatches still
// return true and are counted in verifyFailed and failures.
bool Lane::verifyWritten() {
    const std::unique_ptr<char[]> buffer(new char[kReadBackBytes]);
    for (int i = 0; i < m_manifest.items.size(); ++i) {
        if (!m_written[static_cast<size_t>(i)])
            continue;
        if (m_stop.load())
            return false;
        const ManifestItem& item = m_manifest.items.at(i);
        currentItem.store(i, std::memory_order_relaxed);
        bool differs = false;
        const int error = readBackDiffers(item, i, buffer.get(), &differs);
        if (!error && !differs)
            continue;
        const ItemFailure failure{itemName(item), FailureKind::VerifyMismatch,
                                  error ? systemErrorText(error) : QString()};
        m_outcome.failures.append(failure);
        ++m_outcome.verifyFailed;
        if (m_events.itemFailed)
            m_events.itemFailed(failure);
    }
    currentItem.store(-1, std::memory_order_relaxed);
    return true;
}
