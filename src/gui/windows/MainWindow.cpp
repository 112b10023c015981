// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/MainWindow.h"

#include "core/drives/DriveListing.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/run/AtOnceRun.h"
#include "core/run/DriveTally.h"
#include "core/run/RunReportFile.h"
#include "core/run/RunSession.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/KeyboardAccess.h"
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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
QRadioButton* makeOption(QGroupBox* frame, const char* name, const QString& caption) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(QString::fromLatin1(name));
    return option;
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

// A click on a caption standing apart from its option chooses the option, as a click on
// the option's own caption does.
class ClickChooses : public QObject {
public:
    ClickChooses(QAbstractButton* option, QObject* parent) : QObject(parent), m_option(option) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_option->isEnabled())
            m_option->click();
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton* m_option;
};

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
    m_plan.setObjectName(QStringLiteral("copyPlan"));
    buildControls(volumes, events);

    m_run = new AtOnceRun(m_sources, driveList(), m_plan, m_dialogs, this);
    auto* session = new RunSession(this);
    connect(m_run, &AtOnceRun::runningChanged, this, [this, session](bool running) {
        setRunning(running);
        if (running)
            session->runStarted(m_run->copyRun());
        else
            session->runEnded(isActiveWindow());
    });
    connect(m_run, &AtOnceRun::driveStarted, this,
            [this](int row) { drivePanel->driveView->scrollTo(driveList().index(row, 0)); });
    connect(m_run, &AtOnceRun::ejectRequested, this, [this](const QStringList& roots) {
        for (const QString& root : roots)
            drivePanel->ejectDrive(root);
    });
    connect(m_run, &AtOnceRun::ended, this, &MainWindow::runEnded);
    connect(m_run, &AtOnceRun::drivesFormatted, drivePanel, &DriveListPanel::listWhenFree);
    m_statusTimer.setInterval(100);
    connect(&m_statusTimer, &QTimer::timeout, this, &MainWindow::animateStatusLine);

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
    // The mnemonics are unique across the window and the two panels it shows.
    backButton = makePushButton(this, "backButton", tr("< &Back"));
    helpButton = makePushButton(this, "helpButton", tr("&Help"));

    sourcePanel = new SourceListPanel(
        m_sources, m_dialogs, QStringLiteral("MainWindow"),
        [this] {
            // A changed source list makes the last run's results old news.
            if (m_run && !m_copying)
                m_run->clearResults();
            rebuildPlan();
        },
        this);

    // The question heads its frame and wraps where the window is narrow (a scaled-up
    // screen) rather than pushing the window wider than the screen.
    depthFrame = makeFrame(this, "depthFrame", QString());
    depthQuestion = new QLabel(tr("Ho&w many subfolders would you like to preserve when copying? "
                                  "(default = 0)"),
                               depthFrame);
    depthQuestion->setObjectName(QStringLiteral("depthQuestion"));
    depthQuestion->setWordWrap(true);
    depthSpin = new QSpinBox(depthFrame);
    depthSpin->setObjectName(QStringLiteral("depthSpin"));
    depthSpin->setRange(0, kMostFoldersKept);
    depthQuestion->setBuddy(depthSpin);
    //: The help button beside the box for the subfolders to preserve.
    depthHelpButton = makePushButton(depthFrame, "depthHelpButton", tr("Hel&p"));
    auto* depthGrid = new QGridLayout(depthFrame);
    depthGrid->setVerticalSpacing(4);
    depthGrid->addWidget(depthQuestion, 0, 0, 1, 2);
    depthGrid->addWidget(depthSpin, 1, 0);
    depthGrid->addWidget(depthHelpButton, 1, 1);
    depthGrid->setColumnStretch(0, 4);
    depthGrid->setColumnStretch(1, 1);
    sourcePanel->setBetweenListAndButtons(depthFrame);

    // Without volumes of the caller's, the panel takes the system's, and UDisks2 with them.
    const auto rebuild = [this] { rebuildPlan(); };
    drivePanel =
        volumes ? new DriveListPanel(DriveListPanel::Host::MainWindow, m_dialogs, rebuild, *volumes,
                                     events, this)
                : new DriveListPanel(DriveListPanel::Host::MainWindow, m_dialogs, rebuild, this);

    previewFrame = makeFrame(this, "previewFrame", tr("Summary/Preview Before Copying"));
    previewView = new PlanPreview(m_plan, m_dialogs, previewFrame);
    previewView->setObjectName(QStringLiteral("previewView"));
    previewView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    previewView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    previewView->setMinimumHeight(4 * previewView->fontMetrics().lineSpacing() +
                                  2 * previewView->frameWidth() +
                                  2 * int(previewView->document()->documentMargin()));
    (new QVBoxLayout(previewFrame))->addWidget(previewView);

    copyOptionsFrame = makeFrame(this, "copyOptionsFrame", tr("Copy Options"));
    oneAtATimeOption =
        makeOption(copyOptionsFrame, "oneAtATimeOption", tr("Copy to &1 drive at a time"));
    threeAtATimeOption =
        makeOption(copyOptionsFrame, "threeAtATimeOption", tr("Copy to &3 drives at a time"));
    fiveAtATimeOption =
        makeOption(copyOptionsFrame, "fiveAtATimeOption", tr("Copy to &5 drives at a time"));
    // "Copy to [count] drives at a time": the count stands between the option's words, and
    // a click on the words after it chooses the option as well. The sentence is translated
    // whole and split where the count stands.
    //: %1 is a box where the user types the number of drives; the words before it are the
    //: caption of an option button, the words after it a text beside the box.
    const QString countSentence = tr("Cop&y to %1 drives at a time");
    const qsizetype countAt = countSentence.indexOf(QLatin1String("%1"));
    customCountOption =
        makeOption(copyOptionsFrame, "customCountOption", countSentence.left(countAt).trimmed());
    // Linux has no drive letters to run out of: as many drives at a time as a run takes.
    driveCountSpin = new QSpinBox(copyOptionsFrame);
    driveCountSpin->setObjectName(QStringLiteral("driveCountSpin"));
    driveCountSpin->setRange(1, 255);
    auto* countWords = new QLabel(
        countAt < 0 ? QString() : countSentence.mid(countAt + 2).trimmed(), copyOptionsFrame);
    countWords->setObjectName(QStringLiteral("driveCountWords"));
    countWords->installEventFilter(new ClickChooses(customCountOption, countWords));
    //: A small button that explains the copy options.
    batchHelpButton = makePushButton(copyOptionsFrame, "batchHelpButton", tr("?"));
    batchHelpButton->setMaximumWidth(twipsToPixels(720));
    verifyCheck = new QCheckBox(tr("&Verify after copying"), copyOptionsFrame);
    verifyCheck->setObjectName(QStringLiteral("verifyCheck"));
    verifyCheck->setToolTip(
        tr("Reads every stick back after copying and compares it with the source. This finds "
           "sticks that lose data, such as worn flash or sticks that claim more room than they "
           "have."));
    // Re-issuing sticks that hold last term's set: only what differs is written. The rarer
    // choices (comparing contents, removing what the set does not have) wait in a menu.
    onlyChangedCheck = new QCheckBox(tr("Copy only chan&ged files"), copyOptionsFrame);
    onlyChangedCheck->setObjectName(QStringLiteral("onlyChangedCheck"));
    onlyChangedCheck->setToolTip(
        tr("A file a stick already has with the same size and time as the source's is left as "
           "it is, so filling sticks again after a small change takes seconds."));
    moreOptionsButton = new QToolButton(copyOptionsFrame);
    moreOptionsButton->setObjectName(QStringLiteral("moreOptionsButton"));
    moreOptionsButton->setText(QStringLiteral("…"));
    moreOptionsButton->setAccessibleName(tr("More copy options"));
    moreOptionsButton->setToolTip(tr("More copy options"));
    moreOptionsButton->setPopupMode(QToolButton::InstantPopup);
    auto* moreOptions = new QMenu(moreOptionsButton);
    compareContentAction = moreOptions->addAction(tr("Compare File &Contents, Not Size And Time"));
    compareContentAction->setObjectName(QStringLiteral("compareContentAction"));
    compareContentAction->setCheckable(true);
    mirrorAction = moreOptions->addAction(tr("&Remove Files That Are Not In The Set"));
    mirrorAction->setObjectName(QStringLiteral("mirrorAction"));
    mirrorAction->setCheckable(true);
    moreOptions->addSeparator();
    // Erasing every ticked stick is asked anew each run and each time the program starts:
    // it is never stored.
    formatFirstAction = moreOptions->addAction(tr("&Format Before Copying"));
    formatFirstAction->setObjectName(QStringLiteral("formatFirstAction"));
    formatFirstAction->setCheckable(true);
    moreOptionsButton->setMenu(moreOptions);
    const auto storeFlag = [this](const char* key) {
        return [this, key](bool on) {
            guardCommand(m_dialogs, QStringLiteral("MainWindow::%1 toggled").arg(key),
                         [&] { return SettingsStore::write(key, SettingText::fromFlag(on)); });
        };
    };
    connect(verifyCheck, &QCheckBox::toggled, this, storeFlag(SettingKeys::Verify));
    connect(onlyChangedCheck, &QCheckBox::toggled, this, storeFlag(SettingKeys::OnlyChanged));
    connect(onlyChangedCheck, &QCheckBox::toggled, compareContentAction, &QAction::setEnabled);
    connect(compareContentAction, &QAction::toggled, this, storeFlag(SettingKeys::CompareContent));
    connect(mirrorAction, &QAction::toggled, this, storeFlag(SettingKeys::Mirror));
    m_tally = new DriveTally(this);
    connect(m_tally, &DriveTally::ready, previewView, &PlanPreview::setDriveLines);
    for (QAction* option : {compareContentAction, mirrorAction, formatFirstAction})
        connect(option, &QAction::toggled, this, &MainWindow::retally);
    connect(onlyChangedCheck, &QCheckBox::toggled, this, &MainWindow::retally);

    // The options down the left, "?" at the top right, the check boxes under the options:
    // beside them they would make the frame too wide for a scaled screen in the longer
    // languages.
    auto* optionGrid = new QGridLayout(copyOptionsFrame);
    optionGrid->setVerticalSpacing(0);
    optionGrid->addWidget(oneAtATimeOption, 0, 0);
    optionGrid->addWidget(threeAtATimeOption, 1, 0);
    optionGrid->addWidget(fiveAtATimeOption, 2, 0);
    auto* customRow = new QHBoxLayout;
    customRow->setSpacing(4);
    customRow->addWidget(customCountOption);
    customRow->addWidget(driveCountSpin);
    customRow->addWidget(countWords);
    customRow->addStretch(1);
    optionGrid->addLayout(customRow, 3, 0);
    auto* checkRow = new QHBoxLayout;
    checkRow->setSpacing(kWindowSpacing);
    checkRow->addWidget(verifyCheck);
    checkRow->addWidget(onlyChangedCheck);
    checkRow->addWidget(moreOptionsButton);
    checkRow->addStretch(1);
    optionGrid->addLayout(checkRow, 4, 0);
    optionGrid->addWidget(batchHelpButton, 0, 1, Qt::AlignRight | Qt::AlignTop);
    optionGrid->setColumnStretch(0, 1);

    startStopButton = makePushButton(this, "startStopButton", tr("&Start Copying"));
    // After a run: which stick got what, for the lab's records.
    saveReportButton = new QToolButton(this);
    saveReportButton->setObjectName(QStringLiteral("saveReportButton"));
    saveReportButton->setText(tr("Save Ru&n Report…"));
    saveReportButton->setEnabled(false);
    connect(saveReportButton, &QToolButton::clicked, this, [this] {
        guardCommand(m_dialogs, QStringLiteral("MainWindow::saveRunReport"),
                     [&] { saveRunReport(m_run->lastReport(), m_dialogs); });
    });
    statusLabel = new QLabel(tr("Status: Ready"), this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setIndent(4);
    statusLabel->setFixedHeight(std::max(twipsToPixels(405), statusLabel->sizeHint().height()));

    // Two columns of equal width: the sources and their commands on the left; the drives,
    // the preview, the options and the run on the right. Extra height goes to the lists,
    // the drive list taking the most.
    auto* columns = new QHBoxLayout(this);
    setWindowSpacing(columns);
    columns->setSpacing(2 * kWindowSpacing);
    auto* left = new QVBoxLayout;
    left->setSpacing(kWindowSpacing);
    auto* topRow = new QHBoxLayout;
    topRow->setSpacing(kWindowSpacing);
    topRow->addWidget(backButton, 1);
    topRow->addWidget(helpButton, 1);
    left->addLayout(topRow);
    left->addWidget(sourcePanel, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(kWindowSpacing);
    right->addWidget(drivePanel, 3);
    right->addWidget(previewFrame, 1);
    right->addWidget(copyOptionsFrame);
    right->addWidget(startStopButton);
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(kWindowSpacing);
    statusRow->addWidget(statusLabel, 1);
    statusRow->addWidget(saveReportButton);
    right->addLayout(statusRow);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    resize(twipsSize(15960, 7245));

    // The keyboard reads the window as the eye does: the left column from the top, then the
    // right one; within the copy options the options (one stop, the arrow keys choose), then
    // "?" and the verify box beside them.
    answerEnter(this, startStopButton);
    QList<QWidget*> order{backButton, helpButton, sourcePanel->sourceView, depthSpin,
                          depthHelpButton};
    for (QPushButton* button : sourcePanel->commandButtons())
        order.append(button);
    order << drivePanel->driveView << drivePanel->refreshButton << drivePanel->clearDrivesButton
          << drivePanel->checkAllButton << drivePanel->uncheckAllButton
          << drivePanel->driveOptionButton << previewView << oneAtATimeOption << threeAtATimeOption
          << fiveAtATimeOption << customCountOption << driveCountSpin << batchHelpButton
          << verifyCheck << onlyChangedCheck << moreOptionsButton << startStopButton
          << saveReportButton;
    setKeyboardOrder(order);
    depthFrame->setAccessibleName(withoutMnemonic(depthQuestion->text()));
    depthSpin->setAccessibleName(withoutMnemonic(depthQuestion->text()));
    depthHelpButton->setAccessibleName(tr("Help on the subfolders to preserve"));
    previewView->setAccessibleName(previewFrame->title());
    driveCountSpin->setAccessibleName(tr("Number of drives at a time"));
    batchHelpButton->setAccessibleName(tr("Help on copying to several drives at a time"));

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
    connect(driveCountSpin, &QSpinBox::valueChanged, this, &MainWindow::storeDriveCount);
    connect(depthSpin, &QSpinBox::valueChanged, this, &MainWindow::depthChanged);
}

void MainWindow::load() {
    guardCommand(m_dialogs, QStringLiteral("MainWindow::load"), [&] {
        applyCommonColouring(this);
        // A frame draws its own panel in the colour it was given, shaded by the style; an
        // option or label filled on top of it would show as a patch of another shade.
        for (QGroupBox* frame : findChildren<QGroupBox*>())
            for (QWidget* control : frame->findChildren<QWidget*>())
                if (qobject_cast<QRadioButton*>(control) || qobject_cast<QLabel*>(control))
                    control->setAutoFillBackground(false);
        applyCaptionAndIcon(this);
        HoverPointer::of(this);
        if (handPointerExists())
            check(loadHandPointer(this));
        driveCountSpin->setValue(
            driveCountFromSetting(SettingsStore::value(SettingKeys::CustomDriveCount)));
        QRadioButton* options[] = {oneAtATimeOption, threeAtATimeOption, fiveAtATimeOption,
                                   customCountOption};
        for (int i = 0; i < 4; ++i)
            options[i]->setChecked(SettingsStore::flag(kOptionKeys[i]));
        driveCountSpin->setEnabled(customCountOption->isChecked());
        drivePanel->listDrives();
        {
            const QSignalBlocker quiet(verifyCheck);
            verifyCheck->setChecked(SettingText::verifyAfterCopying());
            const QSignalBlocker quietChanged(onlyChangedCheck);
            onlyChangedCheck->setChecked(SettingsStore::flag(SettingKeys::OnlyChanged));
            const QSignalBlocker quietCompare(compareContentAction);
            compareContentAction->setChecked(SettingsStore::flag(SettingKeys::CompareContent));
            compareContentAction->setEnabled(onlyChangedCheck->isChecked());
            const QSignalBlocker quietMirror(mirrorAction);
            mirrorAction->setChecked(SettingsStore::flag(SettingKeys::Mirror));
        }
        // Stored back as the box shows it, also when the value did not change.
        const QSignalBlocker quietDepth(depthSpin);
        depthSpin->setValue(depthFromSetting(SettingsStore::value(SettingKeys::Preserve)));
        depthChanged();
        QPalette colours = statusLabel->palette();
        colours.setColor(QPalette::Window, Qt::white);
        statusLabel->setPalette(colours);
        statusLabel->setAutoFillBackground(true);
    });
}

void MainWindow::rebuildPlan() {
    // The panels' own construction can ask before the window is complete.
    if (!drivePanel || !previewView || !driveCountSpin || !depthSpin)
        return;
    // The preview and the statuses describe the run while it goes; changes wait for its end.
    if (m_copying) {
        m_rebuildAfterRun = true;
        return;
    }
    const PlanSummary summary =
        rebuildMainWindowPlan(m_sources, driveList(), m_plan, depthSpin->value());
    if (m_run)
        m_run->showStatuses();
    previewView->refresh();
    if (summary.checkedDrives != 0)
        driveCountSpin->setValue(summary.checkedDrives);
    retally();
}

RunOptions MainWindow::reissueChoices() const {
    RunOptions choices;
    choices.onlyChanged = onlyChangedCheck->isChecked();
    choices.compareContent = choices.onlyChanged && compareContentAction->isChecked();
    choices.mirror = mirrorAction->isChecked();
    return choices;
}

void MainWindow::retally() {
    if (!m_tally || m_copying)
        return;
    DriveTally::Request request;
    request.entries = m_sources.entries();
    request.preserveDepth = depthSpin->value();
    request.drives = RunDrive::checkedIn(driveList());
    // What the sticks hold now is erased before the run.
    if (!formatFirstAction->isChecked())
        request.options = reissueChoices();
    m_tally->request(request);
    if (m_tally->isWorking())
        previewView->setDriveLines({tr("Comparing the set with what the ticked drives hold…")});
}

void MainWindow::startOrStop() {
    // While a run goes, the button reads "Stop Copying".
    if (m_copying) {
        m_run->stop();
        showStopping();
        return;
    }
    // A walk or a mount under way ends first (the button is off meanwhile).
    if (WindowBusy::of(this)->isBusy())
        return;
    // With entries and no drive ticked, what is missing is a drive, not files.
    if (!m_sources.isEmpty() && driveList().checkedCount() == 0) {
        notice(m_dialogs, tr("Tick at least one drive."));
        return;
    }
    guardCommand(m_dialogs, QStringLiteral("MainWindow::startOrStop"), [&] {
        AtOnceRun::Parameters parameters;
        parameters.batchSize =
            AtOnceRun::batchSize(oneAtATimeOption->isChecked(), threeAtATimeOption->isChecked(),
                                 fiveAtATimeOption->isChecked(), customCountOption->isChecked(),
                                 driveCountSpin->value());
        parameters.preserveDepth = depthSpin->value();
        parameters.verify = verifyCheck->isChecked();
        parameters.choices = reissueChoices();
        parameters.canEject = drivePanel->canEject();
        parameters.formatFirst = formatFirstAction->isChecked();
        m_run->setStickCare(&drivePanel->volumes(), drivePanel->udisks());
        m_run->startOrStop(parameters);
    });
}

void MainWindow::animateStatusLine() {
    const QString base = m_run->statusText();
    const QFontMetrics metrics(statusLabel->font());
    const int room = statusLabel->contentsRect().width() - 2 * std::max(statusLabel->indent(), 0) -
                     metrics.horizontalAdvance(base);
    const int dotsThatFit = room / std::max(metrics.horizontalAdvance(QLatin1Char('.')), 1);
    // The dots run to the end of the line and start again.
    if (m_statusDots > std::max(dotsThatFit, 1))
        m_statusDots = 1;
    statusLabel->setText(base + QString(m_statusDots, QLatin1Char('.')));
    ++m_statusDots;
}

void MainWindow::setRunning(bool running) {
    m_copying = running;
    saveReportButton->setEnabled(!running && !m_run->lastReport().lanes.isEmpty());
    if (running) {
        m_statusDots = 1;
        statusLabel->setText(tr("Status: Copying.."));
        m_statusTimer.start();
    } else {
        m_statusTimer.stop();
        statusLabel->setText(tr("Status: Ready"));
    }
    startStopButton->setText(running ? tr("&Stop Copying") : tr("&Start Copying"));
    startStopButton->setEnabled(true);
    // What would change what the run writes, or what the window shows of it, waits; Help,
    // the preview's scrolling and the stop button stay live. The lists' panels follow the
    // window's busy state.
    for (QWidget* control : std::initializer_list<QWidget*>{
             depthSpin, oneAtATimeOption, threeAtATimeOption, fiveAtATimeOption, customCountOption,
             verifyCheck, onlyChangedCheck, moreOptionsButton})
        control->setEnabled(!running);
    driveCountSpin->setEnabled(!running && customCountOption->isChecked());
    if (running)
        WindowBusy::of(this)->begin(WindowBusy::Work::Copying);
    else
        WindowBusy::of(this)->end(WindowBusy::Work::Copying);
    drivePanel->setRunning(running);
    if (!running && m_rebuildAfterRun) {
        m_rebuildAfterRun = false;
        rebuildPlan();
    } else if (!running) {
        // The drives hold what the run wrote now.
        retally();
    }
}

bool MainWindow::mayLeave(const QString& question, std::function<void()> after) {
    if (!m_copying)
        return true;
    if (!m_run->isRunning()) {
        // Stopping already; the window goes once the run has ended.
        m_afterRun = std::move(after);
        return false;
    }
    if (confirm(m_dialogs, question)) {
        m_afterRun = std::move(after);
        m_run->stop();
        showStopping();
    }
    return false;
}

void MainWindow::showStopping() {
    // Stopping takes as long as the sticks need to take in what was written; the button says
    // so and cannot be pressed again meanwhile. The end of the run sets it back.
    startStopButton->setText(tr("Stopping…"));
    startStopButton->setEnabled(false);
}

void MainWindow::runEnded() {
    if (auto after = std::exchange(m_afterRun, nullptr))
        after();
}

QString MainWindow::preserveDepthHelp() {
    return tr("This is an advanced feature. You can just leave this as 0 unless you are unhappy "
              "with the copying results of this software and want more control.\n\n"
              "Let's say, for example, there is a source file item called:\n"
              "/home/anna/test/text/testing/1.txt\n\n"
              "and there is a destination drive item called:\n\n"
              "/media/anna/STICK/\n\n"
              "If this text box is 0 then /media/anna/STICK/1.txt is manifested.\n"
              "If this text box is 1 then /media/anna/STICK/testing/1.txt is manifested.\n"
              "If this text box is 2 then /media/anna/STICK/text/testing/1.txt is manifested.\n"
              "If this text box is 3 (or greater) then /media/anna/STICK/test/text/testing/1.txt "
              "is manifested.");
}

QString MainWindow::contactHelp() {
    return tr("Questions or suggestions? Please send them to us through our contact page: %1")
        .arg(QStringLiteral("https://www.venmarrow.net/contact"));
}

QString MainWindow::mainHelp() {
    const QString paragraph = QStringLiteral("\n\n");
    return tr("Quorvel copies the same files onto many USB sticks.") + paragraph +
           tr("At once (this window): add files and folders on the left, tick the sticks on the "
              "right, check the preview and press Start Copying. \"Copy to 1, 3 or 5 drives at "
              "a time\" sets how many sticks are written together: several at once finish "
              "sooner, one at a time hands out each stick finished. \"Verify after copying\" "
              "reads every file back from the stick and compares it with the source.") +
           paragraph +
           tr("One at a time (chosen in the first window): each stick put in the slot is filled "
              "as soon as it is mounted, and the log lists every file and what each stick "
              "received; take it out and put in the next.") +
           paragraph +
           tr("Where things land: a file goes to the top of the stick (/home/anna/1.txt becomes "
              "/media/anna/STICK/1.txt). A folder's contents go to the top of the stick as well; "
              "with 1 in the subfolders box they land in a folder of its name "
              "(/home/anna/Photos/ becomes /media/anna/STICK/Photos/).") +
           paragraph + contactHelp();
}

QString MainWindow::batchHelp() {
    return tr("This feature copies to several drives at the same time. Sticks write slowly, so "
              "several at once are done much sooner than one after another. With one at a time, "
              "each stick is finished before the next one starts, so it can be handed out while "
              "the others fill.");
}

void MainWindow::showDepthHelp() {
    guardCommand(m_dialogs, QStringLiteral("MainWindow::showDepthHelp"),
                 [&] { notice(m_dialogs, preserveDepthHelp()); });
}

void MainWindow::showHelp() {
    guardCommand(m_dialogs, QStringLiteral("MainWindow::showHelp"),
                 [&] { notice(m_dialogs, mainHelp()); });
}

void MainWindow::showBatchHelp() {
    guardCommand(m_dialogs, QStringLiteral("MainWindow::showBatchHelp"),
                 [&] { notice(m_dialogs, batchHelp()); });
}

void MainWindow::backToChooser() {
    if (!mayLeave(tr("Copying is in progress. Stop copying?"), [this] { backToChooser(); }))
        return;
    guardCommand(m_dialogs, QStringLiteral("MainWindow::backToChooser"), [&] {
        if (m_showChooser)
            m_showChooser();
        hide();
    });
}

void MainWindow::copyOptionChosen(int index) {
    guardCommand(m_dialogs, QStringLiteral("MainWindow::copyOptionChosen(%1)").arg(index), [&] {
        const QRadioButton* options[] = {oneAtATimeOption, threeAtATimeOption, fiveAtATimeOption,
                                         customCountOption};
        for (int i = 0; i < 4; ++i)
            check(SettingsStore::write(kOptionKeys[i],
                                       SettingText::fromFlag(options[i]->isChecked())));
        driveCountSpin->setEnabled(customCountOption->isChecked());
    });
}

void MainWindow::storeDriveCount() {
    guardCommand(m_dialogs, QStringLiteral("MainWindow::storeDriveCount"), [&] {
        return SettingsStore::write(SettingKeys::CustomDriveCount,
                                    QString::number(driveCountSpin->value()));
    });
}

void MainWindow::depthChanged() {
    guardCommand(m_dialogs, QStringLiteral("MainWindow::depthChanged"), [&] {
        rebuildPlan();
        return SettingsStore::write(SettingKeys::Preserve, QString::number(depthSpin->value()));
    });
}

int MainWindow::depthFromSetting(const QString& stored) {
    const double depth = preserveDepthFromText(stored);
    // A negative or fractional depth kept every folder.
    if (depth < 0 || depth != std::floor(depth))
        return kMostFoldersKept;
    return static_cast<int>(std::min<double>(depth, kMostFoldersKept));
}

int MainWindow::driveCountFromSetting(const QString& stored) {
    return std::clamp(SettingText::toWholeNumber(stored).valueOr(1), 1, 255);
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
    if (!mayLeave(tr("Copying is in progress. Stop copying and close?"), [this] { close(); })) {
        event->ignore();
        return;
    }
    // A window to reopen that cannot be stored is said; the program ends all the same.
    guardCommand(m_dialogs, QStringLiteral("MainWindow::closeEvent"), [&] {
        return SettingsStore::write(SettingKeys::WindowToReopen,
                                    QString::number(ReopenedWindow::Main));
    });
    event->accept();
    endProgram();
}
