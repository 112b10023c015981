// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl-C (SIGINT), SIGTERM and SIGHUP (the terminal or SSH session closed), delivered as a
// signal on the thread that made this object, so that a run is stopped from its own thread
// and not from inside the signal handler. While it lives, SIGPIPE is ignored too: output
// piped to a reader that went away with the session fails quietly instead of ending the
// program in the middle of a file. One at a time in a process; while it lives it owns
// those four signals.
class InterruptNotifier : public QObject {
    Q_OBJECT
public:
    explicit InterruptNotifier(QObject* parent = nullptr);
    ~InterruptNotifier() override;

    // False when the signals could not be taken over (no pipe could be made).
    bool isValid() const { return m_notifier != nullptr; }

signals:
    void interrupted();

private:
    QSocketNotifier* m_notifier = nullptr;
};

// Whether the program's standard output is a terminal (and not a file or a pipe).
bool standardOutputIsTerminal();
// Whether the program's standard input is a terminal, where a person can answer a question.
bool standardInputIsTerminal();
