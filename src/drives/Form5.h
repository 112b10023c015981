#pragma once

#include <QCursor>
#include <QWidget>

class Dialogs;
class QCheckBox;
class QLabel;
class QPushButton;

// The show-all-drives option window. Its check box switches the setting AllDrives and
// re-lists the drive list of each list window that exists; closing it re-lists the drives
// of the window that opened it and shows that window again.
class Form5 : public QWidget {
    Q_OBJECT
public:
    // Loads the window from the setting. A stored "on" sets the check box, which counts as
    // a click.
    explicit Form5(Dialogs& dialogs, QWidget* parent = nullptr);

    // Set by the opener right after showing this window: true from the main window
    // (Form6), false from the one-at-a-time source window (Form3).
    bool OpenForm1 = false;

    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* PushButton16 = nullptr;

    void Check1_Click();
    void PushButton16_Click();

protected:
    // Form_QueryUnload: never refuses.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();

    Dialogs& m_dialogs;
    QCursor m_handPointer;
};
