// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QAbstractItemView;
class QPushButton;
class QWidget;

// Enter in a window clicks the push button that has the focus. Elsewhere it clicks
// `defaultButton` when one is given and can be clicked, except in a text box, where Enter
// only ends the typing.
void answerEnter(QWidget* window, QPushButton* defaultButton = nullptr);

// Tab moves through `controls` in the order given, Shift+Tab back.
void setKeyboardOrder(const QList<QWidget*>& controls);

// A list that takes the focus shows where it is: its first row becomes the current one when
// none is, so the focus frame is drawn on a row.
void showFocusInList(QAbstractItemView* list);
