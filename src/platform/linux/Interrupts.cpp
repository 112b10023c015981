// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Interrupts.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler writes one byte; the notifier on the other end wakes the event loop.
int g_interruptPipe[2] = {-1, -1};

// Each asks the program to stop as the Stop button does; without a handler, SIGHUP would
// end it at once and leave a half-written temporary file on the stick.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The signal may land on a lane's thread between a failed call and its look at errno.
void onInterrupt(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_interruptPipe[1], &byte, 1);
    errno = savedErrno;
}
} // namespace

InterruptNotifier::InterruptNotifier(QObject* parent) : QObject(parent) {
    if (::pipe2(g_interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_interruptPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(g_interruptPipe[0], &byte, 1) > 0) {
        }
        emit interrupted();
    });
    for (const int signal : kStopSignals)
        std::signal(signal, onInterrupt);
    std::signal(SIGPIPE, SIG_IGN);
}

InterruptNotifier::~InterruptNotifier() {
    if (!m_notifier)
        return;
    for (const int signal : kStopSignals)
        std::signal(signal, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    delete m_notifier;
    ::close(g_interruptPipe[0]);
    ::close(g_interruptPipe[1]);
    g_interruptPipe[0] = g_interruptPipe[1] = -1;
}

bool standardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) != 0;
}

bool standardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) != 0;
}
