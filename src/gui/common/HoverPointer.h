// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>
#include <QObject>
#include <optional>

class QWidget;

// The pointer rules of a window: over a push button the window shows its custom (hand)
// pointer, anywhere else on it the arrow, and while the window is busy (WindowBusy) the wait
// pointer. Without a custom pointer the arrow shows over buttons too.
//
// The rules switch the window's own pointer and never give a child one of its own,
// because a child's own pointer would hide the window's wait pointer over that child. The filter
// sits on the application, so it sees the pointer moves of every child, also of children made later
// and of those without mouse tracking.
class HoverPointer : public QObject {
    Q_OBJECT
public:
    // The rules of the given widget's window, made on first use; one per window.
    static HoverPointer* of(QWidget* widget);

    void setCustomPointer(const QCursor& pointer);
    const std::optional<QCursor>& customPointer() const { return m_custom; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HoverPointer(QWidget* window);
    void pointAt(const QPoint& globalPosition);

    QWidget* m_window;
    std::optional<QCursor> m_custom;
};
