#pragma once

#include "wifi_types.h"

#include <QList>
#include <QString>

#include <optional>

// Readings of what `netsh wlan` prints. Pure functions over the decoded text;
// lines may end in CR LF and carry trailing spaces.

// The SSID of the first interface listed by "show interfaces" that is joined
// to a network, or none. BSSID lines do not count.
std::optional<QString> joinedSsidFrom(const QString &interfacesOutput);

// The state of the Wi-Fi from the exit code and both streams of "show interfaces".
WifiCheck wifiCheckFrom(int exitCode, const QString &standardOutput, const QString &standardError);

// Every strip SSID in a scan listing, once each, in order of first appearance.
QList<StripNetwork> stripNetworksFrom(const QString &networksOutput);

// The band verdict for an SSID from "show networks mode=bssid".
RouterBand routerBandFrom(const QString &networksOutput, const QString &ssid);
