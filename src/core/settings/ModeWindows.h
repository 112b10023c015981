// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// How the mode chooser and the start-up reach the three mode windows, which live
// elsewhere: each call shows one window.
struct ModeWindows {
    std::function<void()> showInsertFirstDriveWindow; // insert the first drive (one at a time)
    std::function<void()> showSourceWindow;           // source window (one at a time)
    std::function<void()> showMainWindow;             // main window (at once)
};
