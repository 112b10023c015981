#pragma once

#include "core/log/SpreadsheetDesktop.h"

// The desktop's own spreadsheet application: asked for with xdg-mime, started through
// QDesktopServices.
SpreadsheetDesktop systemSpreadsheetDesktop();
