// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Status.h"

#include <cstring>

QString systemErrorText(int errorNumber) {
    // strerror gives text in the locale's encoding, which fromLocal8Bit decodes.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}
