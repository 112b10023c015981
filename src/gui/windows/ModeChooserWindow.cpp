// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/ModeChooserWindow.h"

#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/KeyboardAccess.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>

// Closing the chooser ends the program through QCoreApplication::quit until setEndProgram gives it
// another action.
ModeChooserWindow::ModeChooserWindow(Dialogs& dialogs, ModeWindows windows, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_windows(std::move(windows)),
      m_endProgram([] { QCoreApplication::quit(); }) {
    setObjectName(QStringLiteral("ModeChooserWindow"));
    setWindowTitle(QString::fromLatin1(kProductName));

    oneAtATimeButton =
        makePushButton(this, "oneAtATimeButton", tr("Quorvel &One At A Time (Stick By Stick)"));
    //: A small button that explains the mode on its left.
    oneAtATimeHelpButton = makePushButton(this, "oneAtATimeHelpButton", tr("<- ?"));
    atOnceButton =
        makePushButton(this, "atOnceButton", tr("Quorvel &At Once (Several Sticks Together)"));

    // Each mode says in a line what it does, so the choice needs no "?".
    oneAtATimeLine = new QLabel(tr("Fills one stick after another in the same slot: each is "
                                   "written as soon as it is put in."),
                                this);
    oneAtATimeLine->setObjectName(QStringLiteral("oneAtATimeLine"));
    atOnceLine = new QLabel(tr("Writes all the ticked sticks together, several at a time."), this);
    atOnceLine->setObjectName(QStringLiteral("atOnceLine"));
    // Both lines wrap and are indented by the window margin, so they sit as notes under their
    // buttons rather than as buttons of their own.
    for (QLabel* line : {oneAtATimeLine, atOnceLine}) {
        line->setWordWrap(true);
        line->setContentsMargins(kWindowMargin, 0, 0, 0);
    }

    // The two modes one above the other, each with its line, the first with its "?" beside it.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
    grid->setSpacing(kWindowSpacing);
    // Only the first row has two cells; each other widget spans both columns, so the "?" stands
    // beside the first mode alone.
    grid->addWidget(oneAtATimeButton, 0, 0);
    grid->addWidget(oneAtATimeHelpButton, 0, 1);
    grid->addWidget(oneAtATimeLine, 1, 0, 1, 2);
    grid->addWidget(atOnceButton, 2, 0, 1, 2);
    grid->addWidget(atOnceLine, 3, 0, 1, 2);
    // Column 0 takes all spare width, so the "?" button keeps its own size and the mode button
    // grows.
    grid->setColumnStretch(0, 1);
    // The empty row 4 takes all spare height, so the four rows stay together at the top when the
    // window is taller than they need.
    grid->setRowStretch(4, 1);
    // The height is the larger of a fixed floor and what the grid needs at this width, so the
    // wrapped lines are never cut off.
    const int width = twipsToPixels(8040);
    resize(width, std::max(twipsToPixels(1140), grid->totalHeightForWidth(width)));
    answerEnter(this);
    // The button's text "<- ?" says nothing when read aloud, so it gets a name of its own.
    oneAtATimeHelpButton->setAccessibleName(tr("About One At A Time"));

    // The pointer rules hold from the start; the hand itself comes with the start-up.
    HoverPointer::of(this);

    connect(oneAtATimeButton, &QPushButton::clicked, this, &ModeChooserWindow::startOneAtATime);
    connect(atOnceButton, &QPushButton::clicked, this, &ModeChooserWindow::startAtOnce);
    connect(oneAtATimeHelpButton, &QPushButton::clicked, this,
            &ModeChooserWindow::explainOneAtATime);
}

// The returned steps hold `this` in their lambdas, so they must not run after the window is gone;
// `windows` is a copy of the mode windows.
StartupSteps ModeChooserWindow::startupSteps() {
    StartupSteps steps;
    steps.applySkin = [this] { return applySkin(this); };
    steps.handPointerExists = [] { return handPointerExists(); };
    steps.loadHandPointer = [this] { return loadHandPointer(this); };
    steps.setCaptionAndIcon = [this] { applyCaptionAndIcon(this); };
    steps.windows = m_windows;
    steps.hideChooser = [this] { hide(); };
    return steps;
}

// With an empty function, closing the window only accepts the close event and nothing more.
void ModeChooserWindow::setEndProgram(std::function<void()> endProgram) {
    m_endProgram = std::move(endProgram);
}

void ModeChooserWindow::closeEvent(QCloseEvent* event) {
    // The event is accepted before the program is ended, so the window closes either way.
    event->accept();
    if (m_endProgram)
        m_endProgram();
}

// The mode's window is shown before the chooser hides, so a window stays on screen throughout; an
// empty `showWindow` still hides the chooser.
void ModeChooserWindow::startMode(const QString& location,
                                  const std::function<void()>& showWindow) {
    guardCommand(m_dialogs, location, [&] {
        if (showWindow)
            showWindow();
        hide();
    });
}

void ModeChooserWindow::startOneAtATime() {
    startMode(QStringLiteral("ModeChooserWindow::startOneAtATime"),
              m_windows.showInsertFirstDriveWindow);
}

void ModeChooserWindow::startAtOnce() {
    startMode(QStringLiteral("ModeChooserWindow::startAtOnce"), m_windows.showMainWindow);
}

// Only a notice; the mode does not start until its own button is pressed.
void ModeChooserWindow::explainOneAtATime() {
    guardCommand(m_dialogs, QStringLiteral("ModeChooserWindow::explainOneAtATime"), [&] {
        notice(m_dialogs, tr("This is the new, recommended way to copy the same files to multiple "
                             "external hard drives. It is more accurate in terms of copying all "
                             "the files."));
    });
}
