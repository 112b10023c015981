// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/PlanPreview.h"

#include "core/plan/CopyPlan.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/Messages.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolTip>

namespace {
// The margin beside the lines that holds the warning marks.
class MarkMargin : public QWidget {
public:
    explicit MarkMargin(PlanPreview* box) : QWidget(box), m_box(box) {
        setObjectName(QStringLiteral("clashMarks"));
    }

protected:
    void paintEvent(QPaintEvent* event) override { m_box->paintMarks(event, this); }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            // The margin and the lines' viewport are siblings inside the box.
            const QPoint inView = m_box->viewport()->mapFrom(m_box, mapTo(m_box, help->pos()));
            m_box->showToolTip(QPoint(0, inView.y()), help->globalPos(), this);
            return true;
        }
        return QWidget::event(event);
    }

private:
    PlanPreview* m_box;
};

// A line of the box is a row: a name holding a line break would otherwise split its row
// in two and put every later mark on the wrong line. Copies and saves keep the name whole.
QString oneLine(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
            c == QChar::LineSeparator)
            c = QChar(0x2424);
    }
    return text;
}
} // namespace

PlanPreview::PlanPreview(const CopyPlan& plan, Dialogs& dialogs, QWidget* parent)
    : QPlainTextEdit(parent), m_plan(plan), m_dialogs(dialogs) {
    setReadOnly(true);
    m_margin = new MarkMargin(this);
    m_margin->hide();

    copyWholeAction = new QAction(tr("Copy &Whole Preview"), this);
    copyWholeAction->setObjectName(QStringLiteral("copyWholePreview"));
    connect(copyWholeAction, &QAction::triggered, this, &PlanPreview::copyWhole);
    saveWholeAction = new QAction(tr("&Save Whole Preview..."), this);
    saveWholeAction->setObjectName(QStringLiteral("saveWholePreview"));
    connect(saveWholeAction, &QAction::triggered, this, &PlanPreview::saveWhole);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &PlanPreview::showContextMenu);
    // Scrolling the line after the rows into view shows the next block. The line is looked
    // for rather than the scroll bar's end, which moves as wrapped lines are laid out.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_filling && m_shown < m_plan.count() &&
            cursorForPosition(QPoint(0, viewport()->height() - 1)).blockNumber() >=
                headerLineCount() + m_shown)
            showMore();
    });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (!m_margin->isVisible())
            return;
        if (dy != 0)
            m_margin->scroll(0, dy);
        else
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
    });
}

void PlanPreview::refresh() {
    // Emptying the box scrolls it back to the top on the way, which is no request for more.
    const QScopedValueRollback filling(m_filling, true);
    m_shown = 0;
    clear();
    updateMargin();
    appendRows(kRowsPerBlock);
}

void PlanPreview::showMore() {
    const QScopedValueRollback filling(m_filling, true);
    if (m_shown < m_plan.count())
        appendRows(kRowsPerBlock);
}

void PlanPreview::appendRows(int count) {
    const int last = std::min(m_plan.count(), m_shown + count);
    if (last == m_shown && m_shown > 0)
        return;
    QString text;
    for (int row = m_shown; row < last; ++row) {
        text.append(oneLine(m_plan.rowText(row)));
        if (m_plan.entryNotFound(row))
            text.append(tr("  (not found)"));
        text.append(QLatin1Char('\n'));
    }
    const bool atStart = m_shown == 0;
    m_shown = last;
    if (m_shown < m_plan.count())
        text.append(moreLine());
    // Appending keeps the view where the user is reading; only the line that said how
    // many follow is replaced.
    const int scroll = verticalScrollBar()->value();
    if (atStart) {
        setPlainText(headerText() + text);
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    verticalScrollBar()->setValue(scroll);
}

QString PlanPreview::headerText() const {
    QString text;
    for (const QString& line : m_driveLines)
        text.append(oneLine(line) + QLatin1Char('\n'));
    if (!text.isEmpty())
        text.append(QLatin1Char('\n'));
    return text;
}

void PlanPreview::setDriveLines(const QStringList& lines) {
    if (lines == m_driveLines)
        return;
    const QScopedValueRollback filling(m_filling, true);
    const int oldLines = headerLineCount();
    m_driveLines = lines;
    // Only the lines above the rows change; the rows, and where the user reads, stay.
    const int scroll = verticalScrollBar()->value();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    if (oldLines > 0)
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, oldLines);
    cursor.insertText(headerText());
    verticalScrollBar()->setValue(scroll);
    m_margin->update();
}

QString PlanPreview::moreLine() const {
    const int more = m_plan.count() - m_shown;
    return tr("... %n more row(s) (scroll down to show them; right-click to copy or save the "
              "whole preview)",
              nullptr, more);
}

bool PlanPreview::isMarked(int row) const {
    return row >= 0 && row < m_shown && m_plan.driveCount() > 0 &&
           !m_plan.warningText(row).isEmpty();
}

QString PlanPreview::toolTipAt(const QPoint& viewportPoint) const {
    const int row = rowOfLine(cursorForPosition(viewportPoint).blockNumber());
    return isMarked(row) ? m_plan.warningText(row) : QString();
}

void PlanPreview::showToolTip(const QPoint& viewportPoint, const QPoint& globalPos,
                              QWidget* widget) const {
    const QString text = toolTipAt(viewportPoint);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text, widget);
}

bool PlanPreview::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        showToolTip(help->pos(), help->globalPos(), viewport());
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

int PlanPreview::markSize() const {
    return fontMetrics().height();
}

void PlanPreview::updateMargin() {
    // The margin takes room from the lines only while there is something to mark.
    const bool marks = !m_plan.clashes().isEmpty();
    const int width = marks ? markSize() + 4 : 0;
    setViewportMargins(width, 0, 0, 0);
    m_margin->setVisible(marks);
    const QRect area = contentsRect();
    m_margin->setGeometry(area.left(), area.top(), width, area.height());
    m_margin->update();
}

void PlanPreview::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_margin->setGeometry(area.left(), area.top(), m_margin->width(), area.height());
}

void PlanPreview::paintMarks(QPaintEvent* event, QWidget* margin) {
    QPainter painter(margin);
    const int size = markSize();
    const QPixmap mark = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size);
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    while (block.isValid() && top <= event->rect().bottom()) {
        const qreal height = blockBoundingRect(block).height();
        if (block.isVisible() && top + height >= event->rect().top() &&
            isMarked(rowOfLine(block.blockNumber())))
            painter.drawPixmap(2, qRound(top), mark);
        top += height;
        block = block.next();
    }
}

void PlanPreview::showContextMenu(const QPoint& at) {
    QMenu* menu = createStandardContextMenu(at);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addAction(copyWholeAction);
    menu->addAction(saveWholeAction);
    const bool any = !m_plan.isEmpty();
    copyWholeAction->setEnabled(any);
    saveWholeAction->setEnabled(any);
    menu->popup(mapToGlobal(at));
}

void PlanPreview::copyWhole() {
    QGuiApplication::clipboard()->setText(m_plan.text());
}

void PlanPreview::saveWhole() {
    //: The file dialog's filters: keep the patterns in brackets and the ";;" between them.
    const QString fileName = askSaveFileName(m_dialogs, tr("Text Files (*.txt);;All Files (*)"),
                                             QStringLiteral("preview.txt"));
    if (fileName.isEmpty())
        return;
    // The file is replaced only once it is whole: a full disk leaves an older one as it was.
    QSaveFile file(fileName);
    Status saved = file.open(QIODevice::WriteOnly) ? m_plan.writeText(file)
                                                   : Status::failure(file.errorString());
    if (saved && !file.commit())
        saved = Status::failure(file.errorString());
    if (!saved) {
        file.cancelWriting();
        //: %1 is the file's name, %2 the reason.
        notice(m_dialogs, tr("The preview was not saved:\n\n%1\n%2").arg(fileName, saved.error()),
               Dialogs::Icon::Exclamation);
    }
}
