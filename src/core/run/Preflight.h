#pragma once

#include "core/run/Manifest.h"

#include <QList>
#include <QString>
#include <atomic>

// What one drive holds for a run, looked at before anything is written.
struct DriveCheck {
    QString root;
    QString name;
    // Bytes the program may write there; -1 when the drive could not be looked at.
    qint64 freeBytes = -1;
    // Files of the manifest already on the drive, which the run will replace, and the room
    // they give back.
    int replacedFiles = 0;
    qint64 replacedBytes = 0;

    // Whether `bytes` fit, counting the room of the files that will be replaced.
    bool holds(qint64 bytes) const { return freeBytes < 0 || bytes <= freeBytes + replacedBytes; }
};

// The check before a run: the selection's size against each drive's free room, and the
// files already on the drives that the run will replace.
struct PreflightReport {
    int files = 0;
    qint64 bytes = 0;
    QList<DriveCheck> drives;

    QList<DriveCheck> tooSmall() const;
    int replacedFiles() const;
    // Nothing is asked when everything fits and nothing is replaced.
    bool needsAsking() const { return !tooSmall().isEmpty() || replacedFiles() > 0; }
    // "Copy 204 MB (309 files) to 4 drives? STICK2 has 120 MB free and cannot hold it.
    // 12 files already on the drives will be replaced."
    QString question() const;
};

// A size as people read it: "204 MB", "3.2 GB", "512 KB", "12 bytes".
QString sizeText(qint64 bytes);

struct DriveToCheck {
    QString root;
    QString name;
};

// Looks at every drive for the manifest; stops early on a nonzero `cancel`.
PreflightReport checkDrives(const Manifest& manifest, const QList<DriveToCheck>& drives,
                            const std::atomic<int>& cancel);
