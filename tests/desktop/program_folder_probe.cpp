// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the program folder as the program finds it from where this executable lies, and
// which of the program's own files are there. The install test copies it beside an
// installed quorvel to see what quorvel would see.
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = programFolder();
    std::printf("%s\n", qPrintable(folder));
    int missing = 0;
    for (const char* name : {"HAND-M.CUR", "drag.ico", "Samples/Welcome.txt"}) {
        if (!QFileInfo::exists(programFile(QString::fromLatin1(name)))) {
            std::printf("missing %s\n", name);
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}
