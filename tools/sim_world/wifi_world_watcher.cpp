/*
 * Reads the state file again and again but reports a world only when the bytes differ from those
 * last accepted, so polling an unchanged file disturbs nobody.
 */
#include "wifi_world_watcher.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

WifiWorldWatcher::WifiWorldWatcher(QString statePath, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_statePath(std::move(statePath)) {
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &WifiWorldWatcher::refresh);
}

void WifiWorldWatcher::start() {
    m_timer.start();
    refresh();
}

void WifiWorldWatcher::refresh() {
    QFile file(m_statePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    if (content == m_lastContent)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isObject())
        return;
    // Replaced together with the world and only after a valid parse, so a broken read leaves the
    // last good world standing.
    m_lastContent = content;
    m_world = World::fromJson(document.object());
    emit worldChanged();
}
