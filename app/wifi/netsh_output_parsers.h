#pragma once

#include "netsh_reader.h"
#include "wifi_types.h"

#include <QList>
#include <QString>

#include <optional>

// The readings the Wi-Fi service makes of what `netsh wlan` prints, all of
// them through the one reader of netsh_reader.h. Pure functions over the
// decoded text.

// The SSID of the first interface listed by "show interfaces" that is joined
// to a network, or none.
std::optional<QString> joinedSsidFrom(const QString &interfacesOutput);

// The state of the Wi-Fi from the exit code and both streams of "show interfaces".
WifiCheck wifiCheckFrom(int exitCode, const QString &standardOutput, const QString &standardError);

// Every strip network of a scan listing, once each, in order of first
// appearance: the networks whose whole name is the strip prefix followed by
// letters, digits, "_" or "-".
QList<StripNetwork> stripNetworksFrom(const QString &networksOutput);

// The band verdict for an SSID from "show networks mode=bssid": the access
// points of every network listed under that name, white space around the
// listed names left out.
RouterBand routerBandFrom(const QString &networksOutput, const QString &ssid);

// The verdict for the bands seen: ok with a 2.4 GHz access point, else the
// higher bands seen, unknown without bands.
RouterBand routerBandOf(bool on24Ghz, bool on5Ghz, bool on6Ghz);
