// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/WindowControls.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>

void setWhiteBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool isBusy(const QWidget* widget) {
    const QWidget* w = widget ? widget->window() : nullptr;
    return w && w->cursor().shape() == Qt::WaitCursor;
}

void setBusy(QWidget* widget, bool busy) {
    QWidget* w = widget ? widget->window() : nullptr;
    if (!w)
        return;
    if (busy)
        w->setCursor(Qt::WaitCursor);
    else
        w->setCursor(Qt::ArrowCursor);
}

void setWindowSpacing(QBoxLayout* layout) {
    layout->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
    layout->setSpacing(kWindowSpacing);
}

QPushButton* makePushButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
