#include "gui/panels/DriveListPanel.h"

#include "core/drives/DriveListing.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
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

    ListView2 = new QTreeView(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setModel(&m_list);
    ListView2->setRootIsDecorated(false);
    ListView2->setItemsExpandable(false);
    ListView2->setUniformRowHeights(true);
    ListView2->setAllColumnsShowFocus(true);
    ListView2->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView2->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView2->header()->setStretchLastSection(false);
    ListView2->setColumnWidth(0, twipsToPixels(1850));
    ListView2->setColumnWidth(1, twipsToPixels(3150));
    ListView2->setColumnWidth(2, twipsToPixels(statusWidthTwips));
    ListView2->setColumnWidth(3, twipsToPixels(1200));
    ListView2->setColumnWidth(4, twipsToPixels(1500));
    ListView2->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Sticks mounted below one long folder differ at the end of their path.
    ListView2->setTextElideMode(Qt::ElideMiddle);
    ListView2->setToolTip(QStringLiteral("Double-click item to remove it."));
    ListView2->setItemDelegateForColumn(2, new StatusDelegate(ListView2));
    ListView2->installEventFilter(this);
    ListView2->viewport()->installEventFilter(this);
    ListView2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView2, &QTreeView::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = ListView2->indexAt(at).row();
        if (row < 0)
            return;
        QMenu* menu = contextMenu(row);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(ListView2->viewport()->mapToGlobal(at));
    });
    place(ListView2, layout.list);

    const auto button = [&](const char* name, const char* caption, const QRect& twips) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        place(b, twips);
        return b;
    };
    PushButton10 = button("PushButton10", "Refresh List", layout.refresh);
    PushButton7 = button("PushButton7", "Clear List", layout.clear);
    PushButton3 = button("PushButton3", "Check All", layout.checkAll);
    PushButton5 = button("PushButton5", "Uncheck All", layout.uncheckAll);
    driveOptionButton = button(host == Host::MainWindow ? "PushButton18" : "PushButton14",
                               kSeeMyDriveCaption, layout.option);

    connect(PushButton10, &QPushButton::clicked, this, &DriveListPanel::PushButton10_Click);
    connect(PushButton7, &QPushButton::clicked, this, &DriveListPanel::PushButton7_Click);
    connect(PushButton3, &QPushButton::clicked, this, &DriveListPanel::PushButton3_Click);
    connect(PushButton5, &QPushButton::clicked, this, &DriveListPanel::PushButton5_Click);
    connect(driveOptionButton, &QPushButton::clicked, this,
            &DriveListPanel::driveOptionButton_Click);
    connect(&m_list, &DriveList::checkToggled, this, [this] {
        // The listing sets the marks of the rows it adds and rebuilds once at its end.
        if (!m_listing)
            ListView2_ItemCheck();
    });
    if (events) {
        connect(events, &VolumeEvents::volumeArrived, this,
                [this](int deviceType, const QString&) { SysInfo1_VolumeChange(deviceType); });
        connect(events, &VolumeEvents::volumeRemoved, this,
                [this](int deviceType, const QString&) { SysInfo1_VolumeChange(deviceType); });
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
    if (m_listing) {
        m_listAgain = true;
        return;
    }
    do {
        m_listAgain = false;
        m_listing = true;
        if (m_host == Host::MainWindow)
            ListDrives(*this, m_volumes, m_dialogs);
        else
            ListDrives3(*this, m_volumes, m_dialogs);
        if (m_udisks)
            for (const UnmountedVolume& volume : m_udisks->unmountedVolumes())
                m_list.appendUnmounted(volume.device, volume.label, volume.objectPath);
        m_listing = false;
    } while (m_listAgain);
}

void DriveListPanel::setBusyPointer(bool busy) {
    setBusy(this, busy);
}

void DriveListPanel::setDriveOptionCaption(const QString& caption) {
    driveOptionButton->setText(caption);
}

void DriveListPanel::rebuildPlan() {
    if (m_rebuildPlan)
        m_rebuildPlan();
}

void DriveListPanel::PushButton10_Click() {
    Trap trap(m_dialogs, location(QStringLiteral("PushButton10_Click")));
    trap.step(100, [&] { listDrives(); });
}

void DriveListPanel::PushButton7_Click() {
    Trap trap(m_dialogs, location(QStringLiteral("PushButton7_Click")));
    trap.step(100, [&] { m_list.clear(); });
    trap.step(102, [&] { rebuildPlan(); });
}

void DriveListPanel::checkAll(bool checked, const QString& handler) {
    Trap trap(m_dialogs, location(handler));
    if (trap.decide(100, [&] { return !m_list.isEmpty(); }))
        trap.step(102, [&] { m_list.setAllChecked(checked); });
    trap.step(104, [&] { rebuildPlan(); });
}

void DriveListPanel::PushButton3_Click() {
    checkAll(true, QStringLiteral("PushButton3_Click"));
}

void DriveListPanel::PushButton5_Click() {
    checkAll(false, QStringLiteral("PushButton5_Click"));
}

void DriveListPanel::driveOptionButton_Click() {
    Trap trap(m_dialogs, location(driveOptionButton->objectName() + QStringLiteral("_Click")));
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

void DriveListPanel::ListView2_ItemCheck() {
    // Also while the window is busy: a mark changed during a run shows in the plan.
    Trap trap(m_dialogs, location(QStringLiteral("ListView2_ItemCheck")));
    trap.step(100, [&] { rebuildPlan(); });
}

void DriveListPanel::removeSelected() {
    const QModelIndexList selected = ListView2->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        m_list.removeAt(selected.first().row());
}

void DriveListPanel::ListView2_KeyDown(int key) {
    Trap trap(m_dialogs, location(QStringLiteral("ListView2_KeyDown")));
    if (key != Qt::Key_Delete || isRunning())
        return;
    if (!trap.decide(100, [&] { return !isBusy(this) && !m_list.isEmpty(); }))
        return;
    trap.step(102, [&] { removeSelected(); });
    trap.step(104, [&] { rebuildPlan(); });
}

void DriveListPanel::ListView2_DblClick() {
    if (isRunning())
        return;
    Trap trap(m_dialogs, location(QStringLiteral("ListView2_DblClick")));
    if (trap.decide(100, [&] { return !isBusy(this) && !m_list.isEmpty(); }))
        trap.step(102, [&] { removeSelected(); });
    trap.step(104, [&] { rebuildPlan(); });
}

void DriveListPanel::setRunning(bool running) {
    m_list.setLocked(running);
    for (QPushButton* b : {PushButton10, PushButton7, PushButton3, PushButton5, driveOptionButton})
        b->setEnabled(!running);
    if (!running && m_listAfterRun) {
        m_listAfterRun = false;
        listDrives();
    } else if (!running) {
        refreshSpace();
    }
}

void DriveListPanel::refreshSpace() {
    for (int i = 0; i < m_list.count(); ++i) {
        const DriveSpace space = m_volumes.space(m_list.at(i).root);
        m_list.setSpace(i, space.total, space.free);
    }
}

QMenu* DriveListPanel::contextMenu(int row) {
    auto* menu = new QMenu(ListView2);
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
    setBusy(this, true);
    const Status ejected = m_udisks->eject(root);
    setBusy(this, false);
    if (!ejected)
        notice(m_dialogs, ejected.error(), Dialogs::Icon::Exclamation);
}

void DriveListPanel::mountRow(int row) {
    if (isRunning() || !m_udisks || row < 0 || row >= m_list.count() || m_list.at(row).isMounted())
        return;
    setBusy(this, true);
    const Result<QString> mounted = m_udisks->mount(m_list.at(row).unmountedObject);
    setBusy(this, false);
    if (!mounted) {
        notice(m_dialogs, mounted.error(), Dialogs::Icon::Exclamation);
        return;
    }
    // The mount table's event lists it too; listing now shows it without waiting.
    listDrives();
}

void DriveListPanel::SysInfo1_VolumeChange(int deviceType) {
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
    setBusy(this, true);
    listDrives();
    setBusy(this, false);
}

bool DriveListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ListView2_KeyDown(Qt::Key_Delete);
        return true;
    }
    if (watched == ListView2->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int row = ListView2->indexAt(at).row();
        if (row >= 0 && !m_list.at(row).isMounted())
            mountRow(row);
        else
            ListView2_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
