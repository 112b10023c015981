// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/DestinationClashes.h"

#include "core/plan/CopyPlan.h"

#include <algorithm>
#include <cmath>

namespace {
// The entry's place beneath the drive root as the mapping makes it, each folder named
// once (separators in a row name one folder on the drive, however the mapping's cleaning
// leaves them), in the form two places are compared in: FAT and exFAT sticks hold one
// file for "A.txt" and "a.txt". Built straight from the entry's components, since it is
// made for every entry at every edit.
QString placeKeyOf(const QString& entry, double preserveDepth, bool fold) {
    const QStringView path(entry);
    // Components c0 .. cn; the mapping takes cn and, nearest first, `taken` of the folders
    // c1 .. cn-1: as many as a whole depth below n-1 says, else all of them.
    const qsizetype n = path.count(kSeparator);
    qsizetype taken = n > 0 ? n - 1 : 0;
    if (preserveDepth >= 0 && preserveDepth < double(taken) &&
        preserveDepth == std::floor(preserveDepth))
        taken = static_cast<qsizetype>(preserveDepth);
    qsizetype start = path.size();
    for (qsizetype i = 0; i <= taken && n > 0; ++i)
        start = path.lastIndexOf(kSeparator, start - 1);
    const QStringView kept = n > 0 ? path.mid(start + 1) : path;
    QString key;
    key.reserve(kept.size());
    for (const QStringView part : kept.split(kSeparator, Qt::SkipEmptyParts)) {
        if (!key.isEmpty())
            key.append(kSeparator);
        key.append(part);
    }
    return fold ? std::move(key).toCaseFolded() : key;
}

struct Placed {
    size_t hash;
    int entry;
    bool folder;
};

bool byHashThenEntry(const Placed& a, const Placed& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.entry < b.entry;
}

// A folder on the way to an entry's place.
struct Beneath {
    size_t folderHash;
    int entry;
    int length; // of the folder's key, a prefix of the entry's
};
} // namespace

QList<DestinationClash> findDestinationClashes(const QStringList& entries, double preserveDepth) {
    // Only hashes of the places and of the folders on the way are kept, so that a long list
    // costs little more than the list itself; places are made again where hashes meet.
    std::vector<Placed> placed;
    std::vector<Beneath> beneath;
    placed.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries.at(i);
        // A path with "." or ".." has no place in the plan.
        if (hasDotComponent(entry))
            continue;
        const QString key = placeKeyOf(entry, preserveDepth, true);
        placed.push_back({qHash(key), i, entry.endsWith(kSeparator)});
        for (qsizetype cut = key.indexOf(kSeparator); cut > 0;
             cut = key.indexOf(kSeparator, cut + 1))
            beneath.push_back({qHash(QStringView(key).left(cut)), i, int(cut)});
    }
    std::sort(placed.begin(), placed.end(), byHashThenEntry);

    QList<DestinationClash> clashes;
    const auto key = [&](int entry) { return placeKeyOf(entries.at(entry), preserveDepth, true); };
    const auto place = [&](int entry) {
        return placeKeyOf(entries.at(entry), preserveDepth, false);
    };

    // The same place: a run of equal hashes holds one or more places (a collision is
    // rare), each taken apart; within a place, every entry meets the one before it. Two
    // folders alone are merged, which loses nothing.
    for (auto first = placed.begin(); first != placed.end();) {
        const auto last = std::find_if(first, placed.end(),
                                       [&](const Placed& p) { return p.hash != first->hash; });
        if (last - first > 1) {
            std::vector<bool> done(last - first, false);
            for (auto a = first; a != last; ++a) {
                if (done[a - first])
                    continue;
                const QString aKey = key(a->entry);
                std::vector<Placed> same{*a};
                for (auto b = a + 1; b != last; ++b) {
                    if (!done[b - first] && key(b->entry) == aKey) {
                        done[b - first] = true;
                        same.push_back(*b);
                    }
                }
                if (std::all_of(same.begin(), same.end(), [](const Placed& p) { return p.folder; }))
                    continue;
                for (size_t k = 1; k < same.size(); ++k)
                    clashes.append({same[k - 1].entry, same[k].entry, place(same[k].entry)});
            }
        }
        first = last;
    }

    // Beneath a file: each folder on the way to an entry's place is looked up among the
    // places of files. The file met is the last one written before the entry, or else the
    // first written after it.
    for (const Beneath& b : beneath) {
        const Placed probe{b.folderHash, -1, false};
        int before = -1;
        int after = -1;
        QString folder;
        for (auto it = std::lower_bound(placed.begin(), placed.end(), probe, byHashThenEntry);
             it != placed.end() && it->hash == b.folderHash; ++it) {
            if (it->folder)
                continue;
            if (folder.isEmpty())
                folder = key(b.entry).left(b.length);
            if (key(it->entry) != folder)
                continue;
            if (it->entry < b.entry)
                before = it->entry;
            else if (after < 0)
                after = it->entry;
        }
        const int file = before >= 0 ? before : after;
        if (file >= 0)
            clashes.append({std::min(file, b.entry), std::max(file, b.entry), place(file)});
    }

    std::sort(clashes.begin(), clashes.end(),
              [](const DestinationClash& a, const DestinationClash& b) {
                  return a.later != b.later ? a.later < b.later : a.earlier < b.earlier;
              });
    return clashes;
}
