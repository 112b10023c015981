// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/settings/ModeWindows.h"
#include "core/settings/Startup.h"

#include <QWidget>
#include <functional>

class Dialogs;
class QLabel;
class QPushButton;

// The mode chooser: one drive after another in one slot, or all checked drives at once.
// It lives for the whole run of the program; a mode hides it and "< Back" shows it again.
// Closing it ends the program and writes no setting.
class ModeChooserWindow : public QWidget {
    Q_OBJECT
public:
    ModeChooserWindow(Dialogs& dialogs, ModeWindows windows, QWidget* parent = nullptr);

    // The chooser's own steps of the start-up (skin, hand pointer, caption and icon, the
    // mode windows, hiding); the home page and the sample list are the caller's to add.
    StartupSteps startupSteps();
    // What closing the chooser does; the application's quit unless replaced.
    void setEndProgram(std::function<void()> endProgram);

    QPushButton* oneAtATimeButton = nullptr;
    QPushButton* atOnceButton = nullptr;
    QPushButton* oneAtATimeHelpButton = nullptr;
    // What each mode does, in a line under its button.
    QLabel* oneAtATimeLine = nullptr;
    QLabel* atOnceLine = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startOneAtATime();
    void startAtOnce();
    void explainOneAtATime();
    void startMode(const QString& location, const std::function<void()>& showWindow);

    Dialogs& m_dialogs;
    ModeWindows m_windows;
    std::function<void()> m_endProgram;
};
