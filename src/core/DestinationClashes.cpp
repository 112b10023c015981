#include "core/DestinationClashes.h"

#include "core/CopyPlan.h"

#include <algorithm>

namespace {
// The entry's place beneath the drive root, each folder named once: separators in a row
// name one folder on the drive, however the mapping's cleaning leaves them.
QString placeOf(const QString& entry, double preserveDepth) {
    return destinationTail(entry, preserveDepth, kSeparator)
        .split(kSeparator, Qt::SkipEmptyParts)
        .join(kSeparator);
}

// The form two places are compared in: FAT and exFAT sticks hold one file for "A.txt"
// and "a.txt".
QString keyOf(const QString& place) {
    return place.toCaseFolded();
}

struct Placed {
    size_t hash;
    int entry;
    bool folder;
};

bool byHashThenEntry(const Placed& a, const Placed& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.entry < b.entry;
}
} // namespace

QList<DestinationClash> findDestinationClashes(const QStringList& entries, double preserveDepth) {
    // Only a hash of each place is kept, so that a list of a million entries costs little
    // more than the list itself; places are computed again where hashes meet.
    std::vector<Placed> placed;
    placed.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries.at(i);
        if (!dotComponentOf(entry, kSeparator).isEmpty())
            continue;
        const bool folder = FileNameOf(entry, kSeparator).isEmpty();
        placed.push_back({qHash(keyOf(placeOf(entry, preserveDepth))), i, folder});
    }
    std::sort(placed.begin(), placed.end(), byHashThenEntry);

    QList<DestinationClash> clashes;
    const auto place = [&](int entry) { return placeOf(entries.at(entry), preserveDepth); };

    // The same place: a run of equal hashes holds one or more places (a collision is
    // rare), each taken apart; within a place, every entry meets the one before it.
    for (auto first = placed.begin(); first != placed.end();) {
        const auto last = std::find_if(first, placed.end(),
                                       [&](const Placed& p) { return p.hash != first->hash; });
        if (last - first > 1) {
            std::vector<bool> done(last - first, false);
            for (auto a = first; a != last; ++a) {
                if (done[a - first])
                    continue;
                const QString key = keyOf(place(a->entry));
                std::vector<Placed> same{*a};
                for (auto b = a + 1; b != last; ++b) {
                    if (!done[b - first] && keyOf(place(b->entry)) == key) {
                        done[b - first] = true;
                        same.push_back(*b);
                    }
                }
                const bool anyFile = std::any_of(same.begin(), same.end(),
                                                 [](const Placed& p) { return !p.folder; });
                if (!anyFile)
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
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries.at(i);
        if (!dotComponentOf(entry, kSeparator).isEmpty())
            continue;
        const QString key = keyOf(placeOf(entry, preserveDepth));
        for (qsizetype cut = key.indexOf(kSeparator); cut > 0;
             cut = key.indexOf(kSeparator, cut + 1)) {
            const QStringView folder = QStringView(key).left(cut);
            const Placed probe{qHash(folder), -1, false};
            auto it = std::lower_bound(placed.begin(), placed.end(), probe, byHashThenEntry);
            int before = -1;
            int after = -1;
            for (; it != placed.end() && it->hash == probe.hash; ++it) {
                if (it->folder || keyOf(place(it->entry)) != folder)
                    continue;
                if (it->entry < i)
                    before = it->entry;
                else if (after < 0)
                    after = it->entry;
            }
            const int file = before >= 0 ? before : after;
            if (file >= 0)
                clashes.append({std::min(file, i), std::max(file, i), place(file)});
        }
    }

    std::sort(clashes.begin(), clashes.end(),
              [](const DestinationClash& a, const DestinationClash& b) {
                  return a.later != b.later ? a.later < b.later : a.earlier < b.earlier;
              });
    return clashes;
}
