#pragma once

#include "netsh_reader.h"
#include "visible_network.h"
#include "wifi_types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a network's security means for the strip, which joins open and
// WPA2-Personal networks only.
enum class RouterSecurity {
    usable,         // a WPA2-Personal (or older WPA-Personal) way in is offered
    open,           // only open access: the strip would join unprotected
    wpa3Only,       // only WPA3-Personal, which the strip cannot speak
    enterpriseOnly, // only 802.1X (enterprise), possibly beside WPA3-Personal
    unknown,        // nothing listed, or a value not known here
};

// One reading of the networks in range: whether Wi-Fi could be read at all,
// and what was seen.
struct NetworkScan {
    WifiCheck check = WifiCheck::ok;
    QList<VisibleNetwork> networks;
};

// Whether a "show networks" run could read the networks, from its exit code and streams.
WifiCheck scanCheckFrom(int exitCode, const QString &standardOutput, const QString &standardError);

// The networks a technician may pick as the router: named, not a strip's
// access point, strongest signal first (equal signals keep their order).
QList<VisibleNetwork> pickableNetworks(const QList<VisibleNetwork> &networks);

// The network of exactly this name (case and spaces count), if it was seen.
std::optional<VisibleNetwork> networkNamed(const QList<VisibleNetwork> &networks, const QString &ssid);

// The SSID a typed name stands for: exactly as typed where a network of that
// exact name is in range, else without the white space around it.
QString ssidInUse(const QString &typed, const QList<VisibleNetwork> &networks);

RouterSecurity routerSecurityOf(const VisibleNetwork &network);

// The bands its access points use, in GHz and from the lowest: "2.4", "5", "6".
QStringList bandsOf(const VisibleNetwork &network);

// The band verdict for a network that was seen: ok with a 2.4 GHz access
// point, else which higher bands it uses, unknown without bands.
RouterBand routerBandOf(const VisibleNetwork &network);
