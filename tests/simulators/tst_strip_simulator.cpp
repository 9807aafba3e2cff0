// The simulated strip spoken to by the app's own setup exchange: the line
// protocol, its fault switches, the setup port following the PC's Wi-Fi and
// pairing mode, and the strip reporting itself online to the simulated cloud
// only when the Wi-Fi world lets it join the router it was given.
#include "cloud_simulator.h"
#include "simulator_test_helpers.h"
#include "strip_simulator.h"
#include "strip_test_texts.h"
#include "wifi/wifi_windows_service.h"
#include "world_file.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace StripLogLines;
using Fault = StripSimulator::Fault;

// QTest calls this overload to print a RouterJoin when a comparison fails, and frees the text with
// delete[]. That is why the result is a copy made by qstrdup and not a pointer into the temporary
// byte array.
char *toString(RouterJoin join) {
    return qstrdup(routerJoinText(join).toUtf8().constData());
}

namespace {

const QString serial = u"1A2B3C"_s;
// From the range reserved for documentation. The strip just stores it: it reaches the simulated
// cloud through attachCloud, so this address does not have to lead anywhere.
const QString serverAddress = u"192.0.2.10"_s;
const QString router = u"Home-2.4G"_s;
const QString routerPassphrase = u"right pass 1"_s;
const QString email = u"tech@ravlo.test"_s;
const QString accountPassword = u"Strip2024x"_s;

constexpr auto onlineDelay = 30ms;
// The silent strip makes the setup exchange wait this long for an answer, so it is kept short, yet
// long enough for a local reply.
constexpr auto replyLimit = 300ms;

// One network with a single access point. An empty passphrase makes it open and anything else WPA2
// personal; other kinds of security are set afterwards. The channel decides the band: 6 lies in
// 2.4 GHz, 36 in 5 GHz.
Network network(const QString &ssid, const QString &passphrase, int channel, bool internet) {
    Network network;
    network.ssid = ssid;
    network.security = passphrase.isEmpty() ? Security::open : Security::wpa2Personal;
    network.passphrase = passphrase;
    network.internet = internet;
    AccessPoint point;
    point.channel = channel;
    network.accessPoints.append(point);
    return network;
}

// The networks the strip finds when it tries to join, covering the reasons for success and refusal
// used by comesOnlineOnlyWhenTheRouterLetsItIn. "Neighbour" is left out so that it can serve as
// the unknown one.
World wifiWorld() {
    World world;
    world.networks = {
        network(u"MERAK_TAP_"_s + serial, QString(), 11, false),
        network(router, routerPassphrase, 6, true),
        network(u"Home-5G"_s, routerPassphrase, 36, true),
        network(u"Open Cafe"_s, QString(), 1, true),
        network(u"Offline Shop"_s, routerPassphrase, 6, false),
        network(u"Studio"_s, routerPassphrase, 6, true),
        network(u"Staff"_s, routerPassphrase, 6, true),
        network(u"Flat"_s, routerPassphrase, 6, true),
    };
    // These positions follow the list above: 5 is "Studio", 6 is "Staff" and 7 is "Flat". A
    // network inserted before them shifts the numbers and gives the wrong one a new security.
    world.networks[5].security = Security::wpa3Personal;
    world.networks[6].security = Security::wpa2Enterprise;
    world.networks[7].security = Security::wpa2wpa3Personal;
    return world;
}

// The app's log for a complete exchange: one connection, then two requests that each get a reply
// before the next step.
const QStringList successLog{connecting,  sendingServer, replyArrived,
                             sendingWifi, replyArrived,  settingsAccepted};

} // namespace

// Drives one strip directly, without the assembled world: the tests say themselves when the PC is
// on its access point, and the strip looks up routers in a state file written by init.
class StripSimulatorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void acceptsTheSettingsAndLeavesPairingMode();
    void keepsTheCredentialsAsSent_data();
    void keepsTheCredentialsAsSent();
    void faultsAsTheAppSeesThem_data();
    void faultsAsTheAppSeesThem();
    void portOpenOnlyWhileTheAccessPointIsJoined();
    void leavingTheAccessPointDropsOpenConnections();
    void answersMalformedRequestsWithoutAcknowledging_data();
    void answersMalformedRequestsWithoutAcknowledging();
    void comesOnlineOnlyWhenTheRouterLetsItIn_data();
    void comesOnlineOnlyWhenTheRouterLetsItIn();
    void aStuckStripComesOnlineAfterAPowerCycle();
    void powerCycleWithoutSettingsKeepsPairingMode();
    void factoryResetForgetsTheSettings();

private:
    ProvisionOutcome provision(const QString &ssid, const QString &password) const;
    TcpEndpoint setupEndpoint() const;
    // Bypasses the app's setup exchange, so that requests the app would not form can be sent as
    // well.
    QByteArray replyTo(const QByteArray &request) const;

    std::unique_ptr<QTemporaryDir> m_directory;
    // The strip holds this cloud by raw pointer, so the cloud has to outlive it. The order of
    // these members and the resets in cleanup both see to that.
    std::unique_ptr<CloudSimulator> m_cloud;
    std::unique_ptr<StripSimulator> m_strip;
};

void StripSimulatorTest::init() {
    m_directory = std::make_unique<QTemporaryDir>();
    const QString statePath = m_directory->filePath(u"wifi-world.json"_s);
    QString error;
    // Written before the strip is made, because the strip gets just the path and looks up its
    // router in that file.
    QVERIFY2(WorldFile::save(statePath, wifiWorld(), error), qPrintable(error));

    m_cloud = std::make_unique<CloudSimulator>();
    QVERIFY(m_cloud->listen());
    StripSimulator::Options options;
    options.serial = serial;
    options.wifiStatePath = statePath;
    options.onlineDelay = onlineDelay;
    m_strip = std::make_unique<StripSimulator>(options);
    m_strip->attachCloud(m_cloud.get());
    QVERIFY2(m_strip->start(), qPrintable(m_strip->errorString()));
    // Stands for the PC having joined the strip's access point. Together with pairing mode this is
    // what makes the setup port accept connections.
    m_strip->setAccessPointJoined(true);
}

void StripSimulatorTest::cleanup() {
    // The strip goes first, as it still points to the cloud and to a file in the directory.
    m_strip.reset();
    m_cloud.reset();
    m_directory.reset();
}

// Runs the app's own setup exchange against the strip. Success means the strip acknowledged both
// requests; whether it can join the router is decided later and reported by routerJoinFinished.
ProvisionOutcome StripSimulatorTest::provision(const QString &ssid, const QString &password) const {
    ProvisionKorinService::Options options;
    options.stripAddress = m_strip->setupHost();
    options.stripPort = m_strip->setupPort();
    options.connectLimit = 1s;
    options.replyLimit = replyLimit;
    options.cloudServerIpv4 = serverAddress;
    return provisionStrip(options, ssid, password);
}

TcpEndpoint StripSimulatorTest::setupEndpoint() const {
    return TcpEndpoint{m_strip->setupHost(), m_strip->setupPort(), 1s};
}

// One raw request line and the strip's answer to it, without the line end.
QByteArray StripSimulatorTest::replyTo(const QByteArray &request) const {
    QTcpSocket socket;
    // Spying starts before the connection is asked for, so the signal cannot be missed. Waiting on
    // a spy also runs the event loop, which lets objects in this thread, such as the strip, go on
    // working.
    QSignalSpy connected(&socket, &QTcpSocket::connected);
    socket.connectToHost(m_strip->setupHost(), m_strip->setupPort());
    // The returned text equals none of the expected replies, so a failed connection shows up in
    // the comparison under its own name.
    if (!connected.wait(2000))
        return "<not connected>";
    QSignalSpy arrived(&socket, &QTcpSocket::readyRead);
    socket.write(request);
    // A reply may arrive in pieces, so this goes on until a whole line is there. After 2 seconds
    // without new data it gives up, and whatever has come so far is compared.
    while (!socket.canReadLine() && arrived.wait(2000)) {
    }
    return socket.readLine().trimmed();
}

void StripSimulatorTest::acceptsTheSettingsAndLeavesPairingMode() {
    QSignalSpy pairing(m_strip.get(), &StripSimulator::pairingModeChanged);
    QVERIFY(m_strip->inPairingMode());

    const ProvisionOutcome outcome = provision(router, routerPassphrase);

    QCOMPARE(outcome.result, KorinProvisionResult::success);
    QCOMPARE(outcome.log, successLog);
    QCOMPARE(m_strip->serverAddress(), serverAddress);
    QCOMPARE(m_strip->credentials(), std::optional(StripSimulator::Credentials{router, routerPassphrase}));
    // The lines are recorded with their line ends, server address first. The strip needs both, and
    // the app sends the second after the first was acknowledged.
    QCOMPARE(m_strip->receivedLines(),
             (QList<QByteArray>{"up:ip:" + serverAddress.toUtf8() + "\r\n",
                                "up:connect:" + router.toUtf8() + ':' + routerPassphrase.toUtf8() + "\r\n"}));
    QVERIFY(!m_strip->inPairingMode());
    // One change in total: taking the server address leaves the mode alone, and taking the
    // credentials ends it.
    QCOMPARE(pairing.size(), 1);
    QVERIFY(!m_strip->acceptsConnections());

    // Out of pairing mode the setup service is gone, as on a real strip.
    const ProvisionOutcome again = provision(router, routerPassphrase);
    QCOMPARE(again.result, KorinProvisionResult::unreachable);
    QCOMPARE(again.log, (QStringList{connecting, stripUnavailable}));
}

void StripSimulatorTest::keepsTheCredentialsAsSent_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::newRow("spaces and Arabic letters") << u"بيت Net"_s << u"كلمة سر 1"_s;
    // The settings line then ends right after the separator, as "up:connect:Open Cafe:", which is
    // valid and means an open network.
    QTest::newRow("empty password") << u"Open Cafe"_s << QString();
    // On the wire this ends in two carriage returns and a line feed. The strip may cut off just
    // the final pair; trimming more would lose the last character of the password.
    QTest::newRow("password ending in a carriage return") << router << u"pass\r"_s;
    // Characters that mean something in markup or in web addresses must pass through without any
    // escaping.
    QTest::newRow("symbols") << u"a&b<c>\"d'"_s << u"p=1+2&x%20"_s;
}

void StripSimulatorTest::keepsTheCredentialsAsSent() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    // Most of these names are not in the Wi-Fi world, and success is still expected: the strip
    // acknowledges settings before it looks for the router.
    QCOMPARE(provision(ssid, password).result, KorinProvisionResult::success);
    QCOMPARE(m_strip->credentials(), std::optional(StripSimulator::Credentials{ssid, password}));
    QCOMPARE(m_strip->receivedLines().size(), 2);
    QCOMPARE(m_strip->receivedLines().last(), "up:connect:" + (ssid + u':' + password).toUtf8() + "\r\n");
}

void StripSimulatorTest::faultsAsTheAppSeesThem_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<KorinProvisionResult>("result");
    QTest::addColumn<QStringList>("log");
    // Shared by two rows, because the app's log looks the same for a strip that does not answer
    // and for one that answers wrongly: the reply step is logged either way, followed by the
    // refusal.
    const QStringList serverNotAcknowledged{connecting, sendingServer, replyArrived, serverRefused};
    QTest::newRow("silent") << Fault::silent << KorinProvisionResult::rejected << serverNotAcknowledged;
    QTest::newRow("wrong acknowledgements")
        << Fault::wrongAcknowledgements << KorinProvisionResult::rejected << serverNotAcknowledged;
    // The first request is still acknowledged, so the exchange gets as far as sending the Wi-Fi
    // settings and fails there.
    QTest::newRow("closes after the first request")
        << Fault::closesEarly << KorinProvisionResult::rejected
        << QStringList{connecting, sendingServer, replyArrived, sendingWifi, replyArrived, wifiRefused};
    QTest::newRow("refuses connections") << Fault::refusesConnections << KorinProvisionResult::unreachable
                                         << QStringList{connecting, stripUnavailable};
}

void StripSimulatorTest::faultsAsTheAppSeesThem() {
    QFETCH(Fault, fault);
    QFETCH(KorinProvisionResult, result);
    QFETCH(QStringList, log);
    m_strip->setFault(fault);

    const ProvisionOutcome outcome = provision(router, routerPassphrase);

    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.log, log);
    // Whatever the fault, a failed exchange must leave the strip open for another try, with no
    // credentials kept from the broken one.
    QVERIFY(m_strip->inPairingMode());
    QCOMPARE(m_strip->credentials(), std::nullopt);

    // The switch off, the same strip takes the settings.
    m_strip->setFault(Fault::none);
    QCOMPARE(provision(router, routerPassphrase).result, KorinProvisionResult::success);
}

// Follows the setup port through leaving and rejoining the access point, while the strip stays in
// pairing mode all along.
void StripSimulatorTest::portOpenOnlyWhileTheAccessPointIsJoined() {
    QVERIFY(runTask(probeStripPort(setupEndpoint())));

    m_strip->setAccessPointJoined(false);
    // The port closes during the call itself; no event loop has to run first.
    QVERIFY(!m_strip->acceptsConnections());
    QVERIFY(!runTask(probeStripPort(setupEndpoint())));
    QCOMPARE(provision(router, routerPassphrase).result, KorinProvisionResult::unreachable);

    // The same port number comes back.
    m_strip->setAccessPointJoined(true);
    // setupEndpoint asks for the port again, and the app's exchange works on it without restarting
    // the strip.
    QVERIFY(runTask(probeStripPort(setupEndpoint())));
    QCOMPARE(provision(router, routerPassphrase).result, KorinProvisionResult::success);
}

void StripSimulatorTest::leavingTheAccessPointDropsOpenConnections() {
    QTcpSocket socket;
    QSignalSpy connected(&socket, &QTcpSocket::connected);
    socket.connectToHost(m_strip->setupHost(), m_strip->setupPort());
    // The connection has to be established before the access point is left, otherwise there would
    // be nothing to drop.
    QVERIFY(connected.wait());
    QSignalSpy ended(&socket, &QTcpSocket::disconnected);

    m_strip->setAccessPointJoined(false);

    // Closing the listening port alone would not end a connection already accepted, so this passes
    // just if the strip drops its open sockets too.
    QVERIFY(ended.wait());
}

void StripSimulatorTest::answersMalformedRequestsWithoutAcknowledging_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    // 300 does not fit in one part of an IPv4 address, where 255 is the highest value.
    QTest::newRow("server address out of range")
        << QByteArray("up:ip:300.1.2.3\r\n") << QByteArray("ip_error");
    QTest::newRow("server address with three parts")
        << QByteArray("up:ip:10.1.2\r\n") << QByteArray("ip_error");
    QTest::newRow("no server address") << QByteArray("up:ip:\r\n") << QByteArray("ip_error");
    // Without a colon after "Home" there is no telling where a password would begin, so even an
    // open network must be sent with the separator.
    QTest::newRow("credentials without separator")
        << QByteArray("up:connect:Home\r\n") << QByteArray("connect_error");
    // The SSID may not be empty, while an empty password is accepted.
    QTest::newRow("empty SSID") << QByteArray("up:connect::pass\r\n") << QByteArray("connect_error");
    QTest::newRow("unknown request") << QByteArray("up:reboot\r\n") << QByteArray("error");
    // The counterpart to the refusals: a valid address is acknowledged, but on its own it does not
    // end pairing mode or set credentials, so the checks of the other rows hold here too.
    QTest::newRow("good server address") << QByteArray("up:ip:10.0.0.1\r\n") << QByteArray("ip_ok");
}

void StripSimulatorTest::answersMalformedRequestsWithoutAcknowledging() {
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QCOMPARE(replyTo(request), reply);
    QVERIFY(m_strip->inPairingMode());
    QCOMPARE(m_strip->credentials(), std::nullopt);
    // Recorded as sent, even when it was refused.
    QCOMPARE(m_strip->receivedLines(), QList<QByteArray>{request});
}

void StripSimulatorTest::comesOnlineOnlyWhenTheRouterLetsItIn_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<RouterJoin>("join");
    QTest::newRow("WPA2 router, right pass phrase") << router << routerPassphrase << RouterJoin::online;
    // Differs from the right pass phrase in its last character, so a comparison by length or by
    // beginning would let it through.
    QTest::newRow("WPA2 router, wrong pass phrase")
        << router << u"right pass 2"_s << RouterJoin::wrongPassword;
    QTest::newRow("WPA2 router, no password") << router << QString() << RouterJoin::wrongPassword;
    QTest::newRow("open network, no password") << u"Open Cafe"_s << QString() << RouterJoin::online;
    // A password for an open network is reported as wrong instead of being ignored.
    QTest::newRow("open network given a password") << u"Open Cafe"_s << u"x"_s << RouterJoin::wrongPassword;
    QTest::newRow("unknown network") << u"Neighbour"_s << routerPassphrase << RouterJoin::networkNotFound;
    // SSIDs are matched exactly, so "home-2.4g" is not "Home-2.4G".
    QTest::newRow("SSID in other letter case")
        << u"home-2.4g"_s << routerPassphrase << RouterJoin::networkNotFound;
    // The right pass phrase does not help: the network's single access point is on channel 36,
    // which the strip cannot use.
    QTest::newRow("5 GHz only") << u"Home-5G"_s << routerPassphrase << RouterJoin::only5Ghz;
    QTest::newRow("no Internet") << u"Offline Shop"_s << routerPassphrase << RouterJoin::noInternet;
    QTest::newRow("WPA3 only") << u"Studio"_s << routerPassphrase << RouterJoin::unsupportedSecurity;
    QTest::newRow("802.1X") << u"Staff"_s << routerPassphrase << RouterJoin::unsupportedSecurity;
    // Offers WPA2 beside WPA3, which is enough for the strip, whereas "Studio" with WPA3 alone is
    // refused.
    QTest::newRow("WPA2/WPA3 transition") << u"Flat"_s << routerPassphrase << RouterJoin::online;
}

void StripSimulatorTest::comesOnlineOnlyWhenTheRouterLetsItIn() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(RouterJoin, join);
    ApiClient client = signedInClient(m_cloud->baseUrl(), email, accountPassword, true);
    // The account is valid from the start, but a strip that has not been online is unknown to the
    // cloud. This shows that a later 200 comes from the join.
    QCOMPARE(claimStatus(client, serial), 404);
    QSignalSpy joins(m_strip.get(), &StripSimulator::routerJoinFinished);

    // Expected for each row, even those with a wrong password, because the strip has no answer
    // from the router yet when it acknowledges.
    QCOMPARE(provision(ssid, password).result, KorinProvisionResult::success);
    // The join attempt reports its end whether it worked or not, so rows that expect a refusal
    // need not wait for a time limit.
    QTRY_COMPARE(joins.size(), 1);

    // The first signal's first argument carries the result.
    QCOMPARE(joins.first().first().value<RouterJoin>(), join);
    QCOMPARE(m_strip->isOnline(), join == RouterJoin::online);
    QCOMPARE(claimStatus(client, serial), join == RouterJoin::online ? 200 : 404);
}

void StripSimulatorTest::aStuckStripComesOnlineAfterAPowerCycle() {
    ApiClient client = signedInClient(m_cloud->baseUrl(), email, accountPassword, true);
    QSignalSpy joins(m_strip.get(), &StripSimulator::routerJoinFinished);
    // Set before provisioning: the strip will take the settings and leave pairing mode as usual,
    // but then hold back its join until it is powered off and on.
    m_strip->setNeedsPowerCycle(true);

    QCOMPARE(provision(router, routerPassphrase).result, KorinProvisionResult::success);
    QVERIFY(!m_strip->inPairingMode());
    // Several times the delay after which a working strip has joined.
    QVERIFY(!joins.wait(int((10 * onlineDelay).count())));
    QCOMPARE(joins.size(), 0);
    QCOMPARE(claimStatus(client, serial), 404);

    // Releases the held join, which still takes onlineDelay and is therefore polled for.
    m_strip->powerCycle();
    QTRY_COMPARE(joins.size(), 1);
    QVERIFY(m_strip->isOnline());
    QVERIFY(!m_strip->inPairingMode());
    QCOMPARE(claimStatus(client, serial), 200);

    // Unplugged once more: offline at once, back online with the kept settings.
    m_strip->powerCycle();
    // Checked straight after the call, before the event loop can run the next join. The cloud must
    // have been told as well, not just the strip's own state.
    QVERIFY(!m_strip->isOnline());
    QVERIFY(!m_cloud->accounts().isOnline(serial));
    // The spy counts over the whole test, so 2 is the first join plus the one after this power
    // cycle.
    QTRY_COMPARE(joins.size(), 2);
    // Claiming again with the account that already owns the strip also gives 200.
    QCOMPARE(claimStatus(client, serial), 200);
}

// A power cycle with no settings stored has no router to go back to, so the strip stays ready for
// setup.
void StripSimulatorTest::powerCycleWithoutSettingsKeepsPairingMode() {
    QSignalSpy joins(m_strip.get(), &StripSimulator::routerJoinFinished);
    m_strip->setNeedsPowerCycle(true);
    m_strip->powerCycle();

    QVERIFY(m_strip->inPairingMode());
    QVERIFY(runTask(probeStripPort(setupEndpoint())));
    // The switch was used up by the power cycle.
    QCOMPARE(provision(router, routerPassphrase).result, KorinProvisionResult::success);
    QTRY_COMPARE(joins.size(), 1);
    QVERIFY(m_strip->isOnline());
}

void StripSimulatorTest::factoryResetForgetsTheSettings() {
    ApiClient client = signedInClient(m_cloud->baseUrl(), email, accountPassword, true);
    QSignalSpy joins(m_strip.get(), &StripSimulator::routerJoinFinished);
    QCOMPARE(provision(router, routerPassphrase).result, KorinProvisionResult::success);
    // Waiting for the join gives the reset something to undo both in the strip and in the cloud;
    // it also fixes the signal count at 1 for the check further down.
    QTRY_VERIFY(m_strip->isOnline());

    m_strip->factoryReset();

    QVERIFY(!m_strip->isOnline());
    QVERIFY(!m_cloud->accounts().isOnline(serial));
    QVERIFY(m_strip->inPairingMode());
    QCOMPARE(m_strip->credentials(), std::nullopt);
    QVERIFY(m_strip->serverAddress().isEmpty());
    // After the reset the cloud treats the strip as one it does not know, just as before its first
    // join.
    QCOMPARE(claimStatus(client, serial), 404);
    // Several times the delay after which a strip with settings has joined.
    QVERIFY(!joins.wait(int((10 * onlineDelay).count())));
    // Still the join from before the reset. A second one would mean that the forgotten settings
    // had been used.
    QCOMPARE(joins.size(), 1);

    // Provisioned again like a new one.
    QCOMPARE(provision(u"Open Cafe"_s, QString()).result, KorinProvisionResult::success);
    // A different network from the first time, so credentials left over from before the reset
    // could not pass for the new ones.
    QCOMPARE(m_strip->credentials(), std::optional(StripSimulator::Credentials{u"Open Cafe"_s, QString()}));
    QTRY_COMPARE(joins.size(), 2);
    QVERIFY(m_strip->isOnline());
    QCOMPARE(claimStatus(client, serial), 200);
}

// Runs the tests with an event loop but no graphical interface, which the sockets and timers need.
// The moc include below is required because the test class is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(StripSimulatorTest)
#include "tst_strip_simulator.moc"
