// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QCursor>
#include <QIcon>
#include <QString>

class QWidget;

// What every window of the program shares: the caption "Quorvel", the application icon,
// the hand pointer over push buttons and the arrow elsewhere (not while busy), and the
// common colouring. A window calls applyWindowConventions once when it loads; a load
// handler that numbers its steps calls the pieces below in its own steps instead.

QIcon applicationIcon();
// Caption "Quorvel" and the application icon.
void applyCaptionAndIcon(QWidget* window);
// The window's background and its option buttons, check boxes, frames and labels in the
// palette's button-face colour.
void applyCommonColouring(QWidget* window);

// Places a window in the middle of its screen's free area, so it never opens in a corner
// where the desktop happens to put a new window. A window larger than that area is made
// smaller to fit it, down to its minimum size (left and top aligned where even that is
// larger).
void centreOnScreen(QWidget* window);

// Places a window that another window opens over the middle of that window, moved in where
// it would stand off the screen.
void centreOver(QWidget* window, const QWidget* over);

// HAND-M.CUR beside the program.
QString handPointerPath();
bool handPointerExists();
// A pointer from a .cur or .ico file; a .cur file's own hot spot is kept.
Result<QCursor> loadCursorFile(const QString& path);
// Loads HAND-M.CUR as the window's custom pointer for the hover rules (HoverPointer).
Status loadHandPointer(QWidget* window);

// All of the above: colouring when asked, the hand pointer when HAND-M.CUR exists,
// caption and icon, and the hover rules (which hold also without a hand pointer). The
// failure, if any, is that of loading the pointer file; the rest is applied regardless.
Status applyWindowConventions(QWidget* window, bool colour);

// The skin: when x/o.cjs exists beside the program, the chooser gets the common colouring
// and then the file, a Qt style sheet, is applied to the whole application. Without the
// file nothing changes.
Status applySkin(QWidget* chooser);
