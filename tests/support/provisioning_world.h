#pragma once

#include "change_notice_listener.h"
#include "loopback_port.h"
#include "provision/provision_page_state.h"
#include "scripted_http_server.h"
#include "scripted_strip.h"
#include "settings_page_recorder.h"
#include "simulated_wifi.h"

#include <QTemporaryDir>
#include <QTimer>

#include <chrono>

// The world a provisioning screen works in, all real partners on loopback:
// the netsh simulator as the PC's Wi-Fi, a scripted strip behind a port that
// answers only while the PC is on a strip network, an "Internet" port that
// answers only on a network with Internet, a scripted cloud, and a recorder in
// place of the program that opens Windows settings pages. The ports follow
// the Wi-Fi at once when a netsh run announces a change, and every few
// milliseconds otherwise. All waits are scaled down.
class ProvisioningWorld {
public:
    static const QString stripSsid;  // MERAK_TAP_1A2B3C, open
    static const QString routerSsid; // Home-2.4G, WPA2, with Internet
    static const QString routerKey;  // its pass phrase
    static const QByteArray claimPath;

    ProvisioningWorld();
    ~ProvisioningWorld();

    ProvisioningWorld(const ProvisioningWorld &) = delete;
    ProvisioningWorld &operator=(const ProvisioningWorld &) = delete;

    // What a provisioning screen needs to work in this world: its netsh, the
    // settings-page program, the probes, the strip, the waits and the clock.
    ProvisionDependencies dependencies() const;

    // The PC is on a strip network by the simulator's account.
    bool onStripNetwork() const;
    // Opens or closes the strip's and the Internet's port to fit the Wi-Fi now.
    void followWifi();
    // Settings pages opened so far.
    QStringList openedPages() const;
    // netsh invocations whose words start with the given ones.
    int invocationsStartingWith(const QStringList &words) const;
    // A file of that name in the world's own folder.
    QString scratchFile(const QString &name) const;

    // When set, the strip's port answers whatever network the PC is on.
    bool stripPortAlwaysOpen = false;
    SimulatedWifi wifi;
    ScriptedStrip strip;
    LoopbackPort stripPort;
    LoopbackPort internet;
    ScriptedHttpServer cloud;
    ProvisionTimings timings;
    std::chrono::milliseconds joinCheckInterval{5};
    std::chrono::milliseconds stripReplyLimit{300};
    QTime clockTime = QTime(9, 5, 7);

private:
    QTemporaryDir m_scratch;
    SettingsPageRecorder m_pages;
    // netsh runs announce their changes here, so the ports follow before netsh returns.
    ChangeNoticeListener m_wifiChanges;
    QTimer m_wifiCheck;
};
