// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/run/Lane.h"
#include "gui/windows/HomePage.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class ModeChooserWindow;
class InsertFirstDriveWindow;
class SourceWindow;
class LogWindow;
class MainWindow;
class QWidget;

// The program's windows and how they lead to one another: the mode chooser, the
// one-at-a-time windows (insert the first drive, sources, log) and the main window of
// the at-once mode. Each mode window is made when it is first shown and then lives as long
// as the program; a log window is made fresh for every series.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(Dialogs& dialogs, QObject* parent = nullptr);
    ~Application() override;

    // The start-up: the look of the program, the sample list on the first start, and the
    // window closed last time or else the chooser. `homePageDraw` stands in for the random
    // draw that opens the home page now and then (tests); empty is the system's.
    void start(const RandomSource& homePageDraw = {});
    // What the copy runs of the windows made from now on do besides writing the set (the
    // tests' seams).
    void setRunOptions(const RunOptions& options) { m_runOptions = options; }

    ModeChooserWindow* chooser() const { return m_chooser; }
    InsertFirstDriveWindow* insertFirstDriveWindow() const;
    SourceWindow* sourceWindow() const;
    LogWindow* logWindow() const;
    MainWindow* mainWindow() const;

    void showInsertFirstDriveWindow();
    void showSourceWindow();
    void showMainWindow();
    void showChooser();

private:
    void openLogWindow();

    Dialogs& m_dialogs;
    ModeChooserWindow* m_chooser = nullptr;
    QPointer<InsertFirstDriveWindow> m_insertFirstDriveWindow;
    QPointer<SourceWindow> m_sourceWindow;
    QPointer<LogWindow> m_logWindow;
    QPointer<MainWindow> m_mainWindow;
    RunOptions m_runOptions;
};
