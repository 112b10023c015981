// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <functional>

class Dialogs;
class QLabel;
class QPushButton;

// The insert-first-drive window of the one-at-a-time mode: a prompt and the way on to the
// source window or back to the mode chooser. "Next >" and "< Back" only hide it; closing it
// ends the program, and the next start opens it again.
class InsertFirstDriveWindow : public QWidget {
    Q_OBJECT
public:
    InsertFirstDriveWindow(Dialogs& dialogs, std::function<void()> showSourceWindow,
                           std::function<void()> showChooser, QWidget* parent = nullptr);

    // What closing the window does after storing its number; the application's quit
    // unless replaced.
    void setEndProgram(std::function<void()> endProgram);

    QLabel* promptLabel = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* nextButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void backToChooser();
    void goToSourceWindow();

    Dialogs& m_dialogs;
    std::function<void()> m_showSourceWindow;
    std::function<void()> m_showChooser;
    std::function<void()> m_endProgram;
};
