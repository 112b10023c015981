// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into every test: the program's texts that count something read "1 file" and
// "2 files" only with the English plural forms installed, as the program installs them at
// start, and the tests check the texts the user reads.
#include "core/report/Translation.h"

#include <QCoreApplication>

namespace {
void installPlurals() {
    if (!installEnglishPlurals(*QCoreApplication::instance()))
        qFatal("the English plural forms (:/i18n/quorvel_en.qm) are not built in");
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPlurals)
