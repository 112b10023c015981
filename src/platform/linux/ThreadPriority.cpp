// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

void lowerThisThread(int steps) {
    // On Linux, PRIO_PROCESS with a thread id changes only this thread's nice value; a positive
    // number of steps lowers its priority.
    const auto self = static_cast<id_t>(::gettid());
    ::setpriority(PRIO_PROCESS, self, ::getpriority(PRIO_PROCESS, self) + steps);
}
