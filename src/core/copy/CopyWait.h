// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class FileCopyWorker;

// Waits until `copy` is no longer copying and returns its State (0 copied, 2 failed). The
// caller's events (timers, drive events, clicks, redraws) are handled while it waits. It
// stays awake for a tenth of a millisecond at most, in which a small file is done, and
// then sleeps until the copy ends; so it spends no processor time while a long copy runs.
// Returns 2 when the object is destroyed during the wait.
int waitForCopy(FileCopyWorker& copy);
