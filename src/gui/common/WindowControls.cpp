// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/WindowControls.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

// Without auto-fill, the palette's Window colour would not be painted behind the widget.
void setWhiteBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setWindowSpacing(QBoxLayout* layout) {
    layout->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
    layout->setSpacing(kWindowSpacing);
}

// The parent owns the button.
QPushButton* makePushButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// For example, "C&lear List" gives "Clear List" and "A&&B" gives "A&B". A trailing "&" has no
// character after it and is kept.
QString withoutMnemonic(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after an "&" is the one shown, also when it is a second "&".
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text.append(caption.at(i));
    }
    return text;
}
