// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/SystemSpreadsheetDesktop.h"

#include <QDesktopServices>

// Pairs the desktop check with QDesktopServices::openUrl, whose success is passed back to the
// caller.
SpreadsheetDesktop systemSpreadsheetDesktop() {
    return SpreadsheetDesktop{[] { return desktopHasSpreadsheetApplication(); },
                              [](const QUrl& url) { return QDesktopServices::openUrl(url); }};
}
