// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Dialogs.h"
#include "platform/Status.h"

#include <QString>
#include <exception>
#include <source_location>
#include <type_traits>
#include <utility>

inline constexpr const char* kSupportAddress = "support@venmarrow.net";
// What precedes the command's name in the error report.
inline constexpr const char* kReportPrefix = "in Tarnisk2021/08/31.";

// The text of the program's error report: what failed, in which command, at which source
// line.
QString errorReportText(const QString& description, const QString& location, int line);

// Shows the error report ("Application Error", exclamation icon, OK).
void showErrorReport(Dialogs& dialogs, const QString& description, const QString& location,
                     int line);

// Shows the error report for a failure a command met and cannot get past, naming the
// command and the line that found the failure; the command returns after it.
void reportFailure(Dialogs& dialogs, const QString& command, const QString& reason,
                   std::source_location where = std::source_location::current());

// A failure the command cannot handle, thrown by check() where it was found; the command's
// guard reports it.
class CommandFailure : public std::exception {
public:
    explicit CommandFailure(QString reason,
                            std::source_location where = std::source_location::current())
        : m_reason(std::move(reason)), m_where(where) {}
    const char* what() const noexcept override { return "command failed"; }
    const QString& reason() const { return m_reason; }
    int line() const { return static_cast<int>(m_where.line()); }

private:
    QString m_reason;
    std::source_location m_where;
};

// Ends the command when a Status or Result failed; gives a Result's value.
inline void check(const Status& s, std::source_location where = std::source_location::current()) {
    if (!s.ok())
        throw CommandFailure(s.error(), where);
}
template <class T>
T check(const Result<T>& r, std::source_location where = std::source_location::current()) {
    if (!r.ok())
        throw CommandFailure(r.error(), where);
    return r.value();
}

// Runs one user command (a click, a window opening or closing, a run's start or end) under
// one guard. An unexpected failure, an exception or a failed Status or Result given to
// check() (or returned by `body`), shows the error report once, naming `command`, and ends
// the command: nothing after it runs on a state it left half done. Returns whether the
// command ran to its end. Failures the command expects (a file that cannot be read, a drive
// gone) are its own control flow, not this guard's.
template <class F>
bool guardCommand(Dialogs& dialogs, const QString& command, F&& body,
                  std::source_location where = std::source_location::current()) {
    const int guardLine = static_cast<int>(where.line());
    try {
        using R = std::invoke_result_t<F>;
        if constexpr (std::is_void_v<R>) {
            std::forward<F>(body)();
        } else {
            const auto r = std::forward<F>(body)();
            if (!r.ok()) {
                showErrorReport(dialogs, r.error(), command, guardLine);
                return false;
            }
        }
        return true;
    } catch (const CommandFailure& failure) {
        showErrorReport(dialogs, failure.reason(), command, failure.line());
    } catch (const std::exception& e) {
        showErrorReport(dialogs, QString::fromLocal8Bit(e.what()), command, guardLine);
    }
    return false;
}
