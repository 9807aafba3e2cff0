// Joining a strip and testing a router against the netsh simulator: the
// netsh calls in order, the log lines, the profile documents handed over,
// the temporary files and what is left behind.
#include "common/bidi_isolate.h"
#include "simulated_service.h"
#include "simulated_wifi.h"
#include "task_result.h"
#include "wifi/process_start_error.h"
#include "wifi/wlan_profile_xml.h"
#include "wifi_test_printing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Runs the Wi-Fi service from end to end against a simulated netsh and checks what it returns,
// what it logs and which commands it gave. A test first describes the world on a SimulatedWifi,
// then builds a service from that object's options, runs one task to its end and reads the
// simulator's records. The helpers below build the expected log lines and argument lists, so a
// test reads as a sequence of steps. Joining a strip leaves its profile and connection in place,
// while testing a router ends with a disconnect and the removal of its profile.
const QString strip = u"MERAK_TAP_1A2B3C"_s;
const QString router = u"Home Net"_s;
// The ampersand has to be escaped in the profile document, so each WPA2 test covers that as well.
const QString password = u"s3cret&pass"_s;

// The log lines, as the operation log shows them.
QString c1(const QString &ssid) {
    // The isolate marks keep a Latin network name from reordering the Arabic text around it. They
    // are part of the line, so the expected text must hold them too.
    return u"إضافة ملف اتصال مؤقت لشبكة "_s + bidiIsolated(ssid) + u"..."_s;
}
// The tail is what netsh printed, without the line end after it.
QString c2(const QString &tail) {
    return u"تعذّر إضافة ملف الاتصال: "_s + bidiIsolated(tail);
}
QString c3(const QString &ssid) {
    return u"جارِ الاتصال بـ "_s + bidiIsolated(ssid) + u"..."_s;
}
// Both tasks log a refused connect command with this line.
QString c4(const QString &tail) {
    return u"فشل أمر الاتصال: "_s + bidiIsolated(tail);
}
QString c5(const QString &ssid) {
    return u"انتهت المهلة قبل اكتمال الاتصال بـ "_s + bidiIsolated(ssid);
}
// Only the beginning is fixed; the rest depends on the error that occurred, so tests use
// startsWith.
const QString c6Prefix = u"خطأ أثناء الاتصال بالواي فاي: "_s;
QString r1(const QString &tail) {
    return u"تعذّر إضافة ملف اتصال الراوتر: "_s + bidiIsolated(tail);
}
QString r2(const QString &ssid) {
    return u"جارِ تجربة الاتصال بشبكة \""_s + bidiIsolated(ssid) + u"\"..."_s;
}
QString r3(const QString &ssid) {
    return u"تم الاتصال بـ \""_s + bidiIsolated(ssid) + u"\" — فحص الإنترنت..."_s;
}
// A router that never joins gets this line, where a strip gets c5. It names no network and so
// needs no isolate.
const QString r4 = u"انتهت مهلة الاتصال — غالبًا اسم الشبكة أو كلمة المرور غير صحيحة"_s;
const QString r5Prefix = u"خطأ أثناء التحقق من الراوتر: "_s;
QString r6(bool internet) {
    return internet ? u"فحص الإنترنت عبر الراوتر: متاح"_s
                    : u"فحص الإنترنت عبر الراوتر: غير متاح — الشبكة بلا إنترنت"_s;
}

// The line break inside stays in the log, only the one at the end is cut. The simulator's own
// refusal of a profile must read the same, since one test expects this text without setting it.
const QString formatError = u"Profile format error 0x1:\r\nThe network connection profile is corrupted."_s;

// This one command serves twice: as the check before a router is tried and as each reading while
// waiting for a connection.
QStringList showInterfaces() {
    return {u"wlan"_s, u"show"_s, u"interfaces"_s};
}
// The quotation marks belong to the argument: for the router the fourth one is name="Home Net",
// spaces included.
QStringList deleteProfile(const QString &ssid) {
    return {u"wlan"_s, u"delete"_s, u"profile"_s, u"name=\""_s + ssid + u'"'};
}
// The profile and the network are both named, and the app's profile bears the name of its network.
QStringList connectTo(const QString &ssid) {
    return {u"wlan"_s, u"connect"_s, u"name=\""_s + ssid + u'"', u"ssid=\""_s + ssid + u'"'};
}
QStringList disconnectCommand() {
    return {u"wlan"_s, u"disconnect"_s};
}

// Checks an add-profile invocation and returns the file it named.
QString addedFile(const QStringList &invocation, const QString &directory, const QString &prefix) {
    // On Windows the argument holds backslashes, which would act as escapes in the pattern; hence
    // the native form first and then escape().
    const QString start = QDir::toNativeSeparators(directory + u'/' + prefix);
    const QRegularExpression pattern(u"^filename=\"("_s + QRegularExpression::escape(start) +
                                     u"[0-9]+\\.xml)\"$"_s);
    // The size is tested first, since at(4) on a shorter list would be out of range. Every
    // mismatch ends in an empty string, which callers test with isEmpty().
    if (invocation.size() != 5 || invocation.mid(0, 3) != QStringList({u"wlan"_s, u"add"_s, u"profile"_s}) ||
        invocation.at(4) != u"user=current"_s)
        return QString();
    // For filename="/tmp/x/ravlo_router_17.xml" this gives the path without the quotation marks; a
    // failed match captures nothing and gives an empty string.
    return pattern.match(invocation.at(3)).captured(1);
}

QList<QStringList> repeated(const QStringList &invocation, int count) {
    return QList<QStringList>(count, invocation);
}

// A loopback stand-in for the Internet probe: listening, or a port just closed.
class InternetStandIn {
public:
    explicit InternetStandIn(bool reachable) {
        // Without a port number the system picks a free one, so test programs running side by side
        // do not collide. A constructor cannot fail a test by itself, so the program stops.
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("cannot listen on loopback");
        // The port must be read before close(): a server that no longer listens reports port 0.
        m_port = m_server.serverPort();
        // A connection to the closed loopback port is refused at once, so the offline tests do not
        // wait out the two seconds of the endpoint.
        if (!reachable)
            m_server.close();
    }
    TcpEndpoint endpoint() const { return TcpEndpoint{u"127.0.0.1"_s, m_port, 2s}; }

private:
    // No handler for connections is set, since being able to connect is all the probe has to find
    // out. The server lives as long as this object, which must therefore outlive the task.
    QTcpServer m_server;
    quint16 m_port = 0;
};

// Takes the simulator's options and replaces only the probe, so that no test depends on the real
// Internet.
WifiWindowsService routerService(const SimulatedWifi &wifi, const InternetStandIn &internet) {
    WifiWindowsService::Options options = simulatedOptions(wifi);
    options.internetProbe = internet.endpoint();
    return WifiWindowsService(options);
}

} // namespace

// Every test builds a SimulatedWifi of its own, so profiles, connections and recorded commands do
// not pass from one test to the next.
class NetworkSwitchingTest : public QObject {
    Q_OBJECT

private slots:
    void stripJoinsAfterTheThirdReading();
    void stripAddFailsButConnectWorks();
    void stripConnectRefused();
    void stripNeverJoins();
    void stripProfileFileCannotBeWritten();
    void stripSsidWithXmlCharacters();
    void routerJoinedWithInternet();
    void routerJoinedWithoutInternet();
    void routerEmptyPasswordUsesOpenProfile();
    void routerProfileStoredBeforeIsRemoved();
    void routerAddFailsButConnectWorks();
    void routerWrongPasswordRefused();
    void routerNeverJoins();
    void routerFileGoneRightAfterTheAddStep_data();
    void routerFileGoneRightAfterTheAddStep();
    void routerFileCannotBeWritten();
    void routerNetshLostBeforeAddAndCleanUp();
    void routerNotTriedWhenWifiCheckFails_data();
    void routerNotTriedWhenWifiCheckFails();
    void routerProvedOnlyThroughItsOwnProfile_data();
    void routerProvedOnlyThroughItsOwnProfile();

private:
    // Every router test: the password reaches no log line and no netsh argument.
    void checkPasswordNotShown(const SimulatedWifi &wifi, const QStringList &lines, const QString &secret);
};

void NetworkSwitchingTest::checkPasswordNotShown(const SimulatedWifi &wifi, const QStringList &lines,
                                                 const QString &secret) {
    // A failure here leaves only this helper, not the test that called it, so callers put it last.
    // The secret must not be empty: every string contains the empty one, which is why the open
    // router's test does not call this.
    for (const QString &line : lines)
        QVERIFY2(!line.contains(secret), qPrintable(line));
    for (const QStringList &invocation : wifi.invocations())
        QVERIFY2(!invocation.join(u' ').contains(secret), qPrintable(invocation.join(u' ')));
}

void NetworkSwitchingTest::stripJoinsAfterTheThirdReading() {
    SimulatedWifi wifi;
    wifi.addNetwork(strip, QString(), {11});
    // The simulator reports the network as joined at the third reading, so the service has to ask
    // again after two readings without success.
    wifi.setReadingsUntilJoined(3);
    WifiWindowsService::Options options = simulatedOptions(wifi);
    options.joinCheckInterval = 30ms;
    LogRecorder log;

    QElapsedTimer clock;
    clock.start();
    QVERIFY(runTask(WifiWindowsService(options).connectToStrip(strip, log.callback())));
    // Three readings with 30 ms before each make 90 ms. A first reading without a wait would bring
    // the total down to about 60.
    QVERIFY(clock.elapsed() >= 90);

    QCOMPARE(log.lines(), QStringList({c1(strip), c3(strip)}));
    const QList<QStringList> invocations = wifi.invocations();
    // The six calls are delete, add, connect and three readings; none follows the reading that
    // succeeded.
    QCOMPARE(invocations.size(), 6);
    QCOMPARE(invocations.at(0), deleteProfile(strip));
    const QString file = addedFile(invocations.at(1), wifi.directory(), u"ravlo_wifi_profile_"_s);
    QVERIFY2(!file.isEmpty(), qPrintable(invocations.at(1).join(u' ')));
    QCOMPARE(invocations.at(2), connectTo(strip));
    QCOMPARE(invocations.mid(3), repeated(showInterfaces(), 3));

    // The open profile went in through a file only its owner could read, which is gone now.
    const QJsonObject added = wifi.addedDocuments().at(0).toObject();
    QCOMPARE(added.value(u"document"_s).toString(), openProfileXml(strip));
#ifdef Q_OS_UNIX
    QCOMPARE(added.value(u"filePermissions"_s).toString(), u"0600"_s);
#endif
    QVERIFY(!QFile::exists(file));
    QCOMPARE(wifi.joined(), strip);
    // The strip's profile stays after the join, unlike a router's.
    QCOMPARE(wifi.profileNames(), QStringList{strip});
}

void NetworkSwitchingTest::stripAddFailsButConnectWorks() {
    SimulatedWifi wifi;
    wifi.addNetwork(strip, QString(), {11});
    // The join succeeds through this older profile. The delete must fail as well, or the first
    // step would remove it and leave nothing to connect with.
    wifi.storeProfile(strip, u"open"_s);
    wifi.failCommand(u"delete profile"_s, u"The profile is managed by group policy.\r\n"_s);
    wifi.failCommand(u"add profile"_s, formatError + u"\r\n"_s);
    LogRecorder log;

    QVERIFY(runTask(simulatedService(wifi).connectToStrip(strip, log.callback())));
    // The failed delete leaves no line, the failed add leaves one, and neither ends the attempt.
    QCOMPARE(log.lines(), QStringList({c1(strip), c2(formatError), c3(strip)}));
    QCOMPARE(wifi.joined(), strip);
}

void NetworkSwitchingTest::stripConnectRefused() {
    SimulatedWifi wifi; // the strip is not in range
    LogRecorder log;

    QVERIFY(!runTask(simulatedService(wifi).connectToStrip(strip, log.callback())));
    const QString refusal =
        u"The network specified by profile \""_s + strip + u"\" is not available to connect."_s;
    QCOMPARE(log.lines(), QStringList({c1(strip), c3(strip), c4(refusal)}));
    const QList<QStringList> invocations = wifi.invocations();
    // Delete, add and connect: after a refused connect command the service takes no readings.
    QCOMPARE(invocations.size(), 3);
    QCOMPARE(invocations.last(), connectTo(strip));
    QVERIFY(profileFilesIn(wifi.directory(), u"ravlo_wifi_profile_"_s).isEmpty());
}

void NetworkSwitchingTest::stripNeverJoins() {
    SimulatedWifi wifi;
    wifi.addNetwork(strip, QString(), {11});
    // With -1 the simulator accepts the connect command but never reports the network as joined.
    wifi.setReadingsUntilJoined(-1);
    LogRecorder log;

    QVERIFY(!runTask(simulatedService(wifi).connectToStrip(strip, log.callback())));
    QCOMPARE(log.lines(), QStringList({c1(strip), c3(strip), c5(strip)}));
    // A strip gets ten readings before the task gives up; routerNeverJoins shows twenty for a
    // router.
    QCOMPARE(wifi.invocations().mid(3), repeated(showInterfaces(), 10));
}

void NetworkSwitchingTest::stripProfileFileCannotBeWritten() {
    SimulatedWifi wifi;
    wifi.addNetwork(strip, QString(), {11});
    WifiWindowsService::Options options = simulatedOptions(wifi);
    // Nothing can be created under this path, so writing the profile file fails.
    options.temporaryDirectory = wifi.statePath() + u"/not-a-directory"_s;
    LogRecorder log;

    QVERIFY(!runTask(WifiWindowsService(options).connectToStrip(strip, log.callback())));
    // The single line is the error. Even the line that announces the profile is missing, so the
    // file is written before that line and after the delete, the one command that ran.
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().first().startsWith(c6Prefix), qPrintable(log.lines().first()));
    QVERIFY2(log.lines().first().contains(u"ravlo_wifi_profile_"_s), qPrintable(log.lines().first()));
    QCOMPARE(wifi.invocations(), QList<QStringList>({deleteProfile(strip)}));
}

void NetworkSwitchingTest::stripSsidWithXmlCharacters() {
    // The name holds all five characters that XML escapes: ampersand, apostrophe, both angle
    // brackets and the quotation mark.
    const QString ssid = u"Tom & Jerry's <\"Net\">"_s;
    SimulatedWifi wifi;
    wifi.addNetwork(ssid, QString(), {6});
    LogRecorder log;

    QVERIFY(runTask(simulatedService(wifi).connectToStrip(ssid, log.callback())));
    // Unchanged in the arguments, escaped in the document.
    QCOMPARE(wifi.invocations().at(0), deleteProfile(ssid));
    QCOMPARE(wifi.invocations().at(2), connectTo(ssid));
    const QString document = wifi.addedDocuments().at(0).toObject().value(u"document"_s).toString();
    // The name stands twice in a profile, once for the profile itself and once for its network;
    // both places have to be escaped.
    QCOMPARE(document.count(u"<name>Tom &amp; Jerry&apos;s &lt;&quot;Net&quot;&gt;</name>"_s), 2);
    QCOMPARE(wifi.profileNames(), QStringList{ssid});
    QCOMPARE(wifi.joined(), ssid);
}

void NetworkSwitchingTest::routerJoinedWithInternet() {
    SimulatedWifi wifi;
    wifi.addNetwork(router, password, {6});
    wifi.addNetwork(strip, QString(), {11});
    // The PC starts out on the strip, so the check beforehand finds another network joined than
    // the one to be tested.
    wifi.setJoined(strip);
    wifi.setReadingsUntilJoined(2);
    const InternetStandIn internet(wifi.internetOf(router));
    LogRecorder log;

    const std::optional<RouterVerifyResult> result =
        runTask(routerService(wifi, internet).verifyRouter(router, password, log.callback()));
    // The first value says that the router was joined, the second that the Internet answered
    // through it.
    QCOMPARE(result, std::optional(RouterVerifyResult{true, true}));
    QCOMPARE(log.lines(), QStringList({r2(router), r3(router), r6(true)}));

    const QList<QStringList> invocations = wifi.invocations();
    // The eight calls are the check, delete, add, connect, two readings, disconnect and delete.
    // Index 0 is the check before the attempt and not one of the readings.
    QCOMPARE(invocations.size(), 8);
    QCOMPARE(invocations.at(0), showInterfaces());
    QCOMPARE(invocations.at(1), deleteProfile(router));
    const QString file = addedFile(invocations.at(2), wifi.directory(), u"ravlo_router_"_s);
    QVERIFY2(!file.isEmpty(), qPrintable(invocations.at(2).join(u' ')));
    QCOMPARE(invocations.at(3), connectTo(router));
    QCOMPARE(invocations.mid(4, 2), repeated(showInterfaces(), 2));
    QCOMPARE(invocations.at(6), disconnectCommand());
    QCOMPARE(invocations.at(7), deleteProfile(router));

    const QJsonObject added = wifi.addedDocuments().at(0).toObject();
    QCOMPARE(added.value(u"document"_s).toString(), wpa2ProfileXml(router, password));
#ifdef Q_OS_UNIX
    QCOMPARE(added.value(u"filePermissions"_s).toString(), u"0600"_s);
#endif
    QVERIFY(!QFile::exists(file));
    // The service leaves the PC without a network; it does not go back to the strip it was joined
    // to before.
    QCOMPARE(wifi.joined(), QString());
    QVERIFY(!wifi.profileNames().contains(router));
    checkPasswordNotShown(wifi, log.lines(), password);
}

void NetworkSwitchingTest::routerJoinedWithoutInternet() {
    SimulatedWifi wifi;
    wifi.addNetwork(router, password, {6}, false);
    const InternetStandIn internet(wifi.internetOf(router));
    LogRecorder log;

    const std::optional<RouterVerifyResult> result =
        runTask(routerService(wifi, internet).verifyRouter(router, password, log.callback()));
    QCOMPARE(result, std::optional(RouterVerifyResult{true, false}));
    // The line about the join still appears: a router without Internet has passed the password
    // test.
    QCOMPARE(log.lines(), QStringList({r2(router), r3(router), r6(false)}));
    QCOMPARE(wifi.joined(), QString());
    QVERIFY(wifi.profileNames().isEmpty());
    checkPasswordNotShown(wifi, log.lines(), password);
}

void NetworkSwitchingTest::routerEmptyPasswordUsesOpenProfile() {
    SimulatedWifi wifi;
    wifi.addNetwork(router, QString(), {1});
    const InternetStandIn internet(true);
    LogRecorder log;

    const std::optional<RouterVerifyResult> result =
        runTask(routerService(wifi, internet).verifyRouter(router, QString(), log.callback()));
    QCOMPARE(result, std::optional(RouterVerifyResult{true, true}));
    // An empty password selects the open document. A WPA2 document would not do, as its pass
    // phrase needs at least eight characters.
    QCOMPARE(wifi.addedDocuments().at(0).toObject().value(u"document"_s).toString(), openProfileXml(router));
}

void NetworkSwitchingTest::routerProfileStoredBeforeIsRemoved() {
    SimulatedWifi wifi;
    wifi.addNetwork(router, password, {6});
    // This profile has the router's name and an outdated key. The delete before the add clears it
    // away, so the typed password is the one tested.
    wifi.storeProfile(router, u"WPA2PSK"_s, u"old-passphrase"_s);
    wifi.storeProfile(strip, u"open"_s);
    const InternetStandIn internet(true);
    LogRecorder log;

    QVERIFY(runTask(routerService(wifi, internet).verifyRouter(router, password, log.callback())));
    // The old entry does not come back after the test, and the strip's profile is left alone.
    QCOMPARE(wifi.profileNames(), QStringList{strip});
    QCOMPARE(wifi.joined(), QString());
}

void NetworkSwitchingTest::routerAddFailsButConnectWorks() {
    SimulatedWifi wifi;
    wifi.addNetwork(router, password, {6});
    // The stored key is the right one. As delete is made to fail, the profile survives the first
    // step and carries the connection when the add fails too.
    wifi.storeProfile(router, u"WPA2PSK"_s, password);
    wifi.failCommand(u"delete profile"_s, u"The profile is managed by group policy.\r\n"_s);
    wifi.failCommand(u"add profile"_s, formatError + u"\r\n"_s);
    const InternetStandIn internet(true);
    LogRecorder log;

    const std::optional<RouterVerifyResult> result =
        runTask(routerService(wifi, internet).verifyRouter(router, password, log.callback()));
    QCOMPARE(result, std::optional(RouterVerifyResult{true, true}));
    QCOMPARE(log.lines(), QStringList({r1(formatError), r2(router), r3(router), r6(true)}));
    // The clean-up delete is issued although the same command failed at the start.
    QCOMPARE(wifi.invocations().last(), deleteProfile(router));
    checkPasswordNotShown(wifi, log.lines(), password);
}

void NetworkSwitchingTest::routerWrongPasswordRefused() {
    SimulatedWifi wifi;
    wifi.addNetwork(router, u"the-real-key"_s, {6});
    // Being on this router already must not count as proof that the typed password works.
    wifi.setJoined(router);
    const InternetStandIn internet(true);
    LogRecorder log;

    const std::optional<RouterVerifyResult> result =
        runTask(routerService(wifi, internet).verifyRouter(router, password, log.callback()));
    QCOMPARE(result, std::optional(RouterVerifyResult{false, false}));
    const QString refusal =
        u"The network specified by profile \""_s + router + u"\" is not available to connect."_s;
    QCOMPARE(log.lines(), QStringList({r2(router), c4(refusal)}));
    // The first three calls, check, delete and add, are skipped. A refusal leads straight to the
    // clean-up, without any reading.
    QCOMPARE(wifi.invocations().mid(3),
             QList<QStringList>({connectTo(router), disconnectCommand(), deleteProfile(router)}));
    // The disconnect runs after a refusal too, so the connection from before the test is gone as
    // well.
    QCOMPARE(wifi.joined(), QString());
    QVERIFY(wifi.profileNames().isEmpty());
    checkPasswordNotShown(wifi, log.lines(), password);
}

void NetworkSwitchingTest::routerNeverJoins() {
    SimulatedWifi wifi;
    wifi.addNetwork(router, u"the-real-key"_s, {6});
    // The connect command now succeeds despite the wrong key, but the network never counts as
    // joined; only the readings can tell.
    wifi.setWrongKeyAccepted(true);
    const InternetStandIn internet(true);
    LogRecorder log;

    const std::optional<RouterVerifyResult> result =
        runTask(routerService(wifi, internet).verifyRouter(router, password, log.callback()));
    QCOMPARE(result, std::optional(RouterVerifyResult{false, false}));
    QCOMPARE(log.lines(), QStringList({r2(router), r4}));
    const QList<QStringList> invocations = wifi.invocations();
    // Indices 0 to 3 are check, delete, add and connect, 4 to 23 the twenty readings, and 24 and
    // 25 the clean-up.
    QCOMPARE(invocations.mid(4, 20), repeated(showInterfaces(), 20));
    QCOMPARE(invocations.mid(24), QList<QStringList>({disconnectCommand(), deleteProfile(router)}));
    QVERIFY(wifi.profileNames().isEmpty());
    checkPasswordNotShown(wifi, log.lines(), password);
}

void NetworkSwitchingTest::routerFileGoneRightAfterTheAddStep_data() {
    QTest::addColumn<QString>("routerPassword");
    QTest::addColumn<bool>("addFails");
    // The row with the right password covers the removal of the file after a successful add, the
    // next one its removal after a refused add.
    QTest::newRow("add succeeds") << password << false;
    // WPA2 pass phrases have at least 8 characters: netsh refuses the document.
    QTest::newRow("add fails") << u"sh&rt7"_s << true;
}

void NetworkSwitchingTest::routerFileGoneRightAfterTheAddStep() {
    QFETCH(QString, routerPassword);
    QFETCH(bool, addFails);
    SimulatedWifi wifi;
    wifi.addNetwork(router, password, {6});
    const InternetStandIn internet(true);

    // The first line after the add step is written before anything else is run.
    QStringList lines;
    // The list starts with a text that is no file name, so a callback that never ran cannot pass
    // for an empty directory.
    QStringList filesAtFirstLine{u"not looked at"_s};
    const LogCallback log = [&](const QString &line) {
        // Looks into the directory during the first call only; by the end of the task the file
        // would be gone in any case and prove nothing.
        if (lines.isEmpty())
            filesAtFirstLine = profileFilesIn(wifi.directory(), u"ravlo_router_"_s);
        lines.append(line);
    };

    // This asks only whether a result came back, not what it says: in the failing row the router
    // is not joined, yet a result is there.
    QVERIFY(runTask(routerService(wifi, internet).verifyRouter(router, routerPassword, log)));
    QCOMPARE(lines.first(), addFails ? r1(formatError) : r2(router));
    QCOMPARE(filesAtFirstLine, QStringList());
    // The file was there while netsh read it.
    QCOMPARE(wifi.addedDocuments().size(), 1);
    // The document holds a key, so the file whose removal was checked is one that contained the
    // password.
    QVERIFY(wifi.addedDocuments().at(0).toObject().value(u"document"_s).toString().contains(u"sharedKey"_s));
    checkPasswordNotShown(wifi, lines, routerPassword);
}

void NetworkSwitchingTest::routerFileCannotBeWritten() {
    SimulatedWifi wifi;
    wifi.addNetwork(router, password, {6});
    WifiWindowsService::Options options = simulatedOptions(wifi);
    options.temporaryDirectory = wifi.statePath() + u"/not-a-directory"_s;
    LogRecorder log;

    const std::optional<RouterVerifyResult> result =
        runTask(WifiWindowsService(options).verifyRouter(router, password, log.callback()));
    // An unwritable file counts as a failed test of the router and yields a result; compare the
    // missing adapter, which yields none.
    QCOMPARE(result, std::optional(RouterVerifyResult{false, false}));
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().first().startsWith(r5Prefix), qPrintable(log.lines().first()));
    // The clean-up still runs.
    QCOMPARE(wifi.invocations(), QList<QStringList>({showInterfaces(), deleteProfile(router),
                                                     disconnectCommand(), deleteProfile(router)}));
    checkPasswordNotShown(wifi, log.lines(), password);
}

void NetworkSwitchingTest::routerNetshLostBeforeAddAndCleanUp() {
#ifndef Q_OS_UNIX
    QSKIP("uses a shell script as netsh");
#endif
    SimulatedWifi wifi;
    wifi.addNetwork(router, password, {6});
    // A netsh that is gone after its first "delete": the add and the clean-up cannot start.
    const QString netsh = wifi.directory() + u"/netsh"_s;
    QFile script(netsh);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // On the first call with "delete" as its second argument the script removes its own file, then
    // still hands that call to the simulator. The check before it passes through unchanged, and
    // every later start finds no program.
    script.write("#!/bin/sh\nif [ \"$2\" = delete ]; then rm -f \"$0\"; fi\nexec '" +
                 QFile::encodeName(SimulatedWifi::program()) + "' \"$@\"\n");
    // The file must be closed before it is run, as Linux refuses to execute a file that is open
    // for writing.
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    WifiWindowsService::Options options = simulatedOptions(wifi);
    options.netshProgram = netsh;
    LogRecorder log;

    // A program that cannot be started ends the task with an error, not with a result as an
    // unwritable file does.
    const std::optional<ProcessStartError> error = failureAs<ProcessStartError>(
        WifiWindowsService(options).verifyRouter(router, password, log.callback()));
    QVERIFY(error);
    // The clean-up cannot start either, but it adds no second line and does not replace the first
    // error.
    QCOMPARE(log.lines().size(), 1);
    // U+2068 opens the isolate around the error text, and that text begins with the program's
    // path.
    QVERIFY2(log.lines().first().startsWith(r5Prefix + QChar(0x2068) + netsh),
             qPrintable(log.lines().first()));
    QVERIFY(profileFilesIn(wifi.directory(), u"ravlo_router_"_s).isEmpty());
    // Only the two calls made while the script existed reached the simulator.
    QCOMPARE(wifi.invocations(), QList<QStringList>({showInterfaces(), deleteProfile(router)}));
    checkPasswordNotShown(wifi, log.lines(), password);
}

// Two ways of being refused the location and one missing adapter: each must stop the task at its
// first command.
void NetworkSwitchingTest::routerNotTriedWhenWifiCheckFails_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("adapter");
    QTest::newRow("location refused, exit 1") << u"refused"_s << true;
    QTest::newRow("location refused, exit 0") << u"refusedExitZero"_s << true;
    QTest::newRow("no adapter") << u"granted"_s << false;
}

void NetworkSwitchingTest::routerNotTriedWhenWifiCheckFails() {
    QFETCH(QString, location);
    QFETCH(bool, adapter);
    SimulatedWifi wifi;
    wifi.addNetwork(router, password, {6});
    // This profile has the router's name and would fall to the first delete, so its survival shows
    // that the task stopped before changing anything.
    wifi.storeProfile(router, u"WPA2PSK"_s, password);
    wifi.setLocation(location);
    wifi.setAdapter(adapter);
    const InternetStandIn internet(true);
    LogRecorder log;

    // The empty optional stands for a router that was not tried, as opposed to one that was tried
    // and failed.
    QCOMPARE(runTask(routerService(wifi, internet).verifyRouter(router, password, log.callback())),
             std::optional<RouterVerifyResult>());
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(wifi.invocations(), QList<QStringList>({showInterfaces()}));
    QCOMPARE(wifi.profileNames(), QStringList{router});
    QVERIFY(wifi.addedDocuments().isEmpty());
}

using WifiSetup = std::function<void(SimulatedWifi &)>;

// Seven cases in three languages make 21 rows. The language matters because the service reads the
// joined profile's name from the translated listing.
void NetworkSwitchingTest::routerProvedOnlyThroughItsOwnProfile_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<WifiSetup>("setup");
    QTest::addColumn<bool>("connected");
    // The profiles the PC keeps afterwards.
    QTest::addColumn<QStringList>("profiles");

    const QString home = u"Home-2.4G"_s;
    const QString rightKey = u"right-key-123"_s;
    const QString rawKey = u"0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789ABCDEF"_s;
    // Windows remembers the router under another name, with the right key, and
    // rejoins through it when the app's own profile does not fit.
    const WifiSetup remembered = [=](SimulatedWifi &wifi) {
        wifi.addNetwork(home, rightKey, {6});
        // The profile is called "Home-2.4G 2" but belongs to the network "Home-2.4G", so the
        // network's name alone cannot tell which profile made the connection.
        wifi.storeProfile(home + u" 2"_s, u"WPA2PSK"_s, rightKey, home);
    };
    const WifiSetup withRawKey = [=](SimulatedWifi &wifi) {
        wifi.addNetwork(home, rightKey, {6});
        wifi.setRawKey(home, rawKey);
    };
    const QStringList none;
    for (const char *language : {"en", "fr", "ar"}) {
        const QString name = QString::fromLatin1(language);
        // newRow copies the name, so the temporary bytes need to last only until the end of this
        // statement.
        const auto row = [&](const QString &title) -> QTestData & {
            return QTest::newRow((name + u", "_s + title).toUtf8().constData());
        };
        // The PC does end up on the right network here, through the remembered profile. The
        // expected false holds only if the service compares the profile's name too.
        row(u"remembered under another name, wrong pass phrase typed"_s)
            << name << home << u"wrong-key-123"_s << remembered << false << QStringList{home + u" 2"_s};
        // The app's own profile makes the connection and is removed afterwards; the remembered one
        // stays.
        row(u"remembered under another name, right pass phrase typed"_s)
            << name << home << rightKey << remembered << true << QStringList{home + u" 2"_s};
        row(u"raw key"_s) << name << home << rawKey << withRawKey << true << none;
        // The case of the hexadecimal digits makes no difference to the key.
        row(u"raw key in upper case"_s) << name << home << rawKey.toUpper() << withRawKey << true << none;
        row(u"wrong raw key"_s) << name << home << QString(64, u'0') << withRawKey << false << none;
        row(u"Arabic name"_s) << name << u"شبكة البيت"_s << rightKey << WifiSetup([=](SimulatedWifi &wifi) {
            wifi.addNetwork(u"شبكة البيت"_s, rightKey, {6});
        }) << true << none;
        row(u"emoji and accents in the name"_s)
            << name << u"Café 📶"_s << rightKey
            << WifiSetup([=](SimulatedWifi &wifi) { wifi.addNetwork(u"Café 📶"_s, rightKey, {6}); }) << true
            << none;
    }
}

// The simulator, like Windows, joins a name outside ASCII only through the
// profile's hex element, takes 64 hexadecimal digits only as a network key,
// and rejoins a network through a remembered profile.
void NetworkSwitchingTest::routerProvedOnlyThroughItsOwnProfile() {
    QFETCH(QString, language);
    QFETCH(QString, ssid);
    QFETCH(QString, typed);
    QFETCH(WifiSetup, setup);
    QFETCH(bool, connected);
    QFETCH(QStringList, profiles);
    SimulatedWifi wifi;
    wifi.setLanguage(language);
    // The row's own function builds the network and its profiles, and it has to run before the
    // service gives its first command.
    setup(wifi);
    // A wrong key then passes the connect command, so the verdict rests on the readings alone.
    wifi.setWrongKeyAccepted(true);
    const InternetStandIn internet(true);
    LogRecorder log;

    const std::optional<RouterVerifyResult> result =
        runTask(routerService(wifi, internet).verifyRouter(ssid, typed, log.callback()));
    QCOMPARE(result, std::optional(RouterVerifyResult{connected, connected}));
    QCOMPARE(log.lines(),
             connected ? QStringList({r2(ssid), r3(ssid), r6(true)}) : QStringList({r2(ssid), r4}));
    QCOMPARE(wifi.joined(), QString());
    // For the remembered cases the list must still hold "Home-2.4G 2": the clean-up removes the
    // profile of the exact name only.
    QCOMPARE(wifi.profileNames(), profiles);
    checkPasswordNotShown(wifi, log.lines(), typed);
}

QTEST_GUILESS_MAIN(NetworkSwitchingTest)
#include "tst_network_switching.moc"
