// ApiClient against a real HTTP server on loopback: exact request bytes,
// status handling, redirects, time limits, body size and transport failures.
#include "cloud/api_client.h"
#include "cloud/api_exception.h"
#include "cloud/certificate_failure.h"
#include "cloud/transport_errors.h"
#include "scripted_http_server.h"
#include "task_result.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = ScriptedHttpServer::Reply;
Q_DECLARE_METATYPE(ScriptedHttpServer::Reply)
Q_DECLARE_METATYPE(NetworkError::Kind)

namespace {

const QByteArray tokenPath = "/api/auth/token";
const QByteArray registerPath = "/api/auth/register";
const QByteArray claimPath = "/api/devices/claim-by-mac";

// The five-second default is far above what a loopback answer takes; tests of the time limit pass
// a shorter one.
ApiClient clientFor(const ScriptedHttpServer &server, std::chrono::milliseconds limit = 5s) {
    return ApiClient(ApiClient::Options{server.baseUrl(), limit});
}

// The call that posts to the path, with a password where the call has one.
QCoro::Task<> callFor(ApiClient &client, const QByteArray &path) {
    if (path == tokenPath)
        return client.login(u"tech@ravlo.test"_s, u"Secret12"_s);
    if (path == registerPath)
        return client.register_(u"tech@ravlo.test"_s, u"Secret12"_s);
    // claimByMac yields an object, so this wrapper drops it to give all three calls the same task
    // type. The client is a parameter and not a capture: the lambda object is gone after this
    // statement, while parameters live on in the coroutine's frame. The client itself has to
    // outlive the task.
    return [](ApiClient &client) -> QCoro::Task<> { co_await client.claimByMac(u"1A2B3C"_s); }(client);
}

// A claim answer of exactly `size` bytes.
QByteArray claimAnswerOfSize(qsizetype size) {
    // The frame is 28 bytes, so the size asked for must be at least that.
    const QByteArray frame = R"({"online":true,"padding":""})";
    QByteArray body = frame;
    // Two before the end lies between the quotes of the padding value. For a size of 100, 72 fill
    // bytes go in and the JSON stays valid.
    body.insert(frame.size() - 2, QByteArray(size - frame.size(), 'x'));
    return body;
}

} // namespace

class ApiClientTest : public QObject {
    Q_OBJECT

private slots:
    void signInFormIsPercentEncoded_data();
    void signInFormIsPercentEncoded();
    void emptySignInAnswerLeavesNoToken();
    void failedLoginLeavesTheTokenAsItWas_data();
    void failedLoginLeavesTheTokenAsItWas();
    void registerSendsCompactJson();
    void registerStatusHandling_data();
    void registerStatusHandling();
    void claimSendsBearerTokenOnlyWhenSignedIn();
    void claimReturnsDecodedObject();
    void failedAnswersCarryTheirDetail_data();
    void failedAnswersCarryTheirDetail();
    void timeLimitCoversTheWholeExchange_data();
    void timeLimitCoversTheWholeExchange();
    void lateAnswerSetsNoToken();
    void redirectIsAFailureAndGoesNowhere_data();
    void redirectIsAFailureAndGoesNowhere();
    void bodyPastTheLimitEndsTheExchange_data();
    void bodyPastTheLimitEndsTheExchange();
    void refusedConnectionIsANetworkError();
    void selfSignedCertificateIsRefused();
    void certificateRefusalsByWhatTheyBlame_data();
    void certificateRefusalsByWhatTheyBlame();
    void invalidCharsetBytesFailTheCall();
    void destroyedClientDoesNotBreakARunningCall();
};

// Each row gives the two texts typed in and the exact bytes expected in the request body, so a
// change of field order or of the escaped set shows up.
void ApiClientTest::signInFormIsPercentEncoded_data() {
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("plain") << u"tech@ravlo.test"_s << u"Secret12"_s
                           << QByteArray("username=tech%40ravlo.test&password=Secret12");
    // Spaces at the ends survive too: a password must not be trimmed. The plus sign, the other
    // common form encoding of a space, is not used.
    QTest::newRow("space is %20") << u"a b"_s << u" pass word "_s
                                  << QByteArray("username=a%20b&password=%20pass%20word%20");
    // Unescaped, the ampersand and the equals sign would split the password into further fields,
    // and the plus could be read as a space.
    QTest::newRow("form separators") << u"x"_s << u"a&b=c+d%e"_s
                                     << QByteArray("username=x&password=a%26b%3Dc%2Bd%25e");
    // These marks are the ones JavaScript's encodeURIComponent leaves alone as well.
    QTest::newRow("kept as they are")
        << u"-_.!~*'()"_s << u"AZaz09"_s << QByteArray("username=-_.!~*'()&password=AZaz09");
    // Escaping works on UTF-8 bytes, not on characters: the two letters, U+0633 and U+0631, give
    // two bytes each.
    QTest::newRow("arabic as utf-8 bytes")
        << u"u"_s << u"سر"_s << QByteArray("username=u&password=%D8%B3%D8%B1");
    QTest::newRow("other reserved") << u"/?#:@"_s << u"\"<>\\"_s
                                    << QByteArray("username=%2F%3F%23%3A%40&password=%22%3C%3E%5C");
}

void ApiClientTest::signInFormIsPercentEncoded() {
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QByteArray, body);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setReply(tokenPath, Reply{200, QByteArray("application/json"), R"({"access_token":"t1"})"});
    ApiClient client = clientFor(server);

    runTask(client.login(username, password));

    // Exactly one request: the sign-in is neither repeated nor preceded by another call.
    QCOMPARE(server.requests().size(), 1);
    const auto request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, tokenPath);
    // The fallback text makes a missing header a readable mismatch instead of an access to an
    // empty optional.
    QCOMPARE(request.header("Content-Type").value_or("<missing>"),
             QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(!request.header("Authorization"));
    QCOMPARE(request.body, body);
    QCOMPARE(client.token().value_or(u"<none>"_s), u"t1"_s);
}

// An empty 200 succeeds and leaves no token; claims then go without Authorization.
void ApiClientTest::emptySignInAnswerLeavesNoToken() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    ApiClient client = clientFor(server);
    // A first sign-in stores a token, so the empty answer below has something to clear.
    server.setReply(tokenPath, Reply::json(200, R"({"access_token":"abc"})"));
    runTask(client.login(u"u"_s, u"p"_s));
    QCOMPARE(client.token().value_or(u"<none>"_s), u"abc"_s);

    // Neither a content type nor a body. The new reply replaces the earlier one for the same path.
    server.setReply(tokenPath, Reply{200, std::nullopt, {}});
    runTask(client.login(u"u"_s, u"p"_s));

    QVERIFY(!client.token());
    server.setReply(claimPath, Reply::json(200, "{}"));
    runTask(client.claimByMac(u"1A2B3C"_s));
    QVERIFY(!server.requests().last().header("Authorization"));
}

// Each row is an answer to a second sign-in that must fail without touching the token of the
// first.
void ApiClientTest::failedLoginLeavesTheTokenAsItWas_data() {
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("status"); // of the ApiException; 0: a ResponseTypeError instead
    QTest::addColumn<QString>("message");

    // Only 200 is a sign-in; without a detail the text is the bare status.
    QTest::newRow("201 with a token")
        << Reply::json(201, R"({"access_token":"other"})") << 201 << u"http_201"_s;
    QTest::newRow("401 with a detail") << Reply::json(401, R"({"detail":"Incorrect email or password"})")
                                       << 401 << u"Incorrect email or password"_s;
    // The status is fine but the token is a number: the failure is about the type of the answer,
    // so there is no status or message to compare.
    QTest::newRow("a token that is no text") << Reply::json(200, R"({"access_token":42})") << 0 << QString();
}

void ApiClientTest::failedLoginLeavesTheTokenAsItWas() {
    QFETCH(Reply, reply);
    QFETCH(int, status);
    QFETCH(QString, message);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    ApiClient client = clientFor(server);
    // Without this successful sign-in the test could not tell a kept token from one that was never
    // set.
    server.setReply(tokenPath, Reply::json(200, R"({"access_token":"first"})"));
    runTask(client.login(u"u"_s, u"p"_s));
    QCOMPARE(client.token().value_or(u"<none>"_s), u"first"_s);

    server.setReply(tokenPath, reply);
    if (status == 0) {
        QVERIFY(failureAs<ResponseTypeError>(client.login(u"u"_s, u"p"_s)));
    } else {
        const auto refused = failureAs<ApiException>(client.login(u"u"_s, u"p"_s));
        QVERIFY(refused);
        QCOMPARE(refused->message, message);
        QCOMPARE(refused->statusCode, status);
    }

    // Checked after both kinds of failure: neither the refused token "other" nor an empty value
    // may have replaced the first.
    QCOMPARE(client.token().value_or(u"<none>"_s), u"first"_s);
}

void ApiClientTest::registerSendsCompactJson() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The empty body shows that a registration needs no JSON in its answer.
    server.setReply(registerPath, Reply{201, QByteArray("application/json"), {}});
    ApiClient client = clientFor(server);

    runTask(client.register_(u"فني@ravlo.test"_s, u"Pa\"ss 1"_s));

    const auto request = server.requests().first();
    QCOMPARE(request.path, registerPath);
    QCOMPARE(request.header("Content-Type").value_or("<missing>"), QByteArray("application/json"));
    QCOMPARE(request.body, QString(u"{\"email\":\"فني@ravlo.test\",\"password\":\"Pa\\\"ss 1\"}"_s).toUtf8());
    // Registering does not sign in.
    QVERIFY(!client.token());
}

void ApiClientTest::registerStatusHandling_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure"); // empty: success

    // The body of a successful answer does not matter, so even broken JSON passes.
    QTest::newRow("200") << 200 << QByteArray("not even json") << QString();
    QTest::newRow("201") << 201 << QByteArray("{}") << QString();
    QTest::newRow("204 without body") << 204 << QByteArray() << QString();
    QTest::newRow("400 with detail") << 400 << QByteArray(R"({"detail":"Email already registered"})")
                                     << u"Email already registered"_s;
    // A detail that is a list is turned into text: brackets around the list, braces around each
    // object, and no quotes around keys or values.
    QTest::newRow("422 with a list of rules")
        << 422
        << QByteArray(
               R"({"detail":[{"msg":"password must contain a digit"},{"msg":"password must be at least 8 characters"}]})")
        << u"[{msg: password must contain a digit}, {msg: password must be at least 8 characters}]"_s;
    // With no detail in the answer, the text under "error" is used.
    QTest::newRow("403 with error") << 403 << QByteArray(R"({"error":"registration is disabled"})")
                                    << u"registration is disabled"_s;
}

void ApiClientTest::registerStatusHandling() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setReply(registerPath, Reply{status, QByteArray("application/json"), body});
    ApiClient client = clientFor(server);

    // Empty both when the call succeeds and when it fails with another exception type.
    const auto error = failureAs<ApiException>(client.register_(u"a@b.c"_s, u"Secret12"_s));
    if (failure.isEmpty()) {
        QVERIFY(!error);
        // Hence a second call, checked for a failure of whatever type.
        QVERIFY(!failureOf(client.register_(u"a@b.c"_s, u"Secret12"_s)));
    } else {
        QVERIFY(error);
        QCOMPARE(error->message, failure);
        QCOMPARE(error->statusCode, status);
    }
}

void ApiClientTest::claimSendsBearerTokenOnlyWhenSignedIn() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setReply(claimPath, Reply{200, QByteArray("application/json"), R"({"online":false})"});
    server.setReply(tokenPath, Reply{200, QByteArray("application/json"), R"({"access_token":"tok-9"})"});
    ApiClient client = clientFor(server);

    // The order matters: one claim before the sign-in and one after it, through the same client.
    runTask(client.claimByMac(u"1a2B3c"_s));
    runTask(client.login(u"u"_s, u"p"_s));
    runTask(client.claimByMac(u"1a2B3c"_s));

    const auto requests = server.requests();
    // Index 0 is the first claim, 1 the sign-in and 2 the second claim.
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests[0].header("Content-Type").value_or("<missing>"), QByteArray("application/json"));
    QVERIFY(!requests[0].header("Authorization"));
    // The mixed case of the address reaches the server unchanged.
    QCOMPARE(requests[0].body, QByteArray(R"({"mac":"1a2B3c"})"));
    QCOMPARE(requests[2].header("Content-Type").value_or("<missing>"), QByteArray("application/json"));
    QCOMPARE(requests[2].header("Authorization").value_or("<missing>"), QByteArray("Bearer tok-9"));
}

void ApiClientTest::claimReturnsDecodedObject() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    ApiClient client = clientFor(server);

    server.setReply(claimPath, Reply{200, QByteArray("application/json"), R"({"online":true,"id":7})"});
    // The whole decoded object is handed back, so the caller can read fields such as "online"
    // itself.
    const QJsonObject online = runTask(client.claimByMac(u"ABCDEF"_s));
    QCOMPARE(online.value(u"online"_s), QJsonValue(true));

    // A 200 whose body is no JSON object still succeeds, with an empty object.
    server.setReply(claimPath, Reply{200, QByteArray("text/html"), "<html>ok</html>"});
    QVERIFY(runTask(client.claimByMac(u"ABCDEF"_s)).isEmpty());
}

void ApiClientTest::failedAnswersCarryTheirDetail_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("structured");

    QTest::newRow("404 detail")
        << 404 << QByteArray("application/json")
        << QByteArray(R"({"detail":"device not found — make sure it is powered on and connected"})")
        << u"device not found — make sure it is powered on and connected"_s << false;
    QTest::newRow("409 detail") << 409 << QByteArray("application/json")
                                << QByteArray(R"({"detail":"device already claimed"})")
                                << u"device already claimed"_s << false;
    QTest::newRow("null detail, error")
        << 403 << QByteArray("application/json") << QByteArray(R"({"detail":null,"error":"account_blocked"})")
        << u"account_blocked"_s << false;
    QTest::newRow("array of objects")
        << 422 << QByteArray("application/json")
        << QByteArray(R"({"detail":[{"loc":["body","mac"],"msg":"enter at least 6 characters"}]})")
        << u"[{loc: [body, mac], msg: enter at least 6 characters}]"_s << true;
    QTest::newRow("number detail") << 400 << QByteArray("application/json")
                                   << QByteArray(R"({"detail":12.5})") << u"12.5"_s << false;
    QTest::newRow("boolean error") << 400 << QByteArray("application/json")
                                   << QByteArray(R"({"error":false})") << u"false"_s << false;
    QTest::newRow("500 empty") << 500 << QByteArray("application/json") << QByteArray() << u"http_500"_s
                               << false;
    QTest::newRow("502 html page") << 502 << QByteArray("text/html")
                                   << QByteArray("<html><body>Bad gateway</body></html>") << u"http_502"_s
                                   << false;
    QTest::newRow("json array body") << 400 << QByteArray("application/json") << QByteArray(R"(["detail"])")
                                     << u"http_400"_s << false;
    // A validation report echoes what was typed: that stays out of the text.
    QTest::newRow("validation report without its input")
        << 422 << QByteArray("application/json")
        << QByteArray(R"({"detail":[{"type":"string_too_long","loc":["body","mac"],"msg":"too long",)"
                      R"("input":"Secret12!","ctx":{"max_length":12}}]})")
        << u"[{ctx: {max_length: 12}, loc: [body, mac], msg: too long, type: string_too_long}]"_s << true;
    QTest::newRow("object detail") << 400 << QByteArray("application/json")
                                   << QByteArray(R"({"detail":{"code":"E1","input":"x"}})") << u"{code: E1}"_s
                                   << true;
    QTest::newRow("401 empty") << 401 << QByteArray() << QByteArray() << u"http_401"_s << false;
}

void ApiClientTest::failedAnswersCarryTheirDetail() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(bool, structured);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setReply(claimPath,
                    Reply{status, contentType.isEmpty() ? std::nullopt : std::optional(contentType), body});
    ApiClient client = clientFor(server);

    const auto error = failureAs<ApiException>(client.claimByMac(u"1A2B3C"_s));
    QVERIFY(error);
    QCOMPARE(error->message, message);
    QCOMPARE(error->statusCode, status);
    QCOMPARE(error->structured, structured);
    QVERIFY(!QString::fromUtf8(error->what()).contains(u"Secret12"_s));
}

void ApiClientTest::timeLimitCoversTheWholeExchange_data() {
    QTest::addColumn<Reply>("reply");
    // The last field makes the server take the request and stay silent.
    QTest::newRow("never answers") << Reply{200, QByteArray("application/json"), "{}", 0ms, 0ms, true};
    // Each byte arrives well inside any idle limit, the whole body does not.
    QTest::newRow("drips past the limit")
        << Reply{200, QByteArray("application/json"), R"({"online":true,"padding":"xxxxxxxxxx"})", 0ms, 40ms};
}

// The limit is one deadline for the call as a whole. A limit that started again with each received
// byte would let the slow row finish: its 38 bytes at 40 ms each take about 1.5 seconds, against
// the 400 ms allowed here.
void ApiClientTest::timeLimitCoversTheWholeExchange() {
    QFETCH(Reply, reply);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setReply(claimPath, reply);
    ApiClient client = clientFor(server, 400ms);

    QElapsedTimer clock;
    clock.start();
    const auto failure = failureOf(client.claimByMac(u"1A2B3C"_s));
    QVERIFY(failure);
    // Rethrown so that the type, the text and the kind of one and the same failure can be checked.
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkError &error) {
        QVERIFY(QString::fromUtf8(error.what()).contains(u"did not answer"_s));
        QCOMPARE(error.kind, NetworkError::Kind::timedOut);
    } catch (...) {
        QFAIL("the time-out must be a NetworkError");
    }
    // The lower bound leaves 20 ms for timer tolerance. The upper one lies below the 1520 ms the
    // slow body needs, so a call that failed only after receiving everything would not pass.
    QVERIFY2(clock.elapsed() >= 380 && clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
}

void ApiClientTest::lateAnswerSetsNoToken() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The server waits 600 ms before it answers, three times the client's limit.
    server.setReply(tokenPath,
                    Reply{200, QByteArray("application/json"), R"({"access_token":"late"})", 600ms});
    ApiClient client = clientFor(server, 200ms);

    QVERIFY(failureAs<NetworkError>(client.login(u"u"_s, u"p"_s)));
    // The call gave up after about 200 ms; waiting 700 more with the event loop running goes well
    // past the moment the answer is due. A token stored by a late answer would be there by now.
    QTest::qWait(700);
    QVERIFY(!client.token());
}

// 307 and 308 ask the client to repeat the same method and body at the new address, which for a
// sign-in or a registration means the password. 302 stands for the older kind of redirect.
void ApiClientTest::redirectIsAFailureAndGoesNowhere_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("sign-in, 307") << tokenPath << 307;
    QTest::newRow("sign-in, 308") << tokenPath << 308;
    QTest::newRow("registration, 307") << registerPath << 307;
    QTest::newRow("claim, 302") << claimPath << 302;
}

void ApiClientTest::redirectIsAFailureAndGoesNowhere() {
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    // Where the redirect points: it would take the sign-in and hand out a token.
    ScriptedHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    elsewhere.setReply(path, Reply{200, QByteArray("application/json"), R"({"access_token":"stolen"})"});
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    Reply redirect{status, std::nullopt, {}};
    // The target is the same path on the second server, which differs only in its port, so
    // following the redirect would succeed and be noticed.
    redirect.headers = {{"Location", elsewhere.baseUrl().toEncoded() + path}};
    server.setReply(path, redirect);
    ApiClient client = clientFor(server);

    const std::optional<ApiException> failure = failureAs<ApiException>(callFor(client, path));

    QVERIFY(failure);
    QCOMPARE(failure->statusCode, status);
    // The redirect has no body, so the message is the bare status, such as "http_307".
    QCOMPARE(failure->message, u"http_%1"_s.arg(status));
    QCOMPARE(server.requests().size(), 1);
    // The decisive check: no request, and so no password or token, reached the other server.
    QVERIFY(elsewhere.requests().isEmpty());
    QVERIFY(!client.token());
}

// The first two rows pin the boundary: a body of exactly the limit is accepted, one byte more is
// not.
void ApiClientTest::bodyPastTheLimitEndsTheExchange_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exactly the limit") << maximumResponseBodySize << true;
    QTest::newRow("one byte past it") << maximumResponseBodySize + 1 << false;
    QTest::newRow("a flood of 32 MiB") << qsizetype(32) * 1024 * 1024 << false;
}

void ApiClientTest::bodyPastTheLimitEndsTheExchange() {
    QFETCH(qsizetype, size);
    QFETCH(bool, accepted);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setReply(claimPath, Reply{200, QByteArray("application/json"), claimAnswerOfSize(size)});
    ApiClient client = clientFor(server);

    if (accepted) {
        // Reading a field proves that the body arrived whole: cut short, it would not be valid
        // JSON.
        QCOMPARE(runTask(client.claimByMac(u"1A2B3C"_s)).value(u"online"_s), QJsonValue(true));
        return;
    }
    const auto failure = failureAs<ResponseTooLargeError>(client.claimByMac(u"1A2B3C"_s));
    QVERIFY(failure);
    // The answer has status 200, so the failure must not look like a refusal by the server. This
    // is a second exchange through the same client.
    QVERIFY(!failureAs<ApiException>(client.claimByMac(u"1A2B3C"_s)));
}

void ApiClientTest::refusedConnectionIsANetworkError() {
    // Port 0 lets the system pick a free port. Once the probe is closed nothing listens there, so
    // connecting to it is refused at once instead of running into the time limit.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();

    ApiClient client(ApiClient::Options{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), 5s});
    const auto error = failureAs<NetworkError>(client.register_(u"a@b.c"_s, u"Secret12"_s));
    QVERIFY(error);
    // The kind tells a refused connection from a time-out or a TLS failure, which are
    // NetworkErrors as well.
    QCOMPARE(error->kind, NetworkError::Kind::refused);
    QVERIFY(!QString::fromUtf8(error->what()).isEmpty());
}

void ApiClientTest::selfSignedCertificateIsRefused() {
    QFile certificateFile(QStringLiteral(TLS_FIXTURES_DIR "/selfsigned_cert.pem"));
    QFile keyFile(QStringLiteral(TLS_FIXTURES_DIR "/selfsigned_key.pem"));
    QVERIFY(certificateFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(&certificateFile, QSsl::Pem));
    tls.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));

    ScriptedHttpServer server;
    QVERIFY(server.listen(tls));
    server.setReply(tokenPath, Reply{200, QByteArray("application/json"), R"({"access_token":"x"})"});
    ApiClient client = clientFor(server);

    const auto error = failureAs<NetworkError>(client.login(u"u"_s, u"p"_s));
    QVERIFY(error);
    // An issuer nobody trusts: the server's identity, not the clock.
    QCOMPARE(error->kind, NetworkError::Kind::certificateIdentity);
    QVERIFY(!client.token());
    QVERIFY(server.requests().isEmpty());
}

void ApiClientTest::certificateRefusalsByWhatTheyBlame_data() {
    QTest::addColumn<QList<QSslError::SslError>>("errors");
    QTest::addColumn<NetworkError::Kind>("kind");
    using E = QSslError;
    QTest::newRow("none: another handshake failure")
        << QList<E::SslError>{} << NetworkError::Kind::secureChannel;
    QTest::newRow("expired") << QList{E::CertificateExpired} << NetworkError::Kind::certificateDate;
    QTest::newRow("not yet valid") << QList{E::CertificateNotYetValid} << NetworkError::Kind::certificateDate;
    QTest::newRow("untrusted issuer")
        << QList{E::UnableToGetLocalIssuerCertificate} << NetworkError::Kind::certificateIdentity;
    QTest::newRow("host name mismatch")
        << QList{E::HostNameMismatch} << NetworkError::Kind::certificateIdentity;
    QTest::newRow("self-signed") << QList{E::SelfSignedCertificate}
                                 << NetworkError::Kind::certificateIdentity;
    QTest::newRow("expired and of another host")
        << QList{E::CertificateExpired, E::HostNameMismatch} << NetworkError::Kind::certificateIdentity;
}

void ApiClientTest::certificateRefusalsByWhatTheyBlame() {
    QFETCH(QList<QSslError::SslError>, errors);
    QFETCH(NetworkError::Kind, kind);
    QList<QSslError> refusals;
    for (const QSslError::SslError error : errors)
        refusals << QSslError(error);
    QCOMPARE(secureFailureKind(refusals), kind);
}

void ApiClientTest::invalidCharsetBytesFailTheCall() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The bytes FF and FE cannot occur in UTF-8, so this body cannot be decoded as text.
    server.setReply(claimPath, Reply{409, QByteArray("application/json"), "{\"detail\":\"\xff\xfe\"}"});
    ApiClient client = clientFor(server);

    const auto failure = failureOf(client.claimByMac(u"1A2B3C"_s));
    QVERIFY(failure);
    // Decoding comes before the status is judged: although 409 is a failure status, the caller
    // gets the decoding error and no ApiException with a garbled message.
    QVERIFY(failureAs<ResponseDecodingError>(client.claimByMac(u"1A2B3C"_s)));
    QVERIFY(!failureAs<ApiException>(client.claimByMac(u"1A2B3C"_s)));
}

void ApiClientTest::destroyedClientDoesNotBreakARunningCall() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The delay of 100 ms keeps the exchange open while the client is destroyed.
    server.setReply(tokenPath, Reply{200, QByteArray("application/json"), R"({"access_token":"t"})", 100ms});

    auto client = std::make_unique<ApiClient>(ApiClient::Options{server.baseUrl(), 5s});
    // The call has to be started before the reset, so that it is under way when its client goes.
    QCoro::Task<> running = client->login(u"u"_s, u"p"_s);
    client.reset();
    // The running call has to finish without an exception, so it must not depend on the client
    // object still being there. The task is moved in because it has a single owner.
    QVERIFY(!failureOf(std::move(running)));
}

// Runs the tests under a QCoreApplication: the network code needs an event loop but no display.
QTEST_GUILESS_MAIN(ApiClientTest)
#include "tst_api_client.moc"
