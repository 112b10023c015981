/*
 * Declares the mode chooser window: three public buttons, two signals that report the chosen mode,
 * and a private help handler that needs the Dialogs reference.
 */
#pragma once

#include <QWidget>

class Dialogs;
class QPushButton;

// The mode chooser: one-at-a-time or at-once.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Dialogs& dialogs, QWidget* parent = nullptr);

    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;

signals:
    void oneAtATimeChosen();
    void atOnceChosen();

private:
    void PushButton3_Click();
    Dialogs& m_dialogs;
};
