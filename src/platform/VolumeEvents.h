// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

// Volume arrivals and removals, delivered on the user-interface thread, each with the
// volume's drive root.
class VolumeEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void volumeArrived(const QString& root);
    void volumeRemoved(const QString& root);
};
