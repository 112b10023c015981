// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// True when the arguments ask for the command line rather than the windows: a first
// argument that is a word ("drives", "copy", "check", or an unknown one, which is a usage
// error) or --help / --version. No argument, or options only (Qt's own), start the windows.
bool isCommandLine(int argc, char** argv);

// Runs the command line without windows (no display needed) and returns the exit status:
// 0 every drive complete (and verified; for check: every drive holds what it claims), 1
// some drive fell short, 2 a usage error, 130 stopped by Ctrl-C, SIGTERM or SIGHUP (each
// stops as the Stop button does: files handled safely, drives synced, a check's files
// removed).
int runCommandLine(int argc, char** argv);
