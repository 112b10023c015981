// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/LogWindow.h"

#include "core/log/LogTextExport.h"
#include "core/log/LogWorkbookExport.h"
#include "core/log/RunLog.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/run/OneAtATimeRun.h"
#include "core/run/RunReportFile.h"
#include "core/run/RunSession.h"
#include "core/settings/SettingsStore.h"
#include "core/work/BackgroundWork.h"
#include "gui/common/KeyboardAccess.h"
#include "gui/common/SystemSpreadsheetDesktop.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"
#include "gui/common/WorkProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
// The widest time text of the locale (a two-digit day and month, a late hour) or the
// header, whichever is wider, with the cell's margins.
int timeColumnWidth(const QTreeView* view) {
    const QFontMetrics metrics(view->font());
    const QString widest = RunLog::timeText(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)));
    const int text = std::max(metrics.horizontalAdvance(widest),
                              metrics.horizontalAdvance(RunLog::columnHeader(RunLog::TimeColumn)));
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return text + 4 * margin + metrics.averageCharWidth();
}
} // namespace

LogWindow::LogWindow(const SourceList& sources, const DriveList& drives, Dialogs& dialogs,
                     Links sourceWindow, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_sourceWindow(std::move(sourceWindow)),
      m_desktop(systemSpreadsheetDesktop()) {
    setObjectName(QStringLiteral("LogWindow"));
    // The source window may be its parent; it stays a window of its own.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);

    m_log = new RunLog(this);
    logView = new QTreeView(this);
    logView->setObjectName(QStringLiteral("logView"));
    logView->setModel(m_log);
    logView->setRootIsDecorated(false);
    logView->setItemsExpandable(false);
    logView->setUniformRowHeights(true);
    logView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    logView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The reason of a long row is at its end: cut in the middle, whole in the tooltip.
    logView->setTextElideMode(Qt::ElideMiddle);
    logView->header()->setSectionResizeMode(QHeaderView::Interactive);
    logView->header()->setStretchLastSection(true);
    // The view follows the newest row unless the user scrolled up to read an older one.
    connect(m_log, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar* bar = logView->verticalScrollBar();
        m_followNewest = bar->value() >= bar->maximum();
    });
    connect(m_log, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_followNewest)
            logView->scrollToBottom();
    });

    statusLineLabel = new QLabel(this);
    statusLineLabel->setObjectName(QStringLiteral("statusLineLabel"));
    statusLineLabel->setMinimumHeight(twipsToPixels(300));

    saveTextButton = makePushButton(this, "saveTextButton", tr("Save Log To &Text File"));
    saveWorkbookButton = makePushButton(this, "saveWorkbookButton", tr("Save Log To &Excel File"));
    finishedButton = makePushButton(this, "finishedButton", tr("&Finished"));
    saveReportButton = makePushButton(this, "saveReportButton", tr("Save &Run Report…"));
    saveReportButton->setEnabled(false);

    // The log over its status line and buttons; the log takes any extra room.
    auto* column = new QVBoxLayout(this);
    setWindowSpacing(column);
    column->addWidget(logView, 1);
    column->addWidget(statusLineLabel);
    auto* saveRow = new QHBoxLayout;
    saveRow->setSpacing(kWindowSpacing);
    saveRow->addWidget(saveTextButton, 1);
    saveRow->addWidget(saveWorkbookButton, 1);
    saveRow->addWidget(saveReportButton, 1);
    column->addLayout(saveRow);
    column->addWidget(finishedButton);
    resize(twipsSize(8040, 6495));
    answerEnter(this);
    logView->setAccessibleName(tr("Log"));
    statusLineLabel->setAccessibleName(tr("Status"));
    showFocusInList(logView);

    m_run = new OneAtATimeRun(sources, drives, this);
    connect(m_run, &OneAtATimeRun::logItem, this,
            [this](const QString& text, const RunDrive& drive) {
                m_log->addLogItem(text, drive.name, drive.stick);
            });
    connect(m_run, &OneAtATimeRun::statusLineChanged, statusLineLabel, &QLabel::setText);
    auto* session = new RunSession(this);
    connect(m_run, &OneAtATimeRun::busyChanged, this, [this, session](bool busy) {
        if (busy) {
            WindowBusy::of(this)->begin(WindowBusy::Work::Copying);
            session->runStarted(m_run->copyRun());
        } else {
            WindowBusy::of(this)->end(WindowBusy::Work::Copying);
            session->runEnded(isActiveWindow());
        }
    });
    connect(m_run, &OneAtATimeRun::rebuildPlanRequested, this, [this] {
        if (m_sourceWindow.rebuildPlan)
            m_sourceWindow.rebuildPlan();
    });
    connect(m_run, &OneAtATimeRun::ended, this, &LogWindow::closeIfRequested);

    // The log is saved off the window's thread; a run goes on meanwhile, and closing the
    // window cancels the saving (nothing of the file is left).
    m_saving = new BackgroundWork(this);
    WindowBusy::of(this)->follow(*m_saving, WindowBusy::Work::Saving);
    new WorkProgress(*m_saving, this, [](qint64 done, qint64 total) {
        return tr("Saving the log: %1 of %2 rows written.").arg(done).arg(total);
    });
    connect(m_saving, &BackgroundWork::runningChanged, this, [this](bool saving) {
        saveTextButton->setEnabled(!saving);
        saveWorkbookButton->setEnabled(!saving);
    });
    // The saving "Save the log?" started: the window goes once the log is in its file, and
    // stays when the saving failed or was cancelled. Queued, so that the export has said
    // what it saved first.
    connect(
        m_saving, &BackgroundWork::finished, this,
        [this] {
            if (std::exchange(m_finishAfterSaving, false) && !m_log->hasUnsavedRows())
                finish();
        },
        Qt::QueuedConnection);

    connect(finishedButton, &QPushButton::clicked, this, &LogWindow::finish);
    connect(saveTextButton, &QPushButton::clicked, this, &LogWindow::saveLogAsText);
    connect(saveWorkbookButton, &QPushButton::clicked, this, &LogWindow::saveLogAsWorkbook);
    connect(saveReportButton, &QPushButton::clicked, this, [this] {
        guardCommand(m_dialogs, QStringLiteral("LogWindow::saveRunReport"),
                     [&] { saveRunReport(m_run->seriesReport(), m_dialogs); });
    });
    // Which stick got what, once a stick of the series has been filled.
    connect(m_run, &OneAtATimeRun::ended, this,
            [this] { saveReportButton->setEnabled(!m_run->seriesReport().lanes.isEmpty()); });

    load();
}

void LogWindow::setSpreadsheetDesktop(SpreadsheetDesktop desktop) {
    m_desktop = std::move(desktop);
}

void LogWindow::load() {
    guardCommand(m_dialogs, QStringLiteral("LogWindow::load"), [&] {
        check(applyWindowConventions(this, true));
        setWhiteBackground(statusLineLabel);
        // The time column is as wide as a time text of this locale, so none is ever cut; the
        // Action column takes the rest.
        logView->header()->resizeSection(RunLog::TimeColumn, timeColumnWidth(logView));
    });
}

bool LogWindow::event(QEvent* event) {
    // The run starts from the event loop rather than inside the activation itself.
    if (event->type() == QEvent::WindowActivate && !m_activated)
        QMetaObject::invokeMethod(
            this, [this] { startFirstRun(); }, Qt::QueuedConnection);
    return QWidget::event(event);
}

void LogWindow::startFirstRun() {
    if (m_activated || m_closed)
        return;
    m_activated = true;
    guardCommand(m_dialogs, QStringLiteral("LogWindow::startFirstRun"), [&] {
        OneAtATimeRun::Parameters parameters;
        parameters.preserveDepth =
            m_sourceWindow.preserveDepth ? m_sourceWindow.preserveDepth() : 0.0;
        parameters.verify = SettingText::verifyAfterCopying();
        parameters.choices.keepExisting =
            m_sourceWindow.keepExisting && m_sourceWindow.keepExisting();
        // The main window's choices, as verify: one at a time has no options of its own.
        parameters.choices.onlyChanged = SettingsStore::flag(SettingKeys::OnlyChanged);
        parameters.choices.compareContent = SettingsStore::flag(SettingKeys::CompareContent);
        m_run->startSeries(parameters);
    });
}

void LogWindow::onVolumeArrived(const QString& root) {
    if (m_closed)
        return;
    m_run->volumeArrived(root);
}

void LogWindow::onVolumeRemoved(const QString& root) {
    if (m_closed)
        return;
    m_run->volumeRemoved(root);
}

bool LogWindow::mayClose() {
    if (!m_run->isRunning())
        return true;
    // Asked once; a stop already under way only waits for the run's end.
    if (!m_run->stopRequested() &&
        confirm(m_dialogs, tr("Copying is in progress. Stop copying and close?")))
        m_run->stop();
    return false;
}

bool LogWindow::mayDiscardLog() {
    if (!m_log->hasUnsavedRows())
        return true;
    // A saving under way finishes first; closing would cancel it.
    if (m_saving->isRunning()) {
        m_finishAfterSaving = true;
        return false;
    }
    const QStringList buttons{tr("Save As Text File…"), tr("Don't Save"), tr("Cancel")};
    const int chosen = m_dialogs.choose(
        applicationTitle(), tr("Save the log?\n\nIts rows are gone once the window closes."),
        buttons, Dialogs::Icon::Question);
    if (chosen == 0) {
        saveLogAsText();
        // Cancelled in the save dialog: nothing was saved, and the window stays.
        m_finishAfterSaving = m_saving->isRunning();
    }
    return chosen == 1;
}

void LogWindow::finish() {
    if (!mayClose() || !mayDiscardLog())
        return;
    guardCommand(m_dialogs, QStringLiteral("LogWindow::finish"), [&] {
        if (!WindowBusy::of(this)->isBusy())
            m_log->clear();
        m_run->nextDriveNumber = 1;
        close();
    });
}

void LogWindow::saveLogAsText() {
    saveLogToTextFile(*m_log, m_dialogs, *m_saving);
}

void LogWindow::saveLogAsWorkbook() {
    saveLogToWorkbook(*m_log, m_dialogs, m_desktop, *m_saving);
}

void LogWindow::closeEvent(QCloseEvent* event) {
    // The window goes only once the run has ended: every drive written is synced first.
    if (!mayClose() || !mayDiscardLog()) {
        event->ignore();
        return;
    }
    guardCommand(m_dialogs, QStringLiteral("LogWindow::closeEvent"), [&] {
        if (m_sourceWindow.show)
            m_sourceWindow.show();
        hide();
    });
    m_closed = true;
    event->accept();
    emit closed();
}

void LogWindow::closeIfRequested() {
    // The run is stopped only when the window is to close.
    if (m_run->stopRequested() && !m_run->isRunning() && !m_closed)
        close();
}
