#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl-C (SIGINT) and SIGTERM, delivered as a signal on the thread that made this object,
// so that a run is stopped from its own thread and not from inside the signal handler.
// One at a time in a process; while it lives it owns those two signals.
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
