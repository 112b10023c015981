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

InsertFirstDriveWindow::InsertFirstDriveWindow(Dialogs& dialogs,
                                               std::function<void()> showSourceWindow,
                                               std::function<void()> showChooser, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_showSourceWindow(std::move(showSourceWindow)),
      m_showChooser(std::move(showChooser)), m_endProgram([] { QCoreApplication::quit(); }) {
    setObjectName(QStringLiteral("InsertFirstDriveWindow"));

    promptLabel = new QLabel(
        QStringLiteral("Please insert the first drive into the slot and press 'Next'"), this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setAlignment(Qt::AlignCenter);
    promptLabel->setWordWrap(true);
    promptLabel->setMinimumHeight(twipsToPixels(900));
    backButton = makePushButton(this, "backButton", QStringLiteral("< Back"));
    nextButton = makePushButton(this, "nextButton", QStringLiteral("Next >"));

    auto* column = new QVBoxLayout(this);
    setWindowSpacing(column);
    column->addWidget(promptLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kWindowSpacing);
    buttons->addWidget(backButton, 1);
    buttons->addWidget(nextButton, 1);
    column->addLayout(buttons);
    resize(twipsSize(8040, 1665));
    answerEnter(this, nextButton);

    connect(backButton, &QPushButton::clicked, this, &InsertFirstDriveWindow::backToChooser);
    connect(nextButton, &QPushButton::clicked, this, &InsertFirstDriveWindow::goToSourceWindow);

    load();
}

void InsertFirstDriveWindow::setEndProgram(std::function<void()> endProgram) {
    m_endProgram = std::move(endProgram);
}

void InsertFirstDriveWindow::load() {
    Trap trap(m_dialogs, QStringLiteral("Form2.Form_Load"));
    trap.step(100, [&] { return applyWindowConventions(this, true); });
    // The common colouring paints labels in the button face; the prompt stands on white.
    trap.step(102, [&] { setWhiteBackground(promptLabel); });
}

void InsertFirstDriveWindow::goToSourceWindow() {
    Trap trap(m_dialogs, QStringLiteral("Form2.PushButton2_Click"));
    trap.step(100, [&] {
        if (m_showSourceWindow)
            m_showSourceWindow();
    });
    trap.step(102, [&] { hide(); });
}

void InsertFirstDriveWindow::backToChooser() {
    Trap trap(m_dialogs, QStringLiteral("Form2.PushButton1_Click"));
    trap.step(100, [&] {
        if (m_showChooser)
            m_showChooser();
    });
    trap.step(102, [&] { hide(); });
}

void InsertFirstDriveWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Trap trap(m_dialogs, QStringLiteral("Form2.Form_Unload"));
    trap.step(100, [&] {
        return SettingsStore::write(SettingKeys::WindowToReopen,
                                    QString::number(ReopenedWindow::InsertFirstDrive));
    });
    trap.step(102, [&] {
        if (m_endProgram)
            m_endProgram();
    });
}
