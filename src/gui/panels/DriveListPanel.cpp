// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/panels/DriveListPanel.h"

#include "core/drives/DriveListing.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/windows/AllDrivesOptionWindow.h"
#include "platform/UDisks2.h"
#include "platform/VolumeEvents.h"
#include "platform/Volumes.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

namespace {
QList<DriveListPanel*>& livePanels() {
    static QList<DriveListPanel*> panels;
    return panels;
}

// Each window draws its drive controls in its own arrangement (twips in its client area).
struct Layout {
    QRect panel, list, refresh, clear, checkAll, uncheckAll, option;
};
Layout layoutOf(DriveListPanel::Host host) {
    if (host == DriveListPanel::Host::MainWindow)
        return {{8040, 120, 7800, 2535},  {8040, 120, 7800, 1545}, {8040, 1740, 3840, 405},
                {12000, 1740, 3840, 405}, {8040, 2250, 1920, 405}, {10080, 2250, 1800, 405},
                {12000, 2250, 3840, 405}};
    return {{120, 5290, 7800, 3065}, {120, 5290, 7800, 1545}, {120, 7440, 3840, 405},
            {4080, 7440, 3840, 405}, {120, 7950, 3840, 405},  {4080, 7950, 3840, 405},
            {120, 6930, 7800, 405}};
}

// The Status column: a progress bar behind the text while a drive is being written.
class StatusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant progress = index.data(DriveList::ProgressRole);
        if (!progress.isValid() || progress.toInt() < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionProgressBar bar;
        bar.rect = option.rect.adjusted(1, 1, -1, -1);
        bar.state = option.state | QStyle::State_Horizontal;
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = progress.toInt();
        bar.text = index.data(Qt::DisplayRole).toString();
        bar.textVisible = true;
        bar.textAlignment = Qt::AlignCenter;
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ProgressBar, &bar, painter, view);
    }
};

QRect pixels(const QRect& twips) {
    return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}
} // namespace

DriveListPanel::DriveListPanel(Host host, int statusWidthTwips, Dialogs& dialogs,
                               std::function<void()> rebuildPlan, QWidget* parent)
    : DriveListPanel(host, statusWidthTwips, dialogs, std::move(rebuildPlan), systemVolumes(),
                     systemVolumeEvents(), parent) {
    m_udisks = &systemUDisks2();
}

DriveListPanel::DriveListPanel(Host host, int statusWidthTwips, Dialogs& dialogs,
                               std::function<void()> rebuildPlan, Volumes& volumes,
                               VolumeEvents* events, QWidget* parent)
    : QWidget(parent), m_host(host), m_dialogs(dialogs), m_rebuildPlan(std::move(rebuildPlan)),
      m_volumes(volumes) {
    const Layout layout = layoutOf(host);
    const QPoint origin = pixels(layout.panel).topLeft();
    setGeometry(pixels(layout.panel));
    const auto place = [&](QWidget* w, const QRect& twips) {
        w->setGeometry(pixels(twips).translated(-origin));
    };

    driveView = new QTreeView(this);
    driveView->setObjectName(QStringLiteral("driveView"));
    driveView->setModel(&m_list);
    driveView->setRootIsDecorated(false);
    driveView->setItemsExpandable(false);
    driveView->setUniformRowHeights(true);
    driveView->setAllColumnsShowFocus(true);
    driveView->setSelectionMode(QAbstractItemView::SingleSelection);
    driveView->setSelectionBehavior(QAbstractItemView::SelectRows);
    driveView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    driveView->header()->setStretchLastSection(false);
    driveView->setColumnWidth(0, twipsToPixels(1850));
    driveView->setColumnWidth(1, twipsToPixels(3150));
    driveView->setColumnWidth(2, twipsToPixels(statusWidthTwips));
    driveView->setColumnWidth(3, twipsToPixels(1200));
    driveView->setColumnWidth(4, twipsToPixels(1500));
    driveView->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Sticks mounted below one long folder differ at the end of their path.
    driveView->setTextElideMode(Qt::ElideMiddle);
    driveView->setToolTip(QStringLiteral("Double-click item to remove it."));
    driveView->setItemDelegateForColumn(2, new StatusDelegate(driveView));
    driveView->installEventFilter(this);
    driveView->viewport()->installEventFilter(this);
    driveView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(driveView, &QTreeView::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = driveView->indexAt(at).row();
        if (row < 0)
            return;
        QMenu* menu = contextMenu(row);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(driveView->viewport()->mapToGlobal(at));
    });
    place(driveView, layout.list);

    const auto button = [&](const char* name, const char* caption, const QRect& twips) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        place(b, twips);
        return b;
    };
    refreshButton = button("refreshButton", "Refresh List", layout.refresh);
    clearDrivesButton = button("clearDrivesButton", "Clear List", layout.clear);
    checkAllButton = button("checkAllButton", "Check All", layout.checkAll);
    uncheckAllButton = button("uncheckAllButton", "Uncheck All", layout.uncheckAll);
    driveOptionButton = button("driveOptionButton", kSeeMyDriveCaption, layout.option);

    connect(refreshButton, &QPushButton::clicked, this, &DriveListPanel::refresh);
    connect(clearDrivesButton, &QPushButton::clicked, this, &DriveListPanel::clearList);
    connect(checkAllButton, &QPushButton::clicked, this, &DriveListPanel::checkAll);
    connect(uncheckAllButton, &QPushButton::clicked, this, &DriveListPanel::uncheckAll);
    connect(driveOptionButton, &QPushButton::clicked, this, &DriveListPanel::openAllDrivesOption);
    // The listing sets the marks of its rows without this, and rebuilds once at its end.
    connect(&m_list, &DriveList::checkToggled, this, &DriveListPanel::checkChanged);
    connect(WindowBusy::of(this), &WindowBusy::changed, this, &DriveListPanel::updateCommands);
    if (events) {
        connect(events, &VolumeEvents::volumeArrived, this,
                [this](int deviceType, const QString&) { volumeChanged(deviceType); });
        connect(events, &VolumeEvents::volumeRemoved, this,
                [this](int deviceType, const QString&) { volumeChanged(deviceType); });
    }
    livePanels().append(this);
}

DriveListPanel::~DriveListPanel() {
    livePanels().removeAll(this);
}

QRect DriveListPanel::placeIn(Host host) {
    return pixels(layoutOf(host).panel);
}

QList<DriveListPanel*> DriveListPanel::all() {
    return livePanels();
}

QString DriveListPanel::hostName() const {
    return m_host == Host::MainWindow ? QStringLiteral("Form6") : QStringLiteral("Form3");
}

QString DriveListPanel::location(const QString& handler) const {
    return hostName() + QLatin1Char('.') + handler;
}

void DriveListPanel::listDrives() {
    if (m_host == Host::MainWindow)
        listMainWindowDrives(*this, m_volumes, m_dialogs);
    else
        listSourceWindowDrives(*this, m_volumes, m_dialogs);
}

QList<DriveRow> DriveListPanel::notMountedRows() {
    QList<DriveRow> rows;
    if (m_udisks)
        for (const UnmountedVolume& volume : m_udisks->unmountedVolumes())
            rows.append(DriveList::notMountedRow(volume.device, volume.label, volume.objectPath));
    return rows;
}

void DriveListPanel::setDriveOptionCaption(const QString& caption) {
    driveOptionButton->setText(caption);
}

void DriveListPanel::rebuildPlan() {
    if (m_rebuildPlan)
        m_rebuildPlan();
}

void DriveListPanel::refresh() {
    Trap trap(m_dialogs, location(QStringLiteral("PushButton10_Click")));
    trap.step(100, [&] { listDrives(); });
}

void DriveListPanel::clearList() {
    Trap trap(m_dialogs, location(QStringLiteral("PushButton7_Click")));
    trap.step(100, [&] { m_list.clear(); });
    trap.step(102, [&] { rebuildPlan(); });
}

void DriveListPanel::markAll(bool checked, const QString& handler) {
    Trap trap(m_dialogs, location(handler));
    if (trap.decide(100, [&] { return !m_list.isEmpty(); }))
        trap.step(102, [&] { m_list.setAllChecked(checked); });
    trap.step(104, [&] { rebuildPlan(); });
}

void DriveListPanel::checkAll() {
    markAll(true, QStringLiteral("PushButton3_Click"));
}

void DriveListPanel::uncheckAll() {
    markAll(false, QStringLiteral("PushButton5_Click"));
}

void DriveListPanel::openAllDrivesOption() {
    // The error report names this button differently in each of the two windows.
    Trap trap(m_dialogs,
              location(m_host == Host::MainWindow ? QStringLiteral("PushButton18_Click")
                                                  : QStringLiteral("PushButton14_Click")));
    AllDrivesOptionWindow* options = nullptr;
    trap.step(100, [&] {
        options = new AllDrivesOptionWindow(m_dialogs, m_volumes);
        options->setAttribute(Qt::WA_DeleteOnClose);
        options->show();
    });
    trap.step(102, [&] {
        if (options)
            options->setOpener(this);
    });
    trap.step(104, [&] { window()->hide(); });
}

void DriveListPanel::checkChanged() {
    // Also while the window is busy: a mark changed during a run shows in the plan.
    Trap trap(m_dialogs, location(QStringLiteral("ListView2_ItemCheck")));
    trap.step(100, [&] { rebuildPlan(); });
}

void DriveListPanel::removeSelected() {
    const QModelIndexList selected = driveView->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        m_list.removeAt(selected.first().row());
}

void DriveListPanel::keyPressed(int key) {
    Trap trap(m_dialogs, location(QStringLiteral("ListView2_KeyDown")));
    if (key != Qt::Key_Delete || isRunning())
        return;
    if (!trap.decide(100, [&] { return !WindowBusy::of(this)->isBusy() && !m_list.isEmpty(); }))
        return;
    trap.step(102, [&] { removeSelected(); });
    trap.step(104, [&] { rebuildPlan(); });
}

void DriveListPanel::removeDoubleClicked() {
    if (isRunning())
        return;
    Trap trap(m_dialogs, location(QStringLiteral("ListView2_DblClick")));
    if (trap.decide(100, [&] { return !WindowBusy::of(this)->isBusy() && !m_list.isEmpty(); }))
        trap.step(102, [&] { removeSelected(); });
    trap.step(104, [&] { rebuildPlan(); });
}

void DriveListPanel::setRunning(bool running) {
    m_list.setLocked(running);
    updateCommands();
    if (!running && m_listAfterRun) {
        m_listAfterRun = false;
        listDrives();
    } else if (!running) {
        refreshSpace();
    }
}

void DriveListPanel::updateCommands() {
    // A run keeps the rows naming the drives it writes; a walk, an export or a mount under
    // way turns the window's commands off until it ends.
    const bool off = isRunning() || WindowBusy::of(this)->isBusy();
    for (QPushButton* b :
         {refreshButton, clearDrivesButton, checkAllButton, uncheckAllButton, driveOptionButton})
        b->setEnabled(!off);
}

void DriveListPanel::refreshSpace() {
    for (int i = 0; i < m_list.count(); ++i) {
        const DriveSpace space = m_volumes.space(m_list.at(i).root);
        m_list.setSpace(i, space.total, space.free);
    }
}

QMenu* DriveListPanel::contextMenu(int row) {
    auto* menu = new QMenu(driveView);
    QAction* eject = menu->addAction(QStringLiteral("Eject"));
    eject->setObjectName(QStringLiteral("ejectAction"));
    const bool mounted = row >= 0 && row < m_list.count() && m_list.at(row).isMounted();
    eject->setEnabled(m_udisks && mounted);
    if (mounted) {
        // The rows may be listed again before the menu is used: the drive is held by root.
        const QString root = m_list.at(row).root;
        connect(eject, &QAction::triggered, this, [this, root] { ejectDrive(root); });
    }
    return menu;
}

bool DriveListPanel::canEject() const {
    return m_udisks && m_udisks->available();
}

void DriveListPanel::ejectDrive(const QString& root) {
    // Checking the lane of one drive would allow more, but the list is frozen for the
    // whole run anyway, and a stick pulled from under a lane is the one thing to avoid.
    if (isRunning()) {
        notice(m_dialogs,
               QStringLiteral("%1 cannot be ejected while files are being copied. Wait for the "
                              "copy to finish or stop it, then eject the drive.")
                   .arg(root),
               Dialogs::Icon::Exclamation);
        return;
    }
    if (!m_udisks) {
        notice(m_dialogs, UDisks2::notAvailableText(), Dialogs::Icon::Exclamation);
        return;
    }
    // Unmounting writes out what the stick still holds in memory, which may take long;
    // the window stays live and busy meanwhile.
    WindowBusy::of(this)->begin(WindowBusy::Work::Mounting);
    m_udisks->eject(root, this, [this](const Status& ejected) {
        WindowBusy::of(this)->end(WindowBusy::Work::Mounting);
        if (!ejected)
            notice(m_dialogs, ejected.error(), Dialogs::Icon::Exclamation);
    });
}

void DriveListPanel::mountRow(int row) {
    if (isRunning() || WindowBusy::of(this)->isBusy() || !m_udisks || row < 0 ||
        row >= m_list.count() || m_list.at(row).isMounted())
        return;
    WindowBusy::of(this)->begin(WindowBusy::Work::Mounting);
    m_udisks->mount(m_list.at(row).unmountedObject, this, [this](const Result<QString>& mounted) {
        WindowBusy::of(this)->end(WindowBusy::Work::Mounting);
        if (!mounted) {
            notice(m_dialogs, mounted.error(), Dialogs::Icon::Exclamation);
            return;
        }
        // The mount table's event lists it too; listing now shows it without waiting.
        listDrives();
    });
}

void DriveListPanel::volumeChanged(int deviceType) {
    if (deviceType != kVolumeDeviceType)
        return;
    if (isRunning()) {
        m_listAfterRun = true;
        return;
    }
    // The events of one change of the mount table (four sticks unmounted together) come
    // one after another before the event loop turns; the first listing already sees them
    // all, so the others are covered by it. The listing stays at once, not deferred: the
    // one-at-a-time run looks for an arrived drive's row right after this.
    if (m_eventListed)
        return;
    m_eventListed = true;
    QTimer::singleShot(0, this, [this] { m_eventListed = false; });
    listDrives();
}

bool DriveListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == driveView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        keyPressed(Qt::Key_Delete);
        return true;
    }
    if (watched == driveView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int row = driveView->indexAt(at).row();
        if (row >= 0 && !m_list.at(row).isMounted())
            mountRow(row);
        else
            removeDoubleClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
