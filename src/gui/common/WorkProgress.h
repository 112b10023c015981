// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <functional>

class BackgroundWork;
class QWidget;

// Shows a window's long work, once it has taken a moment, in a small progress window of
// its own: how far it has come and a Cancel button that cancels it. The progress window
// is not modal; the window it belongs to stays live, its commands turned off by its busy
// state.
class WorkProgress : public QObject {
    Q_OBJECT
public:
    using Text = std::function<QString(qint64 done, qint64 total)>;

    WorkProgress(BackgroundWork& work, QWidget* window, Text text);

    // The progress window while it exists (tests cancel through it).
    QProgressDialog* dialog() const { return m_dialog; }

private:
    void started();
    void ended();

    BackgroundWork& m_work;
    QWidget* m_window;
    Text m_text;
    QPointer<QProgressDialog> m_dialog;
};
