// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/SourceWindow.h"

#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/KeyboardAccess.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"
#include "gui/panels/DriveListPanel.h"
#include "gui/panels/SourceListPanel.h"
#include "gui/panels/SourceListView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace {
// The window's name in the error report's locations, which users quote to us.
const QString kReportName = QStringLiteral("SourceWindow");

QString location(const char* handler) {
    return kReportName + QStringLiteral("::") + QLatin1String(handler);
}
} // namespace

SourceWindow::SourceWindow(Dialogs& dialogs, Links links, QWidget* parent)
    : SourceWindow(dialogs, std::move(links), nullptr, nullptr, parent) {}

SourceWindow::SourceWindow(Dialogs& dialogs, Links links, Volumes& volumes, VolumeEvents* events,
                           QWidget* parent)
    : SourceWindow(dialogs, std::move(links), &volumes, events, parent) {}

SourceWindow::SourceWindow(Dialogs& dialogs, Links links, Volumes* volumes, VolumeEvents* events,
                           QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_links(std::move(links)) {
    setObjectName(QStringLiteral("SourceWindow"));
    m_plan.setObjectName(QStringLiteral("copyPlan"));

    // The mnemonics are unique across the window and the two panels it shows.
    backButton = makePushButton(this, "backButton", tr("< &Back"));

    const auto rebuild = [this] { rebuildPlan(); };
    sourcePanel = new SourceListPanel(m_sources, dialogs, kReportName, rebuild, this);
    drivePanel =
        volumes ? new DriveListPanel(DriveListPanel::Host::SourceWindow, dialogs, rebuild, *volumes,
                                     events, this)
                : new DriveListPanel(DriveListPanel::Host::SourceWindow, dialogs, rebuild, this);

    nextButton = makePushButton(this, "nextButton", tr("&Next >"));

    // One column: back, the sources, the drives, on. Extra height goes to the two lists.
    auto* column = new QVBoxLayout(this);
    setWindowSpacing(column);
    column->addWidget(backButton);
    column->addWidget(sourcePanel, 1);
    column->addSpacing(kWindowSpacing);
    column->addWidget(drivePanel, 1);
    column->addWidget(nextButton);
    resize(twipsSize(8040, 8970));

    answerEnter(this);
    QList<QWidget*> order{backButton, sourcePanel->sourceView};
    for (QPushButton* button : sourcePanel->commandButtons())
        order.append(button);
    order << drivePanel->driveView << drivePanel->driveOptionButton << drivePanel->refreshButton
          << drivePanel->clearDrivesButton << drivePanel->checkAllButton
          << drivePanel->uncheckAllButton << nextButton;
    setKeyboardOrder(order);

    // The pointer rules hold also when the hand pointer file is missing.
    HoverPointer::of(this);

    connect(backButton, &QPushButton::clicked, this, &SourceWindow::backToChooser);
    connect(nextButton, &QPushButton::clicked, this, &SourceWindow::goToLogWindow);
    // A walk under way keeps the window where it is: its files are not in the list yet.
    connect(WindowBusy::of(this), &WindowBusy::changed, this, [this](bool busy) {
        backButton->setEnabled(!busy);
        nextButton->setEnabled(!busy);
    });
    load();
}

QString SourceWindow::storedDepthText() {
    return SettingsStore::value(SettingKeys::Preserve);
}

DriveList& SourceWindow::driveList() {
    return drivePanel->driveList();
}

void SourceWindow::rebuildPlan() {
    const QString depth = m_links.depthText ? m_links.depthText() : storedDepthText();
    rebuildSourceWindowPlan(m_sources, driveList(), m_plan, preserveDepthFromText(depth));
}

void SourceWindow::showAgain() {
    show();
    raise();
    activateWindow();
}

void SourceWindow::load() {
    guardCommand(m_dialogs, location("load"), [&] {
        applyCommonColouring(this);
        applyCaptionAndIcon(this);
        setApplicationTitle();
        if (handPointerExists())
            check(loadHandPointer(this));
        drivePanel->listDrives();
    });
}

void SourceWindow::backToChooser() {
    if (WindowBusy::of(this)->isBusy())
        return;
    guardCommand(m_dialogs, location("backToChooser"), [&] {
        if (m_links.showChooser)
            m_links.showChooser();
        hide();
    });
}

void SourceWindow::goToLogWindow() {
    // Whether any drive is checked is the run's business: with none, the run waits for a
    // drive in the slot. A walk under way ends first (the button is off meanwhile).
    if (WindowBusy::of(this)->isBusy())
        return;
    guardCommand(m_dialogs, location("goToLogWindow"), [&] {
        if (m_sources.isEmpty()) {
            notice(m_dialogs, tr("No files added."));
            return;
        }
        // Sticks come one after another, so this is asked here, once, and never per stick.
        const QStringList buttons{tr("Replace Them"), tr("Skip Those"), tr("Cancel")};
        const int answer = m_dialogs.choose(
            applicationTitle(),
            tr("A stick may already hold files of the same names as those to copy.\n\nReplace "
               "them with these files, or skip those files and keep what the stick holds?"),
            buttons, Dialogs::Icon::Question);
        if (answer == 2)
            return;
        m_keepExisting = answer == 1;
        if (m_links.openLogWindow)
            m_links.openLogWindow();
        hide();
    });
}

void SourceWindow::closeEvent(QCloseEvent* event) {
    // A value that cannot be stored is said; the program ends all the same.
    guardCommand(m_dialogs, location("closeEvent"), [&] {
        return SettingsStore::write(SettingKeys::WindowToReopen,
                                    QString::number(ReopenedWindow::Source));
    });
    event->accept();
    if (m_links.endProgram)
        m_links.endProgram();
    else
        QCoreApplication::quit();
}
