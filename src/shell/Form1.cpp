/*
 * A fixed-size window with three buttons. Two of them pass their clicks on as the oneAtATimeChosen
 * and atOnceChosen signals, for whoever owns the window to act on. The third shows an explanatory
 * notice through the shared Dialogs.
 */
#include "shell/Form1.h"

#include "core/ApplicationTitle.h"
#include "core/ErrorReport.h"

#include "shell/WindowHelpers.h"

#include <QPushButton>

Form1::Form1(Dialogs& dialogs, QWidget* parent) : QWidget(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kProductName));
    // Integer division gives 536 by 76 pixels.
    setFixedSize(8040 / 15, 1140 / 15);

    PushButton1 = new QPushButton(QStringLiteral("Quorvel One At A Time (Quickly)"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(twipsRect(120, 120, 6960, 405));
    // The small "<- ?" button sits to the right of the first button on the top row; the second
    // mode button spans the row below.
    PushButton3 = new QPushButton(QStringLiteral("<- ?"), this);
    PushButton3->setObjectName(QStringLiteral("PushButton3"));
    PushButton3->setGeometry(twipsRect(7200, 120, 720, 405));
    PushButton2 = new QPushButton(QStringLiteral("Quorvel At Once (Slowly)"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(twipsRect(120, 630, 7800, 405));

    connect(PushButton1, &QPushButton::clicked, this, &Form1::oneAtATimeChosen);
    connect(PushButton2, &QPushButton::clicked, this, &Form1::atOnceChosen);
    connect(PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
}

void Form1::PushButton3_Click() {
    // The notice runs as step 100 of a Trap named after this handler.
    Trap trap(m_dialogs, QStringLiteral("Form1.PushButton3_Click"));
    trap.step(100, [&] {
        notice(m_dialogs, QStringLiteral("This is the new, recommended way to copy the same files "
                                         "to multiple external hard drives. It is more accurate "
                                         "in terms of copying all the files."));
    });
}
