// The networks the PC sees, read from "show networks mode=bssid": captured
// listings as a table, the security verdict for the strip, and the reading
// through the netsh simulator.
#include "simulated_service.h"
#include "simulated_wifi.h"
#include "task_result.h"
#include "wifi/visible_networks.h"
#include "wifi_fixtures.h"
#include "wifi_test_printing.h"

#include <QTest>

using namespace Qt::StringLiterals;
using WorldSetup = std::function<void(SimulatedWifi &)>;
// Reads netsh listings with visibleNetworksFrom and compares the outcome as short strings made by
// described and namesOf, so that a mismatch can be read at a glance. The parsed lists also feed
// the choice of pickable networks, the lookup by name and the band verdict, while the security
// verdict gets networks built by hand. The last two tests go the whole way: a SimulatedWifi is set
// up, WifiWindowsService::visibleNetworks runs against it, and the scan is checked. The metatype
// declarations let the data tables carry enums and setup functions.
Q_DECLARE_METATYPE(RouterSecurity)
Q_DECLARE_METATYPE(RouterBand)
Q_DECLARE_METATYPE(WifiCheck)
Q_DECLARE_METATYPE(WorldSetup)

namespace {

// "name|authentications|signal|bands", the name in brackets so its spaces show.
QStringList described(const QList<VisibleNetwork> &networks) {
    // A listing without access points has neither signal nor bands: the signal shows as -1, apart
    // from a real 0, and the last field stays empty, as in "[Home Net ]|WPA2-Personal|-1|".
    QStringList lines;
    for (const VisibleNetwork &network : networks)
        lines << u"[%1]|%2|%3|%4"_s.arg(network.ssid, network.authentications.join(u','))
                     .arg(network.signal)
                     .arg(bandsOf(network).join(u'+'));
    return lines;
}

// Keeps the order of the list, so comparing names also checks how pickableNetworks sorts.
QStringList namesOf(const QList<VisibleNetwork> &networks) {
    QStringList names;
    for (const VisibleNetwork &network : networks)
        names << u'[' + network.ssid + u']';
    return names;
}

} // namespace

class VisibleNetworksTest : public QObject {
    Q_OBJECT

private slots:
    void listingsAreRead_data();
    void listingsAreRead();
    void pickableNetworksLeaveOutStripsAndHidden_data();
    void pickableNetworksLeaveOutStripsAndHidden();
    void exactNameIsFound();
    void securityForTheStrip_data();
    void securityForTheStrip();
    void bandForTheStrip_data();
    void bandForTheStrip();
    void readThroughTheSimulator_data();
    void readThroughTheSimulator();
    void aSecondReadingSeesTheChange();
};

void VisibleNetworksTest::listingsAreRead_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("networks");

    // Reading filters and sorts nothing: the hidden network stays as "[]", the strip stays too,
    // and the signals run 74, 97, 66, 88 as listed. Two blocks with one name come out as a single
    // entry, since no name appears twice here.
    QTest::newRow("Windows 11: access points, bands, hidden, trailing space, two blocks of one name")
        << fixture(u"networks_picker_win11.txt"_s)
        << QStringList{u"[Home Net]|WPA2-Personal|74|2.4+5"_s,
                       u"[]|WPA2-Personal|97|5"_s,
                       u"[Cafe ]|WPA2-Personal|66|2.4"_s,
                       u"[MERAK_TAP_1A2B3C]|Open|88|2.4"_s,
                       u"[Studio WPA3]|WPA3-Personal|58|2.4+6"_s,
                       u"[Office Staff]|WPA2-Enterprise|40|2.4"_s,
                       u"[Flat 12]|WPA3-Personal,WPA2-Personal|63|2.4"_s};
    QTest::newRow("Windows 10: band from the channel")
        << fixture(u"networks_picker_win10.txt"_s)
        << QStringList{u"[Dual Band]|WPA2-Personal|80|2.4+5"_s, u"[Guest]|Open|20|2.4"_s};
    // netsh prints its labels in the display language, so the reader cannot depend on the English
    // words.
    QTest::newRow("Arabic labels") << fixture(u"networks_picker_arabic.txt"_s)
                                   << QStringList{u"[شبكة البيت]|WPA2-Personal|71|2.4+5"_s,
                                                  u"[مقهى]|Open|12|2.4"_s};
    // The authentication value is kept as printed, OPEN included. Letter case is therefore left to
    // routerSecurityOf, which has a row of its own for it.
    QTest::newRow("other letter case")
        << fixture(u"networks_picker_letter_case.txt"_s)
        << QStringList{u"[lower-case]|WPA2-Personal|70|5"_s, u"[UPPER-CASE]|OPEN|35|2.4"_s};
    QTest::newRow("German labels, decimal comma, no-break space")
        << fixture(u"networks_picker_german.txt"_s) << QStringList{u"[Büro]|WPA2-Personal|77|2.4"_s};
    // That capture pads every line, its headers too: the space is read as part of the name.
    QTest::newRow("without access points")
        << fixture(u"networks_without_access_points.txt"_s)
        << QStringList{u"[Home Net ]|WPA2-Personal|-1|"_s, u"[MERAK_TAP_1A2B3C ]|Open|-1|"_s};
    // Text without networks, or no text, gives an empty list and no error. That the radio is off
    // is told by the WifiCheck of the scan, not by the reader.
    QTest::newRow("radio off") << fixture(u"networks_radio_off.txt"_s) << QStringList();
    QTest::newRow("nothing printed") << QString() << QStringList();
}

void VisibleNetworksTest::listingsAreRead() {
    QFETCH(QString, listing);
    QFETCH(QStringList, networks);
    QCOMPARE(described(visibleNetworksFrom(listing)), networks);
}

void VisibleNetworksTest::pickableNetworksLeaveOutStripsAndHidden_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("names");
    // Strongest first: 74, 66, 63, 58, 40. The hidden network with 97 and the strip with 88 would
    // lead the list if they were not left out.
    QTest::newRow("Windows 11") << fixture(u"networks_picker_win11.txt"_s)
                                << QStringList{u"[Home Net]"_s, u"[Cafe ]"_s, u"[Flat 12]"_s,
                                               u"[Studio WPA3]"_s, u"[Office Staff]"_s};
    // Same signal: the order of the listing stays.
    QTest::newRow("Arabic labels") << fixture(u"networks_picker_arabic.txt"_s)
                                   << QStringList{u"[شبكة البيت]"_s, u"[مقهى]"_s};
    // Both networks in this capture have signal -1. Only the strip goes; a missing signal does not
    // cost a network its place.
    QTest::newRow("no signal listed")
        << fixture(u"networks_without_access_points.txt"_s) << QStringList{u"[Home Net ]"_s};
}

void VisibleNetworksTest::pickableNetworksLeaveOutStripsAndHidden() {
    QFETCH(QString, listing);
    QFETCH(QStringList, names);
    QCOMPARE(namesOf(pickableNetworks(visibleNetworksFrom(listing))), names);
}

void VisibleNetworksTest::exactNameIsFound() {
    const QList<VisibleNetwork> networks = visibleNetworksFrom(fixture(u"networks_picker_win11.txt"_s));
    // With value_or a failed lookup compares as an empty name and fails the check, instead of
    // reading an empty optional.
    QCOMPARE(networkNamed(networks, u"Cafe "_s).value_or(VisibleNetwork{}).ssid, u"Cafe "_s);
    // The match is exact in spaces and in letter case, because "Cafe" and "Cafe " are different
    // networks to Wi-Fi.
    QVERIFY(!networkNamed(networks, u"Cafe"_s));
    QVERIFY(!networkNamed(networks, u"home net"_s));
    // A hidden network has no name to be found by.
    QVERIFY(!networkNamed(networks, QString()));

    // The name in use: as typed only where it is exactly a visible name.
    QCOMPARE(ssidInUse(u"Cafe "_s, networks), u"Cafe "_s);
    // A name that is not visible exactly as typed is trimmed at both ends. The result is "Cafe"
    // although only "Cafe " is in range: the trimmed name is not matched to the list again.
    QCOMPARE(ssidInUse(u" Cafe "_s, networks), u"Cafe"_s);
    QCOMPARE(ssidInUse(u"Home Net "_s, networks), u"Home Net"_s);
    // With no networks to compare with, even a name that really ends in a space loses it.
    QCOMPARE(ssidInUse(u"Cafe "_s, {}), u"Cafe"_s);
}

void VisibleNetworksTest::securityForTheStrip_data() {
    QTest::addColumn<QStringList>("authentications");
    QTest::addColumn<RouterSecurity>("security");
    QTest::newRow("WPA2-Personal") << QStringList{u"WPA2-Personal"_s} << RouterSecurity::usable;
    QTest::newRow("WPA-Personal") << QStringList{u"WPA-Personal"_s} << RouterSecurity::usable;
    // A network may list several values, and one that the strip can use is enough: WPA3 beside
    // WPA2 is usable, as is Open beside WPA2 further down.
    QTest::newRow("WPA3 beside WPA2")
        << QStringList{u"WPA3-Personal"_s, u"WPA2-Personal"_s} << RouterSecurity::usable;
    // Transition mode also admits WPA2 devices. A test for "WPA3-Personal" at the start of the
    // value would wrongly give wpa3Only here.
    QTest::newRow("WPA3 transition in one value")
        << QStringList{u"WPA3-Personal Transition"_s} << RouterSecurity::usable;
    QTest::newRow("open") << QStringList{u"Open"_s} << RouterSecurity::open;
    QTest::newRow("open, upper case") << QStringList{u"OPEN"_s} << RouterSecurity::open;
    QTest::newRow("open beside WPA2") << QStringList{u"Open"_s, u"WPA2-Personal"_s} << RouterSecurity::usable;
    QTest::newRow("WPA3 only") << QStringList{u"WPA3-Personal"_s} << RouterSecurity::wpa3Only;
    QTest::newRow("enterprise") << QStringList{u"WPA2-Enterprise"_s} << RouterSecurity::enterpriseOnly;
    QTest::newRow("WPA3 enterprise") << QStringList{u"WPA3-Enterprise 192 Bits"_s}
                                     << RouterSecurity::enterpriseOnly;
    QTest::newRow("802.1X") << QStringList{u"802.1X"_s} << RouterSecurity::enterpriseOnly;
    // Neither value is usable, and the enterprise verdict takes precedence over wpa3Only.
    QTest::newRow("WPA3 and enterprise")
        << QStringList{u"WPA3-Personal"_s, u"WPA2-Enterprise"_s} << RouterSecurity::enterpriseOnly;
    QTest::newRow("nothing listed") << QStringList() << RouterSecurity::unknown;
    QTest::newRow("a value not known here") << QStringList{u"Shared"_s} << RouterSecurity::unknown;
    // An unrecognised value might be one the strip could use, so the WPA3 value beside it does not
    // justify wpa3Only.
    QTest::newRow("WPA3 beside an unknown value")
        << QStringList{u"WPA3-Personal"_s, u"Shared"_s} << RouterSecurity::unknown;
}

void VisibleNetworksTest::securityForTheStrip() {
    QFETCH(QStringList, authentications);
    QFETCH(RouterSecurity, security);
    // Only the name and the authentications are filled in; signal and bands keep their defaults,
    // so the verdict has to come from the authentications.
    VisibleNetwork network;
    network.ssid = u"Router"_s;
    network.authentications = authentications;
    // Compared as numbers, so a mismatch prints the enum's numeric values.
    QCOMPARE(int(routerSecurityOf(network)), int(security));
}

void VisibleNetworksTest::bandForTheStrip_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<RouterBand>("band");
    QTest::newRow("2.4 and 5 GHz") << u"Home Net"_s << RouterBand::ok;
    // The empty name picks the hidden network, which this capture shows on 5 GHz alone.
    QTest::newRow("5 GHz only") << QString() << RouterBand::only5Ghz;
    QTest::newRow("2.4 and 6 GHz") << u"Studio WPA3"_s << RouterBand::ok;
    QTest::newRow("2.4 GHz, name ending in a space") << u"Cafe "_s << RouterBand::ok;
}

void VisibleNetworksTest::bandForTheStrip() {
    QFETCH(QString, ssid);
    QFETCH(RouterBand, band);
    const QList<VisibleNetwork> networks = visibleNetworksFrom(fixture(u"networks_picker_win11.txt"_s));
    // networkNamed finds nothing for an empty name, so the hidden network has to be searched for
    // directly.
    const auto network = std::find_if(networks.begin(), networks.end(), [&](const VisibleNetwork &candidate) {
        return candidate.ssid == ssid;
    });
    QVERIFY(network != networks.end());
    QCOMPARE(routerBandOf(*network), band);

    VisibleNetwork withoutBands;
    withoutBands.ssid = ssid;
    // No band listed means unknown, not a refusal: a listing without access points must not make a
    // router look unsuitable.
    QCOMPARE(routerBandOf(withoutBands), RouterBand::unknown);
    VisibleNetwork sixOnly;
    // 6 GHz alone has its own verdict, apart from only5Ghz, though both lack 2.4 GHz.
    sixOnly.on6Ghz = true;
    QCOMPARE(routerBandOf(sixOnly), RouterBand::only6Ghz);
}

void VisibleNetworksTest::readThroughTheSimulator_data() {
    QTest::addColumn<WorldSetup>("setup");
    QTest::addColumn<WifiCheck>("check");
    QTest::addColumn<QStringList>("networks");

    QTest::newRow("several networks")
        << WorldSetup([](SimulatedWifi &wifi) {
               // The arguments are name, security, password, channels and signal. The strip with
               // 92 and the unnamed network with 99 must vanish, and the others, added as 78, 40,
               // 65, 50, 30, must come back sorted as 78, 65, 50, 40, 30.
               wifi.addNetwork(u"MERAK_TAP_1A2B3C"_s, u"open"_s, QString(), {11}, 92);
               // The bands follow from the channels: 6 and 44 give 2.4+5, while 36 alone gives 5
               // further down.
               wifi.addNetwork(u"Home-2.4G"_s, u"wpa2"_s, u"pass phrase 1"_s, {6, 44}, 78);
               wifi.addNetwork(u"Cafe "_s, u"open"_s, QString(), {1}, 40);
               wifi.addNetwork(u"Studio"_s, u"wpa3"_s, u"pass phrase 2"_s, {11}, 65);
               wifi.addNetwork(u"Both"_s, u"wpa2wpa3"_s, u"pass phrase 3"_s, {36}, 50);
               wifi.addNetwork(u"Staff"_s, u"enterprise"_s, QString(), {3}, 30);
               wifi.addNetwork(QString(), u"wpa2"_s, u"pass phrase 4"_s, {149}, 99);
           })
        << WifiCheck::ok
        << QStringList{u"[Home-2.4G]|WPA2-Personal|78|2.4+5"_s, u"[Studio]|WPA3-Personal|65|2.4"_s,
                       u"[Both]|WPA2-Personal,WPA3-Personal|50|5"_s, u"[Cafe ]|Open|40|2.4"_s,
                       u"[Staff]|WPA2-Enterprise|30|2.4"_s};
    // An empty list with WifiCheck::ok is a valid answer; the check is what tells it from the
    // failures below, which are empty too.
    QTest::newRow("nothing in range") << WorldSetup([](SimulatedWifi &) {}) << WifiCheck::ok << QStringList();
    // A network is in range all the same, so the empty list must come from the radio being off.
    QTest::newRow("radio off") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(u"Home-2.4G"_s, u"pass phrase 1"_s, {6});
        wifi.setRadio(false);
    }) << WifiCheck::error << QStringList();
    QTest::newRow("no adapter") << WorldSetup([](SimulatedWifi &wifi) { wifi.setAdapter(false); })
                                << WifiCheck::noAdapter << QStringList();
    QTest::newRow("location refused") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(u"Home-2.4G"_s, u"pass phrase 1"_s, {6});
        wifi.setLocation(u"refused"_s);
    }) << WifiCheck::needsLocationPermission
                                      << QStringList();
    // The exit code claims success here, so it cannot be what gives the refusal away.
    QTest::newRow("location refused, exit code 0")
        << WorldSetup([](SimulatedWifi &wifi) { wifi.setLocation(u"refusedExitZero"_s); })
        << WifiCheck::needsLocationPermission << QStringList();
    // The setup function sees only the simulator and cannot change the service's options, so the
    // test recognises this row by its name. Rename both together.
    QTest::newRow("netsh missing") << WorldSetup([](SimulatedWifi &) {}) << WifiCheck::error << QStringList();
}

void VisibleNetworksTest::readThroughTheSimulator() {
    QFETCH(WorldSetup, setup);
    QFETCH(WifiCheck, check);
    QFETCH(QStringList, networks);
    SimulatedWifi wifi;
    setup(wifi);
    // The options are completed before the service is built from them.
    WifiWindowsService::Options options = simulatedOptions(wifi);
    if (QByteArray(QTest::currentDataTag()) == "netsh missing")
        options.netshProgram = wifi.directory() + u"/no-such-netsh"_s;

    // The temporary service lives until the end of this full expression, so it is still there
    // while runTask waits.
    const NetworkScan scan = runTask(WifiWindowsService(options).visibleNetworks());

    QCOMPARE(scan.check, check);
    QCOMPARE(described(pickableNetworks(scan.networks)), networks);
    // A successful reading takes exactly two netsh runs in this order, the plain listing and then
    // the one with access points. The failing rows leave the sequence open.
    if (check == WifiCheck::ok)
        QCOMPARE(wifi.invocations(),
                 QList<QStringList>({{u"wlan"_s, u"show"_s, u"networks"_s},
                                     {u"wlan"_s, u"show"_s, u"networks"_s, u"mode=bssid"_s}}));
}

void VisibleNetworksTest::aSecondReadingSeesTheChange() {
    SimulatedWifi wifi;
    wifi.addNetwork(u"Home-2.4G"_s, u"wpa2"_s, u"pass phrase 1"_s, {6}, 50);
    // One service object does both readings, so a listing remembered from the first would show up
    // as a missing neighbour in the second.
    const WifiWindowsService service = simulatedService(wifi);
    QCOMPARE(described(runTask(service.visibleNetworks()).networks),
             QStringList{u"[Home-2.4G]|WPA2-Personal|50|2.4"_s});

    // Added last but with the stronger signal, 90 against 50, so it must come first once the list
    // is sorted.
    wifi.addNetwork(u"Neighbour"_s, u"wpa2"_s, u"pass phrase 2"_s, {1}, 90);
    QCOMPARE(described(pickableNetworks(runTask(service.visibleNetworks()).networks)),
             QStringList({u"[Neighbour]|WPA2-Personal|90|2.4"_s, u"[Home-2.4G]|WPA2-Personal|50|2.4"_s}));
}

QTEST_GUILESS_MAIN(VisibleNetworksTest)
#include "tst_visible_networks.moc"
