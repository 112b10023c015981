// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/windows/HomePage.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class Form1;
class Form2;
class Form3;
class Form4;
class Form6;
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

    Form1* chooser() const { return m_chooser; }
    Form2* form2() const;
    Form3* form3() const;
    Form4* form4() const;
    Form6* form6() const;

    void showForm2();
    void showForm3();
    void showForm6();
    void showChooser();

private:
    void openLogWindow();

    Dialogs& m_dialogs;
    Form1* m_chooser = nullptr;
    QPointer<Form2> m_form2;
    QPointer<Form3> m_form3;
    QPointer<Form4> m_form4;
    QPointer<Form6> m_form6;
};
