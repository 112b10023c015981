// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/VolumeLabels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <blkid/blkid.h>

namespace VolumeLabels {

// Works on the name's bytes in the file system encoding. A \xNN escape may yield one byte of a
// multi-byte UTF-8 character, and fromUtf8 puts the whole sequence back together at the end.
QString decodeLinkName(const QString& name) {
    const QByteArray raw = QFile::encodeName(name);
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // An escape needs the backslash, an "x" and two more bytes, and "i + 3 < size" still
        // admits one that ends the name. Example: "My\x20Disk" becomes "My Disk". When the two
        // characters are not hex, the backslash is copied and the rest is read as plain bytes.
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            const int byte = raw.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(static_cast<char>(byte));
                // Together with the loop's ++i, this steps past the backslash, the "x" and both
                // digits.
                i += 3;
                continue;
            }
        }
        out.append(raw[i]);
    }
    return QString::fromUtf8(out);
}

// The first entry whose link target has kernelName as its file name wins, and that entry's own
// name is decoded as the label. For example, a link pointing at "../../sdb1" matches "sdb1".
QString fromLinks(const QString& byLabelFolder, const QString& kernelName) {
    if (kernelName.isEmpty())
        return {};
    const QDir folder(byLabelFolder);
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // Entries that are not links give an empty target and are passed over.
        const QString target = QFileInfo(folder.filePath(name)).symLinkTarget();
        if (!target.isEmpty() && QFileInfo(target).fileName() == kernelName)
            return decodeLinkName(name);
    }
    return {};
}

Superblock fromDevice(const QString& deviceNode) {
    // If no probe can be made, the result is an all-empty Superblock.
    blkid_probe probe = blkid_new_probe_from_filename(QFile::encodeName(deviceNode).constData());
    if (!probe)
        return {};
    Superblock found;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe,
                                      BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
    // blkid_do_safeprobe returns 0 only when exactly one file system was found. Nothing found, an
    // ambiguous result or an error leaves all three fields empty.
    if (blkid_do_safeprobe(probe) == 0) {
        const auto lookUp = [&](const char* name) {
            const char* value = nullptr;
            size_t length = 0;
            if (blkid_probe_lookup_value(probe, name, &value, &length) != 0 || !value)
                return QString();
            // The length counts the terminating NUL.
            return QString::fromUtf8(value, static_cast<qsizetype>(qstrnlen(value, length)));
        };
        found.label = lookUp("LABEL");
        found.uuid = lookUp("UUID");
        found.type = lookUp("TYPE");
    }
    // Freed on every path after it was created, whether anything was found or not.
    blkid_free_probe(probe);
    return found;
}

} // namespace VolumeLabels
