#pragma once

#include <QStringList>

// True when the arguments ask for the command line rather than the windows: a command
// ("drives", "copy") or --help / --version.
bool isCommandLine(int argc, char** argv);

// Runs the command line without windows (no display needed) and returns the exit status:
// 0 every drive complete (and verified), 1 some drive fell short, 2 a usage error, 130
// stopped by an interrupt (Ctrl-C stops as the Stop button does: files handled safely,
// drives synced).
int runCommandLine(int argc, char** argv);
