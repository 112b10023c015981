// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/panels/SourceListPanel.h"

#include "core/sources/SelectionTally.h"
#include "core/sources/SourceList.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WorkProgress.h"
#include "gui/panels/SourceListView.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {
constexpr int kLeft = 120;
constexpr int kTop = 630;
constexpr int kWidth = 7800;
constexpr int kButtonWidth = 3840;
constexpr int kButtonHeight = 405;
constexpr int kButtonStep = 510;
constexpr int kRightColumn = 4080;
} // namespace

SourceListPanel::SourceListPanel(SourceList& list, Dialogs& dialogs, const QString& windowName,
                                 const Layout& layout, std::function<void()> rebuildPlan,
                                 QWidget* parent)
    : QWidget(parent),
      m_commands(list, dialogs, windowName,
                 {std::move(rebuildPlan), [this] { return WindowBusy::of(this)->isBusy(); },
                  [this](const QUrl& url) {
                      if (m_opener)
                          m_opener(url);
                  }}),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }), m_layout(layout) {
    setObjectName(QStringLiteral("SourceListPanel"));
    const int bottom = layout.buttonsTop + 3 * kButtonStep + kButtonHeight;
    const QRect area = twipsRect(kLeft, kTop, kWidth, bottom - kTop);
    setGeometry(area);

    sourceView = new SourceListView(list, this);
    sourceView->setGeometry(
        twipsRect(kLeft, kTop, kWidth, layout.listHeight).translated(-area.topLeft()));
    sourceView->setToolTip(QString::fromLatin1(kHint));

    SelectionSize = new QLabel(this);
    SelectionSize->setObjectName(QStringLiteral("SelectionSize"));
    SelectionSize->setGeometry(twipsRect(kLeft, kTop + layout.listHeight, kWidth, kSizeLineHeight)
                                   .translated(-area.topLeft()));
    SelectionSize->setIndent(4);
    m_tally = new SelectionTally(list, this);
    const auto showSize = [this] { SelectionSize->setText(m_tally->text()); };
    connect(m_tally, &SelectionTally::changed, this, showSize);
    showSize();

    using C = SourceListCommands;
    addFilesButton = addButton("addFilesButton", QStringLiteral("Add Files"), 0, 0, &C::addFiles);
    addAllFilesInFolderButton =
        addButton("addAllFilesInFolderButton", QStringLiteral("Add All Files In Folder"), 1, 0,
                  &C::addAllFilesInFolder);
    addFolderButton =
        addButton("addFolderButton", QStringLiteral("Add Folder"), 0, 1, &C::addFolder);
    clearSourcesButton =
        addButton("clearSourcesButton", QStringLiteral("Clear List"), 1, 1, &C::clearList);
    loadListButton = addButton(
        "loadListButton", QStringLiteral("Load List Of Files From Text File"), 0, 2, &C::loadList);
    loadSamplesButton = addButton("loadSamplesButton", QStringLiteral("Load Sample/Example Files"),
                                  1, 2, &C::loadSamples);
    removeContainingButton =
        addButton("removeContainingButton", QStringLiteral("Remove Filenames Containing X"), 0, 3,
                  &C::removeContaining);
    removeNotContainingButton =
        addButton("removeNotContainingButton", QStringLiteral("Remove Filenames Not Contain.X"), 1,
                  3, &C::removeNotContaining);

    connect(sourceView, &SourceListView::doubleClickedList, this,
            [this](int row) { m_commands.removeDoubleClicked(row); });
    // The drop is taken at once and worked through afterwards: a folder walk, or a message
    // box, inside the drop event would keep the program the files came from waiting.
    connect(
        sourceView, &SourceListView::filesDropped, this,
        [this](const QStringList& paths) { m_commands.addDropped(paths); }, Qt::QueuedConnection);
    connect(sourceView, &SourceListView::entriesReordered, this,
            [this] { m_commands.entriesReordered(); });

    // A walk keeps the window busy, shows how far it has come and can be cancelled.
    WindowBusy* busy = WindowBusy::of(this);
    busy->follow(m_commands.walk(), WindowBusy::Work::Walking);
    new WorkProgress(m_commands.walk(), this, [](qint64 found, qint64) {
        return QStringLiteral("Adding files: %1 found so far.").arg(found);
    });
    connect(busy, &WindowBusy::changed, this, &SourceListPanel::setCommandsEnabled);
}

void SourceListPanel::setCommandsEnabled(bool busy) {
    // Nothing changes the list while the window is busy: a walk appends when it ends, and
    // a run writes what the list held when it started.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setEnabled(!busy);
    sourceView->setDragEnabled(!busy);
    sourceView->setAcceptDrops(!busy);
}

QPushButton* SourceListPanel::addButton(const char* name, const QString& caption, int column,
                                        int row, void (SourceListCommands::*command)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    const QRect area = geometry();
    button->setGeometry(twipsRect(column == 0 ? kLeft : kRightColumn,
                                  m_layout.buttonsTop + row * kButtonStep, kButtonWidth,
                                  kButtonHeight)
                            .translated(-area.topLeft()));
    connect(button, &QPushButton::clicked, this, [this, command] { (m_commands.*command)(); });
    return button;
}

void SourceListPanel::setUrlOpener(std::function<void(const QUrl&)> opener) {
    m_opener = std::move(opener);
}
