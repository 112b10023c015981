// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/MainWindow.h"

#include "core/drives/DriveListing.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/run/AtOnceRun.h"
#include "core/run/RunSession.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"
#include "gui/panels/DriveListPanel.h"
#include "gui/panels/SourceListPanel.h"
#include "gui/panels/SourceListView.h"
#include "gui/windows/PlanPreview.h"
#include "platform/Volumes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Inside a frame, positions count from the frame's own corner.
QRect inFrame(int left, int top, int width, int height) {
    return twipsRect(left, top, width, height);
}

// The widths were drawn for a narrower font than a Linux desktop's; an option is widened
// where its caption would otherwise be cut off.
QRadioButton* makeOption(QGroupBox* frame, const char* name, const QString& caption,
                         const QRect& geometry) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(QString::fromLatin1(name));
    QRect wide = geometry;
    wide.setWidth(std::max(geometry.width(), option->sizeHint().width()));
    option->setGeometry(wide);
    return option;
}

// The blank stretch in the middle of the fourth option's caption, where its count goes,
// in the frame's coordinates: from the end of "Copy to" to the start of "drives".
QRect captionGap(const QRadioButton* option, const QString& before, const QString& gap) {
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    const QRect contents =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    const QFontMetrics metrics(option->font());
    const int left = contents.left() + metrics.horizontalAdvance(before);
    return QRect(option->x() + left, option->y(), metrics.horizontalAdvance(gap), option->height());
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption,
                     const QRect& geometry) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(geometry);
    return frame;
}

// A whole number as the box shows it: no fraction, and no "-0".
QString wholeNumberText(double value) {
    return QString::number(std::nearbyint(value) + 0.0, 'f', 0);
}

const char* const kOptionKeys[] = {SettingKeys::OneDriveAtATime, SettingKeys::ThreeDrivesAtATime,
                                   SettingKeys::FiveDrivesAtATime,
                                   SettingKeys::CustomDrivesAtATime};
} // namespace

MainWindow::MainWindow(Dialogs& dialogs, std::function<void()> showChooser,
                       std::function<void()> endProgram, QWidget* parent)
    : MainWindow(dialogs, std::move(showChooser), std::move(endProgram), nullptr, nullptr, parent) {
}

MainWindow::MainWindow(Dialogs& dialogs, std::function<void()> showChooser,
                       std::function<void()> endProgram, Volumes& volumes, VolumeEvents* events,
                       QWidget* parent)
    : MainWindow(dialogs, std::move(showChooser), std::move(endProgram), &volumes, events, parent) {
}

MainWindow::MainWindow(Dialogs& dialogs, std::function<void()> showChooser,
                       std::function<void()> endProgram, Volumes* volumes, VolumeEvents* events,
                       QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_showChooser(std::move(showChooser)),
      m_endProgram(std::move(endProgram)) {
    setObjectName(QStringLiteral("MainWindow"));
    setFixedSize(twipsToPixels(15960), twipsToPixels(7245));
    m_plan.setObjectName(QStringLiteral("copyPlan"));
    buildControls(volumes, events);

    AtOnceRun::Hooks hooks;
    hooks.setStatusLine = [this](const QString& text) { statusLabel->setText(text); };
    auto* session = new RunSession(this);
    hooks.setRunning = [this, session](bool running) {
        setRunning(running);
        if (running)
            session->runStarted(m_run->copyRun());
        else
            session->runEnded(isActiveWindow());
    };
    hooks.showDriveRow = [this](int row) {
        drivePanel->driveView->scrollTo(driveList().index(row, 0));
    };
    hooks.dotsThatFit = [this](const QString& base) {
        const QFontMetrics metrics(statusLabel->font());
        const int room = statusLabel->contentsRect().width() -
                         2 * std::max(statusLabel->indent(), 0) - metrics.horizontalAdvance(base);
        return room / std::max(metrics.horizontalAdvance(QLatin1Char('.')), 1);
    };
    hooks.ended = [this] { runEnded(); };
    hooks.preserveDepth = [this] { return PreserveDepthFromText(depthEdit->text()); };
    hooks.verify = [this] { return verifyCheck->isChecked(); };
    hooks.canEject = [this] { return drivePanel->canEject(); };
    hooks.eject = [this](const QStringList& roots) {
        for (const QString& root : roots)
            drivePanel->ejectDrive(root);
    };
    m_run = new AtOnceRun(m_sources, driveList(), m_plan, m_dialogs, std::move(hooks), this);

    load();
}

MainWindow::~MainWindow() {
    // The run and the panels refer to the lists this window owns, which go before the
    // window's children would.
    delete m_run;
    m_run = nullptr;
    delete sourcePanel;
    sourcePanel = nullptr;
    delete drivePanel;
    drivePanel = nullptr;
}

DriveList& MainWindow::driveList() {
    return drivePanel->driveList();
}

void MainWindow::buildControls(Volumes* volumes, VolumeEvents* events) {
    backButton = makePushButton(this, "backButton", QStringLiteral("< Back"),
                                twipsRect(120, 120, 3840, 405));
    helpButton =
        makePushButton(this, "helpButton", QStringLiteral("Help"), twipsRect(4080, 120, 3840, 405));

    sourcePanel = new SourceListPanel(
        m_sources, m_dialogs, QStringLiteral("Form6"), SourceListPanel::kMainWindowLayout,
        [this] {
            // A changed source list makes the last run's results old news.
            if (m_run && !m_copying)
                m_run->clearResults();
            rebuildPlan();
        },
        this);

    depthFrame = makeFrame(this, "depthFrame",
                           QStringLiteral("How many subfolders would you like to preserve when "
                                          "copying? (default = 0)"),
                           twipsRect(120, 4300, 7800, 800));
    depthEdit = new QLineEdit(depthFrame);
    depthEdit->setObjectName(QStringLiteral("depthEdit"));
    depthEdit->setGeometry(inFrame(240, 300, 5775, 345));
    depthHelpButton = makePushButton(depthFrame, "depthHelpButton", QStringLiteral("Help"),
                                     inFrame(6120, 300, 1455, 345));

    // Without volumes of the caller's, the panel takes the system's, and UDisks2 with them.
    const auto rebuild = [this] { rebuildPlan(); };
    drivePanel = volumes ? new DriveListPanel(DriveListPanel::Host::MainWindow, 2000, m_dialogs,
                                              rebuild, *volumes, events, this)
                         : new DriveListPanel(DriveListPanel::Host::MainWindow, 2000, m_dialogs,
                                              rebuild, this);

    previewFrame = makeFrame(this, "previewFrame", QStringLiteral("Summary/Preview Before Copying"),
                             twipsRect(8040, 2700, 7800, 1530));
    previewView = new PlanPreview(m_plan, m_dialogs, previewFrame);
    previewView->setObjectName(QStringLiteral("previewView"));
    previewView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    previewView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    previewView->setGeometry(inFrame(240, 300, 7300, 1065));

    copyOptionsFrame = makeFrame(this, "copyOptionsFrame", QStringLiteral("Copy Options"),
                                 twipsRect(8040, 4300, 7800, 1815));
    oneAtATimeOption =
        makeOption(copyOptionsFrame, "oneAtATimeOption",
                   QStringLiteral("Copy to 1 drive at a time"), inFrame(240, 270, 2385, 285));
    threeAtATimeOption =
        makeOption(copyOptionsFrame, "threeAtATimeOption",
                   QStringLiteral("Copy to 3 drives at a time"), inFrame(240, 615, 2505, 285));
    fiveAtATimeOption =
        makeOption(copyOptionsFrame, "fiveAtATimeOption",
                   QStringLiteral("Copy to 5 drives at a time"), inFrame(240, 975, 2625, 285));
    const QString before = QStringLiteral("Copy to");
    const QString gap(14, QLatin1Char(' '));
    customCountOption = makeOption(copyOptionsFrame, "customCountOption",
                                   before + gap + QStringLiteral("drives at a time"),
                                   inFrame(240, 1320, 2865, 285));
    // Made after customCountOption, so it lies on top of that caption: centred in its gap, whatever
    // the width of the font's letters and blanks.
    driveCountEdit = new QLineEdit(copyOptionsFrame);
    driveCountEdit->setObjectName(QStringLiteral("driveCountEdit"));
    QRect count = inFrame(1200, 1290, 495, 330);
    count.moveCenter(
        QPoint(captionGap(customCountOption, before, gap).center().x(), count.center().y()));
    driveCountEdit->setGeometry(count);
    batchHelpButton = makePushButton(copyOptionsFrame, "batchHelpButton", QStringLiteral("?"),
                                     inFrame(6840, 300, 720, 405));
    verifyCheck = new QCheckBox(QStringLiteral("Verify after copying"), copyOptionsFrame);
    verifyCheck->setObjectName(QStringLiteral("verifyCheck"));
    verifyCheck->setToolTip(QStringLiteral(
        "Reads every stick back after copying and compares it with the source. This finds "
        "sticks that lose data, such as worn flash or sticks that claim more room than they "
        "have."));
    verifyCheck->setGeometry(inFrame(4200, 975, 3300, 285));
    connect(verifyCheck, &QCheckBox::toggled, this, [this](bool on) {
        Trap trap(m_dialogs, QStringLiteral("Form6.Check1_Click"));
        trap.step(100, [&] {
            return SettingsStore::write(SettingKeys::Verify, SettingText::fromFlag(on));
        });
    });

    startStopButton = makePushButton(this, "startStopButton", QStringLiteral("Start Copying"),
                                     twipsRect(8040, 6220, 7800, 405));
    statusLabel = new QLabel(QStringLiteral("Status: Ready"), this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setGeometry(twipsRect(8040, 6730, 7800, 405));
    statusLabel->setIndent(4);

    connect(startStopButton, &QPushButton::clicked, this, &MainWindow::startOrStop);
    // A run's own busy state leaves its stop button live; a walk or a mount turns it off.
    connect(WindowBusy::of(this), &WindowBusy::changed, this,
            [this](bool busy) { startStopButton->setEnabled(!busy || m_copying); });
    connect(depthHelpButton, &QPushButton::clicked, this, &MainWindow::showDepthHelp);
    connect(helpButton, &QPushButton::clicked, this, &MainWindow::showHelp);
    connect(batchHelpButton, &QPushButton::clicked, this, &MainWindow::showBatchHelp);
    connect(backButton, &QPushButton::clicked, this, &MainWindow::backToChooser);
    const QRadioButton* options[] = {oneAtATimeOption, threeAtATimeOption, fiveAtATimeOption,
                                     customCountOption};
    for (int i = 0; i < 4; ++i) {
        // A click selects; the option losing its mark on the way says nothing.
        connect(options[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                copyOptionChosen(i + 1);
        });
    }
    // Every change counts, also the ones the load and the plan rebuild make.
    connect(driveCountEdit, &QLineEdit::textChanged, this, &MainWindow::storeDriveCount);
    connect(depthEdit, &QLineEdit::textChanged, this, &MainWindow::depthChanged);
    driveCountEdit->installEventFilter(this);
    depthEdit->installEventFilter(this);
}

void MainWindow::load() {
    Trap trap(m_dialogs, QStringLiteral("Form6.Form_Load"));
    trap.step(100, [&] {
        applyCommonColouring(this);
        // A frame draws its own panel in the colour it was given, shaded by the style; an
        // option or label filled on top of it would show as a patch of another shade.
        for (QGroupBox* frame : findChildren<QGroupBox*>())
            for (QWidget* control : frame->findChildren<QWidget*>())
                if (qobject_cast<QRadioButton*>(control) || qobject_cast<QLabel*>(control))
                    control->setAutoFillBackground(false);
    });
    trap.step(102, [&] {
        applyCaptionAndIcon(this);
        HoverPointer::of(this);
    });
    if (trap.decide(104, [&] { return handPointerExists(); }))
        trap.step(106, [&] { return loadHandPointer(this); });
    // The lists' models name their columns; the load sets their widths.
    trap.step(110,
              [&] { sourcePanel->sourceView->header()->resizeSection(0, twipsToPixels(7000)); });
    QTreeView* drives = drivePanel->driveView;
    trap.step(118, [&] { drives->setColumnWidth(0, twipsToPixels(1850)); });
    // The Status column carries each drive's progress ("Copying 42% · 9.8 MB/s · 0:31
    // left"); it takes the room a label seldom needs.
    trap.step(120, [&] { drives->setColumnWidth(1, twipsToPixels(1500)); });
    trap.step(122, [&] { drives->setColumnWidth(2, twipsToPixels(3650)); });
    trap.step(
        128, [&] { driveCountEdit->setText(SettingsStore::value(SettingKeys::CustomDriveCount)); });
    QRadioButton* options[] = {oneAtATimeOption, threeAtATimeOption, fiveAtATimeOption,
                               customCountOption};
    for (int i = 0; i < 4; ++i)
        trap.step(130 + 2 * i,
                  [&] { options[i]->setChecked(SettingsStore::flag(kOptionKeys[i])); });
    if (trap.decide(138, [&] { return customCountOption->isChecked(); }))
        trap.step(140, [&] { driveCountEdit->setEnabled(true); });
    else
        trap.step(142, [&] { driveCountEdit->setEnabled(false); });
    trap.step(144, [&] { drivePanel->listDrives(); });
    trap.step(145, [&] {
        const QSignalBlocker quiet(verifyCheck);
        verifyCheck->setChecked(SettingText::verifyAfterCopying());
    });
    trap.step(146, [&] { depthEdit->setText(SettingsStore::value(SettingKeys::Preserve)); });
    trap.step(148, [&] {
        QPalette colours = statusLabel->palette();
        colours.setColor(QPalette::Window, Qt::white);
        statusLabel->setPalette(colours);
        statusLabel->setAutoFillBackground(true);
    });
}

void MainWindow::rebuildPlan() {
    // The panels' own construction can ask before the window is complete.
    if (!drivePanel || !previewView || !driveCountEdit || !depthEdit)
        return;
    // The preview and the statuses describe the run while it goes; changes wait for its end.
    if (m_copying) {
        m_rebuildAfterRun = true;
        return;
    }
    const PlanSummary summary = rebuildMainWindowPlan(m_sources, driveList(), m_plan,
                                                      PreserveDepthFromText(depthEdit->text()));
    if (m_run)
        m_run->applyResults();
    previewView->refresh();
    if (summary.checkedDrives != 0)
        driveCountEdit->setText(QString::number(summary.checkedDrives));
}

void MainWindow::startOrStop() {
    // While a run goes, the button reads "Stop Copying".
    if (m_copying) {
        m_run->stop();
        return;
    }
    // A walk or a mount under way ends first (the button is off meanwhile).
    if (WindowBusy::of(this)->isBusy())
        return;
    const int size = AtOnceRun::batchSize(
        oneAtATimeOption->isChecked(), threeAtATimeOption->isChecked(),
        fiveAtATimeOption->isChecked(), customCountOption->isChecked(), driveCountEdit->text());
    m_run->startOrStop(size);
}

void MainWindow::setRunning(bool running) {
    m_copying = running;
    startStopButton->setText(running ? QStringLiteral("Stop Copying")
                                     : QStringLiteral("Start Copying"));
    // What would change what the run writes, or what the window shows of it, waits; Help,
    // the preview's scrolling and the stop button stay live. The lists' panels follow the
    // window's busy state.
    for (QWidget* control :
         std::initializer_list<QWidget*>{depthEdit, oneAtATimeOption, threeAtATimeOption,
                                         fiveAtATimeOption, customCountOption, verifyCheck})
        control->setEnabled(!running);
    driveCountEdit->setEnabled(!running && customCountOption->isChecked());
    if (running)
        WindowBusy::of(this)->begin(WindowBusy::Work::Copying);
    else
        WindowBusy::of(this)->end(WindowBusy::Work::Copying);
    drivePanel->setRunning(running);
    if (!running && m_rebuildAfterRun) {
        m_rebuildAfterRun = false;
        rebuildPlan();
    }
}

bool MainWindow::mayLeave(std::function<void()> after) {
    if (!m_copying)
        return true;
    if (!m_run->isRunning()) {
        // Stopping already; the window goes once the run has ended.
        m_afterRun = std::move(after);
        return false;
    }
    if (confirm(m_dialogs, QStringLiteral("Copying is in progress. Stop copying?"))) {
        m_afterRun = std::move(after);
        m_run->stop();
    }
    return false;
}

void MainWindow::runEnded() {
    if (auto after = std::exchange(m_afterRun, nullptr))
        after();
}

QString MainWindow::preserveDepthHelp() {
    return QStringLiteral(
               "This is an advanced feature. You can just leave this as 0 unless you are "
               "unhappy with the copying results of this software and want more control.\r\r") +
           QStringLiteral("Let's say, for example, there is a source file item called:\r\n") +
           QStringLiteral("/home/anna/test/text/testing/1.txt\r\n\r\n") +
           QStringLiteral("and there is a destination drive item called:\r\r\n") +
           QStringLiteral("/media/anna/STICK/\r\n\r\n") +
           QStringLiteral("If this text box is 0 then /media/anna/STICK/1.txt is manifested.\r\n") +
           QStringLiteral(
               "If this text box is 1 then /media/anna/STICK/testing/1.txt is manifested.\r\n") +
           QStringLiteral("If this text box is 2 then /media/anna/STICK/text/testing/1.txt is "
                          "manifested.\r\n") +
           QStringLiteral("If this text box is 3 (or greater) then "
                          "/media/anna/STICK/test/text/testing/1.txt is manifested.");
}

QString MainWindow::contactHelp() {
    return QStringLiteral("Questions or suggestions? Please send them to us through our contact "
                          "page: https://www.venmarrow.net/contact");
}

QString MainWindow::mainHelp() {
    const QString paragraph = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Quorvel copies the same files onto many USB sticks.") + paragraph +
           QStringLiteral("At once (this window): add files and folders on the left, tick the "
                          "sticks on the right, check the preview and press Start Copying. "
                          "\"Copy to 1, 3 or 5 drives at a time\" sets how many sticks are "
                          "written together: several at once finish sooner, one at a time "
                          "hands out each stick finished. \"Verify after copying\" reads every "
                          "file back from the stick and compares it with the source.") +
           paragraph +
           QStringLiteral("One at a time (chosen in the first window): each stick put in the "
                          "slot is filled as soon as it is mounted, and the log lists every file "
                          "and what each stick received; take it out and put in the next.") +
           paragraph +
           QStringLiteral("Where things land: a file goes to the top of the stick "
                          "(/home/anna/1.txt becomes /media/anna/STICK/1.txt). A folder's "
                          "contents go to the top of the stick as well; with 1 in the "
                          "subfolders box they land in a folder of its name "
                          "(/home/anna/Photos/ becomes /media/anna/STICK/Photos/).") +
           paragraph + contactHelp();
}

QString MainWindow::batchHelp() {
    return QStringLiteral("This feature copies to several drives at the same time. Sticks write "
                          "slowly, so several at once are done much sooner than one after "
                          "another. With one at a time, each stick is finished before the next "
                          "one starts, so it can be handed out while the others fill.");
}

void MainWindow::showDepthHelp() {
    Trap trap(m_dialogs, QStringLiteral("Form6.PushButton13_Click"));
    trap.step(100, [&] { notice(m_dialogs, preserveDepthHelp()); });
}

void MainWindow::showHelp() {
    Trap trap(m_dialogs, QStringLiteral("Form6.PushButton14_Click"));
    trap.step(100, [&] { notice(m_dialogs, mainHelp()); });
}

void MainWindow::showBatchHelp() {
    Trap trap(m_dialogs, QStringLiteral("Form6.PushButton15_Click"));
    trap.step(100, [&] { notice(m_dialogs, batchHelp()); });
}

void MainWindow::backToChooser() {
    if (!mayLeave([this] { backToChooser(); }))
        return;
    Trap trap(m_dialogs, QStringLiteral("Form6.PushButton16_Click"));
    trap.step(100, [&] {
        if (m_showChooser)
            m_showChooser();
    });
    trap.step(102, [&] { hide(); });
}

void MainWindow::copyOptionChosen(int index) {
    Trap trap(m_dialogs, QStringLiteral("Form6.Option%1_Click").arg(index));
    const QRadioButton* options[] = {oneAtATimeOption, threeAtATimeOption, fiveAtATimeOption,
                                     customCountOption};
    for (int i = 0; i < 4; ++i) {
        trap.step(100 + 2 * i, [&] {
            return SettingsStore::write(kOptionKeys[i],
                                        SettingText::fromFlag(options[i]->isChecked()));
        });
    }
    if (trap.decide(108, [&] { return customCountOption->isChecked(); }))
        trap.step(110, [&] { driveCountEdit->setEnabled(true); });
    else
        trap.step(112, [&] { driveCountEdit->setEnabled(false); });
}

void MainWindow::storeDriveCount() {
    Trap trap(m_dialogs, QStringLiteral("Form6.Text1_Change"));
    trap.step(100, [&] {
        return SettingsStore::write(SettingKeys::CustomDriveCount, driveCountEdit->text());
    });
}

void MainWindow::checkDriveCount() {
    Trap trap(m_dialogs, QStringLiteral("Form6.Text1_LostFocus"));
    const Result<double> number = SettingText::toNumber(driveCountEdit->text());
    if (number) {
        double value = number.value();
        if (value > 26) {
            trap.step(102, [&] { driveCountEdit->setText(QStringLiteral("26")); });
            value = 26;
        }
        trap.step(104, [&] { driveCountEdit->setText(wholeNumberText(value)); });
        return;
    }
    trap.step(106, [&] { notice(m_dialogs, QStringLiteral("Must be a numerical value.")); });
    trap.step(108, [&] { returnFocusTo(driveCountEdit); });
}

void MainWindow::depthChanged() {
    Trap trap(m_dialogs, QStringLiteral("Form6.Text2_Change"));
    trap.step(100, [&] { rebuildPlan(); });
    trap.step(102, [&] { return SettingsStore::write(SettingKeys::Preserve, depthEdit->text()); });
}

void MainWindow::checkDepth() {
    Trap trap(m_dialogs, QStringLiteral("Form6.Text2_LostFocus"));
    if (SettingText::toNumber(depthEdit->text()))
        return;
    trap.step(100, [&] { notice(m_dialogs, QStringLiteral("Must be a numeric entry.")); });
    trap.step(102, [&] { returnFocusTo(depthEdit); });
}

void MainWindow::returnFocusTo(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == driveCountEdit || box == depthEdit)) {
        if (event->type() == QEvent::FocusIn && box == driveCountEdit) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, driveCountEdit, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Only the user moving to another control of this window leaves the box;
            // another window, a message box or a menu taking over does not, nor the
            // program putting the focus back into a box that refused its text.
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
                // Checked once the focus has arrived where it goes, never in the middle of
                // handing it over.
                QPointer<QLineEdit> left(box);
                QTimer::singleShot(0, this, [this, left] {
                    if (!left || !isVisible())
                        return;
                    if (left == driveCountEdit)
                        checkDriveCount();
                    else
                        checkDepth();
                });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::endProgram() {
    if (m_endProgram)
        m_endProgram();
    else
        QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The program never ends with a run going: the user is asked, and a stopped run first
    // syncs what it wrote and shows its report.
    if (!mayLeave([this] { close(); })) {
        event->ignore();
        return;
    }
    Trap trap(m_dialogs, QStringLiteral("Form6.Form_Unload"));
    trap.step(100, [&] {
        return SettingsStore::write(SettingKeys::WindowToReopen,
                                    QString::number(ReopenedWindow::Main));
    });
    event->accept();
    endProgram();
}
