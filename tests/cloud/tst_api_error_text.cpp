// The Arabic message shown for every kind of cloud failure.
#include "cloud/api_error_text.h"
#include "cloud/api_exception.h"
#include "cloud/transport_errors.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds exceptions of several types, hands each one to apiErrorText as an exception_ptr and
// compares the returned text with the expected message. A data row carries a factory instead of a
// ready exception, so the exception comes into being only when its row runs. Qt Test calls
// messageForFailure_data first to fill the table, then messageForFailure once for every row. The
// constants here are expected messages that rows refer to by name.
const QString wrongCredentials = u"البريد الإلكتروني أو كلمة المرور غير صحيحة"_s;
const QString sessionExpired = u"انتهت الجلسة، سجّل الدخول مرة أخرى"_s;
const QString tooManyAttempts = u"محاولات كثيرة جدًا — حاول بعد قليل"_s;
const QString unexpected = u"حدث خطأ غير متوقع"_s;

} // namespace

using FailureFactory = std::shared_ptr<std::function<std::exception_ptr()>>;
// QTest columns store their cells by meta-type, so the factory type has to be declared before
// addColumn and QFETCH use it. Copies of a cell share one function through the shared_ptr.
Q_DECLARE_METATYPE(FailureFactory)

template <typename E, typename... Args> FailureFactory failure(Args... args) {
    // The arguments are captured by copy, so the factory stays valid after the row's temporaries
    // are gone. E is named by the caller and Args are deduced:
    // failure<ApiException>(u"http_401"_s, 401) builds ApiException from a QString and an int on
    // every call.
    return std::make_shared<std::function<std::exception_ptr()>>(
        [=] { return std::make_exception_ptr(E(args...)); });
}

class ApiErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void messageForFailure_data();
    void messageForFailure();
};

void ApiErrorTextTest::messageForFailure_data() {
    QTest::addColumn<FailureFactory>("failure");
    QTest::addColumn<QString>("message");

    QTest::newRow("key 1 capitalised, 401: table before status")
        << failure<ApiException>(u"Incorrect email or password"_s, 401) << wrongCredentials;
    QTest::newRow("key 2") << failure<ApiException>(u"Email already registered"_s, 400)
                           << u"هذا البريد مسجّل بالفعل — سجّل الدخول بدلًا منه"_s;
    QTest::newRow("key 4 before key 7 in a rendered list")
        << failure<ApiException>(
               u"[{msg: Password must contain a digit}, {msg: password must be at least 8 characters}]"_s,
               422)
        << u"كلمة المرور يجب ألا تقل عن 8 أحرف"_s;
    QTest::newRow("key 9 from the error value")
        << failure<ApiException>(u"account_blocked"_s, 403) << u"هذا الحساب محظور"_s;
    QTest::newRow("key 13 capitalised in a sentence")
        << failure<ApiException>(u"Sorry: DEVICE ALREADY CLAIMED by someone"_s, 409)
        << u"هذا المشترك مرتبط بحساب آخر بالفعل"_s;
    QTest::newRow("key 14 with its em dash")
        << failure<ApiException>(u"Device not found — make sure it is powered on and connected"_s, 404)
        << u"لم يتم العثور على الجهاز بعد — انتظر قليلًا بعد التوصيل بالواي فاي وحاول مجددًا"_s;
    QTest::newRow("key 14 with a hyphen does not match")
        << failure<ApiException>(u"device not found - make sure it is powered on and connected"_s, 404)
        << u"device not found - make sure it is powered on and connected"_s;
    QTest::newRow("key 15") << failure<ApiException>(u"upgrade_required"_s, 402)
                            << u"باقتك الحالية لا تسمح بمزيد من المشتركات"_s;
    QTest::newRow("http_401") << failure<ApiException>(u"http_401"_s, 401) << sessionExpired;
    QTest::newRow("http_429") << failure<ApiException>(u"http_429"_s, 429) << tooManyAttempts;
    QTest::newRow("http_503 shown as it is") << failure<ApiException>(u"http_503"_s, 503) << u"http_503"_s;
    QTest::newRow("unknown detail shown as it is")
        << failure<ApiException>(u"Something Odd"_s, 400) << u"Something Odd"_s;
    QTest::newRow("empty message") << failure<ApiException>(QString(), 500) << unexpected;
    QTest::newRow("host not found, the platform's words aside")
        << failure<NetworkError>(NetworkError::Kind::hostNotFound, u"Host cloud.ravlo.example not found"_s)
        << u"تعذّر العثور على السيرفر — تأكد أن الكمبيوتر متصل بالإنترنت وحاول مجددًا "
           u"\u2068(Host cloud.ravlo.example not found)\u2069"_s;
    QTest::newRow("refused")
        << failure<NetworkError>(NetworkError::Kind::refused, u"Connection refused"_s)
        << u"السيرفر لا يقبل الاتصال الآن — حاول مجددًا بعد قليل \u2068(Connection refused)\u2069"_s;
    QTest::newRow("time-out") << failure<NetworkError>(
                                     NetworkError::Kind::timedOut,
                                     u"The cloud service did not answer within 12 seconds."_s)
                              << u"لم يرد السيرفر في الوقت المحدد — تأكد من اتصال الإنترنت وحاول مجددًا "
                                 u"\u2068(The cloud service did not answer within 12 seconds.)\u2069"_s;
    QTest::newRow("TLS without a refused certificate")
        << failure<NetworkError>(NetworkError::Kind::secureChannel, u"SSL handshake failed"_s)
        << u"تعذّر إنشاء اتصال آمن بالسيرفر — حاول مجددًا بعد قليل \u2068(SSL handshake failed)\u2069"_s;
    QTest::newRow("certificate of another server: no word of the clock")
        << failure<NetworkError>(NetworkError::Kind::certificateIdentity, u"SSL handshake failed"_s)
        << u"تعذّر التحقق من هوية السيرفر — قد تكون الشبكة تعترض الاتصال، جرّب شبكة أخرى "
           u"\u2068(SSL handshake failed)\u2069"_s;
    QTest::newRow("certificate outside its dates: the clock")
        << failure<NetworkError>(NetworkError::Kind::certificateDate, u"SSL handshake failed"_s)
        << u"شهادة السيرفر لا تناسب تاريخ الكمبيوتر — تأكد من ضبط تاريخ الكمبيوتر ووقته وحاول مجددًا "
           u"\u2068(SSL handshake failed)\u2069"_s;
    QTest::newRow("other connection failure")
        << failure<NetworkError>(NetworkError::Kind::other, u"Remote host closed the connection"_s)
        << u"انقطع الاتصال بالسيرفر — تأكد من اتصال الإنترنت وحاول مجددًا "
           u"\u2068(Remote host closed the connection)\u2069"_s;
    QTest::newRow("no platform words, no parentheses")
        << failure<NetworkError>(NetworkError::Kind::refused, QString())
        << u"السيرفر لا يقبل الاتصال الآن — حاول مجددًا بعد قليل"_s;
    QTest::newRow("a key in the platform's words does not win")
        << failure<NetworkError>(NetworkError::Kind::other, u"http_429 in a proxy message"_s)
        << u"انقطع الاتصال بالسيرفر — تأكد من اتصال الإنترنت وحاول مجددًا \u2068(http_429 in a proxy message)\u2069"_s;
    QTest::newRow("platform text holding a key")
        << failure<std::runtime_error>(std::string("HTTP_429 while reading")) << tooManyAttempts;
    QTest::newRow("answer too large, in Arabic first")
        << failure<ResponseTooLargeError>(u"The cloud service's answer is larger than 1048576 bytes."_s)
        << u"رد السيرفر أكبر من المعتاد — حاول مجددًا بعد قليل "
           u"\u2068(The cloud service's answer is larger than 1048576 bytes.)\u2069"_s;
    QTest::newRow("answer that cannot be decoded, in Arabic first")
        << failure<ResponseDecodingError>(u"The response is not valid UTF-8."_s)
        << u"رد السيرفر غير مفهوم — حاول مجددًا بعد قليل \u2068(The response is not valid UTF-8.)\u2069"_s;
    QTest::newRow("a key in an unusable answer does not win")
        << failure<ResponseDecodingError>(u"HTTP_429 while decoding"_s)
        << u"رد السيرفر غير مفهوم — حاول مجددًا بعد قليل \u2068(HTTP_429 while decoding)\u2069"_s;
    QTest::newRow("answer of an unusable type")
        << failure<ResponseTypeError>(u"The sign-in answer holds an access token that is not text."_s)
        << u"رد السيرفر غير مفهوم — حاول مجددًا بعد قليل "
           u"\u2068(The sign-in answer holds an access token that is not text.)\u2069"_s;
    // Details of a typical web framework.
    QTest::newRow("401 Not authenticated")
        << failure<ApiException>(u"Not authenticated"_s, 401) << sessionExpired;
    QTest::newRow("401 Could not validate credentials")
        << failure<ApiException>(u"Could not validate credentials"_s, 401) << sessionExpired;
    QTest::newRow("429 Too many requests")
        << failure<ApiException>(u"Too many requests"_s, 429) << tooManyAttempts;
    QTest::newRow("e-mail validation list")
        << failure<ApiException>(
               u"[{ctx: {reason: An email address must have an @-sign.}, loc: [body, email], "
               u"msg: value is not a valid email address: An email address must have an "
               u"@-sign., type: value_error}]"_s,
               422, true)
        << u"عنوان البريد الإلكتروني غير صحيح — اكتبه كاملًا مثل \u2068name@example.com\u2069"_s;
    QTest::newRow("password rule in a validation list")
        << failure<ApiException>(u"[{loc: [body, password], msg: Password must contain a digit}]"_s, 422,
                                 true)
        << u"كلمة المرور تحتاج رقمًا (0-9)"_s;
    QTest::newRow("unknown validation list: never shown raw")
        << failure<ApiException>(
               u"[{loc: [body, password], msg: String should have at most 72 characters}]"_s, 422, true)
        << unexpected;
    QTest::newRow("unknown object: never shown raw")
        << failure<ApiException>(u"{code: E42, hint: retry}"_s, 400, true) << unexpected;
    QTest::newRow("other exception, empty text") << failure<std::runtime_error>(std::string()) << unexpected;
}

void ApiErrorTextTest::messageForFailure() {
    QFETCH(FailureFactory, failure);
    QFETCH(QString, message);
    // The first call makes the exception_ptr from the factory; a failure shows up as a difference
    // between two strings, with the row's name.
    QCOMPARE(apiErrorText((*failure)()), message);
}

QTEST_GUILESS_MAIN(ApiErrorTextTest)
#include "tst_api_error_text.moc"
