// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/SampleFiles.h"

#include "core/report/ApplicationTitle.h"
#include "core/report/Messages.h"
#include "core/settings/SettingsStore.h"
#include "core/sources/FolderWalk.h"
#include "core/sources/SourceList.h"
#include "platform/FileAttributes.h"

#include <QCoreApplication>
#include <QUrl>

namespace {
// The result ends in a separator, so sampleList can append a file name to it directly.
QString samplesFolder(const QString& folder) {
    return folder + QStringLiteral("/Samples/");
}

// Adds (or takes away) the key's codes in turn, wrapping within 1 to 255.
QByteArray shiftBytes(const QByteArray& bytes, const QByteArray& key, bool forward) {
    // An empty key returns the bytes unchanged and also keeps the i % key.size() below from
    // dividing by zero.
    if (key.isEmpty())
        return bytes;
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Key and data bytes are read as unsigned, so codes above 127 count as 128 to 255 rather
        // than as negatives.
        const int k = static_cast<unsigned char>(key[i % key.size()]);
        int o = static_cast<unsigned char>(bytes[i]) + (forward ? k : -k);
        // Wrapping by 255 rather than 256 keeps results within 1 to 255: code 250 with key code 10
        // gives 260, which wraps to 5.
        if (forward && o > 255)
            o -= 255;
        // The inverse of the forward wrap: 5 minus key code 10 gives -5, which wraps back to 250.
        if (!forward && o < 1)
            o += 255;
        out[i] = static_cast<char>(o);
    }
    return out;
}
} // namespace

QByteArray scrambleBytes(const QByteArray& bytes, const QByteArray& key) {
    return shiftBytes(bytes, key, true);
}

QByteArray unscrambleBytes(const QByteArray& bytes, const QByteArray& key) {
    return shiftBytes(bytes, key, false);
}

QString scrambleText(const QString& text, const QString& key) {
    // fromLatin1 turns each scrambled byte into the character with the same code, so toLatin1 in
    // unscrambleText recovers the exact bytes.
    return QString::fromLatin1(scrambleBytes(text.toUtf8(), key.toUtf8()));
}

QString unscrambleText(const QString& text, const QString& key) {
    return QString::fromUtf8(unscrambleBytes(text.toLatin1(), key.toUtf8()));
}

QString sampleList(const QString& folder) {
    const QString samples = samplesFolder(folder);
    QStringList paths;
    // "*.*" matches every name, so every readable regular file of the folder, hidden ones
    // included, is recorded in name order.
    for (const QString& name : listFiles(samples, QStringLiteral("*.*")))
        paths.append(samples + name);
    return paths.join(QLatin1Char('|'));
}

Status saveSampleList(const QString& folder) {
    return SettingsStore::write(SettingKeys::Snapshot,
                                scrambleText(sampleList(folder), QString::fromLatin1(kSampleKey)));
}

bool isInList(const SourceList& list, const QString& text) {
    return list.entries().contains(text, Qt::CaseSensitive);
}

void loadSampleFiles(SourceList& list, Dialogs& dialogs,
                     const std::function<void(const QUrl&)>& openFolder, const QString& folder) {
    // An absent key reads as empty, which unscrambles to no file.
    const QString recorded = unscrambleText(SettingsStore::value(SettingKeys::Snapshot),
                                            QString::fromLatin1(kSampleKey));
    // Splitting empty text would yield one empty path, so nothing recorded must give no paths.
    const QStringList paths = recorded.isEmpty() ? QStringList() : recorded.split(QLatin1Char('|'));
    for (const QString& path : paths) {
        // Files that can no longer be looked at are skipped, and a path recorded twice is appended
        // only once.
        if (fileAttributes(path).ok() && !isInList(list, path))
            list.append(path);
    }
    const bool open =
        confirm(dialogs,
                QCoreApplication::translate(
                    "SampleFiles", "Would you like this software to open the folder where these "
                                   "sample files are stored (so that you can view them before "
                                   "working with them)?"),
                Dialogs::Icon::None);
    // The question is asked even when no openFolder handler is given, and its answer is then
    // ignored.
    if (open && openFolder)
        openFolder(QUrl::fromLocalFile(samplesFolder(folder)));
}
