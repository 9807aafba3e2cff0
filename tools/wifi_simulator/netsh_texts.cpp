/*
 * Builds the text answers of a simulated wlan command from a World that it reads and does not
 * change. The wording comes from the table chosen by world.language, while the layout is set here:
 * line() adds indentation, line start and line end, field() adds a padded label and the colon, and
 * the larger blocks are sums of those two. interfaces() picks between a connected and a
 * disconnected block, and networks() expands networks into numbered blocks. The other public
 * functions fill in short messages. Nothing is kept between calls, so their order does not matter.
 */
#include "netsh_texts.h"

#include "netsh_language_texts.h"

#include <algorithm>

namespace {

const QString crlf = QStringLiteral("\r\n");

const NetshLanguageTexts &textsOf(const World &world) {
    return netshLanguageTexts(world.language);
}

// One line of text, after the indentation and the language's line start.
QString line(const World &world, int indent, const QString &text) {
    return QString(indent, u' ') + textsOf(world).lineStart + text + crlf;
}

// "    Label                  : value" with the label padded to a column.
QString field(const World &world, int indent, int labelWidth, const QString &label, const QString &value) {
    // leftJustified() pads but does not cut, so a translated label longer than labelWidth pushes
    // its colon to the right instead of losing letters.
    return line(world, indent, label.leftJustified(labelWidth) + textsOf(world).colon + value);
}

// The state file writes bands as "2.4 GHz"; the language decides the
// decimal separator and the space.
QString bandOf(const World &world, const AccessPoint &point) {
    // A band given in the state wins over the channel. The fallback knows only two bands, so
    // channel 6 gives 2.4 GHz and channel 36 gives 5 GHz; a point in another band must have it
    // written in the state.
    const QString band = !point.band.isEmpty() ? point.band
                         : point.channel <= 14 ? QStringLiteral("2.4 GHz")
                                               : QStringLiteral("5 GHz");
    const NetshLanguageTexts &t = textsOf(world);
    // Only the part before the first space is kept, so "2.4 GHz" gives "2.4", which becomes "2,4"
    // where the separator is a comma. The unit comes back through the language's own pattern.
    QString number = band.section(u' ', 0, 0);
    number.replace(u'.', t.decimalSeparator);
    return t.gigahertz.arg(number);
}

// What "show networks" lists for a network: one block per authentication it
// offers, so a router in WPA2/WPA3 transition mode shows up twice. Only
// "Open" is translated.
QStringList authenticationsOf(const World &world, const Network &network) {
    // The list is never empty, which connectedBlock() relies on when it takes the first entry. The
    // order matters too: a joined transition mode network is shown there as WPA2-Personal.
    switch (network.security) {
    case Security::open:
        break;
    case Security::wpa2Personal:
        return {QStringLiteral("WPA2-Personal")};
    case Security::wpa3Personal:
        return {QStringLiteral("WPA3-Personal")};
    case Security::wpa2wpa3Personal:
        return {QStringLiteral("WPA2-Personal"), QStringLiteral("WPA3-Personal")};
    case Security::wpa2Enterprise:
        return {QStringLiteral("WPA2-Enterprise")};
    }
    return {textsOf(world).open};
}

QString encryptionOf(const World &world, const Network &network) {
    return network.secured() ? QStringLiteral("CCMP") : textsOf(world).noEncryption;
}

// The profile the PC joined through, as "show interfaces" names it.
QString joinedProfileOf(const World &world) {
    // The profile name is used only if that profile still exists and its SSID is the joined one.
    // Otherwise the SSID stands in, for example after the profile was deleted while the connection
    // stayed up.
    const qsizetype index = world.profileIndex(world.joinedProfile);
    return index >= 0 && world.profiles.at(index).ssid == world.joined ? world.joinedProfile : world.joined;
}

QString interfaceHeader(const World &world) {
    const NetshLanguageTexts &t = textsOf(world);
    // Only the interface name comes from the world; description, GUID and physical address are the
    // same in any state.
    return line(world, 0, t.interfaceCount) + crlf + field(world, 4, 22, t.name, world.interfaceName) +
           field(world, 4, 22, t.description, QStringLiteral("Simulated Wi-Fi 6 AX201 160MHz")) +
           field(world, 4, 22, QStringLiteral("GUID"),
                 QStringLiteral("f899e530-fd03-44a9-8307-4d4fc4827eab")) +
           field(world, 4, 22, t.physicalAddress, QStringLiteral("3c:77:e6:0c:45:88")) +
           field(world, 4, 22, t.interfaceType, t.primary);
}

QString connectedBlock(const World &world, const Network &network) {
    const NetshLanguageTexts &t = textsOf(world);
    // The first access point in the list counts as the joined one. value(0) yields a default
    // AccessPoint when the list is empty, where at(0) would be out of range.
    const AccessPoint point = network.accessPoints.value(0);
    return field(world, 4, 22, t.state, t.connected) +
           field(world, 4, 22, QStringLiteral("SSID"), network.ssid) +
           field(world, 4, 22, t.accessPointBssid, point.bssid) +
           field(world, 4, 22, t.band, bandOf(world, point)) +
           field(world, 4, 22, t.channel, QString::number(point.channel)) +
           field(world, 4, 22, t.networkType, t.infrastructure) +
           field(world, 4, 22, t.radioType, QStringLiteral("802.11ax")) +
           field(world, 4, 22, t.authentication, authenticationsOf(world, network).constFirst()) +
           field(world, 4, 22, t.cipher, encryptionOf(world, network)) +
           field(world, 4, 22, t.connectionMode, t.profileMode) +
           field(world, 4, 22, t.receiveRate, QStringLiteral("72")) +
           field(world, 4, 22, t.transmitRate, QStringLiteral("144")) +
           field(world, 4, 22, t.signal, QString::number(point.signal) + u'%') +
           field(world, 4, 22, t.profile, joinedProfileOf(world));
}

QString disconnectedBlock(const World &world) {
    const NetshLanguageTexts &t = textsOf(world);
    // The hardware part reads "on" in either case; world.radio decides only the software line. Its
    // indent of 29 is 4 + 22 + 3, which puts it under the value above when the colon text is three
    // characters long.
    return field(world, 4, 22, t.state, t.disconnected) + field(world, 4, 22, t.radioStatus, t.hardwareOn) +
           line(world, 29, world.radio ? t.softwareOn : t.softwareOff);
}

// "Connected Stations:         4", the figure in its column, or a space after a longer label.
QString loadLine(const World &world, const QString &label, const QString &value) {
    const QString labelled = label + u':';
    // "Connected Stations:" has 19 characters, so 9 spaces follow and the figure starts at column
    // 28 of the text. A label of 31 with its colon would give -3, which max() lifts to 1. The
    // template argument is spelled out because 1 is an int and size() a qsizetype.
    return line(world, 13, labelled + QString(std::max<qsizetype>(1, 28 - labelled.size()), u' ') + value);
}

QString accessPointBlock(const World &world, const AccessPoint &point, int number) {
    const NetshLanguageTexts &t = textsOf(world);
    // The two layouts share one colon column, since 4 + 23 and 9 + 18 both make 27. An indent and
    // its label width have to change together to keep that.
    return field(world, 4, 23, QStringLiteral("BSSID ") + QString::number(number), point.bssid) +
           field(world, 9, 18, t.signal, QString::number(point.signal) + u'%') +
           field(world, 9, 18, t.radioType, QStringLiteral("802.11ax")) +
           field(world, 9, 18, t.band, bandOf(world, point)) +
           field(world, 9, 18, t.channel, QString::number(point.channel)) + line(world, 9, t.bssLoad + u':') +
           loadLine(world, t.connectedStations, QStringLiteral("4")) +
           loadLine(world, t.channelUtilization, QStringLiteral("109 (42 %)")) +
           loadLine(world, t.mediumCapacity, QStringLiteral("0 (0 us/s)")) +
           field(world, 9, 18, t.basicRates, QStringLiteral("6 12 24"));
}

QString networkBlock(const World &world, const Network &network, const QString &authentication, int number,
                     bool withAccessPoints) {
    const NetshLanguageTexts &t = textsOf(world);
    // A hidden network's header ends in the space after the colon.
    QString block =
        line(world, 0, QStringLiteral("SSID ") + QString::number(number) + t.colon + network.ssid) +
        field(world, 4, 23, t.networkType, t.infrastructure) +
        field(world, 4, 23, t.authentication, authentication) +
        field(world, 4, 23, t.encryption, encryptionOf(world, network) + u' ');
    if (withAccessPoints) {
        // Numbering starts at 1 again in each block, so a transition mode network lists the same
        // access points, with the same numbers, under both of its authentications.
        for (qsizetype index = 0; index < network.accessPoints.size(); ++index)
            block += accessPointBlock(world, network.accessPoints.at(index), int(index) + 1);
    }
    // The extra line end leaves the blank line that separates this block from the next.
    return block + crlf;
}

QString message(const World &world, const QString &text) {
    return line(world, 0, text);
}

} // namespace

namespace NetshTexts {

QString noWirelessInterface(const World &world) {
    return message(world, textsOf(world).noWirelessInterface);
}

QString locationRefusal(const World &world) {
    const NetshLanguageTexts &t = textsOf(world);
    // The address and the start command are appended without line(), so they carry no language
    // line start; in Arabic they would otherwise begin with the direction mark.
    const QString page = QStringLiteral("ms-settings:privacy-location");
    return message(world, t.interfaceCount) + message(world, t.locationFirstLine) + crlf +
           message(world, t.locationPageUri) + page + crlf + message(world, t.locationOpenHint) +
           QStringLiteral("start ") + page + crlf + crlf + message(world, t.locationRunHint) + crlf +
           message(world, t.locationFunctionError) + message(world, t.elevationRequired);
}

QString radioPoweredDown(const World &world) {
    return message(world, textsOf(world).radioPoweredDown);
}

QString interfaces(const World &world) {
    // The radio is tested first, so a network still recorded as joined does not show as connected
    // while the radio is off. A joined name that yields no network also ends in the disconnected
    // block.
    const Network *joined = world.radio && !world.joined.isEmpty() ? world.network(world.joined) : nullptr;
    const NetshLanguageTexts &t = textsOf(world);
    return interfaceHeader(world) + (joined ? connectedBlock(world, *joined) : disconnectedBlock(world)) +
           crlf + field(world, 4, 22, t.hostedNetworkStatus, t.notAvailable) + crlf;
}

QString networks(const World &world, bool withAccessPoints) {
    const NetshLanguageTexts &t = textsOf(world);
    // The blocks are built before the heading because the heading states their number. That number
    // counts blocks, not networks: a single transition mode network gives 2 and so the plural
    // text, as does an empty list with 0. The radio is not consulted here, so whether to list at
    // all is up to the caller.
    QString blocks;
    int count = 0;
    for (const Network &network : world.networks) {
        for (const QString &authentication : authenticationsOf(world, network))
            blocks += networkBlock(world, network, authentication, ++count, withAccessPoints);
    }
    return line(world, 0, t.interfaceName + t.colon + world.interfaceName + u' ') +
           line(world, 0, (count == 1 ? t.oneNetworkVisible : t.networksVisible.arg(count)) + u' ') + crlf +
           blocks;
}

QString profileAdded(const World &world, const QString &profile, bool replaced) {
    const NetshLanguageTexts &t = textsOf(world);
    // Both values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a profile named "%2" would have its own name replaced by the interface name.
    return message(world, (replaced ? t.profileUpdated : t.profileAdded).arg(profile, world.interfaceName));
}

QString fileNotFound(const World &world) {
    return message(world, textsOf(world).fileNotFound) + crlf;
}

QString profileDeleted(const World &world, const QString &profile) {
    return message(world, textsOf(world).profileDeleted.arg(profile, world.interfaceName));
}

QString profileNotFound(const World &world, const QString &profile) {
    return message(world, textsOf(world).profileNotFound.arg(profile));
}

QString connectRequestCompleted(const World &world) {
    return message(world, textsOf(world).connectRequestCompleted);
}

QString noProfileAssigned(const World &world, const QString &profile) {
    return message(world, textsOf(world).noProfileAssigned.arg(profile));
}

QString networkNotAvailable(const World &world, const QString &profile) {
    return message(world, textsOf(world).networkNotAvailable.arg(profile));
}

QString disconnected(const World &world) {
    return message(world, textsOf(world).disconnectCompleted.arg(world.interfaceName));
}

QString commandNotFound(const World &world, const QStringList &arguments) {
    // The arguments are joined with single spaces, so quotes or wider gaps in the typed command do
    // not reappear.
    return message(world, textsOf(world).commandNotFound.arg(arguments.join(u' ')));
}

} // namespace NetshTexts
