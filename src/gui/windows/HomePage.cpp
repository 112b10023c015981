// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/HomePage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRandomGenerator>
#include <cmath>

// Opens the home page with a chance of one in a hundred, through the injected opener or
// QDesktopServices, and reports a refused open as a failed Status with a translated message.
Status maybeOpenHomePage(const RandomSource& random, const UrlOpener& openUrl) {
    const double r = random ? random() : QRandomGenerator::global()->generateDouble();
    // r = 0.063 gives floor(6.3) + 1 = 7, the one value that opens; r just under 1 gives 100.
    const int n = static_cast<int>(std::floor(r * 100)) + 1;
    if (n != 7)
        return Status::success();
    const QUrl address(QString::fromLatin1(kHomePageAddress));
    const bool opened = openUrl ? openUrl(address) : QDesktopServices::openUrl(address);
    if (!opened)
        return Status::failure(
            QCoreApplication::translate("HomePage", "The home page %1 could not be opened.")
                .arg(address.toString()));
    return Status::success();
}
