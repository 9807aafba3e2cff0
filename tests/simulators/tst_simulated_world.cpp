// The assembled world as the app's own services meet it: the demo networks as
// netsh shows them, the demo account, a whole provisioning from joining the
// strip to the cloud reporting it online, a second strip provisioned after the
// first, the console's commands that put a strip back in pairing mode, and the
// world's files going with it.
#include "cloud/transport_errors.h"
#include "demo_world.h"
#include "simulator_test_helpers.h"
#include "wifi_test_printing.h"
#include "world_commands.h"
#include "world_under_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Builds the scan result the tests expect, one network for each serial in the order given. The
// order counts, because comparing two lists compares them position by position: serials 4D5E6F and
// 7A8B9C match just a scan that lists MERAK_TAP_4D5E6F first.
QList<StripNetwork> stripNetworks(const QStringList &serials) {
    QList<StripNetwork> networks;
    for (const QString &serial : serials)
        networks.append(StripNetwork{u"MERAK_TAP_"_s + serial});
    return networks;
}

// The demo setup with short delays, so that the waits for a strip to come online and for the PC to
// return to its usual network end well within the default limit of the QTRY macros.
SimulatedWorld::Options fastOptions() {
    SimulatedWorld::Options options = SimulatedWorld::demoOptions();
    options.onlineDelay = 30ms;
    options.pollInterval = 20ms;
    // Longer than the other two on purpose: the whole-provisioning test must see the PC without a
    // network and a claim fail before the PC is taken back. A much shorter delay would close that
    // window before the checks run.
    options.homeRejoinDelay = 200ms;
    return options;
}

} // namespace

// Each test function, and each data row, runs against a world of its own that init starts and
// cleanup ends, so a provisioned strip or a claimed serial does not carry over into the next one.
class SimulatedWorldTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void descriptionNamesTheRunningParts();
    void demoAccountSignsIn();
    void demoNetworksAsTheAppReadsThem_data();
    void demoNetworksAsTheAppReadsThem();
    void demoNetworksAsThePickerListsThem();
    void aWholeProvisioningBringsTheStripOnline();
    void twoStripsProvisionedOneAfterTheOther();
    void resetCommandBringsAStripBackToPairingMode_data();
    void resetCommandBringsAStripBackToPairingMode();
    void commandsThatChangeNothing_data();
    void commandsThatChangeNothing();
    void theDirectoryGoesWithTheWorld();
    void theDirectoryGoesWhereAsked();
    void startFailsWhenAPortIsTaken();

private:
    WifiWindowsService service() const;
    // A client signed in to the world's cloud with the demo account.
    ApiClient demoAccountClient() const;
    // The wizard's road for one strip: join its access point, send the settings, leave it.
    void provision(const QString &serial);

    // Owned here and passed on by reference or as a raw address, so services, strip pointers and
    // command objects taken from it may be used just while it lives. It is empty once a test has
    // reset it.
    std::unique_ptr<SimulatedWorld> m_world;
};

void SimulatedWorldTest::init() {
    QString error;
    // A world that could not start comes back as an empty pointer with the reason in error, and
    // the check below then keeps the test body from running on nothing.
    m_world = startedWorld(fastOptions(), error);
    QVERIFY2(m_world, qPrintable(error));
}

void SimulatedWorldTest::cleanup() {
    // Has to cope with an empty pointer too, since theDirectoryGoesWithTheWorld has already
    // destroyed the world when this runs.
    endWorld(m_world);
}

WifiWindowsService SimulatedWorldTest::service() const {
    return wifiServiceOn(*m_world);
}

ApiClient SimulatedWorldTest::demoAccountClient() const {
    return signedInClient(m_world->description().cloudBaseUrl, DemoWorld::accountEmail(),
                          DemoWorld::accountPassword(), false);
}

// Compares the description with the running world piece by piece, then follows the two files
// behind it: the Wi-Fi state it points to and the JSON copy written for other programs.
void SimulatedWorldTest::descriptionNamesTheRunningParts() {
    const WorldDescription description = m_world->description();
    QCOMPARE(description.cloudBaseUrl, m_world->cloud().baseUrl());
    QCOMPARE(description.stripSsid, DemoWorld::stripSsid());
    QCOMPARE(description.stripSerial, DemoWorld::stripSerial());
    QCOMPARE(description.stripSetupHost, u"127.0.0.1"_s);
    QCOMPARE(description.stripSsids,
             (QStringList{u"MERAK_TAP_1A2B3C"_s, u"MERAK_TAP_4D5E6F"_s, u"MERAK_TAP_7A8B9C"_s}));
    // The number is not fixed in the options used here, so the test can just require that a real
    // port was filled in.
    QVERIFY(description.stripSetupPort != 0);
    QCOMPARE(description.internetProbeHost, u"127.0.0.1"_s);
    QCOMPARE(description.internetProbePort, m_world->gates().internetPort());
    QVERIFY(description.internetProbePort != 0);
    QCOMPARE(description.accountEmail, DemoWorld::accountEmail());
    QCOMPARE(description.routerSsid, DemoWorld::routerSsid());
    QCOMPARE(description.routerPassphrase, DemoWorld::routerPassphrase());
    QVERIFY(QFileInfo(description.netshProgram).isExecutable());
    // Both sides are resolved to canonical paths, so the netsh entry in the directory may be a
    // symbolic link to the program and still count as the same file.
    QCOMPARE(QFileInfo(QDir(description.netshDirectory).filePath(u"netsh"_s)).canonicalFilePath(),
             QFileInfo(description.netshProgram).canonicalFilePath());
    // A list of pairs, so the order of the variables is part of the comparison, and the port has
    // to appear as decimal text.
    QCOMPARE(description.environment(),
             (QList<QPair<QString, QString>>{
                 {u"RAVLO_WIFI_SIM_STATE"_s, m_world->wifiStatePath()},
                 {u"RAVLO_WIFI_SIM_NOTIFY"_s, QString::number(m_world->gates().noticePort())}}));

    QString error;
    // Reads the state back through the same file the simulated netsh works on. A fresh world has
    // the PC on the technician's hotspot, which the provisioning test relies on for reaching the
    // cloud at the start.
    const std::optional<World> wifi = WorldFile::load(description.wifiStatePath, error);
    QVERIFY2(wifi, qPrintable(error));
    QCOMPARE(wifi->networks.size(), DemoWorld::wifiWorld().networks.size());
    QCOMPARE(wifi->joined, DemoWorld::fieldHotspotSsid());

    // An empty path means the file could not be written, with the reason in error. Otherwise the
    // file must parse back to exactly what toJson gives.
    const QString path = m_world->writeDescription(error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(file.readAll()).object(), description.toJson());
}

void SimulatedWorldTest::demoAccountSignsIn() {
    const ApiClient client = demoAccountClient();
    QVERIFY(client.token());
}

void SimulatedWorldTest::demoNetworksAsTheAppReadsThem_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<RouterBand>("band");
    QTest::newRow("home router") << DemoWorld::routerSsid() << RouterBand::ok;
    QTest::newRow("5 GHz only") << DemoWorld::fiveGhzSsid() << RouterBand::only5Ghz;
    // A missing Internet connection does not affect the band answer: this router still counts as
    // ok, and the lack of Internet has to be found by other checks.
    QTest::newRow("no Internet") << DemoWorld::noInternetSsid() << RouterBand::ok;
    QTest::newRow("the technician's hotspot") << DemoWorld::fieldHotspotSsid() << RouterBand::ok;
    // Not one of the demo networks, so the answer must be notFound and not a band problem.
    QTest::newRow("not in range") << u"Neighbour"_s << RouterBand::notFound;
}

void SimulatedWorldTest::demoNetworksAsTheAppReadsThem() {
    QFETCH(QString, ssid);
    QFETCH(RouterBand, band);
    const WifiWindowsService wifi = service();
    QCOMPARE(runTask(wifi.checkWifi()), WifiCheck::ok);
    // Repeated for each row although it does not depend on the SSID: the strips must come back
    // complete and in the order of the demo serials.
    QCOMPARE(runTask(wifi.scanForStrips()), stripNetworks(DemoWorld::stripSerials()));
    QCOMPARE(runTask(wifi.routerBand(ssid)), band);
}

// The picker's list is the scan after filtering: the strips' own access points are in the air but
// must not be offered as routers. Networks with an unsuitable security stay in the list and are
// told apart by routerSecurityOf.
void SimulatedWorldTest::demoNetworksAsThePickerListsThem() {
    const NetworkScan scan = runTask(service().visibleNetworks());
    QCOMPARE(scan.check, WifiCheck::ok);
    QStringList names;
    for (const VisibleNetwork &network : pickableNetworks(scan.networks))
        names << network.ssid;
    QCOMPARE(names, QStringList({DemoWorld::routerSsid(), DemoWorld::fiveGhzSsid(),
                                 DemoWorld::trailingSpaceSsid(), DemoWorld::wpa3OnlySsid(),
                                 DemoWorld::noInternetSsid(), DemoWorld::fieldHotspotSsid()}));
    // Dereferencing the lookups is sound because the comparison above ends the test unless these
    // three names came out of the same scan.
    QCOMPARE(routerSecurityOf(*networkNamed(scan.networks, DemoWorld::wpa3OnlySsid())),
             RouterSecurity::wpa3Only);
    QCOMPARE(routerSecurityOf(*networkNamed(scan.networks, DemoWorld::trailingSpaceSsid())),
             RouterSecurity::usable);
    QCOMPARE(routerSecurityOf(*networkNamed(scan.networks, DemoWorld::noInternetSsid())),
             RouterSecurity::open);
}

// The services in the order the wizard calls them.
void SimulatedWorldTest::aWholeProvisioningBringsTheStripOnline() {
    const WifiWindowsService wifi = service();
    // Signed in now, while the PC is still on the hotspot. Later the PC is on the strip's access
    // point or on no network, where a sign-in could not reach the cloud.
    ApiClient client = demoAccountClient();
    // The spy must exist before the settings are sent, since the strip may report its join while
    // the test is still running other tasks.
    QSignalSpy joins(&m_world->strip(), &StripSimulator::routerJoinFinished);

    QVERIFY(!runTask(wifi.isConnectedToStrip()));
    QVERIFY(runTask(wifi.connectToStrip(DemoWorld::stripSsid(), LogCallback())));
    QVERIFY(runTask(probeStripPort(wifi.options().stripProbe)));
    const std::optional<RouterVerifyResult> router =
        runTask(wifi.verifyRouter(DemoWorld::routerSsid(), DemoWorld::routerPassphrase(), LogCallback()));
    QCOMPARE(router, std::optional(RouterVerifyResult{true, true}));
    // Joined again after the router check, because the strip takes settings just from a PC on its
    // access point.
    QVERIFY(runTask(wifi.connectToStrip(DemoWorld::stripSsid(), LogCallback())));
    QVERIFY(runTask(wifi.isConnectedToStrip()));

    const ProvisionOutcome outcome =
        provisionStrip(stripOptionsOf(*m_world), DemoWorld::routerSsid(), DemoWorld::routerPassphrase());
    QCOMPARE(outcome.result, KorinProvisionResult::success);
    runTask(wifi.disconnect());
    QCOMPARE(runTask(wifi.currentSsid()), std::nullopt);
    // Out of the cloud's reach until Windows takes the PC back to its usual network.
    QVERIFY(failureAs<NetworkError>(client.claimByMac(DemoWorld::stripSerial())));
    // The return happens after homeRejoinDelay, here 200 ms, so the SSID is polled instead of
    // being read once.
    QTRY_COMPARE(runTask(wifi.currentSsid()), std::optional(DemoWorld::fieldHotspotSsid()));

    QTRY_COMPARE(joins.size(), 1);
    // Claimed after the join was reported: the cloud knows a strip once it is online, and an
    // earlier claim would be answered with 404.
    QCOMPARE(claimStatus(client, DemoWorld::stripSerial()), 200);
    QCOMPARE(m_world->cloud().accounts().ownerOf(DemoWorld::stripSerial()),
             std::optional(DemoWorld::accountEmail()));
}

// A failed check in here returns from this helper and not from the test that called it, so callers
// look at currentTestFailed before going on. On return the strip has its settings, but it may not
// be online yet and the PC may still be without a network.
void SimulatedWorldTest::provision(const QString &serial) {
    const WifiWindowsService wifi = service();
    QVERIFY(runTask(wifi.connectToStrip(u"MERAK_TAP_"_s + serial, LogCallback())));
    QVERIFY(runTask(probeStripPort(wifi.options().stripProbe)));
    const ProvisionOutcome outcome =
        provisionStrip(stripOptionsOf(*m_world), DemoWorld::routerSsid(), DemoWorld::routerPassphrase());
    QCOMPARE(outcome.result, KorinProvisionResult::success);
    runTask(wifi.disconnect());
}

// One setup address for all strips: what the PC sends goes to the strip whose
// access point it is on, and a provisioned strip leaves the scan.
void SimulatedWorldTest::twoStripsProvisionedOneAfterTheOther() {
    const WifiWindowsService wifi = service();
    ApiClient client = demoAccountClient();
    // The lookup takes a serial or an access point name and gives null for a strip it does not
    // know. The world keeps ownership of the strips.
    StripSimulator *first = m_world->findStrip(u"1A2B3C"_s);
    StripSimulator *second = m_world->findStrip(u"MERAK_TAP_4D5E6F"_s);
    QVERIFY(first && second);

    provision(u"1A2B3C"_s);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!first->inPairingMode());
    QCOMPARE(runTask(wifi.scanForStrips()), stripNetworks({u"4D5E6F"_s, u"7A8B9C"_s}));
    // Its access point is gone: the PC cannot join it again.
    QVERIFY(!runTask(wifi.connectToStrip(first->ssid(), LogCallback())));

    provision(u"4D5E6F"_s);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(runTask(wifi.scanForStrips()), stripNetworks({u"7A8B9C"_s}));
    const QByteArray settings = "up:connect:Home-2.4G:ravlo-home-2024\r\n";
    // Two lines for each strip, the server address and then the router settings. A count of 4 on
    // one strip and 0 on the other would mean the shared address led to the wrong one.
    QCOMPARE(first->receivedLines().size(), 2);
    QCOMPARE(first->receivedLines().last(), settings);
    QCOMPARE(second->receivedLines().size(), 2);
    QCOMPARE(second->receivedLines().last(), settings);
    QVERIFY(m_world->findStrip(u"7A8B9C"_s)->receivedLines().isEmpty());

    // Each strip joins the router after its own delay, so both are polled together before
    // claiming.
    QTRY_VERIFY(first->isOnline() && second->isOnline());
    // The PC left the strip's network; the cloud answers once Windows has taken it back home.
    QTRY_VERIFY(m_world->cloud().isReachable());
    for (const QString &serial : {u"1A2B3C"_s, u"4D5E6F"_s}) {
        QCOMPARE(claimStatus(client, serial), 200);
        QCOMPARE(m_world->cloud().accounts().ownerOf(serial), std::optional(DemoWorld::accountEmail()));
    }
}

void SimulatedWorldTest::resetCommandBringsAStripBackToPairingMode_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("serial, any letter case") << u"reset 1a2b3c"_s;
    // Letter case of the command word and extra spaces before, between and after the words make no
    // difference.
    QTest::newRow("access point name") << u"  RESET   MERAK_TAP_1A2B3C "_s;
    // Without a name the command applies to the strips that have been provisioned, which here is
    // just 1A2B3C.
    QTest::newRow("every provisioned strip") << u"reset"_s;
}

void SimulatedWorldTest::resetCommandBringsAStripBackToPairingMode() {
    QFETCH(QString, line);
    provision(DemoWorld::stripSerial());
    if (QTest::currentTestFailed())
        return;
    StripSimulator &strip = m_world->strip();
    // Waits until the strip is online, so that the reset has both a connection and stored settings
    // to undo and the status line below can name the router.
    QTRY_VERIFY(strip.isOnline());
    WorldCommands commands(*m_world);
    QCOMPARE(commands.run(u"strips"_s).first(),
             u"strip 1A2B3C (MERAK_TAP_1A2B3C): online through \"Home-2.4G\""_s);

    const QStringList answer = commands.run(line);

    // Checked without polling, as the command has done its work by the time run returns.
    QVERIFY(strip.inPairingMode());
    QVERIFY(!strip.isOnline());
    QCOMPARE(strip.credentials(), std::nullopt);
    QVERIFY2(answer.contains(u"strip 1A2B3C (MERAK_TAP_1A2B3C): pairing mode"_s),
             qPrintable(answer.join(u'\n')));
    // The strip takes its old place in the scan, so the full demo list matches again.
    QCOMPARE(runTask(service().scanForStrips()), stripNetworks(DemoWorld::stripSerials()));
    // And it can be provisioned again.
    provision(DemoWorld::stripSerial());
    QVERIFY(!strip.inPairingMode());
    // The reset keeps the record of received lines: two from the first provisioning plus two from
    // the second make 4.
    QCOMPARE(strip.receivedLines().size(), 4);
}

void SimulatedWorldTest::commandsThatChangeNothing_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer");
    QTest::newRow("empty line") << u"   "_s << QString();
    QTest::newRow("unknown command") << u"pair 1A2B3C"_s << u"unknown command \"pair 1A2B3C\""_s;
    QTest::newRow("unknown strip") << u"reset 999999"_s
                                   << u"no strip \"999999\"; the strips are listed by: strips"_s;
    // A reset takes at most one name. With two, the whole line is refused and neither strip is
    // touched.
    QTest::newRow("too many words") << u"reset 1A2B3C 4D5E6F"_s
                                    << u"unknown command \"reset 1A2B3C 4D5E6F\""_s;
}

void SimulatedWorldTest::commandsThatChangeNothing() {
    QFETCH(QString, line);
    QFETCH(QString, answer);
    // The strip is provisioned first, so that a line wrongly taken as a reset would show up as
    // lost credentials.
    provision(DemoWorld::stripSerial());
    if (QTest::currentTestFailed())
        return;
    WorldCommands commands(*m_world);

    const QStringList printed = commands.run(line);

    // value(0) yields an empty string when nothing was printed, which lets the empty-line row
    // share this check with the rows that expect a message.
    QCOMPARE(printed.value(0), answer);
    QVERIFY(!m_world->strip().inPairingMode());
    QCOMPARE(m_world->strip().credentials(), std::optional(StripSimulator::Credentials{
                                                 DemoWorld::routerSsid(), DemoWorld::routerPassphrase()}));
}

void SimulatedWorldTest::theDirectoryGoesWithTheWorld() {
    // The path is kept before the world goes, since there is no object left to ask afterwards.
    const QString directory = m_world->directory();
    QVERIFY(QFileInfo::exists(m_world->wifiStatePath()));
    QString error;
    // Puts the description file in place as well, so the removal is tried with more than the state
    // file on disk.
    QVERIFY(!m_world->writeDescription(error).isEmpty());

    m_world.reset();

    QVERIFY(!QFileInfo::exists(directory));
}

// Starts a second world while the one from init is still running, so the two must get along with
// separate ports and directories.
void SimulatedWorldTest::theDirectoryGoesWhereAsked() {
    // Declared before the world and therefore destroyed after it: the world removes its own
    // directory while the base still exists.
    QTemporaryDir base;
    SimulatedWorld::Options options = fastOptions();
    options.directoryBase = base.path();
    SimulatedWorld world(options);
    QString error;
    QVERIFY2(world.start(error), qPrintable(error));

    // canonicalPath gives the parent of the world's directory, so this asks for a direct child of
    // the base. Canonical forms are used because the temporary path itself may run through a
    // symbolic link.
    QCOMPARE(QFileInfo(world.directory()).canonicalPath(), QFileInfo(base.path()).canonicalFilePath());
    QVERIFY(QFileInfo::exists(world.wifiStatePath()));
    QVERIFY(world.wifiStatePath().startsWith(world.directory()));
}

void SimulatedWorldTest::startFailsWhenAPortIsTaken() {
    QTcpServer taken;
    // Listening without a port number lets the system choose a free one, and the server holds it
    // until the test ends. Asking the world for that same number makes the clash certain.
    QVERIFY(taken.listen(QHostAddress::LocalHost));
    SimulatedWorld::Options options = fastOptions();
    options.stripPort = taken.serverPort();
    SimulatedWorld world(options);

    QString error;
    QVERIFY(!world.start(error));
    // The prefix tells which of the world's ports could not be opened.
    QVERIFY2(error.startsWith(u"strip setup port: "_s), qPrintable(error));
}

QTEST_GUILESS_MAIN(SimulatedWorldTest)
#include "tst_simulated_world.moc"
