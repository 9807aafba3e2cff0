#pragma once

#include "world.h"

#include <QString>

// What happens when a strip tries to join a router network of the Wi-Fi world
// with the credentials it was given and then to reach the cloud through it.
enum class RouterJoin {
    online,              // joined, and the network has Internet
    networkNotFound,     // no network with exactly this SSID
    wrongPassword,       // WPA2 pass phrase differs, or a password given for an open network
    only5Ghz,            // the strip's radio has only the 2.4 GHz band
    unsupportedSecurity, // WPA3-only or 802.1X: the strip speaks open and WPA2-Personal only
    noInternet,          // joined, but the cloud is out of reach
};

RouterJoin joinRouter(const World &world, const QString &ssid, const QString &password);

// A short English description, for the world's console.
QString routerJoinText(RouterJoin join);
