// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

class QBoxLayout;
class QPushButton;
class QString;
class QWidget;

// Sizes in twips (1/1440 inch) become pixels at 96 dots per inch.
constexpr int twipsToPixels(int twips) {
    return twips / 15;
}
constexpr QSize twipsSize(int width, int height) {
    return QSize(width / 15, height / 15);
}

// The room between a window's edge and its controls, and between two controls.
constexpr int kWindowMargin = 8;
constexpr int kWindowSpacing = 7;
// Gives a window's (or a frame's) layout the program's margins and spacing.
void setWindowSpacing(QBoxLayout* layout);

// Paints a control's background white (a label the common colouring would otherwise paint
// in the button face).
void setWhiteBackground(QWidget* widget);

// A push button under its program name (its objectName); the caller lays it out.
QPushButton* makePushButton(QWidget* parent, const char* name, const QString& caption);

// A caption as the user reads it: the "&" that marks the mnemonic's letter removed, "&&"
// read as one "&", as Qt draws it.
QString withoutMnemonic(const QString& caption);
