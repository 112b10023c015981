// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QList>
#include <QString>

// What a file system takes as a volume label, one row for each file system a stick can be
// formatted with, so that the windows and the command line refuse a label for the same
// reason, before any stick is touched.
struct VolumeLabelRules {
    // In the kernel's words ("vfat", "exfat") and as people know it ("FAT32", "exFAT").
    QString type;
    QString displayName;
    // The longest label, in bytes on FAT (one byte a character, as only ASCII is taken) and
    // in UTF-16 units on exFAT.
    int longest = 11;
    bool countsUtf16Units = false;
    // FAT keeps labels in upper case: lower case is turned into upper case, not refused.
    bool upperCase = false;
    // FAT keeps its label in a DOS code page, which mkfs.fat and blkid do not agree on
    // beyond ASCII; a label outside printable ASCII would not read back as written.
    bool printableAsciiOnly = false;
    // The characters refused besides control characters.
    QString refused;

    // Every file system the program formats sticks with, FAT32 first.
    static const QList<VolumeLabelRules>& table();
    // The row of a type, or nullptr when sticks are not formatted with it.
    static const VolumeLabelRules* forType(const QString& type);

    // The label as it will be written (upper case on FAT), or the rule it breaks, in words
    // a user can act on. An empty label means no label.
    Result<QString> check(const QString& label) const;
};
