#pragma once

#include "loopback_port.h"
#include "router_join.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

class CloudSimulator;
class SetupSession;
struct SetupRequest;

// A strip in pairing mode. Its setup service speaks the strip's line protocol
// on a loopback port: "up:ip:" + address is answered "ip_ok", "up:connect:" +
// SSID + ":" + password is answered "connect_ok", after which the strip
// leaves pairing mode and, after a delay, tries the router with those
// credentials in the Wi-Fi world's state file. When that works it reports
// itself online to the simulated cloud. The setup service takes connections
// only while the PC is joined to the strip's access point and the strip is in
// pairing mode; switches make the strip misbehave. A strip has a port of its
// own once started, or takes its connections from a SharedSetupPort.
class StripSimulator : public QObject {
    Q_OBJECT
public:
    enum class Fault {
        none,
        silent,                // accepts connections and never answers
        wrongAcknowledgements, // answers without the acknowledgement words and keeps nothing
        closesEarly,           // answers the first request, then closes the connection
        refusesConnections,    // keeps its setup port closed
    };

    struct Options {
        QString serial = QStringLiteral("1A2B3C");
        quint16 setupPort = 0; // 0: a free port, chosen by start()
        QString wifiStatePath; // the Wi-Fi world whose routers the strip joins
        std::chrono::milliseconds onlineDelay{5'000};
    };

    struct Credentials {
        QString ssid;
        QString password;

        friend bool operator==(const Credentials &, const Credentials &) = default;
    };

    explicit StripSimulator(Options options, QObject *parent = nullptr);

    // Fixes the strip's own setup port; false when it cannot be had.
    bool start();
    QString errorString() const { return m_port.errorString(); }

    QString serial() const { return m_options.serial; }
    // The strip's access point: "MERAK_TAP_" + its serial.
    QString ssid() const;
    QString setupHost() const { return m_port.host(); }
    quint16 setupPort() const { return m_port.port(); }

    // Where the strip reports itself online; without one it only says so.
    void attachCloud(CloudSimulator *cloud);

    // Whether the PC is joined to the strip's access point. Leaving it drops
    // open setup connections.
    void setAccessPointJoined(bool joined);
    void setFault(Fault fault);
    // While set, a strip given good settings stays offline until powerCycle().
    void setNeedsPowerCycle(bool needed);
    // Unplugged and plugged in again: offline at once, then it tries the
    // router again with the credentials it kept, or, without any, it is back
    // in pairing mode.
    void powerCycle();
    // Reset to factory settings: offline, the settings it was given forgotten
    // and back in pairing mode, ready to be provisioned again.
    void factoryReset();

    // Whether the setup service takes connections now: in pairing mode, the PC
    // on the strip's access point and no fault that keeps it closed.
    bool readyForSetup() const;
    // A connection to the setup service, from a port shared with other strips.
    void takeConnection(QTcpSocket *socket);

    bool inPairingMode() const { return m_pairing; }
    bool acceptsConnections() const { return m_port.isOpen(); }
    bool isOnline() const { return m_online; }
    QString serverAddress() const { return m_serverAddress; }
    std::optional<Credentials> credentials() const { return m_credentials; }
    // Every line the PC sent to the setup service, in order, line ends included.
    QList<QByteArray> receivedLines() const { return m_receivedLines; }

signals:
    void pairingModeChanged(bool pairing);
    void readyForSetupChanged(bool ready);
    // The strip has tried the router with its credentials.
    void routerJoinFinished(RouterJoin join);
    // What the strip did, in words for the world's console. Never holds a password.
    void activity(const QString &line);

private:
    void handle(SetupSession *session, const SetupRequest &request, int requestNumber);
    void answerNormally(SetupSession *session, const SetupRequest &request);
    void leavePairingMode();
    void tryRouter();
    void setOnline(bool online);
    void updatePort();
    void dropSessions();

    Options m_options;
    LoopbackPort m_port;
    QTimer m_joinTimer;
    QPointer<CloudSimulator> m_cloud;
    QList<QPointer<SetupSession>> m_sessions;
    bool m_started = false;
    bool m_accessPointJoined = false;
    bool m_pairing = true;
    bool m_needsPowerCycle = false;
    bool m_online = false;
    bool m_readyForSetup = false;
    Fault m_fault = Fault::none;
    QString m_serverAddress;
    std::optional<Credentials> m_credentials;
    QList<QByteArray> m_receivedLines;
};
