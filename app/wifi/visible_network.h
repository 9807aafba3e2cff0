#pragma once

#include <QString>
#include <QStringList>

// A network the PC sees, read from "netsh wlan show networks mode=bssid".
// Every block listed under the same name is merged into one; the name is kept
// exactly as netsh printed it, spaces included, so a router named "Cafe "
// can be told from one named "Cafe".
struct VisibleNetwork {
    QString ssid; // empty: a hidden network
    // The authentication values listed for the name, once each ("WPA2-Personal", "Open", ...).
    QStringList authentications;
    // The strongest access point's signal in percent; -1 when none was listed.
    int signal = -1;
    bool on24Ghz = false;
    bool on5Ghz = false;
    bool on6Ghz = false;

    friend bool operator==(const VisibleNetwork &, const VisibleNetwork &) = default;
};
