// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/InsertFirstDriveWindow.h"

#include "core/report/ErrorReport.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/KeyboardAccess.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

// Builds the insert-first-drive prompt with Back and Next buttons; each button calls its injected
// callback to show another window and then hides this one, while closing stores this window under
// WindowToReopen and then calls m_endProgram, which quits the application unless setEndProgram
// replaced it. Every action runs inside guardCommand with m_dialogs.
InsertFirstDriveWindow::InsertFirstDriveWindow(Dialogs& dialogs,
                                               std::function<void()> showSourceWindow,
                                               std::function<void()> showChooser, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_showSourceWindow(std::move(showSourceWindow)),
      m_showChooser(std::move(showChooser)), m_endProgram([] { QCoreApplication::quit(); }) {
    setObjectName(QStringLiteral("InsertFirstDriveWindow"));

    promptLabel =
        new QLabel(tr("Please insert the first drive into the slot and press 'Next'"), this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setAlignment(Qt::AlignCenter);
    promptLabel->setWordWrap(true);
    promptLabel->setMinimumHeight(twipsToPixels(900));
    backButton = makePushButton(this, "backButton", tr("< &Back"));
    nextButton = makePushButton(this, "nextButton", tr("&Next >"));

    auto* column = new QVBoxLayout(this);
    setWindowSpacing(column);
    // Stretch 1 hands the prompt any extra height; the button row below keeps its natural height.
    column->addWidget(promptLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kWindowSpacing);
    // Equal stretches split the row's width evenly between Back and Next.
    buttons->addWidget(backButton, 1);
    buttons->addWidget(nextButton, 1);
    column->addLayout(buttons);
    resize(twipsSize(8040, 1665));
    answerEnter(this, nextButton);

    connect(backButton, &QPushButton::clicked, this, &InsertFirstDriveWindow::backToChooser);
    connect(nextButton, &QPushButton::clicked, this, &InsertFirstDriveWindow::goToSourceWindow);

    // Runs last, because load styles promptLabel, which is null until it is created above.
    load();
}

void InsertFirstDriveWindow::setEndProgram(std::function<void()> endProgram) {
    // An empty function makes closing end nothing, as closeEvent skips it.
    m_endProgram = std::move(endProgram);
}

void InsertFirstDriveWindow::load() {
    guardCommand(m_dialogs, QStringLiteral("InsertFirstDriveWindow::load"), [&] {
        // The conventions come first so that the white background set next is not painted over.
        check(applyWindowConventions(this, true));
        // The common colouring paints labels in the button face; the prompt stands on white.
        setWhiteBackground(promptLabel);
    });
}

void InsertFirstDriveWindow::goToSourceWindow() {
    guardCommand(m_dialogs, QStringLiteral("InsertFirstDriveWindow::goToSourceWindow"), [&] {
        if (m_showSourceWindow)
            m_showSourceWindow();
        // hide rather than close: close would run closeEvent, storing this window for reopening
        // and ending the program.
        hide();
    });
}

void InsertFirstDriveWindow::backToChooser() {
    guardCommand(m_dialogs, QStringLiteral("InsertFirstDriveWindow::backToChooser"), [&] {
        if (m_showChooser)
            m_showChooser();
        hide();
    });
}

void InsertFirstDriveWindow::closeEvent(QCloseEvent* event) {
    // Accepted before the write, so the window closes whatever the settings write returns.
    event->accept();
    // A window to reopen that cannot be stored is said; the program ends all the same.
    guardCommand(m_dialogs, QStringLiteral("InsertFirstDriveWindow::closeEvent"), [&] {
        return SettingsStore::write(SettingKeys::WindowToReopen,
                                    QString::number(ReopenedWindow::InsertFirstDrive));
    });
    // Checked because setEndProgram may have stored an empty function.
    if (m_endProgram)
        m_endProgram();
}
