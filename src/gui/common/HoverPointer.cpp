// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/HoverPointer.h"

#include "gui/common/WindowBusy.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

namespace {
// The object name by which `of` finds a window's one instance.
const char* const kObjectName = "HoverPointer";

// Walks up the parents from the widget under the pointer and stops at the window, so a label
// inside a button still counts as over that button. A null `under` (the window's own background)
// gives false.
bool isOverPushButton(QWidget* window, QWidget* under) {
    for (QWidget* w = under; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<QPushButton*>(w))
            return true;
    }
    return false;
}
} // namespace

// Only direct children of the window are searched; the new instance is parented to the window and
// dies with it.
HoverPointer* HoverPointer::of(QWidget* widget) {
    QWidget* window = widget->window();
    if (auto* existing = window->findChild<HoverPointer*>(QLatin1String(kObjectName),
                                                          Qt::FindDirectChildrenOnly))
        return existing;
    return new HoverPointer(window);
}

HoverPointer::HoverPointer(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QLatin1String(kObjectName));
    // Filters the whole application, so every instance sees every event and drops those of other
    // windows.
    qApp->installEventFilter(this);
}

void HoverPointer::setCustomPointer(const QCursor& pointer) {
    m_custom = pointer;
}

bool HoverPointer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    // A move can be delivered to several widgets in turn (a child, then its parents);
    // the widget under the pointer decides, whoever receives it.
    if (type == QEvent::MouseMove)
        pointAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    else
        pointAt(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
    // Never consumes the event; its receiver still gets it.
    return false;
}

void HoverPointer::pointAt(const QPoint& globalPosition) {
    // While busy, the wait pointer set by WindowBusy is left alone.
    if (WindowBusy::of(m_window)->isBusy())
        return;
    QWidget* under = m_window->childAt(m_window->mapFromGlobal(globalPosition));
    // A pointer made from a pixmap has the bitmap shape, so the cursor is set only on a change,
    // not on every move.
    if (isOverPushButton(m_window, under) && m_custom) {
        if (m_window->cursor().shape() != Qt::BitmapCursor)
            m_window->setCursor(*m_custom);
    } else if (m_window->cursor().shape() != Qt::ArrowCursor) {
        m_window->setCursor(Qt::ArrowCursor);
    }
}
