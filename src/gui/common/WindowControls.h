// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

class QPushButton;
class QString;
class QWidget;

// Positions in twips (1/1440 inch) become pixels at 96 dots per inch.
constexpr int twipsToPixels(int twips) {
    return twips / 15;
}
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Paints a control's background white (a label the common colouring would otherwise paint
// in the button face).
void setWhiteBackground(QWidget* widget);

// A push button under its program name (its objectName), at its place.
QPushButton* makePushButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& geometry);
