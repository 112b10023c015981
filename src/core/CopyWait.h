#pragma once

class clsProgressCopy;

// Waits until `copy` is no longer copying and returns its State (0 copied, 2 failed). The
// caller's events (timers, drive events, clicks, redraws) are handled while it waits, and
// no processor time is spent while nothing happens. Returns 2 when the object is
// destroyed during the wait.
int waitForCopy(clsProgressCopy& copy);
