#pragma once

#include "cloud_simulator.h"
#include "home_network_return.h"
#include "network_gates.h"
#include "shared_setup_port.h"
#include "strip_simulator.h"
#include "world.h"
#include "world_description.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// Everything the app talks to, simulated on loopback in this process: the
// cloud service, strips in pairing mode and the network gates that let the
// Wi-Fi world decide what the PC reaches. The Wi-Fi world itself is the netsh
// simulator, a program of its own, run with the world's state file. A strip's
// access point is in range only while the strip is in pairing mode, as a
// provisioned strip leaves it for the router. All files live in a temporary
// directory that goes with the world.
class SimulatedWorld : public QObject {
    Q_OBJECT
public:
    struct Options {
        quint16 cloudPort = 0; // 0: a free port, for each of the three
        quint16 stripPort = 0; // the setup service every strip answers on
        quint16 internetPort = 0;
        // From the strip's acknowledgement of the Wi-Fi settings until it tries the router.
        std::chrono::milliseconds onlineDelay{5'000};
        std::chrono::milliseconds pollInterval{100};
        QString netshSimulator; // empty: the one built with this tree
        // The PC's usual network, which Windows joins again by itself once
        // the PC has been on no network for the delay; empty: none.
        QString homeSsid;
        std::chrono::milliseconds homeRejoinDelay{3'000};
        // Where the world's files go (a new directory inside it); empty: the
        // system's temporary directory.
        QString directoryBase;
        World wifi; // the Wi-Fi world to start with
        // One strip for each serial, its access point "MERAK_TAP_" + serial; empty:
        // one strip with StripSimulator's default serial.
        QStringList stripSerials;
        // An account registered at the start; none when the e-mail is empty.
        QString accountEmail;
        QString accountPassword;
        // The router the description suggests typing into the app.
        QString routerSsid;
        QString routerPassphrase;
    };

    // The demo world's Wi-Fi, strips and account.
    static Options demoOptions();

    explicit SimulatedWorld(QObject *parent = nullptr);
    explicit SimulatedWorld(Options options, QObject *parent = nullptr);

    bool start(QString &error);

    QString directory() const { return m_directory.path(); }
    QString wifiStatePath() const;
    CloudSimulator &cloud() { return m_cloud; }
    // The first strip, the one the description names first.
    StripSimulator &strip() { return *m_strips.front(); }
    QList<StripSimulator *> strips() const;
    // The strip with this serial or access point name (letter case aside); null when none.
    StripSimulator *findStrip(const QString &serialOrSsid) const;
    NetworkGates &gates() { return m_gates; }

    // Changes the Wi-Fi world under the lock netsh runs take; the ports follow at once.
    bool editWifi(const std::function<void(World &)> &change, QString &error);

    WorldDescription description() const;
    // Writes the description as JSON into the world's directory and returns its path.
    QString writeDescription(QString &error) const;
    // Points the netsh simulator runs started by this process at this world.
    void exportEnvironment() const;

signals:
    // What the world's parts did, in words for its console.
    void activity(const QString &line);

private:
    bool prepareDirectory(QString &error);
    // Takes the strip's access point out of the Wi-Fi world or brings it back.
    void followPairingMode(const StripSimulator &strip, bool pairing);

    Options m_options;
    QTemporaryDir m_directory;
    CloudSimulator m_cloud;
    std::vector<std::unique_ptr<StripSimulator>> m_strips;
    SharedSetupPort m_setupPort;
    NetworkGates m_gates;
    HomeNetworkReturn m_homeReturn;
    QString m_netshDirectory;
};
