// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sources/SelectionTally.h"

#include "core/plan/NameOrder.h"
#include "core/run/Manifest.h"
#include "core/run/Preflight.h"
#include "core/sources/SourceList.h"

#include <QHash>
#include <atomic>

struct SelectionTally::Shared {
    // The newest change; a count made for an older one stops and is not shown.
    std::atomic<quint64> latest{0};
    // Nonzero while a newer change waits: ends the listing of a large folder early.
    std::atomic<int> stale{0};
    struct Size {
        int files = 0;
        qint64 bytes = 0;
    };
    // Set when the list was emptied: what was measured before is measured afresh.
    std::atomic<bool> forget{false};
    // Touched only by the pool's one thread.
    QHash<QString, Size> measured;
    // Made once: each entry is listed on its own, and a collator is costly to open.
    const NameOrder order;
};

SelectionTally::SelectionTally(SourceList& list, QObject* parent)
    : QObject(parent), m_list(list), m_shared(std::make_shared<Shared>()) {
    m_pool.setMaxThreadCount(1);
    // A reorder changes nothing here; every other change does.
    connect(&list, &QAbstractItemModel::rowsInserted, this, &SelectionTally::schedule);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, &SelectionTally::schedule);
    connect(&list, &QAbstractItemModel::modelReset, this, &SelectionTally::schedule);
    connect(&list, &QAbstractItemModel::layoutChanged, this, &SelectionTally::schedule);
}

SelectionTally::~SelectionTally() {
    m_shared->latest = ~quint64(0);
    m_shared->stale = 1;
    m_pool.waitForDone();
}

QString SelectionTally::text() const {
    //: The selection's count and size: "309 files, 204 MB".
    QString text = tr("%n file(s), %1", nullptr, m_files).arg(sizeText(m_bytes));
    if (m_counting)
        //: Added to the count while folders are still being counted.
        text = tr("%1 (counting…)").arg(text);
    return text;
}

void SelectionTally::schedule() {
    const quint64 generation = ++m_generation;
    m_shared->latest = generation;
    m_shared->stale = 1;
    if (m_list.isEmpty())
        m_shared->forget = true;
    m_counting = true;
    emit changed();
    const QStringList entries = m_list.entries();
    m_pool.start([this, shared = m_shared, generation, entries] {
        if (shared->forget.exchange(false))
            shared->measured.clear();
        if (shared->latest != generation)
            return;
        shared->stale = 0;
        int files = 0;
        qint64 bytes = 0;
        for (const QString& entry : entries) {
            if (shared->latest != generation)
                return;
            auto it = shared->measured.constFind(entry);
            if (it == shared->measured.cend()) {
                const Manifest manifest = buildManifest({entry}, shared->stale, 0, &shared->order);
                if (shared->latest != generation)
                    return;
                it = shared->measured.insert(entry, {manifest.totalFiles, manifest.totalBytes});
            }
            files += it->files;
            bytes += it->bytes;
        }
        // Entries removed long ago are forgotten, so that the memory follows the list.
        if (shared->measured.size() > 2 * entries.size() + 1000) {
            QHash<QString, Shared::Size> kept;
            for (const QString& entry : entries)
                kept.insert(entry, shared->measured.value(entry));
            shared->measured = std::move(kept);
        }
        // The window waits for this thread before the tally goes, so `this` is alive.
        QMetaObject::invokeMethod(
            this, [this, generation, files, bytes] { finished(generation, files, bytes); },
            Qt::QueuedConnection);
    });
}

void SelectionTally::finished(quint64 generation, int files, qint64 bytes) {
    if (generation != m_generation)
        return;
    m_files = files;
    m_bytes = bytes;
    m_counting = false;
    emit changed();
}
