// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/Startup.h"

#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/report/Messages.h"
#include "core/settings/SettingsStore.h"

#include <type_traits>
#include <utility>

namespace {
template <class F> auto call(const std::function<F>& f) {
    using R = typename std::function<F>::result_type;
    if constexpr (std::is_void_v<R>) {
        if (f)
            f();
    } else {
        return f ? f() : R::success();
    }
}

// The window to reopen, read afresh for every comparison; a value that names none of the
// windows reads as 0, the chooser.
bool windowToReopenIs(int window) {
    return SettingsStore::number(SettingKeys::WindowToReopen) == window;
}
} // namespace

Startup::Startup(Dialogs& dialogs, StartupSteps steps)
    : m_dialogs(dialogs), m_steps(std::move(steps)) {}

bool Startup::run() {
    Trap trap(m_dialogs, QStringLiteral("Form1.Form_Load"));
    bool chooserHidden = false;
    const auto hideChooser = [&] {
        chooserHidden = true;
        call(m_steps.hideChooser);
    };

    trap.step(100, [&] { return call(m_steps.applySkin); });
    if (trap.decide(102, [&] { return m_steps.handPointerExists && m_steps.handPointerExists(); }))
        trap.step(104, [&] { return call(m_steps.loadHandPointer); });
    trap.step(106, [&] {
        call(m_steps.setCaptionAndIcon);
        SetApplicationTitle();
    });
    trap.step(108, [&] { return call(m_steps.maybeOpenHomePage); });
    // Before the first setting is read (the title for its notice is set by now): a damaged file is
    // moved aside and said once, so the windows meet only readable values and writes that succeed.
    const SettingsCheck settings = SettingsStore::checkAtStart();
    if (!settings.notice.isEmpty())
        notice(m_dialogs, settings.notice, Dialogs::Icon::Exclamation);
    if (trap.decide(110, [] { return SettingsStore::value(SettingKeys::Snapshot).isEmpty(); }))
        trap.step(110, [&] { return call(m_steps.recordSamples); });

    if (trap.decide(130, [] { return windowToReopenIs(ReopenedWindow::Source); })) {
        trap.step(132, [&] { call(m_steps.windows.showSourceWindow); });
        trap.step(134, hideChooser);
    } else if (trap.decide(136, [] { return windowToReopenIs(ReopenedWindow::Main); })) {
        trap.step(138, [&] { call(m_steps.windows.showMainWindow); });
        trap.step(140, hideChooser);
    } else if (trap.decide(142,
                           [] { return windowToReopenIs(ReopenedWindow::InsertFirstDrive); })) {
        trap.step(144, [&] { call(m_steps.windows.showInsertFirstDriveWindow); });
        trap.step(146, hideChooser);
    }
    trap.step(148, [] {
        return SettingsStore::write(SettingKeys::WindowToReopen,
                                    QString::number(ReopenedWindow::Chooser));
    });
    return !chooserHidden;
}
