/*
 * Builds the fixed Wi-Fi world of a demo run and gives out its names, pass phrases and account.
 * wifiWorld() puts the networks together from the same functions that callers use to look up a
 * name, so what is offered and what is typed in cannot drift apart. The strips come from one
 * table, whose first entry is the strip that stripSerial() and stripSsid() name.
 */
#include "demo_world.h"

namespace {

AccessPoint accessPoint(const QString &bssid, int channel, int signal) {
    AccessPoint point;
    point.bssid = bssid;
    point.channel = channel;
    point.signal = signal;
    return point;
}

Network network(const QString &ssid, const QString &passphrase, bool internet,
                const QList<AccessPoint> &accessPoints) {
    Network network;
    network.ssid = ssid;
    // The pass phrase decides the security: none means an open network, anything else WPA2. Other
    // kinds have to be set afterwards, as wifiWorld() does for WPA3.
    network.security = passphrase.isEmpty() ? Security::open : Security::wpa2Personal;
    network.passphrase = passphrase;
    network.internet = internet;
    network.accessPoints = accessPoints;
    return network;
}

// The strips' access points: the first is the nearest.
struct DemoStrip {
    const char *serial;
    int channel;
    int signal;
};
// Order matters: the first entry is the main strip and has the strongest signal. Serials need six
// characters, because the BSSID is cut from them in pairs.
constexpr DemoStrip demoStrips[] = {{"1A2B3C", 11, 92}, {"4D5E6F", 1, 84}, {"7A8B9C", 6, 71}};

// A strip's access point is open; its BSSID is made of its serial.
Network stripNetwork(const DemoStrip &strip) {
    const QString serial = QString::fromLatin1(strip.serial).toLower();
    // Serial 1A2B3C gives 02:1a:2b:3c:00:01. The leading 02 marks a locally administered address,
    // so it does not clash with a manufacturer's.
    const QString bssid =
        QStringLiteral("02:%1:%2:%3:00:01").arg(serial.mid(0, 2), serial.mid(2, 2), serial.mid(4, 2));
    return network(QStringLiteral("MERAK_TAP_") + QString::fromLatin1(strip.serial), QString(), false,
                   {accessPoint(bssid, strip.channel, strip.signal)});
}

} // namespace

namespace DemoWorld {

QString stripSerial() {
    return QString::fromLatin1(demoStrips[0].serial);
}

QString stripSsid() {
    // The prefix has to match the one in stripNetwork(), or this name would belong to no network
    // in the world.
    return QStringLiteral("MERAK_TAP_") + stripSerial();
}

QStringList stripSerials() {
    QStringList serials;
    for (const DemoStrip &strip : demoStrips)
        serials.append(QString::fromLatin1(strip.serial));
    return serials;
}

QString routerSsid() {
    return QStringLiteral("Home-2.4G");
}

QString routerPassphrase() {
    return QStringLiteral("ravlo-home-2024");
}

QString fiveGhzSsid() {
    return QStringLiteral("Home-5G");
}

QString fiveGhzPassphrase() {
    return QStringLiteral("ravlo-home-2024");
}

QString noInternetSsid() {
    return QStringLiteral("Cafe-Offline");
}

QString fieldHotspotSsid() {
    return QStringLiteral("Field-Hotspot");
}

QString trailingSpaceSsid() {
    // The space at the end is part of the name; trimming it would name a different network.
    return QStringLiteral("Cafe ");
}

QString trailingSpacePassphrase() {
    return QStringLiteral("cafe-guest-2024");
}

QString wpa3OnlySsid() {
    return QStringLiteral("Studio-WPA3");
}

QString wpa3OnlyPassphrase() {
    return QStringLiteral("ravlo-studio-2024");
}

QStringList networksToTry() {
    return {
        QStringLiteral("\"%1\" / %2 (the name ends in a space: pick it from the list)")
            .arg(trailingSpaceSsid(), trailingSpacePassphrase()),
        QStringLiteral("%1 / %2 (WPA3 only: refused before the test join)")
            .arg(wpa3OnlySsid(), wpa3OnlyPassphrase()),
        QStringLiteral("%1 (5 GHz only: refused)").arg(fiveGhzSsid()),
    };
}

QString accountEmail() {
    return QStringLiteral("tech@ravlo.test");
}

QString accountPassword() {
    return QStringLiteral("Strip2024x");
}

World wifiWorld() {
    World world;
    world.wrongKeyAccepted = true;
    for (const DemoStrip &strip : demoStrips)
        world.networks.append(stripNetwork(strip));
    // Channels 1, 6 and 11 lie in the 2.4 GHz band, 36 and 149 in the 5 GHz band; the channels
    // alone make a network 5 GHz-only here.
    world.networks += {
        network(routerSsid(), routerPassphrase(), true,
                {accessPoint(QStringLiteral("02:00:5e:10:00:01"), 6, 78)}),
        network(fiveGhzSsid(), fiveGhzPassphrase(), true,
                {accessPoint(QStringLiteral("02:00:5e:10:00:02"), 36, 70),
                 accessPoint(QStringLiteral("02:00:5e:10:00:03"), 149, 55)}),
        network(noInternetSsid(), QString(), false,
                {accessPoint(QStringLiteral("02:00:5e:20:00:01"), 1, 60)}),
        network(fieldHotspotSsid(), QStringLiteral("ravlo-field-7731"), true,
                {accessPoint(QStringLiteral("02:00:5e:30:00:01"), 1, 50)}),
        network(trailingSpaceSsid(), trailingSpacePassphrase(), true,
                {accessPoint(QStringLiteral("02:00:5e:50:00:01"), 1, 66)}),
        network(wpa3OnlySsid(), wpa3OnlyPassphrase(), true,
                {accessPoint(QStringLiteral("02:00:5e:40:00:01"), 11, 64)}),
    };
    // network() has marked this one WPA2 because it has a pass phrase. The correction goes to the
    // last entry, so the WPA3 network must stay at the end of the list.
    world.networks.last().security = Security::wpa3Personal;
    // This must be the name of a network in the list above.
    world.joined = fieldHotspotSsid();
    return world;
}

} // namespace DemoWorld
