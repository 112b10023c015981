// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/panels/SourceListPanel.h"

#include "core/sources/SelectionTally.h"
#include "core/sources/SourceList.h"
#include "gui/common/KeyboardAccess.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WorkProgress.h"
#include "gui/panels/SourceListView.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

SourceListPanel::SourceListPanel(SourceList& list, Dialogs& dialogs, const QString& windowName,
                                 std::function<void()> rebuildPlan, QWidget* parent)
    : QWidget(parent),
      m_commands(list, dialogs, windowName,
                 {std::move(rebuildPlan), [this] { return WindowBusy::of(this)->isBusy(); },
                  [this](const QUrl& url) {
                      if (m_opener)
                          m_opener(url);
                  }}),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("SourceListPanel"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    sourceView = new SourceListView(list, this);
    sourceView->setToolTip(
        tr("Drag and drop files here. Double-click item to remove it. Move | line "
           "to right and out of window to reveal full names."));
    m_column->addWidget(sourceView, 1);

    selectionSizeLabel = new QLabel(this);
    selectionSizeLabel->setObjectName(QStringLiteral("selectionSizeLabel"));
    selectionSizeLabel->setIndent(4);
    m_column->addWidget(selectionSizeLabel);
    m_buttons = new QGridLayout;
    m_buttons->setSpacing(kWindowSpacing);
    m_buttons->setColumnStretch(0, 1);
    m_buttons->setColumnStretch(1, 1);
    m_column->addSpacing(kWindowSpacing);
    m_column->addLayout(m_buttons);
    m_tally = new SelectionTally(list, this);
    const auto showSize = [this] { selectionSizeLabel->setText(m_tally->text()); };
    connect(m_tally, &SelectionTally::changed, this, showSize);
    showSize();

    // The mnemonics are unique across both windows that show the panel, together with the
    // drive-list panel's and each window's own.
    using C = SourceListCommands;
    addFilesButton = addButton("addFilesButton", tr("&Add Files"), 0, 0, &C::addFiles);
    addAllFilesInFolderButton = addButton(
        "addAllFilesInFolderButton", tr("Add All Files &In Folder"), 1, 0, &C::addAllFilesInFolder);
    addFolderButton = addButton("addFolderButton", tr("Add &Folder"), 0, 1, &C::addFolder);
    //: Empties the list of files to copy.
    clearSourcesButton = addButton("clearSourcesButton", tr("&Clear List"), 1, 1, &C::clearList);
    loadListButton =
        addButton("loadListButton", tr("Load List Of Files From &Text File"), 0, 2, &C::loadList);
    loadSamplesButton =
        addButton("loadSamplesButton", tr("Load Sample/&Example Files"), 1, 2, &C::loadSamples);
    //: X stands for the text the user is asked for next.
    removeContainingButton = addButton(
        "removeContainingButton", tr("Re&move Filenames Containing X"), 0, 3, &C::removeContaining);
    //: X stands for the text the user is asked for next.
    removeNotContainingButton =
        addButton("removeNotContainingButton", tr("Remove Filenames N&ot Containing X"), 1, 3,
                  &C::removeNotContaining);

    connect(sourceView, &SourceListView::doubleClickedList, this,
            [this](int row) { m_commands.removeDoubleClicked(row); });
    // Delete and the menu's "Remove" take the entry away as a double click does.
    connect(sourceView, &SourceListView::deletePressed, this,
            [this](int row) { m_commands.removeDoubleClicked(row); });
    sourceView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sourceView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = sourceView->indexAt(at).row();
        if (row < 0)
            return;
        sourceView->setCurrentIndex(sourceView->model()->index(row, 0));
        QMenu* menu = contextMenu(row);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(sourceView->viewport()->mapToGlobal(at));
    });
    sourceView->setAccessibleName(tr("Source files"));
    showFocusInList(sourceView);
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
        return tr("Adding files: %1 found so far.").arg(found);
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
    QPushButton* button = makePushButton(this, name, caption);
    m_buttons->addWidget(button, row, column);
    connect(button, &QPushButton::clicked, this, [this, command] { (m_commands.*command)(); });
    return button;
}

void SourceListPanel::setBetweenListAndButtons(QWidget* control) {
    m_column->insertWidget(m_column->indexOf(m_buttons), control);
    m_column->insertSpacing(m_column->indexOf(m_buttons), kWindowSpacing);
}

QList<QPushButton*> SourceListPanel::commandButtons() const {
    return {addFilesButton,         addAllFilesInFolderButton,
            addFolderButton,        clearSourcesButton,
            loadListButton,         loadSamplesButton,
            removeContainingButton, removeNotContainingButton};
}

QMenu* SourceListPanel::contextMenu(int row) {
    auto* menu = new QMenu(sourceView);
    // The entry is held by its text: the list may change before the menu is used.
    const QString entry = sourceView->model()->index(row, 0).data().toString();
    QAction* remove = menu->addAction(tr("&Remove"));
    remove->setObjectName(QStringLiteral("removeAction"));
    connect(remove, &QAction::triggered, this, [this, entry] {
        QAbstractItemModel* entries = sourceView->model();
        const QModelIndexList found =
            entries->match(entries->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
        if (!found.isEmpty())
            m_commands.removeDoubleClicked(found.first().row());
    });
    QAction* open = menu->addAction(tr("Open Containing &Folder"));
    open->setObjectName(QStringLiteral("openFolderAction"));
    connect(open, &QAction::triggered, this, [this, entry] {
        // A folder entry ends in "/": its containing folder is the one above it.
        QString path = entry;
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        if (m_opener)
            m_opener(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    });
    return menu;
}

void SourceListPanel::setUrlOpener(std::function<void(const QUrl&)> opener) {
    m_opener = std::move(opener);
}
