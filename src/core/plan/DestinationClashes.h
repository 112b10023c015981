// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Two entries that meet at one place on every drive: `later` would replace what
// `earlier` wrote there (or a file and a folder would want the same name). `destination`
// is that place relative to the drive root, without a leading separator.
struct DestinationClash {
    int earlier;
    int later;
    QString destination;

    friend bool operator==(const DestinationClash&, const DestinationClash&) = default;
};

// The clashes among the source entries mapped with the preview's rule at this depth.
// Two entries clash when their destinations are the same path and at least one of them is
// a file (two folders are merged, which loses nothing), or when one is a file and the
// other lands beneath a folder of the file's name. Names are compared as the usual sticks'
// file systems do, without regard to case. Each clashing entry appears at least once; an
// entry is paired with the nearest earlier entry it meets, so a long run of entries of one
// name gives one pair per entry rather than one per two entries. Sorted by `later`, then
// `earlier`. Entries that have no place in the plan ("." or "..") are left out.
QList<DestinationClash> findDestinationClashes(const QStringList& entries, double preserveDepth);
