#pragma once

#include "world.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

// Stands in for Windows joining the PC's usual network again by itself: once
// the PC has stayed on no network, with no join under way, for the delay, the
// Wi-Fi world is changed to have it joined to that network, under the lock
// netsh runs take. Nothing happens when no such network is named or in range.
class HomeNetworkReturn : public QObject {
    Q_OBJECT
public:
    HomeNetworkReturn(QString statePath, QString homeSsid, std::chrono::milliseconds delay,
                      QObject *parent = nullptr);

    // Hands over each state of the Wi-Fi world as it is seen.
    void follow(const World &world);

signals:
    // The PC was put back on its usual network.
    void returned();
    void activity(const QString &line);

private:
    void returnHome();

    QString m_statePath;
    QString m_homeSsid;
    QTimer m_wait;
};
