#pragma once

#include "common/log_callback.h"
#include "join_cleanups.h"
#include "process_result.h"
#include "strip_constants.h"
#include "tcp_probe.h"
#include "visible_networks.h"
#include "wifi_types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class RouterStay;

// Told before each look at the current SSID while joining a network: which
// look it is (from 1) and how many there will be at most.
using JoinProgress = std::function<void(int check, int checks)>;

// A well-known public DNS server: a TCP connection to it shows the Internet is reachable.
inline TcpEndpoint defaultInternetProbe() {
    using namespace std::chrono_literals;
    return TcpEndpoint{QStringLiteral("8.8.8.8"), 53, 3s};
}

// Reads and switches the PC's Wi-Fi through the Windows `netsh wlan` commands:
// the current SSID, the adapter check, the strip scan, the router's band, and
// joining a network through a temporary WLAN profile. Holds no state; every
// call runs its own processes and sockets and keeps what it needs in its own
// frame, so a call may outlive the service. Failures become the values each
// operation names; progress goes to the log callback of the joining calls.
class WifiWindowsService {
public:
    struct Options {
        QString netshProgram = QStringLiteral("netsh");
        // Opens the Windows settings pages.
        QString commandProgram = QStringLiteral("cmd");
        TcpEndpoint stripProbe = stripSetupEndpoint();
        TcpEndpoint internetProbe = defaultInternetProbe();
        // Pause before each look at the current SSID while joining a network.
        std::chrono::milliseconds joinCheckInterval{1000};
        // Empty: the system's temporary directory.
        QString temporaryDirectory;
        // A netsh run that takes longer is killed and fails like one that
        // could not be started; so does one that writes more than 1 MiB.
        std::chrono::milliseconds netshTimeLimit{30'000};
        // The joins under way and their netsh runs; made by the service when
        // empty, and shared with every call it starts.
        std::shared_ptr<JoinCleanups> joins;
        // The record of what joins leave behind (left_behind_record.h), shared
        // by every instance of the program; empty: none is kept.
        QString leftBehindRecordPath;
    };

    WifiWindowsService();
    explicit WifiWindowsService(Options options);

    const Options &options() const { return m_options; }

    // One netsh run. Throws ProcessStartError when netsh cannot be started,
    // ProcessCutShortError when it was killed (time or output limit).
    QCoro::Task<ProcessResult> runNetsh(QStringList arguments) const;

    QCoro::Task<std::optional<QString>> currentSsid() const;
    QCoro::Task<WifiCheck> checkWifi() const;
    QCoro::Task<QList<StripNetwork>> scanForStrips() const;
    QCoro::Task<RouterBand> routerBand(QString ssid) const;
    // Every network in range with its security, signal and bands; the check
    // tells why the list is empty when Wi-Fi could not be read.
    QCoro::Task<NetworkScan> visibleNetworks() const;
    QCoro::Task<bool> isConnectedToStrip() const;
    // Throws ProcessStartError when netsh cannot be started.
    QCoro::Task<> disconnect() const;
    QCoro::Task<> openWifiSettings() const;
    QCoro::Task<> openLocationSettings() const;

    // Joins the strip's open access point and stays there; true once the PC
    // reports ssid as its network. The strip profile stays in the user's store.
    QCoro::Task<bool> connectToStrip(QString ssid, LogCallback log, JoinProgress progress = {}) const;

    // Joins the router for a moment to prove SSID and password, probes the
    // Internet there, then leaves Wi-Fi and removes the router profile. None
    // when the Wi-Fi check is not ok (nothing was changed). First undoes what
    // earlier runs of the program that died left behind, and logs it. Throws
    // ProcessStartError only when netsh cannot be started for that clean-up.
    QCoro::Task<std::optional<RouterVerifyResult>>
    verifyRouter(QString ssid, QString password, LogCallback log, JoinProgress progress = {}) const;

    // Joins the router as verifyRouter does, probes the Internet there, and
    // stays: the PC is left on the router until the stay's leave(). None when
    // the Wi-Fi check is not ok (nothing was changed); a stay that did not
    // join must be left too, for its profile.
    QCoro::Task<std::shared_ptr<RouterStay>> stayOnRouter(QString ssid, QString password, LogCallback log,
                                                          JoinProgress progress = {}) const;

    // Starts undoing what the joins still under way have changed (the router
    // profile, the join itself), for a screen that is going away, and returns
    // at once; the joins change nothing more.
    void cleanUpJoins() const;

private:
    Options m_options;
};

// Whether the strip's setup port accepts a connection; closed again at once.
QCoro::Task<bool> probeStripPort(TcpEndpoint endpoint = stripSetupEndpoint());
