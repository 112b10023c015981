// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/panels/DriveListPanel.h"

#include "core/drives/DriveListing.h"
#include "core/drives/StickFormatter.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/run/CapacityCheck.h"
#include "core/run/CopyRun.h"
#include "gui/common/KeyboardAccess.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"
#include "gui/windows/AllDrivesOptionWindow.h"
#include "platform/UDisks2.h"
#include "platform/VolumeEvents.h"
#include "platform/Volumes.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace {
QList<DriveListPanel*>& livePanels() {
    static QList<DriveListPanel*> panels;
    return panels;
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

// The column that names the stick (maker, model, serial).
constexpr int kStickColumn = 5;

// A status as a drive's run writes it: its progress, speed and time left ("Copying 42% ·
// 19.8 MB/s · 12:31 left").
QString typicalLongStatus() {
    LaneProgress sample;
    sample.phase = Lane::Copying;
    sample.bytesDone = 42;
    sample.bytesPlanned = 100;
    sample.bytesPerSecond = 19.8e6;
    sample.secondsLeft = 12 * 60 + 31;
    return sample.text();
}
} // namespace

DriveListPanel::DriveListPanel(Host host, Dialogs& dialogs, std::function<void()> rebuildPlan,
                               QWidget* parent)
    : DriveListPanel(host, dialogs, std::move(rebuildPlan), systemVolumes(), systemVolumeEvents(),
                     parent) {
    m_udisks = &systemUDisks2();
}

DriveListPanel::DriveListPanel(Host host, Dialogs& dialogs, std::function<void()> rebuildPlan,
                               Volumes& volumes, VolumeEvents* events, QWidget* parent)
    : QWidget(parent), m_host(host), m_dialogs(dialogs), m_rebuildPlan(std::move(rebuildPlan)),
      m_volumes(volumes) {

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
    // What tells the sticks apart and how far each has got is shown whole: the label, the
    // size, the free room, and a status as long as a run writes it; the mount path takes
    // the rest. Sticks mounted below one long folder differ at the end of their path, so
    // it is shortened in the middle, and shown whole in its tooltip.
    QHeaderView* columns = driveView->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setSectionResizeMode(2, QHeaderView::Interactive);
    // Which stick it is shows in the rows' tooltips, and in a column of its own that the
    // header's menu shows: at the default width its room goes to a run's status.
    columns->setSectionResizeMode(kStickColumn, QHeaderView::Interactive);
    columns->setSectionHidden(kStickColumn, true);
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(columns, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& at) {
        QHeaderView* header = driveView->header();
        auto* menu = new QMenu(header);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* show = menu->addAction(tr("Show the &Stick Column"));
        show->setObjectName(QStringLiteral("showStickColumnAction"));
        show->setCheckable(true);
        show->setChecked(!header->isSectionHidden(kStickColumn));
        connect(show, &QAction::toggled, this, [this](bool on) {
            driveView->header()->setSectionHidden(kStickColumn, !on);
            fitStatusColumn();
        });
        menu->popup(header->mapToGlobal(at));
    });
    driveView->setTextElideMode(Qt::ElideMiddle);
    driveView->setToolTip(tr("Double-click item to remove it."));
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
    driveView->setAccessibleName(tr("Destination drives"));
    showFocusInList(driveView);
    driveView->setMinimumHeight(driveView->header()->sizeHint().height() +
                                4 * driveView->fontMetrics().height());

    // The mnemonics are unique across both windows that show the panel, together with the
    // source-list panel's and each window's own.
    refreshButton = makePushButton(this, "refreshButton", tr("&Refresh List"));
    //: Empties the list of drives to copy to.
    clearDrivesButton = makePushButton(this, "clearDrivesButton", tr("C&lear List"));
    checkAllButton = makePushButton(this, "checkAllButton", tr("Chec&k All"));
    uncheckAllButton = makePushButton(this, "uncheckAllButton", tr("&Uncheck All"));
    driveOptionButton = makePushButton(this, "driveOptionButton", QString());
    showDriveOption(false);
    layOut();

    connect(refreshButton, &QPushButton::clicked, this, &DriveListPanel::refresh);
    connect(clearDrivesButton, &QPushButton::clicked, this, &DriveListPanel::clearList);
    connect(checkAllButton, &QPushButton::clicked, this, &DriveListPanel::checkAll);
    connect(uncheckAllButton, &QPushButton::clicked, this, &DriveListPanel::uncheckAll);
    connect(driveOptionButton, &QPushButton::clicked, this, &DriveListPanel::openAllDrivesOption);
    // The listing sets the marks of its rows without this, and rebuilds once at its end.
    connect(&m_list, &DriveList::checkToggled, this, &DriveListPanel::checkChanged);
    connect(WindowBusy::of(this), &WindowBusy::changed, this, &DriveListPanel::updateCommands);
    if (events) {
        connect(events, &VolumeEvents::volumeArrived, this, &DriveListPanel::volumeChanged);
        connect(events, &VolumeEvents::volumeRemoved, this, &DriveListPanel::volumeChanged);
    }
    livePanels().append(this);
}

DriveListPanel::~DriveListPanel() {
    livePanels().removeAll(this);
}

void DriveListPanel::layOut() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kWindowSpacing);
    if (m_host == Host::MainWindow) {
        // The list over two rows of buttons: the drive option shares the second row with
        // the two marking buttons.
        for (int column = 0; column < 4; ++column)
            grid->setColumnStretch(column, 1);
        grid->addWidget(driveView, 0, 0, 1, 4);
        grid->addWidget(refreshButton, 1, 0, 1, 2);
        grid->addWidget(clearDrivesButton, 1, 2, 1, 2);
        grid->addWidget(checkAllButton, 2, 0);
        grid->addWidget(uncheckAllButton, 2, 1);
        grid->addWidget(driveOptionButton, 2, 2, 1, 2);
    } else {
        // The list, the drive option the width of it, then the buttons in rows of two.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        grid->addWidget(driveView, 0, 0, 1, 2);
        grid->addWidget(driveOptionButton, 1, 0, 1, 2);
        grid->addWidget(refreshButton, 2, 0);
        grid->addWidget(clearDrivesButton, 2, 1);
        grid->addWidget(checkAllButton, 3, 0);
        grid->addWidget(uncheckAllButton, 3, 1);
    }
    grid->setRowStretch(0, 1);
    fitStatusColumn();
    // A new listing may name other sticks.
    const auto refit = [this] { fitStatusColumn(); };
    connect(&m_list, &QAbstractItemModel::modelReset, this, refit);
    connect(&m_list, &QAbstractItemModel::rowsInserted, this, refit);
    connect(&m_list, &QAbstractItemModel::rowsRemoved, this, refit);
    connect(&m_list, &QAbstractItemModel::layoutChanged, this, refit);
    // Label, size and free space follow their contents; the status gives them room.
    connect(driveView->header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != 0 && column != 2 && column != kStickColumn)
            fitStatusColumn();
    });
}

void DriveListPanel::fitStatusColumn() {
    // The status column holds a run's progress whole where the list has room; its texts
    // change many times a second, so it keeps one width rather than following them. On a
    // narrow list (a scaled screen) it gives way before the size and free space do, down to
    // a percentage, and the mount path keeps room for an ellipsis.
    const QFontMetrics metrics = driveView->fontMetrics();
    const int margin = 2 * driveView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    const int wanted = metrics.horizontalAdvance(typicalLongStatus()) + margin;
    const int least = metrics.horizontalAdvance(QStringLiteral("Copying 100%")) + margin;
    QHeaderView* columns = driveView->header();
    // The stick column, while shown, is as wide as its widest text, up to a maker, a model
    // and the start of a serial number; the tooltip has the rest.
    int stick = 0;
    if (!columns->isSectionHidden(kStickColumn)) {
        stick = metrics.horizontalAdvance(
                    m_list.headerData(kStickColumn, Qt::Horizontal, Qt::DisplayRole).toString()) +
                margin;
        for (const DriveRow& row : m_list.rows())
            stick = std::max(stick, metrics.horizontalAdvance(row.stick.text()) + margin);
        stick = std::min(stick, metrics.horizontalAdvance(QString(24, QLatin1Char('x'))));
        if (columns->sectionSize(kStickColumn) != stick)
            columns->resizeSection(kStickColumn, stick);
    }
    const int others = columns->sectionSize(1) + columns->sectionSize(3) + columns->sectionSize(4) +
                       stick + metrics.horizontalAdvance(QStringLiteral("/…/")) + margin;
    const int room = driveView->viewport()->width() - others;
    const int width = std::clamp(room, least, std::max(least, wanted));
    if (columns->sectionSize(2) != width)
        driveView->header()->resizeSection(2, width);
}

QList<DriveListPanel*> DriveListPanel::all() {
    return livePanels();
}

QString DriveListPanel::hostName() const {
    return m_host == Host::MainWindow ? QStringLiteral("MainWindow")
                                      : QStringLiteral("SourceWindow");
}

QString DriveListPanel::location(const QString& handler) const {
    return QStringLiteral("DriveListPanel::") + handler + QStringLiteral(" (") + hostName() +
           QLatin1Char(')');
}

void DriveListPanel::listDrives() {
    if (m_host == Host::MainWindow)
        listMainWindowDrives(*this, m_volumes, m_dialogs);
    else
        listSourceWindowDrives(*this, m_volumes, m_dialogs);
}

QList<DriveRow> DriveListPanel::notMountedRows() {
    askForNotMounted();
    QList<DriveRow> rows;
    for (const UnmountedVolume& volume : std::as_const(m_notMounted))
        rows.append(DriveList::notMountedRow(volume.device, volume.label, volume.objectPath));
    return rows;
}

void DriveListPanel::askForNotMounted() {
    if (!m_udisks)
        return;
    // One question at a time; a listing meanwhile asks once more after the answer.
    if (m_askingForNotMounted) {
        m_askAgain = true;
        return;
    }
    m_askingForNotMounted = true;
    m_udisks->unmountedVolumes(this, [this](const QList<UnmountedVolume>& volumes) {
        m_askingForNotMounted = false;
        const bool again = std::exchange(m_askAgain, false);
        if (volumes != m_notMounted) {
            m_notMounted = volumes;
            // A run's list waits for its end, as it does for volume events.
            listWhenFree();
        } else if (again) {
            askForNotMounted();
        }
    });
}

void DriveListPanel::showDriveOption(bool allShown) {
    driveOptionButton->setText(allShown ? tr("Show Only USB &Drives In List")
                                        : tr("I &Don't See My Drive"));
}

void DriveListPanel::rebuildPlan() {
    if (m_rebuildPlan)
        m_rebuildPlan();
}

void DriveListPanel::refresh() {
    // The listing guards itself: it is also started by volume events and other windows.
    listDrives();
}

void DriveListPanel::clearList() {
    guardCommand(m_dialogs, location(QStringLiteral("clearList")), [&] {
        m_list.clear();
        rebuildPlan();
    });
}

void DriveListPanel::markAll(bool checked, const QString& handler) {
    guardCommand(m_dialogs, location(handler), [&] {
        if (!m_list.isEmpty())
            m_list.setAllChecked(checked);
        rebuildPlan();
    });
}

void DriveListPanel::checkAll() {
    markAll(true, QStringLiteral("checkAll"));
}

void DriveListPanel::uncheckAll() {
    markAll(false, QStringLiteral("uncheckAll"));
}

void DriveListPanel::openAllDrivesOption() {
    guardCommand(m_dialogs, location(QStringLiteral("openAllDrivesOption")), [&] {
        auto* options = new AllDrivesOptionWindow(m_dialogs, m_volumes);
        options->setAttribute(Qt::WA_DeleteOnClose);
        centreOver(options, window());
        options->show();
        options->setOpener(this);
        window()->hide();
    });
}

void DriveListPanel::checkChanged() {
    // Also while the window is busy: a mark changed during a run shows in the plan.
    guardCommand(m_dialogs, location(QStringLiteral("checkChanged")), [&] { rebuildPlan(); });
}

void DriveListPanel::removeSelected() {
    const QModelIndexList selected = driveView->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        m_list.removeAt(selected.first().row());
}

void DriveListPanel::keyPressed(int key) {
    if (key != Qt::Key_Delete || isRunning())
        return;
    guardCommand(m_dialogs, location(QStringLiteral("keyPressed")), [&] {
        if (WindowBusy::of(this)->isBusy() || m_list.isEmpty())
            return;
        removeSelected();
        rebuildPlan();
    });
}

void DriveListPanel::removeDoubleClicked() {
    if (isRunning())
        return;
    guardCommand(m_dialogs, location(QStringLiteral("removeDoubleClicked")), [&] {
        if (!WindowBusy::of(this)->isBusy() && !m_list.isEmpty())
            removeSelected();
        rebuildPlan();
    });
}

void DriveListPanel::listWhenFree() {
    if (isRunning())
        m_listAfterRun = true;
    else
        listDrives();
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
    // Stick care, for the ticked drives.
    QAction* check = menu->addAction(isChecking() ? tr("&Stop Checking") : tr("&Check Drives…"));
    check->setObjectName(QStringLiteral("checkDrivesAction"));
    connect(check, &QAction::triggered, this, &DriveListPanel::checkDrives);
    QAction* format = menu->addAction(tr("&Format…"));
    format->setObjectName(QStringLiteral("formatAction"));
    format->setEnabled(!isChecking());
    connect(format, &QAction::triggered, this, &DriveListPanel::formatDrives);
    menu->addSeparator();
    QAction* eject = menu->addAction(tr("&Eject"));
    eject->setObjectName(QStringLiteral("ejectAction"));
    const bool mounted = row >= 0 && row < m_list.count() && m_list.at(row).isMounted();
    // Without the disk service the entry stays, and says why it cannot eject.
    eject->setEnabled(mounted);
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
               tr("%1 cannot be ejected while files are being copied. Wait for the copy to "
                  "finish or stop it, then eject the drive.")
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
    const QString object = m_list.at(row).unmountedObject;
    m_udisks->mount(object, this, [this, object](const Result<QString>& mounted) {
        WindowBusy::of(this)->end(WindowBusy::Work::Mounting);
        if (!mounted) {
            notice(m_dialogs, mounted.error(), Dialogs::Icon::Exclamation);
            return;
        }
        // The mount table's event lists it too; listing now shows it without waiting, and
        // no longer as a stick waiting to be mounted.
        m_notMounted.removeIf(
            [&object](const UnmountedVolume& volume) { return volume.objectPath == object; });
        listDrives();
    });
}

void DriveListPanel::volumeChanged() {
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
    if (watched == driveView->viewport() && event->type() == QEvent::Resize)
        fitStatusColumn();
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

bool DriveListPanel::isChecking() const {
    return m_check && m_check->isActive();
}

void DriveListPanel::checkDrives() {
    if (isChecking()) {
        m_check->stop();
        return;
    }
    guardCommand(m_dialogs, location("checkDrives"), [&] {
        if (isRunning()) {
            notice(m_dialogs, tr("Drives cannot be checked while files are being copied."));
            return;
        }
        if (WindowBusy::of(this)->isBusy()) {
            notice(m_dialogs, tr("Drives cannot be checked until the window's current task "
                                 "has ended."));
            return;
        }
        const QList<RunDrive> drives = RunDrive::checkedIn(m_list);
        if (drives.isEmpty()) {
            notice(m_dialogs, tr("Tick at least one drive."));
            return;
        }
        if (!confirm(m_dialogs,
                     tr("Check %n drive(s)? The free space of each is written full and read "
                        "back, which takes about as long as filling it twice. Nothing on the "
                        "drives changes: the check removes its own files at the end.",
                        nullptr, static_cast<int>(drives.size()))))
            return;
        // A check runs once; each is a new one.
        if (m_check && m_check->state() == CapacityCheck::State::Ended) {
            m_check->deleteLater();
            m_check = nullptr;
        }
        if (!m_check) {
            m_check = new CapacityCheck(this);
            connect(m_check, &CapacityCheck::progress, this,
                    [this](const RunDrive& drive, const CheckProgress& snapshot) {
                        m_list.setProgress(m_list.indexOfRoot(drive.root), snapshot.percent(),
                                           snapshot.text());
                    });
            connect(m_check, &CapacityCheck::driveChecked, this,
                    [this](const RunDrive& drive, const CapacityResult& result) {
                        m_list.setStatus(m_list.indexOfRoot(drive.root), result.text());
                    });
            connect(m_check, &CapacityCheck::ended, this, [this](const CapacityReport& report) {
                WindowBusy::of(this)->end(WindowBusy::Work::Checking);
                const QString text =
                    (report.stopped ? tr("The check was stopped.")
                     : report.allHoldWhatTheyClaim()
                         ? tr("Every drive holds what it claims.")
                         : tr("Some drives hold less than they claim, or could not be checked.")) +
                    QStringLiteral("\n\n") + report.lines().join(QLatin1Char('\n'));
                notice(m_dialogs, text,
                       report.allHoldWhatTheyClaim() ? Dialogs::Icon::Information
                                                     : Dialogs::Icon::Exclamation);
            });
        }
        WindowBusy::of(this)->begin(WindowBusy::Work::Checking);
        m_check->start(drives);
    });
}

void DriveListPanel::formatDrives() {
    guardCommand(m_dialogs, location("formatDrives"), [&] {
        // A walk, a mount, a check or another formatting ends first; a run is refused by the
        // formatter itself, with its own words.
        if (!isRunning() && WindowBusy::of(this)->isBusy()) {
            notice(m_dialogs, tr("Drives cannot be formatted until the window's current task "
                                 "has ended."));
            return;
        }
        const QString reason = StickFormatter::unavailableReason(m_udisks);
        if (!reason.isEmpty()) {
            notice(m_dialogs, reason, Dialogs::Icon::Exclamation);
            return;
        }
        if (!m_formatter) {
            m_formatter = new StickFormatter(
                m_volumes, *m_udisks, [this] { return isRunning(); }, this);
            connect(m_formatter, &StickFormatter::refused, this,
                    [this](const FormatRefusal& refusal) {
                        WindowBusy::of(this)->end(WindowBusy::Work::Mounting);
                        notice(m_dialogs, refusal.text, Dialogs::Icon::Exclamation);
                    });
            connect(m_formatter, &StickFormatter::prepared, this, [this] {
                if (!confirm(m_dialogs, m_formatter->question(), Dialogs::Icon::Exclamation)) {
                    m_formatter->cancel();
                    WindowBusy::of(this)->end(WindowBusy::Work::Mounting);
                    return;
                }
                m_formatter->start();
            });
            connect(m_formatter, &StickFormatter::ended, this,
                    [this](const QList<FormatOutcome>& outcomes) {
                        WindowBusy::of(this)->end(WindowBusy::Work::Mounting);
                        QStringList lines;
                        for (const FormatOutcome& outcome : outcomes)
                            lines.append(outcome.text());
                        listDrives();
                        notice(m_dialogs, lines.join(QLatin1Char('\n')));
                    });
        }
        const QStringList roots = m_list.checkedRoots();
        if (roots.isEmpty()) {
            notice(m_dialogs, tr("Tick at least one drive."));
            return;
        }
        const QString label = askFormatLabel(m_dialogs, m_list, roots);
        if (label.isEmpty())
            return;
        WindowBusy::of(this)->begin(WindowBusy::Work::Mounting);
        m_formatter->prepare({roots, QString(), label});
    });
}
