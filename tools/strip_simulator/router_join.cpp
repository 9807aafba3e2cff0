/*
 * Works out from the world's data alone, with no network traffic, how a strip's try at a router
 * ends. The checks run in a fixed order and the first that fails gives the result, so a network
 * with several obstacles reports just one of them. The world is only read, and the result can then
 * be turned into a sentence for the console.
 */
#include "router_join.h"

#include <algorithm>

namespace {

// The 2.4 GHz band ends at channel 14; a 5 GHz channel such as 36 lies above it.
constexpr int highest24GhzChannel = 14;

bool passwordFits(const Network &network, const QString &password) {
    return network.secured() ? password == network.passphrase : password.isEmpty();
}

// The strip speaks open and WPA2-Personal only.
bool securityFits(const Network &network) {
    return network.security != Security::wpa3Personal && network.security != Security::wpa2Enterprise;
}

bool has24GhzAccessPoint(const Network &network) {
    return std::any_of(network.accessPoints.begin(), network.accessPoints.end(),
                       [](const AccessPoint &point) { return point.channel <= highest24GhzChannel; });
}

} // namespace

RouterJoin joinRouter(const World &world, const QString &ssid, const QString &password) {
    const Network *network = world.network(ssid);
    if (!network || ssid.isEmpty())
        return RouterJoin::networkNotFound;
    // A network with no access points at all ends here too, because any_of() is false for an empty
    // list.
    if (!has24GhzAccessPoint(*network))
        return RouterJoin::only5Ghz;
    if (!securityFits(*network))
        return RouterJoin::unsupportedSecurity;
    // Compared only once the security type fits, so a WPA3-only network never reports a wrong
    // password.
    if (!passwordFits(*network, password))
        return RouterJoin::wrongPassword;
    if (!network->internet)
        return RouterJoin::noInternet;
    return RouterJoin::online;
}

QString routerJoinText(RouterJoin join) {
    switch (join) {
    case RouterJoin::online:
        return QStringLiteral("joined the router and reached the cloud");
    case RouterJoin::networkNotFound:
        return QStringLiteral("no network with that SSID");
    case RouterJoin::wrongPassword:
        return QStringLiteral("the router refused the password");
    case RouterJoin::only5Ghz:
        return QStringLiteral("the network has no 2.4 GHz access point");
    case RouterJoin::unsupportedSecurity:
        return QStringLiteral("the network offers no security the strip speaks (WPA3 only or 802.1X)");
    case RouterJoin::noInternet:
        return QStringLiteral("joined the router, but it has no Internet");
    }
    return QString();
}
