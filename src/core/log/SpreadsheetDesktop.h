// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>
#include <functional>

inline constexpr const char* kWorkbookMimeType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// How the workbook export reaches the desktop's spreadsheet application. The log window
// uses systemSpreadsheetDesktop(); tests put their own answers in.
struct SpreadsheetDesktop {
    // Whether the desktop has an application for workbook (.xlsx) files.
    std::function<bool()> hasApplication;
    // Opens a file with that application; false when it could not be started.
    std::function<bool(const QUrl&)> open;
};

// Asks the desktop (xdg-mime, run directly, no shell) which application opens workbook
// files. False when there is none, or when the question cannot be asked or takes longer
// than timeoutMs.
bool desktopHasSpreadsheetApplication(int timeoutMs = 5000);
