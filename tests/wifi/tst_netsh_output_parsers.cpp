// The readings of netsh output, over captured outputs of Windows.
#include "wifi/netsh_output_parsers.h"
#include "wifi_fixtures.h"
#include "wifi_test_printing.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using OptionalText = std::optional<QString>;
// Checks four readers of netsh text one by one: the joined name, the state of the adapter, the
// strips in a scan and a router's band. Each test has a data function that Qt Test pairs with it
// by the suffix _data; the rows carry input and expected value, and the body makes a single call
// and comparison. Inputs are saved listings where the layout of a whole output matters and short
// strings where one line does. The meta type declarations let optional names and the two enums
// travel as test columns.
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(WifiCheck)
Q_DECLARE_METATYPE(RouterBand)

class NetshOutputParsersTest : public QObject {
    Q_OBJECT

private slots:
    void joinedSsid_data();
    void joinedSsid();
    void wifiCheck_data();
    void wifiCheck();
    void stripNetworks_data();
    void stripNetworks();
    void routerBand_data();
    void routerBand();
};

// An empty OptionalText means that no joined network was found, which is not the same as a network
// with an empty name.
void NetshOutputParsersTest::joinedSsid_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<OptionalText>("ssid");

    QTest::newRow("windows 11, joined")
        << fixture(u"interfaces_connected_win11.txt"_s) << OptionalText(u"Home Net"_s);
    // "BSSID" contains "SSID", so a reader that searched for the label anywhere in the line would
    // return a hardware address here.
    QTest::newRow("BSSID lines before the SSID line")
        << fixture(u"interfaces_bssid_before_ssid.txt"_s) << OptionalText(u"Home Net"_s);
    QTest::newRow("not joined") << fixture(u"interfaces_disconnected.txt"_s) << OptionalText();
    QTest::newRow("label in lower case")
        << fixture(u"interfaces_lowercase_label.txt"_s) << OptionalText(u"Home Net"_s);
    // Only the first colon parts label from value; splitting at the last one would leave
    // "Upstairs".
    QTest::newRow("colon inside the name")
        << fixture(u"interfaces_colon_in_name.txt"_s) << OptionalText(u"Cafe: Upstairs"_s);
    // An empty value does not end the search: the reader goes on to the next interface and returns
    // "Office".
    QTest::newRow("empty name passed over, second interface taken")
        << fixture(u"interfaces_two_empty_ssid_first.txt"_s) << OptionalText(u"Office"_s);
    QTest::newRow("two joined interfaces, first one taken")
        << fixture(u"interfaces_two_both_joined.txt"_s) << OptionalText(u"MERAK_TAP_00AB12"_s);
    QTest::newRow("no adapter") << fixture(u"interfaces_no_adapter.txt"_s) << OptionalText();
    QTest::newRow("location refusal") << fixture(u"location_refusal_elevation.txt"_s) << OptionalText();
    QTest::newRow("empty output") << QString() << OptionalText();
    // The spaces around the colon and at both ends of the name go, the one inside "Home Net"
    // stays.
    QTest::newRow("no-break space around the name")
        << u"    SSID\u00a0: \u00a0Home Net\u00a0\r\n"_s << OptionalText(u"Home Net"_s);
}

void NetshOutputParsersTest::joinedSsid() {
    QFETCH(QString, output);
    QFETCH(OptionalText, ssid);
    QCOMPARE(joinedSsidFrom(output), ssid);
}

// Several rows repeat a text with another exit code, because the verdict depends on both together.
void NetshOutputParsersTest::wifiCheck_data() {
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("standardError");
    QTest::addColumn<WifiCheck>("check");

    const QString elevation = fixture(u"location_refusal_elevation.txt"_s);
    const QString accessDenied = fixture(u"location_refusal_access_denied.txt"_s);

    QTest::newRow("joined") << 0 << fixture(u"interfaces_connected_win11.txt"_s) << QString()
                            << WifiCheck::ok;
    // The verdict ok says that the adapter can be used, not that a network is joined.
    QTest::newRow("adapter, not joined")
        << 0 << fixture(u"interfaces_disconnected.txt"_s) << QString() << WifiCheck::ok;
    QTest::newRow("no adapter") << 0 << fixture(u"interfaces_no_adapter.txt"_s) << QString()
                                << WifiCheck::noAdapter;
    QTest::newRow("location refusal, exit 1")
        << 1 << elevation << QString() << WifiCheck::needsLocationPermission;
    QTest::newRow("location refusal, exit 0")
        << 0 << elevation << QString() << WifiCheck::needsLocationPermission;
    QTest::newRow("location refusal ending in access denied, exit 0")
        << 0 << accessDenied << QString() << WifiCheck::needsLocationPermission;
    // The denied sentence counts in any letter case, but only because the exit code is 1; the last
    // row shows the same words with 0.
    QTest::newRow("access denied, any case")
        << 1 << u"ACCESS IS DENIED."_s << QString() << WifiCheck::needsLocationPermission;
    // Standard output is empty here, so the refusal has to be found on the other stream.
    QTest::newRow("elevation on standard error")
        << 5 << QString() << u"The requested operation requires elevation (Run as administrator)."_s
        << WifiCheck::needsLocationPermission;
    QTest::newRow("location permission on standard error")
        << 1 << QString() << u"Network shell commands need Location Permission"_s
        << WifiCheck::needsLocationPermission;
    // The verdict error is what remains for a failing exit code when the text shows neither a
    // refusal nor a missing adapter.
    QTest::newRow("service stopped") << 1 << fixture(u"interfaces_wlansvc_stopped.txt"_s) << QString()
                                     << WifiCheck::error;
    QTest::newRow("other failure, nothing printed") << 1 << QString() << QString() << WifiCheck::error;
    QTest::newRow("access denied with exit 0 is not a refusal")
        << 0 << u"Access is denied."_s << QString() << WifiCheck::ok;
}

void NetshOutputParsersTest::wifiCheck() {
    QFETCH(int, exitCode);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);
    QFETCH(WifiCheck, check);
    QCOMPARE(wifiCheckFrom(exitCode, standardOutput, standardError), check);
}

void NetshOutputParsersTest::stripNetworks_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("ssids");

    QTest::newRow("one strip among others")
        << fixture(u"networks_bssid.txt"_s) << QStringList{u"MERAK_TAP_1A2B3C"_s};
    // The second name shows that small letters, a hyphen and an underscore may follow the prefix.
    QTest::newRow("repeats once each, in order of first appearance")
        << fixture(u"networks_strips_repeated.txt"_s)
        << QStringList{u"MERAK_TAP_00FF10"_s, u"MERAK_TAP_1a-2_B"_s};
    // A cut name could never be joined: only a whole name of the strip's kind is a strip.
    QTest::newRow("lower-case prefix, a space or a dot after it, inside another name")
        << fixture(u"networks_strips_cut_and_lower_case.txt"_s) << QStringList();
    QTest::newRow("radio off") << fixture(u"networks_radio_off.txt"_s) << QStringList();
    QTest::newRow("empty output") << QString() << QStringList();
    // Nothing has to follow the prefix: the bare "MERAK_TAP_" is a whole name and counts.
    QTest::newRow("prefix alone") << u"SSID 1 : MERAK_TAP_\r\n"_s << QStringList{u"MERAK_TAP_"_s};
}

// The names are copied into a plain list so that their order and their number are compared in one
// step.
void NetshOutputParsersTest::stripNetworks() {
    QFETCH(QString, output);
    QFETCH(QStringList, ssids);
    QStringList found;
    for (const StripNetwork &strip : stripNetworksFrom(output))
        found.append(strip.ssid);
    QCOMPARE(found, ssids);
}

// One channel from 1 to 14 is enough for ok. The verdict only5Ghz needs channels that all lie
// above, unknown means that there was nothing to judge by, and notFound that the listing lacks the
// name.
void NetshOutputParsersTest::routerBand_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<RouterBand>("band");

    const QString listing = fixture(u"networks_bssid.txt"_s);
    // Channel 6 settles it; channel 36 of the same network does not spoil the verdict.
    QTest::newRow("channels 6 and 36")
        << u"SSID 1 : Dual\r\n  Channel : 6\r\n  Channel : 36\r\n"_s << u"Dual"_s << RouterBand::ok;
    QTest::newRow("channels 1 and 36 in a full listing") << listing << u"Home Net"_s << RouterBand::ok;
    QTest::newRow("channel 36 alone")
        << fixture(u"networks_router_5ghz_only.txt"_s) << u"Fiber5G"_s << RouterBand::only5Ghz;
    QTest::newRow("channel word in lower case")
        << fixture(u"networks_router_5ghz_only.txt"_s) << u"Neighbour"_s << RouterBand::ok;
    // This row and the next fix the border: 14 still gives ok, 15 gives only5Ghz.
    QTest::newRow("channel 14 is 2.4 GHz")
        << u"SSID 1 : Japan\r\n Channel : 14 \r\n"_s << u"Japan"_s << RouterBand::ok;
    QTest::newRow("channel 15 is not")
        << u"SSID 1 : Odd\r\n Channel : 15 \r\n"_s << u"Odd"_s << RouterBand::only5Ghz;
    // The network is listed, so the answer is unknown and not notFound.
    QTest::newRow("listed without a channel line")
        << fixture(u"networks_without_access_points.txt"_s) << u"Home Net"_s << RouterBand::unknown;
    QTest::newRow("other letter case is another network") << listing << u"home net"_s << RouterBand::notFound;
    QTest::newRow("not in the listing") << listing << u"Elsewhere"_s << RouterBand::notFound;
    // A block without a name still starts a new network. If its access points were counted with
    // the block before, a 2.4 GHz channel among them would turn this verdict into ok.
    QTest::newRow("a hidden network's access points are its own")
        << fixture(u"networks_hidden_after_5ghz.txt"_s) << u"Fiber5G"_s << RouterBand::only5Ghz;
    QTest::newRow("arabic channel word, 2.4 GHz")
        << fixture(u"networks_arabic.txt"_s) << u"شبكة البيت"_s << RouterBand::ok;
    QTest::newRow("arabic channel word, 5 GHz")
        << fixture(u"networks_arabic.txt"_s) << u"Home Net"_s << RouterBand::only5Ghz;
    // Here netsh printed something and the name is not in it, hence notFound; the next two rows
    // have no text at all to search, hence unknown.
    QTest::newRow("radio off") << fixture(u"networks_radio_off.txt"_s) << u"Home Net"_s
                               << RouterBand::notFound;
    QTest::newRow("empty output") << QString() << u"Home Net"_s << RouterBand::unknown;
    QTest::newRow("white space only") << u" \r\n \r\n"_s << u"Home Net"_s << RouterBand::unknown;
    // The number does not fit a 64-bit integer. It must count as no channel, not as one above 14,
    // which would give only5Ghz.
    QTest::newRow("channel number too large to read")
        << u"SSID 1 : Big\r\n Channel : 99999999999999999999999\r\n"_s << u"Big"_s << RouterBand::unknown;
}

// The body adds nothing of its own: name and listing go in as the row gives them, so letter case
// and spaces reach the parser unchanged.
void NetshOutputParsersTest::routerBand() {
    QFETCH(QString, output);
    QFETCH(QString, ssid);
    QFETCH(RouterBand, band);
    QCOMPARE(routerBandFrom(output, ssid), band);
}

QTEST_GUILESS_MAIN(NetshOutputParsersTest)
#include "tst_netsh_output_parsers.moc"
