#pragma once

#include "change_notice_listener.h"
#include "loopback_port.h"
#include "wifi_world_watcher.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

class CloudSimulator;
class StripSimulator;

// Lets the PC's Wi-Fi in the simulated world decide what it can reach, all
// on loopback: joining a strip's access point opens that strip's setup service
// (while the strip is in pairing mode), and joining a network with Internet
// opens the port that stands in for the Internet probe (8.8.8.8 port 53) and
// the cloud's port, if a cloud is attached; on no network, or on the strip's,
// the cloud is out of reach.
// Follows the Wi-Fi world's state file, at once when the netsh simulator
// announces a change and by polling otherwise.
class NetworkGates : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString wifiStatePath;
        quint16 internetPort = 0; // 0: a free port
        quint16 noticePort = 0;   // 0: a free port
        std::chrono::milliseconds pollInterval{100};
    };

    NetworkGates(Options options, const QList<StripSimulator *> &strips, QObject *parent = nullptr);

    bool start(QString &error);
    void attachCloud(CloudSimulator *cloud);
    // Reads the Wi-Fi world now and opens or closes the ports to fit it.
    void refresh();

    QString internetHost() const { return m_internet.host(); }
    quint16 internetPort() const { return m_internet.port(); }
    // The port the netsh simulator announces changes to (RAVLO_WIFI_SIM_NOTIFY).
    quint16 noticePort() const { return m_notices.port(); }

    QString joinedSsid() const { return m_joined; }
    bool internetOpen() const { return m_internet.isOpen(); }

signals:
    void activity(const QString &line);
    // The ports fit this state of the Wi-Fi world now.
    void worldApplied(const World &world);

private:
    void apply();

    Options m_options;
    QList<QPointer<StripSimulator>> m_strips;
    QPointer<CloudSimulator> m_cloud;
    WifiWorldWatcher m_watcher;
    ChangeNoticeListener m_notices;
    LoopbackPort m_internet;
    QString m_joined;
};
