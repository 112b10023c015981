// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/SourceWindow.h"

#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/HoverPointer.h"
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
#include <utility>

namespace {
// The window's name in the error report's locations, which users quote to us.
const QString kReportName = QStringLiteral("Form3");
// The drive list's Status column is wider here than on the main window.
constexpr int kStatusWidth = 2500;

QString location(const char* handler) {
    return kReportName + QLatin1Char('.') + QLatin1String(handler);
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
    setFixedSize(twipsToPixels(8040), twipsToPixels(8970));
    m_plan.setObjectName(QStringLiteral("copyPlan"));

    backButton = makePushButton(this, "backButton", QStringLiteral("< Back"),
                                twipsRect(120, 120, 7800, 405));

    const auto rebuild = [this] { rebuildPlan(); };
    sourcePanel = new SourceListPanel(m_sources, dialogs, kReportName,
                                      SourceListPanel::kSourceWindowLayout, rebuild, this);
    drivePanel = volumes ? new DriveListPanel(DriveListPanel::Host::SourceWindow, kStatusWidth,
                                              dialogs, rebuild, *volumes, events, this)
                         : new DriveListPanel(DriveListPanel::Host::SourceWindow, kStatusWidth,
                                              dialogs, rebuild, this);

    nextButton = makePushButton(this, "nextButton", QStringLiteral("Next >"),
                                twipsRect(120, 8460, 7800, 405));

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
    rebuildSourceWindowPlan(m_sources, driveList(), m_plan, PreserveDepthFromText(depth));
}

void SourceWindow::showAgain() {
    show();
    raise();
    activateWindow();
}

void SourceWindow::load() {
    Trap trap(m_dialogs, location("Form_Load"));
    trap.step(100, [&] { applyCommonColouring(this); });
    trap.step(102, [&] {
        applyCaptionAndIcon(this);
        SetApplicationTitle();
    });
    if (trap.decide(104, [&] { return handPointerExists(); }))
        trap.step(106, [&] { return loadHandPointer(this); });
    // The lists bring their column headings; the load sets the widths this window draws.
    trap.step(110, [&] { sourcePanel->sourceView->setColumnWidth(0, twipsToPixels(7000)); });
    trap.step(118, [&] { drivePanel->driveView->setColumnWidth(0, twipsToPixels(1850)); });
    trap.step(120, [&] { drivePanel->driveView->setColumnWidth(1, twipsToPixels(3150)); });
    trap.step(122, [&] { drivePanel->driveView->setColumnWidth(2, twipsToPixels(kStatusWidth)); });
    trap.step(124, [&] { drivePanel->listDrives(); });
}

void SourceWindow::backToChooser() {
    if (WindowBusy::of(this)->isBusy())
        return;
    Trap trap(m_dialogs, location("PushButton13_Click"));
    trap.step(100, [&] {
        if (m_links.showChooser)
            m_links.showChooser();
    });
    trap.step(102, [&] { hide(); });
}

void SourceWindow::goToLogWindow() {
    // Whether any drive is checked is the run's business: with none, the run waits for a
    // drive in the slot. A walk under way ends first (the button is off meanwhile).
    if (WindowBusy::of(this)->isBusy())
        return;
    Trap trap(m_dialogs, location("PushButton2_Click"));
    if (trap.decide(100, [&] { return !m_sources.isEmpty(); })) {
        trap.step(102, [&] {
            if (m_links.openLogWindow)
                m_links.openLogWindow();
        });
        trap.step(104, [&] { hide(); });
    } else {
        trap.step(106, [&] { notice(m_dialogs, QStringLiteral("No files added.")); });
    }
}

void SourceWindow::closeEvent(QCloseEvent* event) {
    // A value that cannot be stored is said; the program ends all the same.
    Trap trap(m_dialogs, location("Form_Unload"));
    trap.step(100, [&] {
        return SettingsStore::write(SettingKeys::WindowToReopen,
                                    QString::number(ReopenedWindow::Source));
    });
    event->accept();
    trap.step(102, [&] {
        if (m_links.endProgram)
            m_links.endProgram();
        else
            QCoreApplication::quit();
    });
}
