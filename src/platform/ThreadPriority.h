// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lowers the calling thread's priority by `steps` below what it has, so that the windows'
// clicks and redraws come first on a machine whose processors the copies keep busy.
void lowerThisThread(int steps);
