// The netsh simulator on its own: what it prints, its exit codes, how it
// reads profile documents, joins networks and survives concurrent runs.
#include "simulated_wifi.h"
#include "state_file_lock.h"
#include "wifi/netsh_output_parsers.h"
#include "wifi/wlan_profile_xml.h"
#include "wifi_test_printing.h"
#include "world_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#ifndef Q_OS_WIN
#include <fcntl.h>
#endif

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using WorldSetup = std::function<void(SimulatedWifi &)>;
// Lets a data row carry the function that prepares its world.
Q_DECLARE_METATYPE(WorldSetup)

namespace {

// What one run of the simulator left behind. Standard output holds what netsh would print,
// refusals included, while standard error is kept for failures of the simulator itself.
struct Run {
    int exitCode = -1;
    QString output;
    QString error;
};

// Runs the simulator to its end and collects the result. The world is not an argument: the process
// inherits the environment of the test, so a SimulatedWifi must be alive at the time of the call.
Run simulate(const QStringList &arguments) {
    QProcess process;
    process.start(SimulatedWifi::program(), arguments);
    // Closing standard input lets a program that reads it see the end at once instead of waiting
    // for text.
    process.closeWriteChannel();
    // This wait blocks without running the event loop of the test. Tests that need a timer or a
    // socket to act during the run start their own QProcess and wait with a QSignalSpy instead.
    if (!process.waitForFinished(10'000))
        qFatal("the simulator did not finish");
    return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
}

// Puts a document into the directory of the world and returns its path. The file is closed when
// the function returns, so its text is fully written before a simulator run opens it.
QString writeDocument(const SimulatedWifi &wifi, const QString &name, const QString &document) {
    const QString path = wifi.directory() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(document.toUtf8());
    return path;
}

// The quotes are part of the argument itself, as no shell stands between the test and the program
// to remove them.
QStringList addProfile(const QString &path) {
    return {u"wlan"_s, u"add"_s, u"profile"_s, u"filename=\""_s + path + u'"', u"user=current"_s};
}

// Asks for a profile and a network of the same name. A stored profile with another name is not the
// one requested here.
QStringList connectTo(const QString &ssid) {
    return {u"wlan"_s, u"connect"_s, u"name=\""_s + ssid + u'"', u"ssid=\""_s + ssid + u'"'};
}

const QStringList showInterfaces{u"wlan"_s, u"show"_s, u"interfaces"_s};

// Names the loopback port a simulated world listens on for change notices.
const char noticeVariable[] = "RAVLO_WIFI_SIM_NOTIFY";

} // namespace

// The tests run the simulator as a separate process and look at the outcome from two sides: what
// the process printed, and what the world object then finds in the state file both share. Each
// test creates its own world.
class WifiSimulatorTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void interfaceListingIsWindowsText();
    void networkListingIsWindowsText();
    void listingsInOtherLanguages_data();
    void listingsInOtherLanguages();
    void aRememberedProfileRejoinsAndIsNamed();
    void namesOutsideAsciiJoinOnlyThroughHex_data();
    void namesOutsideAsciiJoinOnlyThroughHex();
    void securityIsListedAndEnforced_data();
    void securityIsListedAndEnforced();
    void profileDocumentsAreChecked_data();
    void profileDocumentsAreChecked();
    void addingAgainUpdates();
    void joinShowsAfterTheConfiguredReadings_data();
    void joinShowsAfterTheConfiguredReadings();
    void quotesAreOptional();
    void concurrentRunsKeepEveryInvocation();
    void aHeldStateFileDelaysARunOnlyWhileHeld();
    void aLockFileLeftBehindHoldsNoRunUp();
#ifndef Q_OS_WIN
    void aWindowsRunUnderWineHoldsTheStateFileToo();
#endif
    void ownFailuresGoToStandardError();
    void changesAreAnnouncedBeforeTheRunEnds();
    void anAbsentListenerDoesNotDisturbTheRun();
};

// The text column is a part of the expected output, not the whole of it, while the exit code must
// match exactly.
void WifiSimulatorTest::answers_data() {
    QTest::addColumn<WorldSetup>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text");

    // The setups are declared as WorldSetup and not with auto, because a value streamed into a row
    // must have exactly the type of its column.
    const WorldSetup noAdapter = [](SimulatedWifi &wifi) { wifi.setAdapter(false); };
    const WorldSetup refused = [](SimulatedWifi &wifi) { wifi.setLocation(u"refused"_s); };
    const WorldSetup refusedExitZero = [](SimulatedWifi &wifi) { wifi.setLocation(u"refusedExitZero"_s); };
    // Network and profile are both present, so nothing but the radio can be the reason for the
    // refusals in the rows that use this world.
    const WorldSetup radioOff = [](SimulatedWifi &wifi) {
        wifi.addNetwork(u"Home Net"_s, QString(), {6});
        wifi.storeProfile(u"Home Net"_s, u"open"_s);
        wifi.setRadio(false);
    };
    const WorldSetup stored = [](SimulatedWifi &wifi) { wifi.storeProfile(u"Home Net"_s, u"open"_s); };
    const WorldSetup plain = [](SimulatedWifi &) {};
    const QString noInterface = u"There is no wireless interface on the system.\r\n"_s;
    const QString locationText = u"Network shell commands need location permission"_s;
    const QString poweredDown =
        u"The wireless local area network interface is powered down and doesn't support the requested operation."_s;
    const QStringList showNetworks{u"wlan"_s, u"show"_s, u"networks"_s};

    // The same message comes with different exit codes: 0 for the interface listing, 1 for the
    // network listing and for connecting. A reader of the interface listing has to look at the
    // text.
    QTest::newRow("no adapter: interfaces") << noAdapter << showInterfaces << 0 << noInterface;
    QTest::newRow("no adapter: networks") << noAdapter << showNetworks << 1 << noInterface;
    QTest::newRow("no adapter: connect") << noAdapter << connectTo(u"Home Net"_s) << 1 << noInterface;
    QTest::newRow("location refused: interfaces") << refused << showInterfaces << 1 << locationText;
    QTest::newRow("location refused: networks") << refused << showNetworks << 1 << locationText;
    QTest::newRow("location refused, exit 0") << refusedExitZero << showInterfaces << 0 << locationText;
    QTest::newRow("radio off: networks") << radioOff << showNetworks << 1 << poweredDown;
    QTest::newRow("radio off: connect") << radioOff << connectTo(u"Home Net"_s) << 1 << poweredDown;
    // Only the interface listing still succeeds with the radio off, and it states the radio's
    // condition within its normal text.
    QTest::newRow("radio off: interfaces") << radioOff << showInterfaces << 0 << u"Software Off\r\n"_s;
    QTest::newRow("delete stored profile")
        << stored << QStringList{u"wlan"_s, u"delete"_s, u"profile"_s, u"name=\"Home Net\""_s} << 0
        << u"Profile \"Home Net\" is deleted from interface \"Wi-Fi\".\r\n"_s;
    QTest::newRow("delete missing profile")
        << plain << QStringList{u"wlan"_s, u"delete"_s, u"profile"_s, u"name=\"Home Net\""_s} << 1
        << u"Profile \"Home Net\" is not found on any interface.\r\n"_s;
    QTest::newRow("connect without profile")
        << plain << connectTo(u"Home Net"_s) << 1
        << u"There is no profile \"Home Net\" assigned to the specified interface.\r\n"_s;
    // The profile is stored but no network is in range. Compared with the row above, this shows
    // that a missing profile and a missing network are told apart.
    QTest::newRow("connect to a network out of range")
        << stored << connectTo(u"Home Net"_s) << 1
        << u"The network specified by profile \"Home Net\" is not available to connect.\r\n"_s;
    QTest::newRow("connect accepted") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(u"Home Net"_s, QString(), {6});
        wifi.storeProfile(u"Home Net"_s, u"open"_s);
    }) << connectTo(u"Home Net"_s) << 0
                                      << u"Connection request was completed successfully.\r\n"_s;
    // A key makes the network a WPA2 one, which the open profile does not fit. The answer is the
    // one given for a network out of range, so the text does not reveal the mismatch.
    QTest::newRow("open profile for a WPA2 network refused") << WorldSetup([](SimulatedWifi &wifi) {
        wifi.addNetwork(u"Home Net"_s, u"secret123"_s, {6});
        wifi.storeProfile(u"Home Net"_s, u"open"_s);
    }) << connectTo(u"Home Net"_s) << 1 << u"is not available to connect."_s;
    QTest::newRow("disconnect")
        << plain << QStringList{u"wlan"_s, u"disconnect"_s} << 0
        << u"Disconnection request was completed successfully for interface \"Wi-Fi\".\r\n"_s;
    QTest::newRow("add from a missing file") << plain << addProfile(u"/nonexistent/ravlo_router_1.xml"_s) << 1
                                             << u"The system cannot find the file specified."_s;
    // The answer repeats the arguments as they were given, joined by spaces.
    QTest::newRow("unknown command") << plain << QStringList{u"wlan"_s, u"frobnicate"_s} << 1
                                     << u"The following command was not found: wlan frobnicate.\r\n"_s;
}

void WifiSimulatorTest::answers() {
    QFETCH(WorldSetup, setup);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    SimulatedWifi wifi;
    setup(wifi);

    const Run run = simulate(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.output.contains(text), qPrintable(run.output));
    // Refusals are ordinary netsh answers, so standard error stays empty in every row.
    QCOMPARE(run.error, QString());
    // The run is recorded with its exact arguments, quotes included, even when the command is
    // refused or unknown.
    QCOMPARE(wifi.invocations(), QList<QStringList>{arguments});
}

void WifiSimulatorTest::interfaceListingIsWindowsText() {
    SimulatedWifi wifi;
    // The colon and space inside the name look like the separator between a label and its value. A
    // parser that splits at the last colon would return only "Upstairs".
    wifi.addNetwork(u"Cafe: Upstairs"_s, QString(), {36});
    wifi.setJoined(u"Cafe: Upstairs"_s);

    const Run run = simulate(showInterfaces);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.output.startsWith(u"There is 1 interface on the system: \r\n\r\n"_s));
    QVERIFY(run.output.contains(u"\r\n    State                  : connected\r\n"
                                "    SSID                   : Cafe: Upstairs\r\n"
                                "    AP BSSID               : 02:00:00:00:00:01\r\n"
                                "    Band                   : 5 GHz\r\n"
                                "    Channel                : 36\r\n"_s));
    // Every line ends in CR LF.
    QCOMPARE(run.output.count(u'\n'), run.output.count(u"\r\n"_s));
    // The parser the app uses reads the simulator's text back, which ties the format checked above
    // to what the app can understand.
    QCOMPARE(joinedSsidFrom(run.output), std::optional<QString>(u"Cafe: Upstairs"_s));
}

void WifiSimulatorTest::networkListingIsWindowsText() {
    SimulatedWifi wifi;
    // Each channel becomes an access point of its own, so this network has two BSSID entries in
    // the detailed listing.
    wifi.addNetwork(u"Home Net"_s, u"secret123"_s, {1, 36});
    wifi.addNetwork(QString(), u"hidden-key"_s, {149});
    wifi.addNetwork(u"MERAK_TAP_1A2B3C"_s, QString(), {11});

    const Run plain = simulate({u"wlan"_s, u"show"_s, u"networks"_s});
    QCOMPARE(plain.exitCode, 0);
    // The count goes by networks and not by access points: four channels in all, but three
    // networks. The hidden one is counted too.
    QVERIFY(plain.output.startsWith(
        u"Interface name : Wi-Fi \r\nThere are 3 networks currently visible. \r\n\r\n"_s));
    QVERIFY(plain.output.contains(u"SSID 1 : Home Net\r\n"
                                  "    Network type            : Infrastructure\r\n"
                                  "    Authentication          : WPA2-Personal\r\n"
                                  "    Encryption              : CCMP \r\n"_s));
    // A hidden network keeps its number in the listing and has an empty name after the colon.
    QVERIFY(plain.output.contains(u"SSID 2 : \r\n"_s));
    // Access points appear only with mode=bssid, so bands and channels cannot be learned from the
    // plain listing.
    QVERIFY(!plain.output.contains(u"BSSID"_s));

    const Run detailed = simulate({u"wlan"_s, u"show"_s, u"networks"_s, u"mode=bssid"_s});
    QCOMPARE(detailed.exitCode, 0);
    // The second access point belongs to channel 36, the second in the list given to addNetwork,
    // and its band follows from that channel.
    QVERIFY(detailed.output.contains(u"    BSSID 2                 : 02:00:00:00:00:02\r\n"
                                     "         Signal             : 80%\r\n"
                                     "         Radio type         : 802.11ax\r\n"
                                     "         Band               : 5 GHz\r\n"
                                     "         Channel            : 36\r\n"_s));
    QCOMPARE(routerBandFrom(detailed.output, u"Home Net"_s), RouterBand::ok);
    // The hidden network and the router are in the same listing, and neither may be taken for a
    // strip.
    QCOMPARE(stripNetworksFrom(detailed.output), QList<StripNetwork>{StripNetwork{u"MERAK_TAP_1A2B3C"_s}});
}

void WifiSimulatorTest::listingsInOtherLanguages_data() {
    QTest::addColumn<QString>("language");
    // Lines each listing must hold, exactly.
    QTest::addColumn<QStringList>("interfaceLines");
    QTest::addColumn<QStringList>("networkLines");
    // The space in front of the colon is U+00A0, not an ordinary one, and another stands between
    // number and unit. A parser that looks for a plain space before the colon finds no label here.
    QTest::newRow("French: a no-break space before every colon, a decimal comma")
        << u"fr"_s
        << QStringList{u"Il existe 1 interface sur le système\u00a0: \r\n"_s,
                       u"    État                  \u00a0: connecté\r\n"_s,
                       u"    Bande                 \u00a0: 2,4\u00a0GHz\r\n"_s,
                       u"    Canal                 \u00a0: 6\r\n"_s,
                       u"    Profil                \u00a0: Home Net\r\n"_s}
        << QStringList{u"SSID 1\u00a0: Home Net\r\n"_s,
                       u"    Authentification       \u00a0: WPA2-Personal\r\n"_s,
                       u"         Bande             \u00a0: 5\u00a0GHz\r\n"_s,
                       u"         Canal             \u00a0: 36\r\n"_s,
                       u"    Authentification       \u00a0: Ouvrir\r\n"_s};
    // The mark U+200F stands after the indentation and before the first word, also in front of
    // "SSID 1". A label compared from its first character therefore does not match until the mark
    // is skipped.
    QTest::newRow("Arabic: every line begun with a right-to-left mark")
        << u"ar"_s
        << QStringList{u"    \u200fالحالة                 : متصل\r\n"_s,
                       u"    \u200fالقناة                 : 6\r\n"_s,
                       u"    \u200fملف التعريف            : Home Net\r\n"_s}
        << QStringList{u"\u200fSSID 1 : Home Net\r\n"_s,
                       u"    \u200fالمصادقة                : WPA2-Personal\r\n"_s,
                       u"         \u200fالنطاق             : 5 GHz\r\n"_s,
                       u"    \u200fالمصادقة                : مفتوحة\r\n"_s};
}

void WifiSimulatorTest::listingsInOtherLanguages() {
    QFETCH(QString, language);
    QFETCH(QStringList, interfaceLines);
    QFETCH(QStringList, networkLines);
    SimulatedWifi wifi;
    wifi.setLanguage(language);
    // Channel 6 comes first and supplies the band and channel lines of the interface listing,
    // while 36 supplies the 5 GHz line of the network listing. The network below has no key and
    // supplies the line for open authentication.
    wifi.addNetwork(u"Home Net"_s, u"secret123"_s, {6, 36});
    wifi.addNetwork(u"Cafe"_s, QString(), {1});
    wifi.setJoined(u"Home Net"_s);

    const Run interfaces = simulate(showInterfaces);
    QCOMPARE(interfaces.exitCode, 0);
    for (const QString &line : interfaceLines)
        QVERIFY2(interfaces.output.contains(line), qPrintable(line + u"\nnot in\n"_s + interfaces.output));
    const Run networks = simulate({u"wlan"_s, u"show"_s, u"networks"_s, u"mode=bssid"_s});
    QCOMPARE(networks.exitCode, 0);
    for (const QString &line : networkLines)
        QVERIFY2(networks.output.contains(line), qPrintable(line + u"\nnot in\n"_s + networks.output));
    // Each line feed belongs to a CR LF pair in the translated listings as well.
    QCOMPARE(networks.output.count(u'\n'), networks.output.count(u"\r\n"_s));
}

void WifiSimulatorTest::aRememberedProfileRejoinsAndIsNamed() {
    SimulatedWifi wifi;
    wifi.addNetwork(u"Home-2.4G"_s, u"right-key-123"_s, {6});
    // The stored profile has the right key and a name that differs from its SSID, so the checks
    // below can tell the name of the profile from the name of the network.
    wifi.storeProfile(u"Home-2.4G 2"_s, u"WPA2PSK"_s, u"right-key-123"_s, u"Home-2.4G"_s);
    // With zero readings the join shows in the first interface listing after the connect command.
    wifi.setReadingsUntilJoined(0);
    // This profile has the same name as the network but the wrong key. On its own it could not
    // join.
    const QString path =
        writeDocument(wifi, u"profile.xml"_s, wpa2ProfileXml(u"Home-2.4G"_s, u"wrong-key-123"_s));
    QCOMPARE(simulate(addProfile(path)).exitCode, 0);

    // The profile asked for does not fit; Windows takes the PC there through the one it remembers.
    QCOMPARE(simulate(connectTo(u"Home-2.4G"_s)).exitCode, 0);
    const Run joined = simulate(showInterfaces);
    QVERIFY(joined.output.contains(u"    SSID                   : Home-2.4G\r\n"_s));
    // The listing names the profile that was really used and not the one the connect command asked
    // for.
    QVERIFY(joined.output.contains(u"    Profile                : Home-2.4G 2\r\n"_s));
    QCOMPARE(joinedNetworkFrom(joined.output),
             std::optional(JoinedNetwork{u"Home-2.4G"_s, u"Home-2.4G 2"_s}));

    // Without a remembered profile that fits, a wrong key is refused.
    QCOMPARE(simulate({u"wlan"_s, u"delete"_s, u"profile"_s, u"name=Home-2.4G 2"_s}).exitCode, 0);
    // Only the profile with the wrong key is left now, so the command that was accepted above is
    // refused.
    QCOMPARE(simulate(connectTo(u"Home-2.4G"_s)).exitCode, 1);
}

// Pairs each name with and without the hex element in its profile. Only the ASCII name may join
// without it.
void WifiSimulatorTest::namesOutsideAsciiJoinOnlyThroughHex_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<bool>("withHex");
    QTest::addColumn<bool>("joined");
    QTest::newRow("Arabic, with hex") << u"شبكة البيت"_s << true << true;
    QTest::newRow("Arabic, without hex") << u"شبكة البيت"_s << false << false;
    QTest::newRow("emoji, with hex") << u"Home 📶"_s << true << true;
    QTest::newRow("emoji, without hex") << u"Home 📶"_s << false << false;
    QTest::newRow("ASCII, without hex") << u"Home Net"_s << false << true;
}

void WifiSimulatorTest::namesOutsideAsciiJoinOnlyThroughHex() {
    QFETCH(QString, ssid);
    QFETCH(bool, withHex);
    QFETCH(bool, joined);
    SimulatedWifi wifi;
    wifi.addNetwork(ssid, u"secret123"_s, {6});
    wifi.setReadingsUntilJoined(0);
    QString document = wpa2ProfileXml(ssid, u"secret123"_s);
    // The line is removed by its exact text, indentation and line end included. If the profile
    // writer laid it out differently, nothing would be removed, and the comparison below would
    // report that.
    if (!withHex)
        document.remove(u"            <hex>"_s + ssidHex(ssid) + u"</hex>\n"_s);
    QCOMPARE(document.contains(u"<hex>"_s), withHex);
    // The profile is accepted in every row. A name that cannot be matched without its hex form
    // shows only when connecting.
    QCOMPARE(simulate(addProfile(writeDocument(wifi, u"profile.xml"_s, document))).exitCode, 0);

    QCOMPARE(simulate(connectTo(ssid)).exitCode, joined ? 0 : 1);
    QCOMPARE(wifi.joined(), joined ? ssid : QString());
}

void WifiSimulatorTest::securityIsListedAndEnforced_data() {
    QTest::addColumn<QString>("security");
    QTest::addColumn<QStringList>("authentications");
    // Profile authentication -> whether connecting with it is accepted.
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("open") << u"open"_s << QStringList{u"Open"_s} << QStringList{u"open"_s}
                          << QStringList{u"WPA2PSK"_s};
    QTest::newRow("WPA2") << u"wpa2"_s << QStringList{u"WPA2-Personal"_s} << QStringList{u"WPA2PSK"_s}
                          << QStringList{u"WPA3SAE"_s, u"open"_s};
    QTest::newRow("WPA3 only") << u"wpa3"_s << QStringList{u"WPA3-Personal"_s} << QStringList{u"WPA3SAE"_s}
                               << QStringList{u"WPA2PSK"_s};
    // A router in transition mode is listed with both authentications and accepts a profile for
    // either one, but still refuses an open profile.
    QTest::newRow("WPA2/WPA3 transition")
        << u"wpa2wpa3"_s << QStringList{u"WPA2-Personal"_s, u"WPA3-Personal"_s}
        << QStringList{u"WPA2PSK"_s, u"WPA3SAE"_s} << QStringList{u"open"_s};
    // The profile value WPA2 stands for the enterprise form and WPA2PSK for the one with a shared
    // key, so the latter is refused although both are WPA2.
    QTest::newRow("enterprise") << u"enterprise"_s << QStringList{u"WPA2-Enterprise"_s}
                                << QStringList{u"WPA2"_s} << QStringList{u"WPA2PSK"_s};
}

void WifiSimulatorTest::securityIsListedAndEnforced() {
    QFETCH(QString, security);
    QFETCH(QStringList, authentications);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, refused);
    SimulatedWifi wifi;
    const QString key = u"secret123"_s;
    wifi.addNetwork(u"Router"_s, security, key, {6}, 70);

    // One block per authentication, numbered on, as Windows lists a network that offers two.
    const QString listing = simulate({u"wlan"_s, u"show"_s, u"networks"_s, u"mode=bssid"_s}).output;
    // The listing counts its blocks, so a single router with two authentications gives "There are
    // 2 networks currently visible."
    QVERIFY(listing.contains(u"There %1 currently visible."_s.arg(
        authentications.size() == 1 ? u"is 1 network"_s : u"are %1 networks"_s.arg(authentications.size()))));
    // The numbers begin at 1 and run on, so the transition router must appear as "SSID 1 : Router"
    // and as "SSID 2 : Router".
    for (qsizetype index = 0; index < authentications.size(); ++index) {
        QVERIFY(listing.contains(u"SSID %1 : Router\r\n"_s.arg(index + 1)));
        QVERIFY(
            listing.contains(u"    Authentication          : "_s + authentications.at(index) + u"\r\n"_s));
    }

    for (const QString &authentication : accepted + refused) {
        // The profile list is emptied before each attempt. Otherwise a fitting profile stored in
        // an earlier round could be used in place of the new one, and a connect that should be
        // refused would succeed.
        wifi.set(u"profiles"_s, QJsonArray());
        wifi.storeProfile(u"Router"_s, authentication, authentication == u"open"_s ? QString() : key);
        QCOMPARE(simulate(connectTo(u"Router"_s)).exitCode, accepted.contains(authentication) ? 0 : 1);
    }
}

// Most rows take one valid document and change a single detail, so a refusal can be traced to that
// detail. The rows with a name are the documents that must be accepted.
void WifiSimulatorTest::profileDocumentsAreChecked_data() {
    QTest::addColumn<QString>("document");
    // The name of the stored profile; empty when the document is refused.
    QTest::addColumn<QString>("name");

    const QString wpa2 = wpa2ProfileXml(u"Home Net"_s, u"secret123"_s);
    QTest::newRow("open profile") << openProfileXml(u"Home Net"_s) << u"Home Net"_s;
    QTest::newRow("wpa2 profile") << wpa2 << u"Home Net"_s;
    // The characters that have a meaning in XML are escaped in the document, and the stored
    // profile must carry the name as it was before escaping.
    QTest::newRow("escaped name") << openProfileXml(u"Tom & Jerry's <\"Net\">"_s)
                                  << u"Tom & Jerry's <\"Net\">"_s;
    QTest::newRow("not XML") << u"<WLANProfile"_s << QString();
    QTest::newRow("other namespace") << QString(wpa2).replace(u"profile/v1"_s, u"profile/v9"_s) << QString();
    // The connection type is taken out and put back in front of the name. The content stays the
    // same and only the order changes, which is enough for a refusal. The text searched for
    // includes SSIDConfig so that it matches the profile's own name and not the one inside the
    // SSID.
    QTest::newRow("elements out of order")
        << QString(wpa2)
               .replace(u"<connectionType>ESS</connectionType>"_s, QString())
               .replace(
                   u"<name>Home Net</name>\n    <SSIDConfig>"_s,
                   u"<connectionType>ESS</connectionType>\n    <name>Home Net</name>\n    <SSIDConfig>"_s)
        << QString();
    // The twelve spaces of indentation pick the name inside the SSID element. The name of the
    // profile itself is indented less and stays in the document.
    QTest::newRow("no SSID name") << QString(wpa2).replace(u"            <name>Home Net</name>\n"_s,
                                                           QString())
                                  << QString();
    // A WPA2 pass phrase has 8 to 63 characters. This row is one short of the lower limit, and the
    // next is one past the upper.
    QTest::newRow("pass phrase of 7 characters")
        << QString(wpa2).replace(u"secret123"_s, u"secret1"_s) << QString();
    QTest::newRow("pass phrase of 64 characters")
        << QString(wpa2).replace(u"secret123"_s, QString(64, u'k')) << QString();
    QTest::newRow("wpa2 without a key")
        << QString(wpa2).replace(u"<keyMaterial>secret123</keyMaterial>"_s, QString()) << QString();
    // 32 and 32 digits give the 64 that a raw 256-bit key needs. Small and capital letters are
    // mixed, so both must be read as hexadecimal.
    const QString rawKey = QString(32, u'a') + QString(32, u'F');
    QTest::newRow("raw network key") << wpa2ProfileXml(u"Home Net"_s, rawKey) << u"Home Net"_s;
    // 63 characters would do as the length of a pass phrase, yet the document is refused, because
    // it was written for a raw key and only the key text was shortened afterwards.
    QTest::newRow("network key of 63 digits")
        << QString(wpa2ProfileXml(u"Home Net"_s, rawKey)).replace(rawKey, rawKey.left(63)) << QString();
    // The length is still 64, so the refusal rests on the letter g alone.
    QTest::newRow("network key not hexadecimal")
        << QString(wpa2ProfileXml(u"Home Net"_s, rawKey)).replace(rawKey, rawKey.left(63) + u'g')
        << QString();
    // Without its seventh byte's last digit the text has 15 digits instead of 16 and no longer
    // divides into whole bytes.
    QTest::newRow("hex of an odd length")
        << QString(wpa2).replace(u"<hex>486F6D65204E6574</hex>"_s, u"<hex>486F6D65204E657</hex>"_s)
        << QString();
    // The length is even here, so only the letters X and Y can be the reason for the refusal.
    QTest::newRow("hex not hexadecimal")
        << QString(wpa2).replace(u"<hex>486F6D65204E6574</hex>"_s, u"<hex>486F6D65204E65XY</hex>"_s)
        << QString();
}

void WifiSimulatorTest::profileDocumentsAreChecked() {
    QFETCH(QString, document);
    QFETCH(QString, name);
    SimulatedWifi wifi;
    const QString path = writeDocument(wifi, u"profile.xml"_s, document);

    const Run run = simulate(addProfile(path));
    // An empty name in the row stands for a document that must be refused.
    if (!name.isEmpty()) {
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output, u"Profile "_s + name + u" is added on interface Wi-Fi.\r\n"_s);
        QCOMPARE(wifi.profileNames(), QStringList{name});
    } else {
        QCOMPARE(run.exitCode, 1);
        // The whole output is compared, so every kind of fault in a document must lead to this
        // same answer and none may reveal which rule was broken.
        QCOMPARE(run.output,
                 u"Profile format error 0x1:\r\nThe network connection profile is corrupted.\r\n"_s);
        QVERIFY(wifi.profileNames().isEmpty());
    }
    // The simulator records the document as it was read, whether it was accepted or refused. A
    // test can therefore examine a profile even after the file itself is gone.
    QCOMPARE(wifi.addedDocuments().at(0).toObject().value(u"document"_s).toString(), document);
}

void WifiSimulatorTest::addingAgainUpdates() {
    SimulatedWifi wifi;
    const QString path = writeDocument(wifi, u"profile.xml"_s, openProfileXml(u"MERAK_TAP_1A2B3C"_s));
    QCOMPARE(simulate(addProfile(path)).exitCode, 0);
    // Adding a profile of a name already stored succeeds and replaces it. Only the wording changes
    // from added to updated, and the list still holds one entry.
    const Run again = simulate(addProfile(path));
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.output, u"Profile MERAK_TAP_1A2B3C is updated on interface Wi-Fi.\r\n"_s);
    QCOMPARE(wifi.profileNames(), QStringList{u"MERAK_TAP_1A2B3C"_s});
}

void WifiSimulatorTest::joinShowsAfterTheConfiguredReadings_data() {
    QTest::addColumn<int>("readingsUntilJoined");
    QTest::addColumn<QList<bool>>("joinedAtReading");
    QTest::newRow("at once") << 0 << QList<bool>{true, true};
    // With 3 the first two listings do not show the network yet, the third one does, and it stays
    // joined after that.
    QTest::newRow("on the third reading") << 3 << QList<bool>{false, false, true, true};
    // A negative number stands for a join that never comes about, as when a network accepts the
    // request and then does not answer.
    QTest::newRow("never") << -1 << QList<bool>{false, false, false, false};
}

void WifiSimulatorTest::joinShowsAfterTheConfiguredReadings() {
    QFETCH(int, readingsUntilJoined);
    QFETCH(QList<bool>, joinedAtReading);
    SimulatedWifi wifi;
    wifi.addNetwork(u"Home Net"_s, QString(), {6});
    wifi.addNetwork(u"Other"_s, QString(), {1});
    wifi.storeProfile(u"Home Net"_s, u"open"_s);
    // The world starts out joined to another network, so the test can also see that the request
    // makes it leave.
    wifi.setJoined(u"Other"_s);
    wifi.setReadingsUntilJoined(readingsUntilJoined);

    // The exit code is 0 in every row, also where the join never follows. It tells only that the
    // request was taken, so a caller has to read the interfaces to learn the outcome.
    QCOMPARE(simulate(connectTo(u"Home Net"_s)).exitCode, 0);
    QList<bool> joined;
    // Each run of the interface listing counts as one reading and moves the world one step nearer
    // to the join. An additional listing in this loop would shift the expected values.
    for (qsizetype reading = 0; reading < joinedAtReading.size(); ++reading)
        joined.append(joinedSsidFrom(simulate(showInterfaces).output) == u"Home Net"_s);
    QCOMPARE(joined, joinedAtReading);
    // The network joined before is left at once.
    QVERIFY(wifi.joined() != u"Other"_s);
}

void WifiSimulatorTest::quotesAreOptional() {
    SimulatedWifi wifi;
    wifi.addNetwork(u"My Net"_s, QString(), {6});
    wifi.storeProfile(u"My Net"_s, u"open"_s);
    wifi.setReadingsUntilJoined(0);

    QCOMPARE(simulate({u"wlan"_s, u"connect"_s, u"name=My Net"_s, u"ssid=My Net"_s}).exitCode, 0);
    QCOMPARE(wifi.joined(), u"My Net"_s);
    QCOMPARE(simulate({u"wlan"_s, u"delete"_s, u"profile"_s, u"name=\"My Net\""_s}).exitCode, 0);
    QVERIFY(wifi.profileNames().isEmpty());
}

// Starts twelve simulators before waiting for the first, so that they compete for the state file.
// A run that read the file before another had written it back would drop that other run's record.
void WifiSimulatorTest::concurrentRunsKeepEveryInvocation() {
    SimulatedWifi wifi;
    constexpr int count = 12;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int index = 0; index < count; ++index) {
        // A QProcess can be neither copied nor moved, so the vector holds pointers to them.
        processes.push_back(std::make_unique<QProcess>());
        // The number is added as one more argument only to tell the runs apart in the record.
        processes.back()->start(SimulatedWifi::program(),
                                QStringList{u"wlan"_s, u"show"_s, u"interfaces"_s, QString::number(index)});
    }
    for (const auto &process : processes) {
        QVERIFY(process->waitForFinished(10'000));
        QCOMPARE(process->exitCode(), 0);
    }
    QStringList numbers;
    for (const QStringList &invocation : wifi.invocations())
        numbers.append(invocation.last());
    // The runs are recorded in no fixed order, so both lists are sorted. They hold text, which
    // puts "10" before "2", and that does no harm as long as both are sorted alike.
    numbers.sort();
    QStringList expected;
    for (int index = 0; index < count; ++index)
        expected.append(QString::number(index));
    expected.sort();
    QCOMPARE(numbers, expected);
}

void WifiSimulatorTest::aHeldStateFileDelaysARunOnlyWhileHeld() {
    SimulatedWifi wifi;
    // The test takes the same lock the simulator uses, on a file whose path is derived from that
    // of the state file.
    StateFileLock held(WorldFile::lockPath(wifi.statePath()));
    QVERIFY2(held.tryLock(), qPrintable(held.errorString()));
    // Just past the second of the growing sleeps' attempts (after 100 ms,
    // then 300 ms, 700 ms, ...), so that waiting that way would end the run
    // only after 700 ms, well apart from a run that ends at once.
    constexpr auto holdTime = 320ms;
    // The timer fires only while the event loop runs, which happens in finished.wait() below. A
    // blocking wait would keep the lock held, and the simulator would wait for a release that
    // cannot come.
    QTimer::singleShot(holdTime, [&held] { held.unlock(); });

    QProcess process;
    // The spy is set up before the process starts, so a quick end cannot be missed.
    QSignalSpy finished(&process, &QProcess::finished);
    QElapsedTimer clock;
    clock.start();
    process.start(SimulatedWifi::program(), showInterfaces);

    QVERIFY(finished.wait());
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(wifi.invocations().size(), 1);
    QVERIFY(clock.elapsed() >= holdTime.count());
    // Time for the program to start and end on a loaded machine, but not
    // for the next of the growing sleeps.
    QVERIFY2(clock.elapsed() < (holdTime + 250ms).count(), qPrintable(QString::number(clock.elapsed())));
}

// A run killed while it held the lock (the app stops its runs when it cleans
// up) leaves the lock file behind, even an empty one if it was killed as it
// made it; the runs after it must not wait for it to be judged stale.
void WifiSimulatorTest::aLockFileLeftBehindHoldsNoRunUp() {
    SimulatedWifi wifi;
    QFile leftBehind(WorldFile::lockPath(wifi.statePath()));
    // Opening for writing creates the file and leaves it empty. Nobody holds a lock on it once it
    // is closed, so all that remains is its presence.
    QVERIFY(leftBehind.open(QIODevice::WriteOnly));
    leftBehind.close();

    QElapsedTimer clock;
    clock.start();
    const Run run = simulate(showInterfaces);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(wifi.invocations().size(), 1);
    // The bound leaves ample room for starting the program on a busy machine and still fails if
    // the run waits long for the file to count as abandoned.
    QVERIFY2(clock.elapsed() < 2'000, qPrintable(QString::number(clock.elapsed())));
}

#ifndef Q_OS_WIN
// Wine holds a Windows program's LockFileEx as a record lock on the same
// bytes, so the Windows netsh simulator run under Wine and the world on
// Linux share one state file only if the Linux side takes record locks too.
void WifiSimulatorTest::aWindowsRunUnderWineHoldsTheStateFileToo() {
    SimulatedWifi wifi;
    QFile lockFile(WorldFile::lockPath(wifi.statePath()));
    QVERIFY(lockFile.open(QIODevice::ReadWrite));
    // Everything else is zero, so the lock begins at offset 0 and covers one byte. A length of
    // zero would mean the whole file instead.
    struct flock firstByte = {};
    firstByte.l_type = F_WRLCK;
    firstByte.l_whence = SEEK_SET;
    firstByte.l_len = 1;
    // F_SETLK returns at once instead of waiting, so a lock that cannot be had makes the test fail
    // rather than hang.
    QCOMPARE(::fcntl(lockFile.handle(), F_SETLK, &firstByte), 0);

    StateFileLock lock(WorldFile::lockPath(wifi.statePath()));
    // Record locks that belong to the same process do not conflict with each other. The refusal
    // here, within one process, requires that StateFileLock takes a lock belonging to its open
    // file and not to the process.
    QVERIFY(!lock.tryLock());
    // A lock held by someone else is not an error: tryLock returns false and leaves the error text
    // empty. That is how a caller tells waiting from giving up.
    QVERIFY2(lock.errorString().isEmpty(), qPrintable(lock.errorString()));

    // The range is the same as before and only the type changes, which releases exactly the byte
    // that was locked.
    firstByte.l_type = F_UNLCK;
    QCOMPARE(::fcntl(lockFile.handle(), F_SETLK, &firstByte), 0);
    QVERIFY2(lock.tryLock(), qPrintable(lock.errorString()));
}
#endif

void WifiSimulatorTest::ownFailuresGoToStandardError() {
    {
        // The world lives in this inner block so that it is gone before the second run, which is
        // to find none.
        SimulatedWifi wifi;
        QFile state(wifi.statePath());
        QVERIFY(state.open(QIODevice::WriteOnly));
        state.write("{ not json");
        state.close();
        const Run run = simulate(showInterfaces);
        // Exit code 2 sets the simulator's own failures apart from the refusals of netsh, which
        // use 1 in the tables above.
        QCOMPARE(run.exitCode, 2);
        // Nothing goes to standard output, so a broken test world cannot be mistaken for an answer
        // from netsh.
        QCOMPARE(run.output, QString());
        QVERIFY2(run.error.contains(u"not a JSON object"_s), qPrintable(run.error));
    }
    // Without a world at all.
    const Run run = simulate(showInterfaces);
    QCOMPARE(run.exitCode, 2);
    // The message names the variable through which the simulator finds its world, so a missing
    // setup can be recognized from the error alone.
    QVERIFY2(run.error.contains(u"RAVLO_WIFI_SIM_STATE"_s), qPrintable(run.error));
}

void WifiSimulatorTest::changesAreAnnouncedBeforeTheRunEnds() {
    SimulatedWifi wifi;
    QTcpServer world;
    // Without a port number the system picks a free one, and the simulator learns it through the
    // environment variable set in the next line.
    QVERIFY(world.listen(QHostAddress::LocalHost));
    qputenv(noticeVariable, QByteArray::number(world.serverPort()));
    // The variable is removed even if a comparison below ends the test early. Left in place, it
    // would send the runs of later tests to a port that no longer belongs to them.
    const auto unset = qScopeGuard([] { qunsetenv(noticeVariable); });

    // The world holds its answer back a while; the run must wait for it.
    constexpr auto answerDelay = 200ms;
    QByteArrayList notices;
    QList<qsizetype> recordedRuns;
    connect(&world, &QTcpServer::newConnection, &world, [&] {
        QTcpSocket *socket = world.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            // Data can arrive in pieces, and the signal comes for each. Until the line is complete
            // the handler returns and leaves what has arrived in the buffer.
            if (!socket->canReadLine())
                return;
            notices.append(socket->readLine());
            // The number of recorded runs is taken at the moment of the notice, not after the
            // process has ended, when it would be 1 in any case.
            recordedRuns.append(wifi.invocations().size());
            // The socket is the context of the timer, so the answer is dropped if the socket is
            // destroyed first.
            QTimer::singleShot(answerDelay, socket, [socket] {
                socket->write("ok\n");
                // Closing this way still sends the pending answer before the connection ends.
                socket->disconnectFromHost();
            });
        });
    });
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    QElapsedTimer clock;
    clock.start();
    process.start(SimulatedWifi::program(), showInterfaces);

    // The listener lives in this same process, so the wait has to run the event loop. A call to
    // simulate() would block it, and the notice would get no answer.
    QVERIFY(finished.wait());
    QCOMPARE(process.exitCode(), 0);
    // One run sends exactly one notice, also for a listing that joins or leaves nothing.
    QCOMPARE(notices, QByteArrayList{"changed\n"});
    // The state file already held the run when the world was told.
    QCOMPARE(recordedRuns, QList<qsizetype>{1});
    // The answer comes no sooner than 200 ms after the notice, so a shorter run would not have
    // waited for it.
    QVERIFY(clock.elapsed() >= answerDelay.count());
}

void WifiSimulatorTest::anAbsentListenerDoesNotDisturbTheRun() {
    SimulatedWifi wifi;
    quint16 port = 0;
    {
        // Listening for a moment and closing again yields a port number that was free just now and
        // has no listener when the simulator tries it.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        port = gone.serverPort();
    }
    qputenv(noticeVariable, QByteArray::number(port));
    const auto unset = qScopeGuard([] { qunsetenv(noticeVariable); });

    const Run run = simulate(showInterfaces);

    QCOMPARE(run.exitCode, 0);
    // The failed connection is not reported as an error of the simulator, and the exit code stays
    // that of a normal listing.
    QCOMPARE(run.error, QString());
    // No network was joined in this world, so this is the plain answer for an idle adapter.
    QVERIFY2(run.output.contains(u"disconnected"_s), qPrintable(run.output));
}

QTEST_GUILESS_MAIN(WifiSimulatorTest)
#include "tst_wifi_simulator.moc"
