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
    bool chooserHidden = false;
    guardCommand(m_dialogs, QStringLiteral("Startup::run"), [&] {
        check(call(m_steps.applySkin));
        if (m_steps.handPointerExists && m_steps.handPointerExists())
            check(call(m_steps.loadHandPointer));
        call(m_steps.setCaptionAndIcon);
        setApplicationTitle();
        check(call(m_steps.maybeOpenHomePage));
        // Before the first setting is read (the title for its notice is set by now): a
        // damaged file is moved aside and said once, so the windows meet only readable
        // values and writes that succeed.
        const SettingsCheck settings = SettingsStore::checkAtStart();
        if (!settings.notice.isEmpty())
            notice(m_dialogs, settings.notice, Dialogs::Icon::Exclamation);
        if (SettingsStore::value(SettingKeys::Snapshot).isEmpty())
            check(call(m_steps.recordSamples));

        // The window closed last time is reopened once: the choice is cleared before the
        // window opens.
        const std::function<void()>* show = nullptr;
        if (windowToReopenIs(ReopenedWindow::Source))
            show = &m_steps.windows.showSourceWindow;
        else if (windowToReopenIs(ReopenedWindow::Main))
            show = &m_steps.windows.showMainWindow;
        else if (windowToReopenIs(ReopenedWindow::InsertFirstDrive))
            show = &m_steps.windows.showInsertFirstDriveWindow;
        check(SettingsStore::write(SettingKeys::WindowToReopen,
                                   QString::number(ReopenedWindow::Chooser)));
        if (show) {
            call(*show);
            chooserHidden = true;
            call(m_steps.hideChooser);
        }
    });
    return !chooserHidden;
}
