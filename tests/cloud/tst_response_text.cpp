// Response decoding by charset, _decode and the text forms of _detail.
#include "cloud/api_client.h"
#include "cloud/response_body.h"
#include "cloud/transport_errors.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

// Pushes fixed inputs through the steps that turn a reply into text for the user: raw bytes and a
// Content-Type go through decodeResponseText, text goes through ApiClient::_decode to a JSON
// object, and an object with an HTTP status goes through ApiClient::_detail to a message. Qt Test
// pairs a slot with the _data slot of the same name and runs it once per row. The steps are called
// directly with literal input, so a row needs neither a server nor the result of another row.
class ResponseTextTest : public QObject {
    Q_OBJECT

private slots:
    void decodesByContentTypeCharset_data();
    void decodesByContentTypeCharset();
    void decodeNeverFails_data();
    void decodeNeverFails();
    void detailTextForms_data();
    void detailTextForms();
};

void ResponseTextTest::decodesByContentTypeCharset_data() {
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text"); // "<error>": the call fails with a decoding error

    // Four letters of two bytes each, eight bytes in all; the row that chops one byte off
    // therefore ends on the lead byte of the last letter.
    const QByteArray arabicUtf8 = u"قناة"_s.toUtf8();
    QTest::newRow("json without charset is utf-8")
        << QByteArray("application/json") << arabicUtf8 << u"قناة"_s;
    QTest::newRow("named utf-8") << QByteArray("text/plain; charset=UTF-8") << arabicUtf8 << u"قناة"_s;
    QTest::newRow("quoted utf8") << QByteArray("text/plain;charset=\"utf8\"") << arabicUtf8 << u"قناة"_s;
    // The named charset wins over the UTF-8 default for JSON: a lone E9 is not valid UTF-8, so
    // ignoring the name would end in an error.
    QTest::newRow("json with latin-1")
        << QByteArray("application/json; charset=ISO-8859-1") << QByteArray("caf\xe9") << u"café"_s;
    QTest::newRow("html is latin-1") << QByteArray("text/html") << QByteArray("\xe9t\xe9") << u"été"_s;
    // C3 A9 would be a single é in UTF-8; as Latin-1 the two bytes become two characters.
    QTest::newRow("missing header is latin-1") << QByteArray() << QByteArray("\xc3\xa9") << u"Ã©"_s;
    QTest::newRow("unknown charset is latin-1")
        << QByteArray("application/json; charset=windows-1256") << QByteArray("\xe9") << u"é"_s;
    QTest::newRow("ascii") << QByteArray("text/plain; charset=us-ascii") << QByteArray("ok") << u"ok"_s;
    // C3 announces a second byte, but a quote follows. The decoder has to throw here, not slip in
    // a replacement character.
    QTest::newRow("invalid utf-8") << QByteArray("application/json") << QByteArray("{\"a\":\"\xc3\"}")
                                   << u"<error>"_s;
    QTest::newRow("cut utf-8 at the end")
        << QByteArray("application/json") << arabicUtf8.chopped(1) << u"<error>"_s;
    QTest::newRow("byte above ascii")
        << QByteArray("text/plain; charset=ascii") << QByteArray("a\x80") << u"<error>"_s;
}

void ResponseTextTest::decodesByContentTypeCharset() {
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    // The marker rows must return early, or the comparison below would call the decoder again and
    // let its exception escape the test.
    if (text == u"<error>"_s) {
        QVERIFY_THROWS_EXCEPTION(ResponseDecodingError, decodeResponseText(body, contentType));
        return;
    }
    QCOMPARE(decodeResponseText(body, contentType), text);
}

void ResponseTextTest::decodeNeverFails_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("object"); // compact JSON of the result

    QTest::newRow("empty") << QString() << QByteArray("{}");
    QTest::newRow("object") << u"{\"detail\":\"x\"}"_s << QByteArray("{\"detail\":\"x\"}");
    // Valid JSON whose top level is not an object gives the same empty object as text that does
    // not parse.
    QTest::newRow("array") << u"[1,2]"_s << QByteArray("{}");
    QTest::newRow("string") << u"\"text\""_s << QByteArray("{}");
    QTest::newRow("html") << u"<html></html>"_s << QByteArray("{}");
    QTest::newRow("truncated") << u"{\"detail\":"_s << QByteArray("{}");
}

void ResponseTextTest::decodeNeverFails() {
    QFETCH(QString, body);
    QFETCH(QByteArray, object);
    QCOMPARE(QJsonDocument(ApiClient::_decode(body)).toJson(QJsonDocument::Compact), object);
}

void ResponseTextTest::detailTextForms_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    QTest::newRow("string detail") << QByteArray(R"({"detail":"Nope","error":"other"})") << 400 << u"Nope"_s;
    QTest::newRow("error when detail missing")
        << QByteArray(R"({"error":"otp_required"})") << 403 << u"otp_required"_s;
    // A JSON null counts as absent, so the lookup moves on to "error" and, if that is null too, to
    // the status: 418 gives http_418.
    QTest::newRow("error when detail null") << QByteArray(R"({"detail":null,"error":"x"})") << 403 << u"x"_s;
    QTest::newRow("both null") << QByteArray(R"({"detail":null,"error":null})") << 418 << u"http_418"_s;
    QTest::newRow("nothing") << QByteArray("{}") << 503 << u"http_503"_s;
    QTest::newRow("integer") << QByteArray(R"({"detail":42})") << 400 << u"42"_s;
    QTest::newRow("negative fraction") << QByteArray(R"({"detail":-0.25})") << 400 << u"-0.25"_s;
    QTest::newRow("true") << QByteArray(R"({"detail":true})") << 400 << u"true"_s;
    // An empty string is a present value and must not fall back to http_400. QCOMPARE treats the
    // null QString() as equal to an empty one.
    QTest::newRow("empty string is kept") << QByteArray(R"({"detail":""})") << 400 << QString();
    QTest::newRow("nested array and object") << QByteArray(R"({"detail":[{"msg":"a","n":[1,null]},"b"]})")
                                             << 422 << u"[{msg: a, n: [1, null]}, b]"_s;
    // Both "input" members vanish, the outer string and the one inside ctx, which stays as {}. ctx
    // precedes msg because QJsonObject keeps its keys sorted.
    QTest::newRow("what was typed is left out at any depth")
        << QByteArray(R"({"detail":[{"msg":"bad","input":"Secret12!","ctx":{"input":{"password":"p"}}}]})")
        << 422 << u"[{ctx: {}, msg: bad}]"_s;
}

void ResponseTextTest::detailTextForms() {
    QFETCH(QByteArray, json);
    QFETCH(int, status);
    QFETCH(QString, detail);
    QCOMPARE(ApiClient::_detail(QJsonDocument::fromJson(json).object(), status), detail);
}

QTEST_GUILESS_MAIN(ResponseTextTest)
#include "tst_response_text.moc"
