// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/WindowBusy.h"

#include "core/work/BackgroundWork.h"

#include <QWidget>
#include <algorithm>

namespace {
const char* const kObjectName = "WindowBusy";
}

// Same find-or-create as HoverPointer: one instance per window, parented to it.
WindowBusy* WindowBusy::of(QWidget* widget) {
    QWidget* window = widget->window();
    if (auto* existing =
            window->findChild<WindowBusy*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly))
        return existing;
    return new WindowBusy(window);
}

WindowBusy::WindowBusy(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QLatin1String(kObjectName));
}

bool WindowBusy::isBusy() const {
    return std::any_of(m_counts.cbegin(), m_counts.cend(), [](int n) { return n > 0; });
}

// Each Work value indexes its own count, from Copying at 0 to Checking at 4.
bool WindowBusy::isBusyWith(Work work) const {
    return m_counts.at(static_cast<size_t>(work)) > 0;
}

// Only the first begin from idle sets the pointer and emits. For example, Mounting going from 0 to
// 1 while Walking is already at 1 emits nothing.
void WindowBusy::begin(Work work) {
    const bool was = isBusy();
    ++m_counts.at(static_cast<size_t>(work));
    if (!was) {
        showPointer();
        emit changed(true);
    }
}

void WindowBusy::end(Work work) {
    int& count = m_counts.at(static_cast<size_t>(work));
    // An end without a matching begin is ignored, so no count drops below zero.
    if (count == 0)
        return;
    --count;
    // Idle is announced only when the last count reaches zero.
    if (!isBusy()) {
        showPointer();
        emit changed(false);
    }
}

void WindowBusy::follow(BackgroundWork& work, Work kind) {
    connect(&work, &BackgroundWork::runningChanged, this, [this, kind](bool running) {
        if (running)
            begin(kind);
        else
            end(kind);
    });
}

void WindowBusy::showPointer() {
    // The arrow until the pointer next moves, when the hover rules pick the right one.
    m_window->setCursor(isBusy() ? Qt::WaitCursor : Qt::ArrowCursor);
}
