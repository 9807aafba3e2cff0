#pragma once

#include "change_notice_listener.h"
#include "gated_listener.h"
#include "provision/provision_page_state.h"
#include "scripted_http_server.h"
#include "scripted_strip.h"
#include "settings_page_recorder.h"
#include "simulated_wifi.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// The provisioning screen's state on real partners: the netsh simulator as the
// PC's Wi-Fi, a scripted strip behind a port that answers only while the PC
// is on a strip network, an "Internet" port that answers only on a network
// with Internet, a scripted cloud, and a recorder in place of the program
// that opens Windows settings pages. All waits are scaled down.
class WizardFixture {
public:
    static const QString stripSsid;   // MERAK_TAP_1A2B3C
    static const QString routerSsid;  // Home-2.4G, WPA2, with Internet
    static const QString routerKey;   // its pass phrase
    static const QString offlineSsid; // Cafe-NoNet, WPA2, no Internet
    static const QString fiveGhzSsid; // Office-5G, channel 36 only

    WizardFixture();
    ~WizardFixture();

    // A state for the world, shown (started) unless told otherwise.
    std::unique_ptr<ProvisionPageState> makeState(bool start = true);

    // Messages the state raised so far: "error: text" or "success: text".
    QStringList messages() const;
    // Settings pages opened so far.
    QStringList openedPages() const;
    // The PC is on the strip network by the simulator's account.
    bool onStripNetwork() const;
    // netsh invocations whose words start with the given ones.
    int invocationsStartingWith(const QStringList &words) const;

    // Answers the state's next warning dialogs in turn: true, false or none each.
    void answerDialogs(ProvisionPageState &state, QList<std::optional<bool>> answers);

    // When set, the strip's port answers whatever network the PC is on.
    bool stripPortAlwaysOpen = false;
    // When set before makeState(), nothing listens where the strip's setup service should be.
    bool stripUnreachable = false;
    SimulatedWifi wifi;
    ScriptedStrip strip;
    GatedListener stripPort;
    GatedListener internet;
    // netsh runs announce their changes here, so the ports follow before netsh returns.
    ChangeNoticeListener wifiChanges;
    ScriptedHttpServer cloud;
    std::shared_ptr<ApiClient> api;
    ProvisionTimings timings;
    std::chrono::milliseconds netshTimeLimit{5'000};
    std::chrono::milliseconds joinCheckInterval{5};
    QTime clockTime = QTime(9, 5, 7);
    // Date and time for the journal and the step timings.
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7));
    // Where the state keeps its journal; empty: none.
    QString journalPath;
    QString accountEmail = QStringLiteral("tech@ravlo.test");

private:
    QTemporaryDir m_scratch;
    SettingsPageRecorder m_pages;
    std::unique_ptr<QSignalSpy> m_messages;
};
