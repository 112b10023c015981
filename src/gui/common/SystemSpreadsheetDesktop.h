// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/log/SpreadsheetDesktop.h"

// The desktop's own spreadsheet application: asked for with xdg-mime, started through
// QDesktopServices.
SpreadsheetDesktop systemSpreadsheetDesktop();
