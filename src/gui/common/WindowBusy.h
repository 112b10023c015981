// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <array>

class BackgroundWork;
class QWidget;

// What a window is doing that its commands must wait for: a copy run, a folder walk, a
// log export, a mount or an eject. Whoever starts such work begins it here and ends it
// when the work has ended; the window is busy while any goes. Controls are turned off
// and commands refused by asking isBusy(); the wait pointer shows as a consequence and is
// never asked. One per window, made on first use.
class WindowBusy : public QObject {
    Q_OBJECT
public:
    enum class Work { Copying, Walking, Saving, Mounting, Checking };

    // The state of the given widget's window.
    static WindowBusy* of(QWidget* widget);

    bool isBusy() const;
    bool isBusyWith(Work work) const;
    // Counted: two ejects at once keep the window busy until both have ended.
    void begin(Work work);
    void end(Work work);
    // Busy with `kind` while `work` runs.
    void follow(BackgroundWork& work, Work kind);

signals:
    // The window became busy or idle.
    void changed(bool busy);

private:
    explicit WindowBusy(QWidget* window);
    void showPointer();

    QWidget* m_window;
    // One count for each kind of work; Checking is the last kind.
    std::array<int, static_cast<size_t>(Work::Checking) + 1> m_counts{};
};
