/*
 * Turns decoded netsh text into the answers the Wi-Fi service needs: joined network, Wi-Fi state,
 * strip networks and router band. The line reading is left to the netsh reader, and these
 * functions only select from its results and rank them. They keep no state between calls.
 */
#include "netsh_output_parsers.h"

#include "netsh_vocabulary.h"

std::optional<QString> joinedSsidFrom(const QString &interfacesOutput) {
    const std::optional<JoinedNetwork> joined = joinedNetworkFrom(interfacesOutput);
    return joined ? std::optional(joined->ssid) : std::nullopt;
}

WifiCheck wifiCheckFrom(int exitCode, const QString &standardOutput, const QString &standardError) {
    const QString text = standardOutput + u' ' + standardError;
    // Windows has printed this refusal with exit code 0 as well as 1.
    if (saysLocationRefused(text))
        return WifiCheck::needsLocationPermission;
    // Access refusal wording counts only with a non-zero exit code; with 0 the same text gives ok,
    // unless it also says there is no wireless interface.
    if (exitCode == 0)
        return saysNoWirelessInterface(text) ? WifiCheck::noAdapter : WifiCheck::ok;
    return saysAccessRefused(text) ? WifiCheck::needsLocationPermission : WifiCheck::error;
}

QList<StripNetwork> stripNetworksFrom(const QString &networksOutput) {
    QList<StripNetwork> strips;
    for (const VisibleNetwork &network : visibleNetworksFrom(networksOutput)) {
        // The reader keeps names as printed, so names differing only in outer white space become
        // one strip here.
        const QString ssid = network.ssid.trimmed();
        const StripNetwork strip{ssid};
        if (NetshVocabulary::isStripSsid(ssid) && !strips.contains(strip))
            strips.append(strip);
    }
    return strips;
}

RouterBand routerBandFrom(const QString &networksOutput, const QString &ssid) {
    if (networksOutput.trimmed().isEmpty())
        return RouterBand::unknown;
    bool found = false;
    bool on24Ghz = false;
    bool on5Ghz = false;
    bool on6Ghz = false;
    for (const VisibleNetwork &network : visibleNetworksFrom(networksOutput)) {
        // The given ssid is compared as it is, so it must come already trimmed. Listings "Home" on
        // 5 GHz and "Home " on 2.4 GHz both count for "Home" and together give ok.
        if (network.ssid.isEmpty() || network.ssid.trimmed() != ssid)
            continue;
        found = true;
        on24Ghz = on24Ghz || network.on24Ghz;
        on5Ghz = on5Ghz || network.on5Ghz;
        on6Ghz = on6Ghz || network.on6Ghz;
    }
    return found ? routerBandOf(on24Ghz, on5Ghz, on6Ghz) : RouterBand::notFound;
}

RouterBand routerBandOf(bool on24Ghz, bool on5Ghz, bool on6Ghz) {
    if (on24Ghz)
        return RouterBand::ok;
    if (on5Ghz && on6Ghz)
        return RouterBand::only5And6Ghz;
    if (on5Ghz)
        return RouterBand::only5Ghz;
    return on6Ghz ? RouterBand::only6Ghz : RouterBand::unknown;
}
