// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/WorkProgress.h"

#include "core/report/ApplicationTitle.h"
#include "core/work/BackgroundWork.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>
#include <limits>

namespace {
// Work that ends sooner shows no window at all.
constexpr int kShowAfterMs = 500;

// QProgressDialog takes int values, so larger counts are capped; for example, 3,000,000,000
// becomes 2147483647.
int clamped(qint64 n) {
    return static_cast<int>(std::min<qint64>(n, std::numeric_limits<int>::max()));
}
} // namespace

// Parented to the window, so it is deleted with it.
WorkProgress::WorkProgress(BackgroundWork& work, QWidget* window, Text text)
    : QObject(window), m_work(work), m_window(window), m_text(std::move(text)) {
    connect(&work, &BackgroundWork::runningChanged, this, [this](bool running) {
        if (running)
            started();
        else
            ended();
    });
    // Progress that arrives with no dialog open is dropped. With an unknown total (0), only the
    // label changes, and the 0..0 range keeps the bar in its busy state.
    connect(&work, &BackgroundWork::progress, this, [this](qint64 done, qint64 total) {
        if (!m_dialog)
            return;
        m_dialog->setLabelText(m_text(done, total));
        if (total > 0)
            m_dialog->setValue(clamped(done));
    });
}

void WorkProgress::started() {
    // Drops any dialog left from an earlier start.
    ended();
    m_dialog = new QProgressDialog(m_window->window());
    m_dialog->setObjectName(QStringLiteral("workProgress"));
    m_dialog->setWindowTitle(applicationTitle());
    // Not modal: a modal progress window would run the event loop inside setValue.
    m_dialog->setWindowModality(Qt::NonModal);
    auto* bar = new QProgressBar(m_dialog);
    bar->setAccessibleName(tr("Progress"));
    m_dialog->setBar(bar);
    m_dialog->setCancelButtonText(tr("&Cancel"));
    // With auto-reset and auto-close off, reaching the maximum neither resets nor hides the
    // dialog; it goes only when the work stops running.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // The dialog appears only if the work lasts past this delay.
    m_dialog->setMinimumDuration(kShowAfterMs);
    m_dialog->setLabelText(m_text(0, m_work.total()));
    m_dialog->setRange(0, clamped(m_work.total()));
    m_dialog->setValue(0);
    // Cancel only asks the work to stop; the dialog stays until runningChanged(false) arrives.
    connect(m_dialog, &QProgressDialog::canceled, &m_work, &BackgroundWork::cancel);
}

void WorkProgress::ended() {
    // The delete waits for the event loop, but m_dialog is cleared at once, so later progress is
    // dropped.
    if (m_dialog)
        m_dialog->deleteLater();
    m_dialog = nullptr;
}
