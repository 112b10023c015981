// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Dialogs.h"
#include "platform/Volumes.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the window benchmarks share: sticks that list as removable, dialogs that answer at
// once, and the course list the measures are taken with.
namespace bench {

// `count` removable drives /media/anna/STICK0/ ... , all checked when the window lists them.
class FakeSticks : public Volumes {
public:
    explicit FakeSticks(int count) {
        for (int i = 0; i < count; ++i)
            m_drives.append({QStringLiteral("/media/anna/STICK%1/").arg(i), DriveType::Removable});
    }
    Result<QList<DriveInfo>> drives() override { return m_drives; }
    int driveType(const QString&) override { return DriveType::Removable; }
    Result<QString> volumeLabel(const QString&) override { return QString(); }

private:
    QList<DriveInfo> m_drives;
};

// OK to every message, the default to every input box; an open-file dialog gives
// `openAnswer`, the others are cancelled.
class QuietDialogs : public Dialogs {
public:
    QStringList openAnswer;

    Answer message(const QString&, const QString&, Icon, Buttons) override { return Answer::Ok; }
    QString input(const QString&, const QString&, const QString& defaultText) override {
        return defaultText;
    }
    QStringList openFiles(const QString&, const QString&, const QString&, bool) override {
        return openAnswer;
    }
    QString saveFile(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString pickFolder(const QString&, const QString&) override { return {}; }
};

// One course's files, `count` of them in weeks of 500 and chapters of 50.
inline QString courseEntry(int i) {
    return QStringLiteral("/home/anna/Kursmaterial/Woche %1/Kapitel %2/Datei-%3.pdf")
        .arg(i / 500)
        .arg(i / 50)
        .arg(i);
}

inline QStringList courseEntries(int count) {
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries.append(courseEntry(i));
    return entries;
}

} // namespace bench
