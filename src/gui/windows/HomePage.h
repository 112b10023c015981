// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QUrl>
#include <functional>

// The maker's home page, opened now and then at start-up.
inline constexpr const char* kHomePageAddress = "https://www.venmarrow.net/quorvel";

// A number from [0, 1), and the desktop's way to open an address (true when it could).
using RandomSource = std::function<double()>;
using UrlOpener = std::function<bool(const QUrl&)>;

// Draws a whole number from 1 to 100 and opens the home page in the desktop's browser when
// it is 7, so on average once in a hundred starts. The page is opened through the
// desktop (QDesktopServices), never through a shell command. Empty arguments mean the
// system's random numbers and QDesktopServices::openUrl.
Status maybeOpenHomePage(const RandomSource& random = {}, const UrlOpener& openUrl = {});
