// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Dialogs.h"
#include "platform/Status.h"

#include <QString>
#include <exception>
#include <type_traits>
#include <utility>

inline constexpr const char* kSupportAddress = "support@venmarrow.net";
// The location prefix of the program's error report.
inline constexpr const char* kReportPrefix = "in Tarnisk2021/08/31.";

// The text of the program's error report: what failed, where, at which step.
QString errorReportText(const QString& description, const QString& prefix, const QString& location,
                        int line);

// Shows the error report ("Application Error", exclamation icon, OK).
void showErrorReport(Dialogs& dialogs, const QString& description, const QString& prefix,
                     const QString& location, int line);

// Thrown inside a step to fail it with a reason; the trap reports it.
class StepFailure : public std::exception {
public:
    explicit StepFailure(QString reason) : m_reason(std::move(reason)) {}
    const char* what() const noexcept override { return "step failed"; }
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

// Runs a handler as numbered steps (100, 102, 104, ...). A failing step shows the error
// report with its number and the handler goes on with the next step; a decision that
// fails counts as true, so the step it guards still runs. A step fails when it returns
// a failed Status or Result, or throws.
class Trap {
public:
    Trap(Dialogs& dialogs, QString location, QString prefix = QString::fromLatin1(kReportPrefix))
        : m_dialogs(dialogs), m_location(std::move(location)), m_prefix(std::move(prefix)) {}

    template <class F> void step(int line, F&& f) {
        try {
            using R = std::invoke_result_t<F>;
            if constexpr (std::is_void_v<R>) {
                std::forward<F>(f)();
            } else {
                const auto r = std::forward<F>(f)();
                if (!r.ok())
                    report(line, r.error());
            }
        } catch (const StepFailure& e) {
            report(line, e.reason());
        } catch (const std::exception& e) {
            report(line, QString::fromLocal8Bit(e.what()));
        }
    }

    // f returns bool or Result<bool>.
    template <class F> bool decide(int line, F&& f) {
        try {
            using R = std::invoke_result_t<F>;
            if constexpr (std::is_same_v<R, bool>) {
                return std::forward<F>(f)();
            } else {
                const auto r = std::forward<F>(f)();
                if (r.ok())
                    return r.value();
                report(line, r.error());
                return true;
            }
        } catch (const StepFailure& e) {
            report(line, e.reason());
        } catch (const std::exception& e) {
            report(line, QString::fromLocal8Bit(e.what()));
        }
        return true;
    }

    void report(int line, const QString& description);
    int failures() const { return m_failures; }
    Dialogs& dialogs() const { return m_dialogs; }

private:
    Dialogs& m_dialogs;
    QString m_location;
    QString m_prefix;
    int m_failures = 0;
};

// Fails the current step when a Status or Result failed; gives a Result's value.
inline void check(const Status& s) {
    if (!s.ok())
        throw StepFailure(s.error());
}
template <class T> T check(const Result<T>& r) {
    if (!r.ok())
        throw StepFailure(r.error());
    return r.value();
}
