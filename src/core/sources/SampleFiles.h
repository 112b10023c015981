// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ProgramFolder.h"
#include "platform/Status.h"

#include <QByteArray>
#include <QString>
#include <functional>

class Dialogs;
class QUrl;
class SourceList;

// The key of the recorded sample list.
inline constexpr const char* kSampleKey = "quivermo";

// Adds the key's codes cyclically to codes 1 to 255, wrapping past 255 back to 1.
QByteArray scrambleBytes(const QByteArray& bytes, const QByteArray& key);
// The exact inverse of scrambleBytes for codes 1 to 255.
QByteArray unscrambleBytes(const QByteArray& bytes, const QByteArray& key);

// The scramble on the UTF-8 bytes of `text`; the scrambled bytes come back as the text
// whose characters carry those codes (Latin-1), which the settings file keeps as it is.
QString scrambleText(const QString& text, const QString& key);
QString unscrambleText(const QString& text, const QString& key);

// The full paths of the files of the samples folder, joined with '|'; empty when there
// are none.
QString sampleList(const QString& folder);

// Records the sample list, scrambled, as "Snapshot". Start-up calls it while nothing is
// recorded yet.
Status saveSampleList(const QString& folder = programFolder());

// True when an entry of `list` is exactly `text` (case counts).
bool isInList(const SourceList& list, const QString& text);

// Appends the recorded sample files that still exist and are not listed yet, then asks
// whether to open the samples folder and, on Yes, hands its URL to `openFolder`.
void loadSampleFiles(SourceList& list, Dialogs& dialogs,
                     const std::function<void(const QUrl&)>& openFolder,
                     const QString& folder = programFolder());
