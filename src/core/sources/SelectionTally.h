// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <memory>

class SourceList;

// The size of what the source list would copy: its file entries, and what its folder
// entries hold, counted as a run lists them (buildManifest). The counting runs off the
// window's thread after every change of the list, so neither a long list nor a large
// folder holds the window up; each entry is measured once and remembered until the list
// is emptied, so a removal is summed again without touching the disk.
class SelectionTally : public QObject {
    Q_OBJECT
public:
    explicit SelectionTally(SourceList& list, QObject* parent = nullptr);
    ~SelectionTally() override;

    int files() const { return m_files; }
    qint64 bytes() const { return m_bytes; }
    // True from a change of the list until its new size is known.
    bool counting() const { return m_counting; }
    // "309 files, 204 MB", with "(counting…)" after it while a change is being counted.
    QString text() const;

signals:
    void changed();

private:
    struct Shared;
    void schedule();
    void finished(quint64 generation, int files, qint64 bytes);

    SourceList& m_list;
    std::shared_ptr<Shared> m_shared;
    // One thread: the counts are made one after another, and only the last one counts.
    QThreadPool m_pool;
    quint64 m_generation = 0;
    int m_files = 0;
    qint64 m_bytes = 0;
    bool m_counting = false;
};
