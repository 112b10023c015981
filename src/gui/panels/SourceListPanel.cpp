// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/panels/SourceListPanel.h"

#include "core/sources/SelectionTally.h"
#include "core/sources/SourceList.h"
#include "gui/common/WindowControls.h"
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
    : QWidget(parent), m_commands(list, dialogs, windowName,
                                  {std::move(rebuildPlan), [this] { return isBusy(this); },
                                   [this](bool busy) { setBusy(this, busy); },
                                   [this](const QUrl& url) {
                                       if (m_opener)
                                           m_opener(url);
                                   }}),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }), m_layout(layout) {
    setObjectName(QStringLiteral("SourceListPanel"));
    const int bottom = layout.buttonsTop + 3 * kButtonStep + kButtonHeight;
    const QRect area = twipsRect(kLeft, kTop, kWidth, bottom - kTop);
    setGeometry(area);

    ListView1 = new SourceListView(list, this);
    ListView1->setGeometry(
        twipsRect(kLeft, kTop, kWidth, layout.listHeight).translated(-area.topLeft()));
    ListView1->setToolTip(QString::fromLatin1(kHint));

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
    PushButton1 =
        addButton("PushButton1", QStringLiteral("Add Files"), 0, 0, &C::PushButton1_Click);
    PushButton4 = addButton("PushButton4", QStringLiteral("Add All Files In Folder"), 1, 0,
                            &C::PushButton4_Click);
    PushButton12 =
        addButton("PushButton12", QStringLiteral("Add Folder"), 0, 1, &C::PushButton12_Click);
    PushButton6 =
        addButton("PushButton6", QStringLiteral("Clear List"), 1, 1, &C::PushButton6_Click);
    PushButton8 = addButton("PushButton8", QStringLiteral("Load List Of Files From Text File"), 0,
                            2, &C::PushButton8_Click);
    PushButton9 = addButton("PushButton9", QStringLiteral("Load Sample/Example Files"), 1, 2,
                            &C::PushButton9_Click);
    PushButton17 = addButton("PushButton17", QStringLiteral("Remove Filenames Containing X"), 0, 3,
                             &C::PushButton17_Click);
    PushButton11 = addButton("PushButton11", QStringLiteral("Remove Filenames Not Contain.X"), 1, 3,
                             &C::PushButton11_Click);

    connect(ListView1, &SourceListView::doubleClickedList, this,
            [this](int row) { m_commands.ListView1_DblClick(row); });
    // The drop is taken at once and worked through afterwards: a folder walk, or a message
    // box, inside the drop event would keep the program the files came from waiting.
    connect(
        ListView1, &SourceListView::filesDropped, this,
        [this](const QStringList& paths) { m_commands.ListView1_OLEDragDrop(paths); },
        Qt::QueuedConnection);
    connect(ListView1, &SourceListView::entriesReordered, this,
            [this] { m_commands.ListView1_Reordered(); });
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
