#pragma once

#include "world.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

// Follows the Wi-Fi world's state file by reading it on a timer (file system
// notifications miss the atomic replacement the simulator uses) and at once
// on refresh(). An unreadable or half-written file is ignored until the next
// read.
class WifiWorldWatcher : public QObject {
    Q_OBJECT
public:
    WifiWorldWatcher(QString statePath, std::chrono::milliseconds interval, QObject *parent = nullptr);

    void start();
    void refresh();

    const World &world() const { return m_world; }

signals:
    void worldChanged();

private:
    QString m_statePath;
    QTimer m_timer;
    QByteArray m_lastContent;
    World m_world;
};
