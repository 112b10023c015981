// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// The log window's busy pointer as the core sees it; either part may be empty.
struct BusyHook {
    std::function<bool()> isBusy;
    std::function<void(bool busy)> setBusy;
};

// Shows the busy pointer for the lifetime of the object, then puts back the pointer it
// found, also when the command ends early. A copy run that was already showing the busy
// pointer keeps it when a command in its midst ends.
class BusyScope {
public:
    explicit BusyScope(BusyHook hook) : m_hook(std::move(hook)) {
        m_wasBusy = m_hook.isBusy && m_hook.isBusy();
        if (m_hook.setBusy)
            m_hook.setBusy(true);
    }
    ~BusyScope() {
        if (m_hook.setBusy)
            m_hook.setBusy(m_wasBusy);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyHook m_hook;
    bool m_wasBusy = false;
};
