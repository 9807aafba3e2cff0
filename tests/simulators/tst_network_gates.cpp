// The network gates of the simulated world: the strip's setup port, the
// Internet stand-in and the cloud open and close as the Wi-Fi world's joined
// network changes, whether the app's own Wi-Fi service switches networks
// through the netsh simulator or the world file is edited from outside; and
// Windows taking the PC back to its usual network after a while on none.
#include "demo_world.h"
#include "simulator_test_helpers.h"
#include "wifi_test_printing.h"
#include "world_under_test.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class NetworkGatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gatesFollowTheJoinedNetwork_data();
    void gatesFollowTheJoinedNetwork();
    void outsideEditsAreFollowedByPolling();
    void joiningTheStripThroughNetshOpensItsPortAtOnce();
    void routerTestReachesTheInternetOnlyThere_data();
    void routerTestReachesTheInternetOnlyThere();
    void stripOutOfPairingModeKeepsItsPortClosed();
    void pcReturnsToItsUsualNetworkAfterAWhileOnNone();

private:
    WifiWindowsService service() const;
    bool stripReachable() const;
    bool internetReachable() const;
    bool cloudReachable() const;
    void join(const QString &ssid);

    std::unique_ptr<SimulatedWorld> m_world;
};

void NetworkGatesTest::init() {
    SimulatedWorld::Options options = SimulatedWorld::demoOptions();
    options.onlineDelay = 30ms;
    options.pollInterval = 20ms;
    // Off Wi-Fi stays off Wi-Fi however slow a run is: only the test of the
    // return to the usual network lets Windows take the PC back.
    options.homeRejoinDelay = std::chrono::hours(1);
    QString error;
    m_world = startedWorld(options, error);
    QVERIFY2(m_world, qPrintable(error));
}

void NetworkGatesTest::cleanup() {
    endWorld(m_world);
}

WifiWindowsService NetworkGatesTest::service() const {
    return wifiServiceOn(*m_world);
}

bool NetworkGatesTest::stripReachable() const {
    return runTask(probeStripPort(service().options().stripProbe));
}

bool NetworkGatesTest::internetReachable() const {
    return runTask(tcpConnects(service().options().internetProbe));
}

bool NetworkGatesTest::cloudReachable() const {
    const QUrl cloud = m_world->cloud().baseUrl();
    return runTask(tcpConnects(TcpEndpoint{cloud.host(), quint16(cloud.port()), 1s}));
}

void NetworkGatesTest::join(const QString &ssid) {
    QString error;
    QVERIFY2(m_world->editWifi([&ssid](World &world) { world.joined = ssid; }, error), qPrintable(error));
}

void NetworkGatesTest::gatesFollowTheJoinedNetwork_data() {
    QTest::addColumn<QString>("joined");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("internet"); // the Internet probe's stand-in and the cloud alike
    QTest::newRow("no network") << QString() << false << false;
    QTest::newRow("strip access point") << DemoWorld::stripSsid() << true << false;
    QTest::newRow("another strip's access point") << u"MERAK_TAP_7A8B9C"_s << true << false;
    QTest::newRow("router with Internet") << DemoWorld::routerSsid() << false << true;
    QTest::newRow("5 GHz network") << DemoWorld::fiveGhzSsid() << false << true;
    QTest::newRow("network without Internet") << DemoWorld::noInternetSsid() << false << false;
    QTest::newRow("network not in the world") << u"Elsewhere"_s << false << false;
    QTest::newRow("the technician's hotspot") << DemoWorld::fieldHotspotSsid() << false << true;
}

void NetworkGatesTest::gatesFollowTheJoinedNetwork() {
    QFETCH(QString, joined);
    QFETCH(bool, strip);
    QFETCH(bool, internet);
    // From the opposite state, so that every row makes the gates move.
    join(strip ? DemoWorld::routerSsid() : DemoWorld::stripSsid());

    join(joined);

    QCOMPARE(m_world->gates().joinedSsid(), joined);
    QCOMPARE(stripReachable(), strip);
    QCOMPARE(internetReachable(), internet);
    QCOMPARE(cloudReachable(), internet);
    QCOMPARE(m_world->cloud().isReachable(), internet);
}

void NetworkGatesTest::outsideEditsAreFollowedByPolling() {
    QString error;
    const QString statePath = m_world->wifiStatePath();
    QVERIFY(WorldFile::update(
        statePath, [](World &world) { world.joined = DemoWorld::stripSsid(); }, error));
    QTRY_VERIFY(stripReachable());

    QVERIFY(WorldFile::update(
        statePath, [](World &world) { world.joined = DemoWorld::routerSsid(); }, error));
    QTRY_VERIFY(internetReachable());
    QVERIFY(!stripReachable());
}

void NetworkGatesTest::joiningTheStripThroughNetshOpensItsPortAtOnce() {
    QVERIFY(!stripReachable());

    QVERIFY(runTask(service().connectToStrip(DemoWorld::stripSsid(), LogCallback())));

    // No waiting: the app probes right after the join, and so does this test.
    QVERIFY(stripReachable());
    QVERIFY(!internetReachable());
}

void NetworkGatesTest::routerTestReachesTheInternetOnlyThere_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<RouterVerifyResult>("result");
    QTest::newRow("router, right pass phrase")
        << DemoWorld::routerSsid() << DemoWorld::routerPassphrase() << RouterVerifyResult{true, true};
    QTest::newRow("router, wrong pass phrase")
        << DemoWorld::routerSsid() << u"not-the-phrase"_s << RouterVerifyResult{false, false};
    QTest::newRow("network without Internet")
        << DemoWorld::noInternetSsid() << QString() << RouterVerifyResult{true, false};
    QTest::newRow("5 GHz network") << DemoWorld::fiveGhzSsid() << DemoWorld::fiveGhzPassphrase()
                                   << RouterVerifyResult{true, true};
    QTest::newRow("name ending in a space")
        << DemoWorld::trailingSpaceSsid() << DemoWorld::trailingSpacePassphrase()
        << RouterVerifyResult{true, true};
    // The PC's WPA2 profile does not fit a WPA3-only router: the join never completes.
    QTest::newRow("WPA3 only") << DemoWorld::wpa3OnlySsid() << DemoWorld::wpa3OnlyPassphrase()
                               << RouterVerifyResult{false, false};
}

void NetworkGatesTest::routerTestReachesTheInternetOnlyThere() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(RouterVerifyResult, result);
    const WifiWindowsService wifi = service();
    QVERIFY(runTask(wifi.connectToStrip(DemoWorld::stripSsid(), LogCallback())));

    const std::optional<RouterVerifyResult> verified =
        runTask(wifi.verifyRouter(ssid, password, LogCallback()));

    QVERIFY(verified);
    QCOMPARE(*verified, result);
    // The router test ends off Wi-Fi: nothing is reachable until the strip is joined again.
    QCOMPARE(m_world->gates().joinedSsid(), QString());
    QVERIFY(!stripReachable());
    QVERIFY(!internetReachable());
    QVERIFY(runTask(wifi.connectToStrip(DemoWorld::stripSsid(), LogCallback())));
    QVERIFY(stripReachable());
}

void NetworkGatesTest::stripOutOfPairingModeKeepsItsPortClosed() {
    join(DemoWorld::stripSsid());
    m_world->strip().setFault(StripSimulator::Fault::refusesConnections);
    QVERIFY(!stripReachable());
    m_world->strip().setFault(StripSimulator::Fault::none);
    QVERIFY(stripReachable());

    const ProvisionOutcome outcome =
        provisionStrip(stripOptionsOf(*m_world), DemoWorld::routerSsid(), DemoWorld::routerPassphrase());
    QCOMPARE(outcome.result, KorinProvisionResult::success);

    QCOMPARE(m_world->gates().joinedSsid(), DemoWorld::stripSsid());
    QVERIFY(!stripReachable());
}

void NetworkGatesTest::pcReturnsToItsUsualNetworkAfterAWhileOnNone() {
    constexpr auto delay = 300ms;
    SimulatedWorld::Options options = SimulatedWorld::demoOptions();
    options.pollInterval = 20ms;
    options.homeRejoinDelay = delay;
    QString error;
    m_world = startedWorld(options, error);
    QVERIFY2(m_world, qPrintable(error));
    const WifiWindowsService wifi = service();
    QCOMPARE(runTask(wifi.currentSsid()), std::optional(DemoWorld::fieldHotspotSsid()));
    QVERIFY(cloudReachable());

    QElapsedTimer clock;
    clock.start();
    runTask(wifi.disconnect());
    QVERIFY(!cloudReachable());
    QTRY_COMPARE_WITH_TIMEOUT(m_world->gates().joinedSsid(), DemoWorld::fieldHotspotSsid(), 3000);
    QVERIFY2(clock.elapsed() >= delay.count() - 5, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(cloudReachable());

    // A join under way is not interrupted, however long it takes.
    QVERIFY(m_world->editWifi([](World &world) { world.readingsUntilJoined = 1000; }, error));
    QVERIFY(!runTask(wifi.connectToStrip(DemoWorld::stripSsid(), LogCallback())));
    QTest::qWait(int(delay.count()) * 2);
    QCOMPARE(m_world->gates().joinedSsid(), QString());

    // Once it is given up, the PC goes back after the same while.
    runTask(wifi.disconnect());
    QTRY_COMPARE_WITH_TIMEOUT(m_world->gates().joinedSsid(), DemoWorld::fieldHotspotSsid(), 3000);
}

QTEST_GUILESS_MAIN(NetworkGatesTest)
#include "tst_network_gates.moc"
