/*
 * Builds the argument lists for the netsh calls that list interfaces and networks, store or delete
 * a profile, and join or leave a network. The functions keep no state and start nothing; a caller
 * hands the list to whatever runs netsh.
 */
#include "netsh_arguments.h"

namespace {

// Gives one item such as name="Cafe 5", so a space in the value stays inside the quotes.
QString quotedSetting(const QString &key, const QString &value) {
    return key + QStringLiteral("=\"") + value + u'"';
}

} // namespace

namespace NetshArguments {

QStringList showInterfaces() {
    return {QStringLiteral("wlan"), QStringLiteral("show"), QStringLiteral("interfaces")};
}

QStringList showNetworks() {
    return {QStringLiteral("wlan"), QStringLiteral("show"), QStringLiteral("networks")};
}

QStringList showNetworksWithAccessPoints() {
    return showNetworks() << QStringLiteral("mode=bssid");
}

QStringList deleteProfile(const QString &ssid) {
    return {QStringLiteral("wlan"), QStringLiteral("delete"), QStringLiteral("profile"),
            quotedSetting(QStringLiteral("name"), ssid)};
}

QStringList addProfile(const QString &filePath) {
    return {QStringLiteral("wlan"), QStringLiteral("add"), QStringLiteral("profile"),
            quotedSetting(QStringLiteral("filename"), filePath), QStringLiteral("user=current")};
}

// The same text names the stored profile and the network, so a profile has to be called after its
// SSID to be found here.
QStringList connect(const QString &ssid) {
    return {QStringLiteral("wlan"), QStringLiteral("connect"), quotedSetting(QStringLiteral("name"), ssid),
            quotedSetting(QStringLiteral("ssid"), ssid)};
}

QStringList disconnect() {
    return {QStringLiteral("wlan"), QStringLiteral("disconnect")};
}

} // namespace NetshArguments
