/*
 * Judges networks already read from a netsh listing: which may be offered, which one a typed name
 * means, and how their security and bands suit the strip. Each authentication value is first
 * sorted into a kind, and routerSecurityOf() then weighs all kinds of one network together.
 * Nothing here runs netsh or changes the lists passed in.
 */
#include "visible_networks.h"

#include "netsh_output_parsers.h"
#include "netsh_vocabulary.h"
#include "strip_constants.h"

#include <algorithm>

namespace {

enum class AuthenticationKind { personal, open, wpa3, enterprise, other };

bool containsAny(const QString &text, const QStringList &words) {
    return std::any_of(words.begin(), words.end(), [&](const QString &word) { return text.contains(word); });
}

AuthenticationKind authenticationKind(const QString &value) {
    // Windows translates these words; the names of the methods (WPA2, WPA3) stay.
    static const QStringList personal = NetshVocabulary::all(&NetshLanguage::personalWords);
    static const QStringList enterprise = NetshVocabulary::all(&NetshLanguage::enterpriseWords);
    static const QStringList openValues = NetshVocabulary::all(&NetshLanguage::openValues);
    const QString text = value.toLower();
    if (containsAny(text, enterprise) || text.contains(QLatin1String("802.1x")))
        return AuthenticationKind::enterprise;
    // A network in WPA2/WPA3 transition mode still lets a WPA2 client in.
    if (text.contains(QLatin1String("wpa3")) && !text.contains(QLatin1String("wpa2")) &&
        !text.contains(QLatin1String("transition")))
        return AuthenticationKind::wpa3;
    // Must stay below the WPA3 test: "WPA3-Personal" has returned by now and cannot pass for a
    // network the strip can join.
    if (containsAny(text, personal) || text.contains(QLatin1String("psk")))
        return AuthenticationKind::personal;
    // Compared whole, unlike the words above, so a longer value that merely contains an open word
    // ends as other.
    if (openValues.contains(text))
        return AuthenticationKind::open;
    return AuthenticationKind::other;
}

} // namespace

WifiCheck scanCheckFrom(int exitCode, const QString &standardOutput, const QString &standardError) {
    // "show networks" reports a missing adapter with a non-zero exit code.
    if (saysNoWirelessInterface(standardOutput + u' ' + standardError))
        return WifiCheck::noAdapter;
    return wifiCheckFrom(exitCode, standardOutput, standardError);
}

QList<VisibleNetwork> pickableNetworks(const QList<VisibleNetwork> &networks) {
    QList<VisibleNetwork> pickable;
    std::copy_if(networks.begin(), networks.end(), std::back_inserter(pickable),
                 [](const VisibleNetwork &network) {
                     return !network.ssid.isEmpty() && !network.ssid.startsWith(stripSsidPrefix);
                 });
    // A network without a listed signal has -1 and so sorts last: 40, -1, 80 becomes 80, 40, -1.
    std::stable_sort(pickable.begin(), pickable.end(),
                     [](const VisibleNetwork &a, const VisibleNetwork &b) { return a.signal > b.signal; });
    return pickable;
}

std::optional<VisibleNetwork> networkNamed(const QList<VisibleNetwork> &networks, const QString &ssid) {
    if (ssid.isEmpty())
        return std::nullopt;
    for (const VisibleNetwork &network : networks) {
        if (network.ssid == ssid)
            return network;
    }
    return std::nullopt;
}

// With "Cafe " typed, the space stays if a network "Cafe " was seen; otherwise the result is
// "Cafe", whether or not that one is in range.
QString ssidInUse(const QString &typed, const QList<VisibleNetwork> &networks) {
    return networkNamed(networks, typed) ? typed : typed.trimmed();
}

QStringList bandsOf(const VisibleNetwork &network) {
    QStringList bands;
    if (network.on24Ghz)
        bands << QStringLiteral("2.4");
    if (network.on5Ghz)
        bands << QStringLiteral("5");
    if (network.on6Ghz)
        bands << QStringLiteral("6");
    return bands;
}

// The best way in decides, so the order of the tests matters: "WPA2-Personal" listed beside "Open"
// gives usable. An unrecognised value yields unknown even next to WPA3 or enterprise, since it
// might be a way in.
RouterSecurity routerSecurityOf(const VisibleNetwork &network) {
    QList<AuthenticationKind> kinds;
    for (const QString &value : network.authentications)
        kinds.append(authenticationKind(value));
    const auto has = [&](AuthenticationKind kind) { return kinds.contains(kind); };
    if (has(AuthenticationKind::personal))
        return RouterSecurity::usable;
    if (has(AuthenticationKind::open))
        return RouterSecurity::open;
    if (kinds.isEmpty() || has(AuthenticationKind::other))
        return RouterSecurity::unknown;
    // Only WPA3 and enterprise kinds can be left here, and at least one of them is present, so no
    // enterprise means WPA3 alone.
    return has(AuthenticationKind::enterprise) ? RouterSecurity::enterpriseOnly : RouterSecurity::wpa3Only;
}

RouterBand routerBandOf(const VisibleNetwork &network) {
    return routerBandOf(network.on24Ghz, network.on5Ghz, network.on6Ghz);
}
