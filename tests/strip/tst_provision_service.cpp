// The strip setup exchange against a real fake strip on loopback: exact
// request bytes, exact log lines, every way the exchange can end, and the
// connection closed on every path.
#include "build_settings.h"
#include "coarse_timer_phase.h"
#include "scripted_strip.h"
#include "stalled_listener.h"
#include "strip/provision_service.h"
#include "strip_test_texts.h"
#include "task_result.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Action = ScriptedStrip::Action;
using Actions = ScriptedStrip::Actions;

namespace {

using namespace StripLogLines;

// optionsFor puts this address into the options, so the expected requests don't depend on the
// build's own setting. The two request constants below spell the three values out again by hand
// and have to change together with them.
const QString serverAddress = u"10.20.30.40"_s;
const QString ssid = u"Home Net"_s;
const QString password = u"s3cret pass"_s;
const QByteArray serverRequest = "up:ip:10.20.30.40\r\n";
const QByteArray credentialsRequest = "up:connect:Home Net:s3cret pass\r\n";

// Shared by the options and by the time checks in exchangeFollowsTheStrip. It has to stay well
// above the pauses in the scripts (two of 50 ms in the split-reply row), or a slow reply would be
// taken for silence.
constexpr auto replyLimit = 1000ms;

// What the strip answers, by the number of the request line it received.
struct StripScript {
    // Entry 0 answers the server address and entry 1 the credentials. A missing entry leaves the
    // strip silent on that line, so an empty script means no answer at all.
    QList<Actions> replies;
};

ProvisionKorinService::Options optionsFor(const QString &address, quint16 port) {
    ProvisionKorinService::Options options;
    options.stripAddress = address;
    options.stripPort = port;
    options.connectLimit = 2s;
    options.replyLimit = replyLimit;
    options.cloudServerIpv4 = serverAddress;
    return options;
}

ProvisionKorinService::Options optionsFor(const ScriptedStrip &strip) {
    return optionsFor(strip.address(), strip.port());
}

// The result starts as error so that success can only come from the service's own answer.
struct Outcome {
    KorinProvisionResult result = KorinProvisionResult::error;
    QStringList log;
    std::chrono::milliseconds elapsed{0};
};

// The callback holds a reference to the local outcome. That works because runTask hands back the
// finished result, so the exchange is over before the outcome is returned. The time covers the
// whole call, connecting included.
Outcome provisionWith(const ProvisionKorinService::Options &options, const QString &ssid,
                      const QString &password) {
    ProvisionKorinService service(options);
    Outcome outcome;
    QElapsedTimer clock;
    clock.start();
    outcome.result = runTask(
        service.provision(ssid, password, [&outcome](const QString &line) { outcome.log.append(line); }));
    outcome.elapsed = std::chrono::milliseconds(clock.elapsed());
    return outcome;
}

void acknowledgeBoth(ScriptedStrip &strip) {
    strip.onLine(0, Actions{Action::send("ip_ok\r\n")});
    strip.onLine(1, Actions{Action::send("connect_ok\r\n")});
}

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort() {
    // Port 0 lets the system choose a free port. The number has to be read before close(), since a
    // closed server reports port 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// QTest carries column values in QVariant, which needs the types registered. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(StripScript)
Q_DECLARE_METATYPE(KorinProvisionResult)

class ProvisionServiceTest : public QObject {
    Q_OBJECT

private slots:
    void exchangeFollowsTheStrip_data();
    void exchangeFollowsTheStrip();
    void requestsCarryTheSettingsUnchanged_data();
    void requestsCarryTheSettingsUnchanged();
    void refusedInputOpensNoConnection_data();
    void refusedInputOpensNoConnection();
    void nothingListeningIsUnreachable();
    void connectThatNeverCompletesTimesOut();
    void connectLimitNeverEndsEarly();
    void replyJustBeforeTheLimitIsAccepted();
    void floodWithoutLineFeedEndsTheExchangeAtOnce();
    void noLogCallbackIsNeeded();
    void resetWhileSendingIsAConnectionError();
    void otherErrorsPassOnAfterTheConnectionIsClosed();
    void destroyedServiceDoesNotBreakARunningCall_data();
    void destroyedServiceDoesNotBreakARunningCall();
};

// Each row gives the strip's script and what must follow from it: the result, the log lines in
// order, the bytes the strip has read, and whether the call has to sit out the reply limit.
void ProvisionServiceTest::exchangeFollowsTheStrip_data() {
    QTest::addColumn<StripScript>("script");
    QTest::addColumn<KorinProvisionResult>("result");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("waitsForReplyLimit");

    const QStringList acceptedLog{connecting,  sendingServer, replyArrived,
                                  sendingWifi, replyArrived,  settingsAccepted};
    // replyArrived is logged whenever a read ends without a connection error, even if nothing
    // came. The rows with silence or an orderly close therefore expect it too, followed by the
    // refusal.
    const QStringList serverRefusedLog{connecting, sendingServer, replyArrived, serverRefused};
    const QStringList wifiRefusedLog{connecting,  sendingServer, replyArrived,
                                     sendingWifi, replyArrived,  wifiRefused};
    const QByteArray both = serverRequest + credentialsRequest;
    const auto success = KorinProvisionResult::success;
    const auto rejected = KorinProvisionResult::rejected;
    const auto error = KorinProvisionResult::error;

    QTest::newRow("both acknowledged")
        << StripScript{{{Action::send("ip_ok\r\n")}, {Action::send("connect_ok\r\n")}}} << success
        << acceptedLog << both << false;
    // The expected word may stand anywhere in the line, and a line feed without a carriage return
    // is enough to end it.
    QTest::newRow("acknowledgements inside other text")
        << StripScript{{{Action::send("ok ip_ok 1\n")}, {Action::send("#connect_ok#\n")}}} << success
        << acceptedLog << both << false;
    // The script has a single entry, so connect_ok is on its way before the credentials are sent.
    // What follows the first line feed must be kept for the second read; if it were dropped, this
    // row would run into the reply limit and be rejected.
    QTest::newRow("both lines in one segment") << StripScript{{{Action::send("ip_ok\r\nconnect_ok\r\n")}}}
                                               << success << acceptedLog << both << false;
    // The pauses keep the pieces apart, so one read can return just "ip_". The service has to go
    // on collecting until the line feed instead of judging the first piece.
    QTest::newRow("reply split over two segments")
        << StripScript{{{Action::send("ip_"), Action::pause(50ms), Action::send("ok\r\n")},
                        {Action::send("conn"), Action::pause(50ms), Action::send("ect_ok\n")}}}
        << success << acceptedLog << both << false;
    // The bytes D8 A8 are one Arabic letter in UTF-8, and the pause falls between them. Half a
    // character at the end of a piece must neither end the read nor hide the ip_ok before it.
    QTest::newRow("character cut between segments")
        << StripScript{{{Action::send("ip_ok \xD8"), Action::pause(50ms), Action::send("\xA8\n")},
                        {Action::send("connect_ok\n")}}}
        << success << acceptedLog << both << false;

    QTest::newRow("first reply in capitals") << StripScript{{{Action::send("IP_OK\r\n")}}} << rejected
                                             << serverRefusedLog << serverRequest << false;
    QTest::newRow("first reply without the word") << StripScript{{{Action::send("ip_fail\n")}}} << rejected
                                                  << serverRefusedLog << serverRequest << false;
    // An empty line is a complete reply and counts as a refusal. It is not skipped in the hope of
    // a better line.
    QTest::newRow("first reply an empty line")
        << StripScript{{{Action::send("\r\n")}}} << rejected << serverRefusedLog << serverRequest << false;
    // The first line alone decides. "hello" is refused although ip_ok is already waiting behind
    // it, and the credentials are not sent.
    QTest::newRow("word only on a later line") << StripScript{{{Action::send("hello\nip_ok\n")}}} << rejected
                                               << serverRefusedLog << serverRequest << false;
    // Silence counts as a refusal, not as an error or an unreachable strip, but only after the
    // full reply limit.
    QTest::newRow("silence after the server address")
        << StripScript{} << rejected << serverRefusedLog << serverRequest << true;
    QTest::newRow("strip closes without a reply")
        << StripScript{{{Action::close()}}} << rejected << serverRefusedLog << serverRequest << false;
    // Qt reports a reset by the strip like its orderly close; the reset is
    // a broken connection all the same, not a refusal.
    QTest::newRow("strip resets instead of replying")
        << StripScript{{{Action::reset()}}} << error << QStringList{connecting, sendingServer, connectionLost}
        << serverRequest << false;

    QTest::newRow("second reply in capitals")
        << StripScript{{{Action::send("ip_ok\n")}, {Action::send("CONNECT_OK\n")}}} << rejected
        << wifiRefusedLog << both << false;
    QTest::newRow("second reply without the word")
        << StripScript{{{Action::send("ip_ok\n")}, {Action::send("connect_fail\n")}}} << rejected
        << wifiRefusedLog << both << false;
    QTest::newRow("silence after the credentials")
        << StripScript{{{Action::send("ip_ok\n")}}} << rejected << wifiRefusedLog << both << true;
    QTest::newRow("strip resets after ip_ok")
        << StripScript{{{Action::send("ip_ok\r\n")}, {Action::reset()}}} << error
        << QStringList{connecting, sendingServer, replyArrived, sendingWifi, connectionLost} << both << false;
    // The second read ends at once: the stream has ended.
    QTest::newRow("strip closes after ip_ok") << StripScript{{{Action::send("ip_ok\r\n"), Action::close()}}}
                                              << rejected << wifiRefusedLog << serverRequest << false;
    // At the end of the stream the unfinished last line still counts.
    QTest::newRow("ip_ok without line feed, then close")
        << StripScript{{{Action::send("ip_ok"), Action::close()}}} << rejected << wifiRefusedLog
        << serverRequest << false;
}

void ProvisionServiceTest::exchangeFollowsTheStrip() {
    QFETCH(StripScript, script);
    QFETCH(KorinProvisionResult, result);
    QFETCH(QStringList, log);
    QFETCH(QByteArray, received);
    QFETCH(bool, waitsForReplyLimit);

    ScriptedStrip strip;
    QVERIFY(strip.listen());
    // Lines beyond the end of the script get no action, which is how the rows with silence are
    // made.
    for (int line = 0; line < script.replies.size(); ++line)
        strip.onLine(line, script.replies[line]);

    const Outcome outcome = provisionWith(optionsFor(strip), ssid, password);

    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.log, log);
    // Once the strip has seen the end, it has read everything sent before it.
    QTRY_VERIFY_WITH_TIMEOUT(strip.allConnectionsEnded(), 1000);
    // One connection carries both requests, and no ending leads to a second attempt.
    QCOMPARE(strip.connectionCount(), 1);
    // This can be less than the log suggests. When the strip closes right after ip_ok, the log
    // holds sendingWifi, yet the strip has read the server request only.
    QCOMPARE(strip.received(), received);
    if (waitsForReplyLimit) {
        // The lower bound leaves a tenth for timer tolerance: 1000 ms * 9 / 10 = 900 ms.
        QVERIFY2(outcome.elapsed >= replyLimit * 9 / 10, qPrintable(u"%1 ms"_s.arg(outcome.elapsed.count())));
    } else {
        // Ending below the limit shows that the reply or the end of the stream finished the read,
        // not the timer.
        QVERIFY2(outcome.elapsed < replyLimit, qPrintable(u"%1 ms"_s.arg(outcome.elapsed.count())));
    }
}

// The server address and the router's name and password go to the strip
// byte for byte, and none of them into the log.
void ProvisionServiceTest::requestsCarryTheSettingsUnchanged_data() {
    QTest::addColumn<QString>("server"); // the cloud server's address; empty: the build's own
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("received");

    QTest::newRow("empty password") << serverAddress << u"Home"_s << QString()
                                    << serverRequest + "up:connect:Home:\r\n";
    // The password's own carriage return stays, so the line ends in two of them before the line
    // feed. Only the line feed ends a request, which is why a lone carriage return is allowed here
    // while a line feed is refused.
    QTest::newRow("password ending in carriage return")
        << serverAddress << u"Home"_s << u"pass\r"_s << serverRequest + "up:connect:Home:pass\r\r\n";
    QTest::newRow("carriage return inside the ssid")
        << serverAddress << u"Ho\rme"_s << u"pw"_s << serverRequest + "up:connect:Ho\rme:pw\r\n";
    // The spaces around the name belong to it. Trimming or escaping anywhere on the way would
    // change the expected bytes.
    QTest::newRow("spaces, quotes and backslashes kept")
        << serverAddress << u" \"My Net\" "_s << u"a b\\c'd"_s
        << serverRequest + "up:connect: \"My Net\" :a b\\c'd\r\n";
    // Five letters of the name become ten bytes and two letters of the password become four, so
    // the text has to be encoded as UTF-8.
    QTest::newRow("arabic as utf-8") << serverAddress << u"شبكتي"_s << u"سر"_s
                                     << serverRequest + "up:connect:\xD8\xB4\xD8\xA8\xD9\x83\xD8\xAA\xD9\x8A:"
                                                        "\xD8\xB3\xD8\xB1\r\n";
    QTest::newRow("server address from the build settings")
        << QString() << ssid << password
        << "up:ip:" + QByteArray(BuildSettings::cloudServerIpv4) + "\r\n" + credentialsRequest;
}

void ProvisionServiceTest::requestsCarryTheSettingsUnchanged() {
    QFETCH(QString, server);
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QByteArray, received);

    ScriptedStrip strip;
    QVERIFY(strip.listen());
    acknowledgeBoth(strip);
    ProvisionKorinService::Options options = optionsFor(strip);
    options.cloudServerIpv4 = server;

    const Outcome outcome = provisionWith(options, ssid, password);

    QCOMPARE(outcome.result, KorinProvisionResult::success);
    QTRY_VERIFY_WITH_TIMEOUT(strip.allConnectionsEnded(), 1000);
    QCOMPARE(strip.received(), received);
    const QString serverSent =
        server.isEmpty() ? QString::fromLatin1(BuildSettings::cloudServerIpv4) : server;
    for (const QString &line : std::as_const(outcome.log)) {
        // A blank name would match ordinary spaces in a log line, and contains() is true for an
        // empty text. Without these guards the row with the empty password would fail on its first
        // line.
        if (!ssid.trimmed().isEmpty())
            QVERIFY(!line.contains(ssid));
        if (!password.isEmpty())
            QVERIFY(!line.contains(password));
        QVERIFY(!line.contains(serverSent));
    }
}

void ProvisionServiceTest::refusedInputOpensNoConnection_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");

    QTest::newRow("empty ssid") << QString() << u"pw"_s;
    // A colon separates name and password in the request. "Home:5G" with "pw" and "Home" with
    // "5G:pw" would both give "up:connect:Home:5G:pw", so a colon is refused in either field.
    QTest::newRow("colon in ssid") << u"Home:5G"_s << u"pw"_s;
    // A line feed would end the request early and turn the rest into a line of its own.
    QTest::newRow("line feed in ssid") << u"Home\n"_s << u"pw"_s;
    QTest::newRow("colon in password") << u"Home"_s << u"p:w"_s;
    QTest::newRow("line feed in password") << u"Home"_s << u"pw\n"_s;
    QTest::newRow("carriage return and line feed in password") << u"Home"_s << u"pw\r\n"_s;
}

void ProvisionServiceTest::refusedInputOpensNoConnection() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);

    ScriptedStrip strip;
    QVERIFY(strip.listen());
    // The strip is ready to acknowledge, so input that slipped through would come back as success
    // and fail the comparison below at once.
    acknowledgeBoth(strip);

    const Outcome refused = provisionWith(optionsFor(strip), ssid, password);
    QCOMPARE(refused.result, KorinProvisionResult::rejected);
    QCOMPARE(refused.log, QStringList{inputRefused});

    // Had the refused call connected, the strip would now count two connections.
    QCOMPARE(provisionWith(optionsFor(strip), u"Home"_s, u"pw"_s).result, KorinProvisionResult::success);
    QCOMPARE(strip.connectionCount(), 1);
}

// A refused connect gives the same result as one that times out; only the log line tells them
// apart, stripUnavailable here and noAnswerInTime in the next test.
void ProvisionServiceTest::nothingListeningIsUnreachable() {
    const Outcome outcome = provisionWith(optionsFor(u"127.0.0.1"_s, closedPort()), ssid, password);

    QCOMPARE(outcome.result, KorinProvisionResult::unreachable);
    QCOMPARE(outcome.log, (QStringList{connecting, stripUnavailable}));
}

void ProvisionServiceTest::connectThatNeverCompletesTimesOut() {
    StalledListener listener;
    QVERIFY(listener.listen());
    ProvisionKorinService::Options options = optionsFor(listener.address(), listener.port());
    options.connectLimit = 300ms;

    const Outcome outcome = provisionWith(options, ssid, password);

    QCOMPARE(outcome.result, KorinProvisionResult::unreachable);
    QCOMPARE(outcome.log, (QStringList{connecting, noAnswerInTime}));
    // 270 ms is the 300 ms limit less a tenth. connectLimitNeverEndsEarly holds the service to a
    // much tighter bound.
    QVERIFY2(outcome.elapsed >= 270ms, qPrintable(u"%1 ms"_s.arg(outcome.elapsed.count())));
}

void ProvisionServiceTest::connectLimitNeverEndsEarly() {
    constexpr auto limit = 2000ms;
    StalledListener listener;
    QVERIFY(listener.listen());
    ProvisionKorinService::Options options = optionsFor(listener.address(), listener.port());
    options.connectLimit = limit;

    // Qt's coarse timers may fire up to 5 percent early, which is 100 ms at this limit. This has
    // to come directly before the call, since the timer phase it waits for passes again. A coarse
    // timer could then end the call at about 1900 ms, below the 1995 ms demanded at the end.
    waitForEarlyRoundingPhase(limit);
    const Outcome outcome = provisionWith(options, ssid, password);

    QCOMPARE(outcome.result, KorinProvisionResult::unreachable);
    QCOMPARE(outcome.log, (QStringList{connecting, noAnswerInTime}));
    QVERIFY2(outcome.elapsed >= limit - 5ms, qPrintable(u"%1 ms"_s.arg(outcome.elapsed.count())));
}

// A strip that takes nearly the whole reply limit still gets through.
void ProvisionServiceTest::replyJustBeforeTheLimitIsAccepted() {
    constexpr auto limit = 6000ms;
    ScriptedStrip strip;
    QVERIFY(strip.listen());
    // 6000 ms * 29 / 30 = 5800 ms, so the reply comes 200 ms before the limit. A timer running 5
    // percent early would fire at 5700 ms and turn this success into a refusal.
    strip.onLine(0, Actions{Action::pause(limit * 29 / 30), Action::send("ip_ok\r\n")});
    strip.onLine(1, Actions{Action::send("connect_ok\r\n")});
    ProvisionKorinService::Options options = optionsFor(strip);
    options.replyLimit = limit;

    waitForEarlyRoundingPhase(limit);
    const Outcome outcome = provisionWith(options, ssid, password);

    QCOMPARE(outcome.result, KorinProvisionResult::success);
    QCOMPARE(outcome.log.last(), settingsAccepted);
}

void ProvisionServiceTest::floodWithoutLineFeedEndsTheExchangeAtOnce() {
    ScriptedStrip strip;
    QVERIFY(strip.listen());
    // 8 MiB without a line feed never make a complete line. The service has to stop collecting at
    // some length and judge what it has, which lacks ip_ok and is therefore a refusal.
    strip.onLine(0, Actions{Action::send(QByteArray(8 * 1024 * 1024, 'x'))});
    ProvisionKorinService::Options options = optionsFor(strip);
    // Raised so that the check for less than 2 s means something: with the usual 1000 ms, a read
    // ended by the timer would pass it as well.
    options.replyLimit = 5s;

    const Outcome outcome = provisionWith(options, ssid, password);

    QCOMPARE(outcome.result, KorinProvisionResult::rejected);
    QCOMPARE(outcome.log, (QStringList{connecting, sendingServer, replyArrived, serverRefused}));
    QVERIFY2(outcome.elapsed < 2s, qPrintable(u"%1 ms"_s.arg(outcome.elapsed.count())));
    QTRY_VERIFY_WITH_TIMEOUT(strip.allConnectionsEnded(), 5000);
}

// Both calls write log lines on different paths: the first through the whole exchange, the second
// on the refusal before any connection. Neither may depend on a callback being there.
void ProvisionServiceTest::noLogCallbackIsNeeded() {
    ScriptedStrip strip;
    QVERIFY(strip.listen());
    acknowledgeBoth(strip);
    ProvisionKorinService service(optionsFor(strip));

    QCOMPARE(runTask(service.provision(ssid, password, LogCallback())), KorinProvisionResult::success);
    QCOMPARE(runTask(service.provision(QString(), password, LogCallback())), KorinProvisionResult::rejected);
}

void ProvisionServiceTest::resetWhileSendingIsAConnectionError() {
    ScriptedStrip strip;
    QVERIFY(strip.listen());
    strip.onLine(0, Actions{Action::send("ip_ok\r\n")});
    // Acts as soon as the second line begins. With onLine the strip would wait for the line feed,
    // which comes only after the whole password.
    strip.onLineStart(1, Actions{Action::reset()});
    // Far more than the system buffers take at once, so the credentials are
    // still being written when the reset comes.
    const QString longPassword(16 * 1024 * 1024, u'x');

    const Outcome outcome = provisionWith(optionsFor(strip), ssid, longPassword);

    QCOMPARE(outcome.result, KorinProvisionResult::error);
    QCOMPARE(outcome.log,
             (QStringList{connecting, sendingServer, replyArrived, sendingWifi, connectionLost}));
    // The strip got the beginning of the credentials, so the reset struck during the write and not
    // before it.
    QVERIFY(strip.received().startsWith(serverRequest + "up:connect:Home Net:xxxx"));
    QVERIFY(strip.received().size() < serverRequest.size() + credentialsRequest.size() + longPassword.size());
}

// An exception from the log callback has to leave the task as it is, not become a
// KorinProvisionResult, and the connection must still be closed on the way out.
void ProvisionServiceTest::otherErrorsPassOnAfterTheConnectionIsClosed() {
    ScriptedStrip strip;
    QVERIFY(strip.listen());
    acknowledgeBoth(strip);
    ProvisionKorinService service(optionsFor(strip));
    QStringList log;
    const auto failingLog = [&log](const QString &line) {
        if (line == sendingWifi)
            throw std::runtime_error("log full");
        log.append(line);
    };

    const std::exception_ptr failure = failureOf(service.provision(ssid, password, failingLog));

    // Must come before the rethrow, because rethrowing a null exception pointer is undefined.
    QVERIFY(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const std::runtime_error &error) {
        QCOMPARE(QByteArray(error.what()), QByteArray("log full"));
    }
    // The callback throws before it appends, so sendingWifi is missing here. The service logs that
    // line before it writes the credentials, which is why the strip has read the server request
    // only.
    QCOMPARE(log, (QStringList{connecting, sendingServer, replyArrived}));
    QTRY_VERIFY_WITH_TIMEOUT(strip.allConnectionsEnded(), 1000);
    QCOMPARE(strip.received(), serverRequest);
}

void ProvisionServiceTest::destroyedServiceDoesNotBreakARunningCall_data() {
    QTest::addColumn<bool>("whileConnecting");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<KorinProvisionResult>("result");

    QTest::newRow("while connecting")
        << true << QStringList{connecting, noAnswerInTime} << KorinProvisionResult::unreachable;
    QTest::newRow("while waiting for a reply")
        << false << QStringList{connecting, sendingServer, replyArrived, serverRefused}
        << KorinProvisionResult::rejected;
}

void ProvisionServiceTest::destroyedServiceDoesNotBreakARunningCall() {
    QFETCH(bool, whileConnecting);
    QFETCH(QStringList, log);
    QFETCH(KorinProvisionResult, result);

    ScriptedStrip strip;
    QVERIFY(strip.listen());
    StalledListener listener;
    QVERIFY(listener.listen());
    // The strip has no script and stays silent, and the stalled listener never completes a
    // connect. Either way the call ends through one of the 200 ms limits below, long after the
    // service is gone.
    ProvisionKorinService::Options options =
        whileConnecting ? optionsFor(listener.address(), listener.port()) : optionsFor(strip);
    options.connectLimit = 200ms;
    options.replyLimit = 200ms;

    auto service = std::make_unique<ProvisionKorinService>(options);
    // Shared between the callback and the test, so the list stays valid for whichever of them
    // lives longer, also when a failed check leaves the test early.
    auto written = std::make_shared<QStringList>();
    QCoro::Task<KorinProvisionResult> running =
        service->provision(ssid, password, [written](const QString &line) { written->append(line); });
    // The call has already started and is suspended. From here on it must live on its own copies
    // of the options, texts and callback; reading a member of the service would touch freed
    // memory.
    service.reset();

    QCOMPARE(runTask(std::move(running)), result);
    QCOMPARE(*written, log);
}

// The sockets and timers need an event loop but no screen, so a core application is enough.
QTEST_GUILESS_MAIN(ProvisionServiceTest)
#include "tst_provision_service.moc"
