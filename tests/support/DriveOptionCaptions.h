// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The drive-option button's captions in English, without their mnemonics: while every drive
// is listed, and while only removable ones are.
inline constexpr const char* kShowOnlyUsbCaption = "Show Only USB Drives In List";
inline constexpr const char* kSeeMyDriveCaption = "I Don't See My Drive";
