// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <utility>

// The outcome of an operation that can fail: success, or failure with the reason the
// user is shown (usually the system's own text, such as "No space left on device").
class Status {
public:
    static Status success() { return Status(); }
    static Status failure(QString reason) { return Status(std::move(reason), false); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString& error() const { return m_error; }

private:
    Status() = default;
    Status(QString reason, bool ok) : m_error(std::move(reason)), m_ok(ok) {}
    QString m_error;
    bool m_ok = true;
};

// A value, or the reason there is none.
template <class T> class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result failure(QString reason) {
        Result r;
        r.m_error = std::move(reason);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *m_value; }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    const QString& error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    QString m_error;
};

// Text of the last system error (errno), as the system words it.
QString systemErrorText(int errorNumber);
