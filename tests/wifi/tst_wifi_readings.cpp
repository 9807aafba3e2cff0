// The reading operations of the Wi-Fi service against the netsh simulator:
// the exact netsh argument lists and what each reading makes of the world.
#include "simulated_service.h"
#include "simulated_wifi.h"
#include "task_result.h"
#include "wifi_test_printing.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using OptionalText = std::optional<QString>;
using WorldSetup = std::function<void(SimulatedWifi &)>;
// QTest keeps the values of data columns as meta types, and QFETCH takes them back under the same
// type. The macro specializes a global template, so these lines have to stay outside the anonymous
// namespace.
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(WifiCheck)
Q_DECLARE_METATYPE(RouterBand)
Q_DECLARE_METATYPE(WorldSetup)

namespace {

// The readings below must count this name as a strip: the prefix in capitals followed by six
// hexadecimal digits.
const QString strip = u"MERAK_TAP_1A2B3C"_s;

QStringList showInterfaces() {
    return {u"wlan"_s, u"show"_s, u"interfaces"_s};
}

// The plain listing comes first and the detailed one second. The recorded invocations are compared
// element by element, so swapping the two commands in the service would fail the scan and band
// tests.
QList<QStringList> scanInvocations() {
    return {{u"wlan"_s, u"show"_s, u"networks"_s}, {u"wlan"_s, u"show"_s, u"networks"_s, u"mode=bssid"_s}};
}

// Runs every task of the list at once, then collects the results in order.
template <typename T> QCoro::Task<QList<T>> allOf(std::vector<QCoro::Task<T>> tasks) {
    QList<T> results;
    // A QCoro task starts running when it is created, so awaiting them one after another does not
    // run them one after another. Awaiting in list order keeps result i with task i, whichever
    // finishes first.
    for (QCoro::Task<T> &task : tasks)
        results.append(co_await task);
    co_return results;
}

} // namespace

// Each test builds its own SimulatedWifi on the stack, so no network, join or recorded command
// carries over from one row or test to the next. QTest pairs a slot ending in _data with the slot
// of the same name and runs the latter once per row.
class WifiReadingsTest : public QObject {
    Q_OBJECT

private slots:
    void currentSsidAndStrip_data();
    void currentSsidAndStrip();
    void checkWifi_data();
    void checkWifi();
    void scanForStripsRunsBothListings();
    void scanWithRadioOffIsEmpty();
    void routerBand_data();
    void routerBand();
    void readingsAgreeInEachLanguage_data();
    void readingsAgreeInEachLanguage();
    void refusalsInEachLanguage_data();
    void refusalsInEachLanguage();
    void disconnectLeavesTheNetwork();
    void concurrentReadingsAreSafe();
    void callOutlivesTheService();
};

void WifiReadingsTest::currentSsidAndStrip_data() {
    QTest::addColumn<WorldSetup>("setup");
    QTest::addColumn<OptionalText>("ssid");
    QTest::addColumn<bool>("onStrip");

    // An empty key makes the network an open one, as the strips are here.
    QTest::newRow("on a strip") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(strip, QString(), {11});
        wifi.setJoined(strip);
    }) << OptionalText(strip) << true;
    QTest::newRow("on the router") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(u"Home Net"_s, u"secret123"_s, {6});
        wifi.setJoined(u"Home Net"_s);
    }) << OptionalText(u"Home Net"_s)
                                   << false;
    // The strip prefix is compared with its letter case: the name is still reported as the current
    // network, but does not count as a strip.
    QTest::newRow("prefix in lower case is no strip") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(u"merak_tap_1a2b3c"_s, QString(), {11});
        wifi.setJoined(u"merak_tap_1a2b3c"_s);
    }) << OptionalText(u"merak_tap_1a2b3c"_s) << false;
    // The expected value is an optional without a value, not one holding an empty string. The rows
    // for the radio, the adapter and the refused location expect the same.
    QTest::newRow("not joined") << WorldSetup([](SimulatedWifi &) {}) << OptionalText() << false;
    // The join is set before the radio goes off, so the row shows that a network joined earlier is
    // no longer reported.
    QTest::newRow("radio off") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(strip, QString(), {11});
        wifi.setJoined(strip);
        wifi.setRadio(false);
    }) << OptionalText() << false;
    QTest::newRow("no adapter") << WorldSetup([](SimulatedWifi &wifi) { wifi.setAdapter(false); })
                                << OptionalText() << false;
    QTest::newRow("location refused") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(strip, QString(), {11});
        wifi.setJoined(strip);
        wifi.setLocation(u"refused"_s);
    }) << OptionalText() << false;
}

void WifiReadingsTest::currentSsidAndStrip() {
    QFETCH(WorldSetup, setup);
    QFETCH(OptionalText, ssid);
    QFETCH(bool, onStrip);
    SimulatedWifi wifi;
    setup(wifi);
    const WifiWindowsService service = simulatedService(wifi);

    QCOMPARE(runTask(service.currentSsid()), ssid);
    QCOMPARE(runTask(service.isConnectedToStrip()), onStrip);
    // Each of the two calls runs its own interface listing. A service that kept the first answer
    // for the second call would leave one invocation and fail here.
    QCOMPARE(wifi.invocations(), QList<QStringList>({showInterfaces(), showInterfaces()}));
}

void WifiReadingsTest::checkWifi_data() {
    QTest::addColumn<WorldSetup>("setup");
    QTest::addColumn<WifiCheck>("check");

    QTest::newRow("adapter") << WorldSetup([](SimulatedWifi &) {}) << WifiCheck::ok;
    // The check asks whether there is an adapter whose state can be read, so a radio switched off
    // still counts as ok.
    QTest::newRow("radio off") << WorldSetup([](SimulatedWifi &wifi) { wifi.setRadio(false); })
                               << WifiCheck::ok;
    QTest::newRow("no adapter") << WorldSetup([](SimulatedWifi &wifi) { wifi.setAdapter(false); })
                                << WifiCheck::noAdapter;
    QTest::newRow("location refused, exit 1")
        << WorldSetup([](SimulatedWifi &wifi) { wifi.setLocation(u"refused"_s); })
        << WifiCheck::needsLocationPermission;
    // The same refusal as in the row above, but with the exit code of a success. The service
    // therefore cannot rely on the exit code alone to notice it.
    QTest::newRow("location refused, exit 0")
        << WorldSetup([](SimulatedWifi &wifi) { wifi.setLocation(u"refusedExitZero"_s); })
        << WifiCheck::needsLocationPermission;
    // A failure that speaks of neither a missing adapter nor a permission ends in the general
    // error value.
    QTest::newRow("service stopped") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.failCommand(u"show interfaces"_s,
                         u"The Wireless AutoConfig Service (wlansvc) is not running.\r\n"_s);
    }) << WifiCheck::error;
    // Exit code 5 with the access denied text is put down to the missing permission, not to the
    // general error of the row above.
    QTest::newRow("access denied") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.failCommand(u"show interfaces"_s, u"Access is denied.\r\n"_s, 5);
    }) << WifiCheck::needsLocationPermission;
}

void WifiReadingsTest::checkWifi() {
    QFETCH(WorldSetup, setup);
    QFETCH(WifiCheck, check);
    SimulatedWifi wifi;
    setup(wifi);

    QCOMPARE(runTask(simulatedService(wifi).checkWifi()), check);
    // One command per check, in the failing rows too: a refusal is reported at once and not tried
    // again.
    QCOMPARE(wifi.invocations(), QList<QStringList>({showInterfaces()}));
}

void WifiReadingsTest::scanForStripsRunsBothListings() {
    SimulatedWifi wifi;
    wifi.addNetwork(u"Home Net"_s, u"secret123"_s, {1, 36});
    wifi.addNetwork(strip, QString(), {11});
    wifi.addNetwork(QString(), u"hidden-key"_s, {149});
    wifi.addNetwork(u"MERAK_TAP_00FF10"_s, QString(), {1, 6});

    // The strips come in the order of the listing. The router and the hidden network are left out,
    // and the strip on channels 1 and 6 appears once although it has two access points.
    QList<StripNetwork> expected{StripNetwork{strip}, StripNetwork{u"MERAK_TAP_00FF10"_s}};
    QCOMPARE(runTask(simulatedService(wifi).scanForStrips()), expected);
    QCOMPARE(wifi.invocations(), scanInvocations());
}

void WifiReadingsTest::scanWithRadioOffIsEmpty() {
    SimulatedWifi wifi;
    wifi.addNetwork(strip, QString(), {11});
    // The simulator refuses the network listing with exit code 1 while the radio is off. The scan
    // turns that into an empty list.
    wifi.setRadio(false);
    QVERIFY(runTask(simulatedService(wifi).scanForStrips()).isEmpty());
}

void WifiReadingsTest::routerBand_data() {
    QTest::addColumn<WorldSetup>("setup");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<RouterBand>("band");

    // One world serves four rows: a network on both bands, one on 5 GHz alone and one that is
    // listed without a channel.
    const auto twoRouters = [](SimulatedWifi &wifi) {
        wifi.addNetwork(u"Dual"_s, u"secret123"_s, {6, 36});
        wifi.addNetwork(u"Fiber5G"_s, u"secret123"_s, {36});
        wifi.addNetwork(u"Quiet"_s, u"secret123"_s, {});
    };
    // Channel 6 lies in the 2.4 GHz band and 36 in the 5 GHz band. One access point on 2.4 GHz is
    // enough for ok, whatever else the router offers.
    QTest::newRow("channels 6 and 36") << WorldSetup(twoRouters) << u"Dual"_s << RouterBand::ok;
    QTest::newRow("channel 36 alone") << WorldSetup(twoRouters) << u"Fiber5G"_s << RouterBand::only5Ghz;
    // The network is listed but nothing tells its band, which gives unknown. The value notFound is
    // kept for a name that is not in the listing.
    QTest::newRow("no channel line") << WorldSetup(twoRouters) << u"Quiet"_s << RouterBand::unknown;
    // SSIDs are compared exactly, so "dual" does not find "Dual".
    QTest::newRow("other letter case") << WorldSetup(twoRouters) << u"dual"_s << RouterBand::notFound;
    QTest::newRow("nothing in range")
        << WorldSetup([](SimulatedWifi &) {}) << u"Dual"_s << RouterBand::notFound;
    QTest::newRow("radio off") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(u"Dual"_s, u"secret123"_s, {6});
        wifi.setRadio(false);
    }) << u"Dual"_s << RouterBand::notFound;
    // With no text at all there is no listing to search, so the answer is unknown. In the row
    // above netsh does print its reason, and the answer is notFound.
    QTest::newRow("nothing printed") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.failCommand(u"show networks"_s, QString(), 1);
    }) << u"Dual"_s << RouterBand::unknown;
    // Both the word for the channel and the name are Arabic, so the reading may depend neither on
    // English labels nor on ASCII names. Channel 11 is the one that makes it ok.
    QTest::newRow("arabic channel word and SSID") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.setLanguage(u"ar"_s);
        wifi.addNetwork(u"شبكة البيت"_s, u"secret123"_s, {11, 40});
    }) << u"شبكة البيت"_s << RouterBand::ok;
}

void WifiReadingsTest::routerBand() {
    QFETCH(WorldSetup, setup);
    QFETCH(QString, ssid);
    QFETCH(RouterBand, band);
    SimulatedWifi wifi;
    setup(wifi);

    QCOMPARE(runTask(simulatedService(wifi).routerBand(ssid)), band);
    // Both listings run in every row, also where the radio is off or the name is not found.
    QCOMPARE(wifi.invocations(), scanInvocations());
}

void WifiReadingsTest::readingsAgreeInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    for (const char *language : {"en", "fr", "ar"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Every reading of one world through the simulator speaking the language:
// the current network, the check, the strip scan, the band checks and the
// network list, which read the same listings and so cannot disagree.
void WifiReadingsTest::readingsAgreeInEachLanguage() {
    QFETCH(QString, language);
    SimulatedWifi wifi;
    wifi.setLanguage(language);
    wifi.addNetwork(u"Home Net"_s, u"wpa2"_s, u"secret123"_s, {6, 36}, 70);
    wifi.addNetwork(u"Fiber5G"_s, u"wpa2"_s, u"secret123"_s, {44}, 60);
    // Channel 5 exists in the 2.4 GHz band and in the 6 GHz band. Judged by its number alone this
    // network would be ok, so the expected only6Ghz depends on the band set in the next line.
    wifi.addNetwork(u"Studio6"_s, u"wpa2"_s, u"secret123"_s, {5}, 50);
    wifi.setBand(u"Studio6"_s, u"6 GHz"_s);
    wifi.addNetwork(u"شبكة البيت"_s, u"wpa3"_s, u"secret123"_s, {11}, 40);
    wifi.addNetwork(u"Cafe"_s, u"open"_s, QString(), {1}, 30);
    wifi.addNetwork(strip, u"open"_s, QString(), {11}, 90);
    wifi.setJoined(u"Home Net"_s);
    const WifiWindowsService service = simulatedService(wifi);

    QCOMPARE(runTask(service.currentSsid()), OptionalText(u"Home Net"_s));
    QCOMPARE(runTask(service.checkWifi()), WifiCheck::ok);
    QCOMPARE(runTask(service.scanForStrips()), QList<StripNetwork>{StripNetwork{strip}});
    const std::pair<QString, RouterBand> bands[] = {{u"Home Net"_s, RouterBand::ok},
                                                    {u"Fiber5G"_s, RouterBand::only5Ghz},
                                                    {u"Studio6"_s, RouterBand::only6Ghz},
                                                    {u"شبكة البيت"_s, RouterBand::ok},
                                                    {u"Cafe"_s, RouterBand::ok}};
    // The scan is taken once, while each routerBand call in the loop runs its own listings.
    // Comparing both with the same expected band ties the two ways of reading together.
    const NetworkScan scan = runTask(service.visibleNetworks());
    QCOMPARE(scan.check, WifiCheck::ok);
    for (const auto &[ssid, band] : bands) {
        QCOMPARE(runTask(service.routerBand(ssid)), band);
        const std::optional<VisibleNetwork> seen = networkNamed(scan.networks, ssid);
        // The check ends the test before the empty optional would be dereferenced in the next
        // line.
        QVERIFY2(seen, qPrintable(ssid));
        QCOMPARE(routerBandOf(*seen), band);
    }
    // The three names used from here on were all found in the loop above, so networkNamed has a
    // value to dereference.
    QCOMPARE(int(routerSecurityOf(*networkNamed(scan.networks, u"Cafe"_s))), int(RouterSecurity::open));
    QCOMPARE(int(routerSecurityOf(*networkNamed(scan.networks, u"شبكة البيت"_s))),
             int(RouterSecurity::wpa3Only));
    QCOMPARE(int(routerSecurityOf(*networkNamed(scan.networks, u"Home Net"_s))), int(RouterSecurity::usable));
}

void WifiReadingsTest::refusalsInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<WorldSetup>("setup");
    QTest::addColumn<WifiCheck>("check");
    for (const char *language : {"en", "fr", "ar"}) {
        const QString name = QString::fromLatin1(language);
        QTest::newRow(qPrintable(name + u", location refused"_s))
            << name << WorldSetup([](SimulatedWifi &wifi) { wifi.setLocation(u"refused"_s); })
            << WifiCheck::needsLocationPermission;
        QTest::newRow(qPrintable(name + u", location refused, exit 0"_s))
            << name << WorldSetup([](SimulatedWifi &wifi) { wifi.setLocation(u"refusedExitZero"_s); })
            << WifiCheck::needsLocationPermission;
        QTest::newRow(qPrintable(name + u", no adapter"_s))
            << name << WorldSetup([](SimulatedWifi &wifi) { wifi.setAdapter(false); })
            << WifiCheck::noAdapter;
    }
}

void WifiReadingsTest::refusalsInEachLanguage() {
    QFETCH(QString, language);
    QFETCH(WorldSetup, setup);
    QFETCH(WifiCheck, check);
    SimulatedWifi wifi;
    wifi.setLanguage(language);
    // A network is in range before the refusal is set up, so the empty list expected below comes
    // from the refusal and not from an empty world.
    wifi.addNetwork(u"Home Net"_s, u"secret123"_s, {6});
    setup(wifi);
    const WifiWindowsService service = simulatedService(wifi);

    QCOMPARE(runTask(service.checkWifi()), check);
    const NetworkScan scan = runTask(service.visibleNetworks());
    // The network list repeats the verdict of the check, which lets a caller tell a refused
    // reading from a place without networks.
    QCOMPARE(scan.check, check);
    QVERIFY(scan.networks.isEmpty());
}

void WifiReadingsTest::disconnectLeavesTheNetwork() {
    SimulatedWifi wifi;
    wifi.addNetwork(strip, QString(), {11});
    wifi.setJoined(strip);

    QVERIFY(!failureOf(simulatedService(wifi).disconnect()));
    QCOMPARE(wifi.joined(), QString());
    // Only the disconnect command is run. The service does not read the interfaces afterwards to
    // confirm it.
    QCOMPARE(wifi.invocations(), QList<QStringList>({{u"wlan"_s, u"disconnect"_s}}));
}

void WifiReadingsTest::concurrentReadingsAreSafe() {
    SimulatedWifi wifi;
    wifi.addNetwork(strip, QString(), {11});
    wifi.setJoined(strip);
    const WifiWindowsService service = simulatedService(wifi);

    constexpr int count = 8;
    // A QCoro task can be moved but not copied, so the tasks are kept in a std::vector and handed
    // to allOf with std::move.
    std::vector<QCoro::Task<OptionalText>> tasks;
    for (int index = 0; index < count; ++index)
        tasks.push_back(service.currentSsid());
    const QList<OptionalText> results = runTask(allOf(std::move(tasks)));

    QCOMPARE(results, QList<OptionalText>(count, OptionalText(strip)));
    // Eight calls must leave eight recorded commands. One that shared its neighbour's answer, or a
    // record overwritten by a parallel run, would lower the number.
    QCOMPARE(wifi.invocations(), QList<QStringList>(count, showInterfaces()));
}

void WifiReadingsTest::callOutlivesTheService() {
    SimulatedWifi wifi;
    wifi.addNetwork(strip, QString(), {11});
    wifi.setJoined(strip);

    auto service = std::make_unique<WifiWindowsService>(simulatedOptions(wifi));
    QCoro::Task<bool> task = service->isConnectedToStrip();
    // The service goes away while its call is still pending, so the call must hold for itself
    // whatever it needs to finish. The simulated world is declared first and outlives both.
    service.reset();
    QVERIFY(runTask(std::move(task)));
}

// Runs the tests with a QCoreApplication, which gives the tasks an event loop without needing a
// display.
QTEST_GUILESS_MAIN(WifiReadingsTest)
#include "tst_wifi_readings.moc"
