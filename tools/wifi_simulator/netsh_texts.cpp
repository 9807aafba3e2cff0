/*
 * Builds the text of each netsh reply and leaves it to the caller to decide which one fits. The
 * short replies are fixed sentences with names filled in, while interfaces() and networks() are
 * put together from the World, which is only read. Both lay out their rows with field() and share
 * the helpers for band, authentication and encryption, so the two listings describe a network in
 * the same terms. Each reply ends in CR LF.
 */
#include "netsh_texts.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

// "    Label                  : value" with the label padded to a column.
QString field(int indent, int labelWidth, const QString &label, const QString &value) {
    // The value starts after indent + labelWidth + 3 characters, so 4 and 22 put it after 29.
    // leftJustified() pads but doesn't cut, so a label longer than labelWidth pushes its colon to
    // the right.
    return QString(indent, u' ') + label.leftJustified(labelWidth) + QStringLiteral(" : ") + value + crlf;
}

QString bandOf(const AccessPoint &point) {
    // An explicit band wins. It is the only way to get a name other than the two below, such as 6
    // GHz, whose channel numbers overlap with those of the other bands.
    if (!point.band.isEmpty())
        return point.band;
    return point.channel <= 14 ? QStringLiteral("2.4 GHz") : QStringLiteral("5 GHz");
}

// What "show networks" lists for a network: one block per authentication it
// offers, so a router in WPA2/WPA3 transition mode shows up twice.
QStringList authenticationsOf(const Network &network) {
    switch (network.security) {
    case Security::open:
        return {QStringLiteral("Open")};
    case Security::wpa2Personal:
        return {QStringLiteral("WPA2-Personal")};
    case Security::wpa3Personal:
        return {QStringLiteral("WPA3-Personal")};
    // The order matters: networks() prints one block per entry in this order, and connectedBlock()
    // reports only the first, so a joined transition network shows WPA2-Personal.
    case Security::wpa2wpa3Personal:
        return {QStringLiteral("WPA2-Personal"), QStringLiteral("WPA3-Personal")};
    case Security::wpa2Enterprise:
        return {QStringLiteral("WPA2-Enterprise")};
    }
    // Reached only by a value without a case above, which is then listed as Open. The list is
    // never empty, and connectedBlock() relies on that when it calls constFirst().
    return {QStringLiteral("Open")};
}

QString encryptionOf(const Network &network) {
    return network.secured() ? QStringLiteral("CCMP") : QStringLiteral("None");
}

QString interfaceHeader(const World &world) {
    return QStringLiteral("There is 1 interface on the system: ") + crlf + crlf +
           field(4, 22, QStringLiteral("Name"), world.interfaceName) +
           field(4, 22, QStringLiteral("Description"), QStringLiteral("Simulated Wi-Fi 6 AX201 160MHz")) +
           field(4, 22, QStringLiteral("GUID"), QStringLiteral("f899e530-fd03-44a9-8307-4d4fc4827eab")) +
           field(4, 22, QStringLiteral("Physical address"), QStringLiteral("3c:77:e6:0c:45:88")) +
           field(4, 22, QStringLiteral("Interface type"), QStringLiteral("Primary"));
}

QString connectedBlock(const World &world, const Network &network) {
    // value(0) gives a default AccessPoint when the network has none, where at(0) would be out of
    // range.
    const AccessPoint point = network.accessPoints.value(0);
    return field(4, 22, QStringLiteral("State"), QStringLiteral("connected")) +
           field(4, 22, QStringLiteral("SSID"), network.ssid) +
           field(4, 22, QStringLiteral("AP BSSID"), point.bssid) +
           field(4, 22, QStringLiteral("Band"), bandOf(point)) +
           field(4, 22, world.channelLabel, QString::number(point.channel)) +
           field(4, 22, QStringLiteral("Network type"), QStringLiteral("Infrastructure")) +
           field(4, 22, QStringLiteral("Radio type"), QStringLiteral("802.11ax")) +
           field(4, 22, QStringLiteral("Authentication"), authenticationsOf(network).constFirst()) +
           field(4, 22, QStringLiteral("Cipher"), encryptionOf(network)) +
           field(4, 22, QStringLiteral("Connection mode"), QStringLiteral("Profile")) +
           field(4, 22, QStringLiteral("Signal"), QString::number(point.signal) + u'%') +
           field(4, 22, QStringLiteral("Profile"), network.ssid);
}

QString disconnectedBlock(const World &world) {
    const QString software = world.radio ? QStringLiteral("Software On") : QStringLiteral("Software Off");
    // The software state has no label, so 29 spaces bring it under the value above: 4 for the
    // indent, 22 for the label and 3 for the separator. Only this half follows world.radio.
    return field(4, 22, QStringLiteral("State"), QStringLiteral("disconnected")) +
           field(4, 22, QStringLiteral("Radio status"), QStringLiteral("Hardware On")) + QString(29, u' ') +
           software + crlf;
}

QString accessPointBlock(const World &world, const AccessPoint &point, int number) {
    // Indent 4 with width 23 and indent 9 with width 18 both add up to 27, which lines up the
    // colons of the BSSID row and the nested rows. Change one width and the other must follow. The
    // load figures are fixed text.
    return field(4, 23, QStringLiteral("BSSID ") + QString::number(number), point.bssid) +
           field(9, 18, QStringLiteral("Signal"), QString::number(point.signal) + u'%') +
           field(9, 18, QStringLiteral("Radio type"), QStringLiteral("802.11ax")) +
           field(9, 18, QStringLiteral("Band"), bandOf(point)) +
           field(9, 18, world.channelLabel, QString::number(point.channel)) + QString(9, u' ') +
           QStringLiteral("Bss Load:") + crlf + QString(13, u' ') +
           QStringLiteral("Connected Stations:         4") + crlf + QString(13, u' ') +
           QStringLiteral("Channel Utilization:        109 (42 %)") + crlf + QString(13, u' ') +
           QStringLiteral("Medium Available Capacity:  0 (0 us/s)") + crlf +
           field(9, 18, QStringLiteral("Basic rates (Mbps)"), QStringLiteral("6 12 24"));
}

QString networkBlock(const World &world, const Network &network, const QString &authentication, int number,
                     bool withAccessPoints) {
    // A hidden network's header ends in the space after the colon.
    QString block = QStringLiteral("SSID ") + QString::number(number) + QStringLiteral(" : ") + network.ssid +
                    crlf + field(4, 23, QStringLiteral("Network type"), QStringLiteral("Infrastructure")) +
                    field(4, 23, QStringLiteral("Authentication"), authentication) +
                    field(4, 23, QStringLiteral("Encryption"), encryptionOf(network) + u' ');
    if (withAccessPoints) {
        // BSSID numbers start at 1 again in each block, while the SSID number runs through the
        // whole listing.
        for (qsizetype index = 0; index < network.accessPoints.size(); ++index)
            block += accessPointBlock(world, network.accessPoints.at(index), int(index) + 1);
    }
    return block + crlf;
}

} // namespace

namespace NetshTexts {

QString noWirelessInterface() {
    return QStringLiteral("There is no wireless interface on the system.") + crlf;
}

QString locationRefusal() {
    // The empty entries become blank lines once joined. join() puts CR LF only between the lines,
    // so the last one gets its own.
    const QStringList lines{
        QStringLiteral("There is 1 interface on the system: "),
        QStringLiteral("Network shell commands need location permission to access WLAN information. Turn on "
                       "Location services on the Location page in Privacy & security settings."),
        QString(),
        QStringLiteral("Here is the URI for the Location page in the Settings app:"),
        QStringLiteral("ms-settings:privacy-location"),
        QStringLiteral("To open the Location page in the Settings app, hold down the Ctrl key and select the "
                       "link, or run the following command:"),
        QStringLiteral("start ms-settings:privacy-location"),
        QString(),
        QStringLiteral(
            "Or, to open the Location page from the Run dialog box, press Windows logo key + R, and "
            "then copy and paste the URI above."),
        QString(),
        QStringLiteral("Function WlanQueryInterface returns error 5:"),
        QStringLiteral("The requested operation requires elevation (Run as administrator)."),
    };
    return lines.join(crlf) + crlf;
}

QString radioPoweredDown() {
    return QStringLiteral("The wireless local area network interface is powered down and doesn't support the "
                          "requested operation.") +
           crlf;
}

QString interfaces(const World &world) {
    // The pointer is set only when the radio is on, world.joined is not empty and world.network()
    // finds it. Otherwise the interface is printed as disconnected, so a name left in world.joined
    // while the radio is off is not shown.
    const Network *joined = world.radio && !world.joined.isEmpty() ? world.network(world.joined) : nullptr;
    return interfaceHeader(world) + (joined ? connectedBlock(world, *joined) : disconnectedBlock(world)) +
           crlf + field(4, 22, QStringLiteral("Hosted network status"), QStringLiteral("Not available")) +
           crlf;
}

QString networks(const World &world, bool withAccessPoints) {
    QString blocks;
    // Counts blocks, not networks: one open network and one in transition mode give 3. The blocks
    // are built first because the sentence printed above them needs the final count.
    int count = 0;
    for (const Network &network : world.networks) {
        for (const QString &authentication : authenticationsOf(network))
            blocks += networkBlock(world, network, authentication, ++count, withAccessPoints);
    }
    return QStringLiteral("Interface name : ") + world.interfaceName + u' ' + crlf +
           (count == 1 ? QStringLiteral("There is 1 network currently visible.")
                       : QStringLiteral("There are %1 networks currently visible.").arg(count)) +
           u' ' + crlf + crlf + blocks;
}

QString profileAdded(const QString &profile, const QString &interfaceName, bool replaced) {
    // One arg() call with all three values fills the places in a single pass. With chained calls,
    // a profile name containing %2 would itself be taken for a place to fill.
    return QStringLiteral("Profile %1 is %2 on interface %3.")
               .arg(profile, replaced ? QStringLiteral("updated") : QStringLiteral("added"), interfaceName) +
           crlf;
}

QString fileNotFound() {
    // Unlike the other single-sentence replies, this one is followed by a blank line.
    return QStringLiteral("The system cannot find the file specified.") + crlf + crlf;
}

QString profileDeleted(const QString &profile, const QString &interfaceName) {
    return QStringLiteral("Profile \"%1\" is deleted from interface \"%2\".").arg(profile, interfaceName) +
           crlf;
}

QString profileNotFound(const QString &profile) {
    return QStringLiteral("Profile \"%1\" is not found on any interface.").arg(profile) + crlf;
}

QString connectRequestCompleted() {
    return QStringLiteral("Connection request was completed successfully.") + crlf;
}

QString noProfileAssigned(const QString &profile) {
    return QStringLiteral("There is no profile \"%1\" assigned to the specified interface.").arg(profile) +
           crlf;
}

QString networkNotAvailable(const QString &profile) {
    return QStringLiteral("The network specified by profile \"%1\" is not available to connect.")
               .arg(profile) +
           crlf;
}

QString disconnected(const QString &interfaceName) {
    return QStringLiteral("Disconnection request was completed successfully for interface \"%1\".")
               .arg(interfaceName) +
           crlf;
}

QString commandNotFound(const QStringList &arguments) {
    // Single spaces join the arguments, so "wlan" and "shwo" are printed as wlan shwo. Quotes
    // appear only where an argument still carries them.
    return QStringLiteral("The following command was not found: %1.").arg(arguments.join(u' ')) + crlf;
}

} // namespace NetshTexts
