// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/ModeChooserWindow.h"

#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <utility>

ModeChooserWindow::ModeChooserWindow(Dialogs& dialogs, ModeWindows windows, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_windows(std::move(windows)),
      m_endProgram([] { QCoreApplication::quit(); }) {
    setObjectName(QStringLiteral("ModeChooserWindow"));
    setWindowTitle(QString::fromLatin1(kProductName));
    setFixedSize(twipsToPixels(8040), twipsToPixels(1140));

    oneAtATimeButton = makePushButton(this, "oneAtATimeButton",
                                      QStringLiteral("Quorvel One At A Time (Stick By Stick)"),
                                      twipsRect(120, 120, 6960, 405));
    oneAtATimeHelpButton = makePushButton(this, "oneAtATimeHelpButton", QStringLiteral("<- ?"),
                                          twipsRect(7200, 120, 720, 405));
    atOnceButton = makePushButton(this, "atOnceButton",
                                  QStringLiteral("Quorvel At Once (Several Sticks Together)"),
                                  twipsRect(120, 630, 7800, 405));

    // The pointer rules hold from the start; the hand itself comes with the start-up.
    HoverPointer::of(this);

    connect(oneAtATimeButton, &QPushButton::clicked, this, &ModeChooserWindow::startOneAtATime);
    connect(atOnceButton, &QPushButton::clicked, this, &ModeChooserWindow::startAtOnce);
    connect(oneAtATimeHelpButton, &QPushButton::clicked, this,
            &ModeChooserWindow::explainOneAtATime);
}

StartupSteps ModeChooserWindow::startupSteps() {
    StartupSteps steps;
    steps.applySkin = [this] { return ApplySkin(this); };
    steps.handPointerExists = [] { return handPointerExists(); };
    steps.loadHandPointer = [this] { return loadHandPointer(this); };
    steps.setCaptionAndIcon = [this] { applyCaptionAndIcon(this); };
    steps.windows = m_windows;
    steps.hideChooser = [this] { hide(); };
    return steps;
}

void ModeChooserWindow::setEndProgram(std::function<void()> endProgram) {
    m_endProgram = std::move(endProgram);
}

void ModeChooserWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_endProgram)
        m_endProgram();
}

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

void ModeChooserWindow::explainOneAtATime() {
    guardCommand(m_dialogs, QStringLiteral("ModeChooserWindow::explainOneAtATime"), [&] {
        notice(m_dialogs, QStringLiteral("This is the new, recommended way to copy the same files "
                                         "to multiple external hard drives. It is more accurate "
                                         "in terms of copying all the files."));
    });
}
