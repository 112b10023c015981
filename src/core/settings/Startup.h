// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/settings/ModeWindows.h"
#include "platform/Status.h"

#include <functional>

class Dialogs;

// The parts of the start-up that belong to the chooser and to other subsystems. A part
// left empty is skipped.
struct StartupSteps {
    std::function<Status()> applySkin;         // the skin file and the chooser's colouring
    std::function<bool()> handPointerExists;   // HAND-M.CUR beside the program
    std::function<Status()> loadHandPointer;   // ... as the chooser's custom pointer
    std::function<void()> setCaptionAndIcon;   // the chooser's caption and icon
    std::function<Status()> maybeOpenHomePage; // one start in a hundred
    std::function<Status()> recordSamples;     // the sample list, when none is recorded
    ModeWindows windows;                       // the window closed last time
    std::function<void()> hideChooser;
};

// What happens before the mode chooser is shown: the look of the program, the sample
// list on the first start, and the mode window that was closed last time, reopened
// once. The start-up is one command: a failed step is reported once and ends it, and the
// chooser is shown.
class Startup {
public:
    Startup(Dialogs& dialogs, StartupSteps steps);

    // Runs the start-up once. True when the chooser is to be shown afterwards, false when
    // a mode window took its place.
    bool run();

private:
    Dialogs& m_dialogs;
    StartupSteps m_steps;
};
