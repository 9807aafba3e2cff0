#include "api_client.h"

#include "api_exception.h"
#include "build_settings.h"
#include "response_body.h"
#include "transport_errors.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QByteArray contentTypeHeader = "Content-Type";
const QByteArray jsonContentType = "application/json";
const QByteArray formContentType = "application/x-www-form-urlencoded";

// Besides letters, digits and - _ . ~ these stay unescaped in the sign-in form.
const QByteArray formUnreserved = "!*'()";

// Built outside the coroutines: GCC 12 cannot compile braced initialiser
// lists inside a coroutine body.
HttpHeaders contentTypeOnly(const QByteArray &type) {
    return {{contentTypeHeader, type}};
}

QJsonObject registrationObject(const QString &email, const QString &password) {
    return {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
}

QJsonObject claimObject(const QString &mac) {
    return {{QStringLiteral("mac"), mac}};
}

// The value the error text is taken from: "detail", else "error"; undefined
// when neither holds one.
QJsonValue detailValue(const QJsonObject &object) {
    for (const QString &key : {QStringLiteral("detail"), QStringLiteral("error")}) {
        const QJsonValue value = object.value(key);
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

ApiException answerFailure(const QJsonObject &object, int status) {
    const QJsonValue detail = detailValue(object);
    return ApiException(ApiClient::_detail(object, status), status, detail.isArray() || detail.isObject());
}

} // namespace

ApiClient::ApiClient()
    : ApiClient(Options{}) {}

ApiClient::ApiClient(Options options)
    : m_options(std::move(options)) {
    if (m_options.baseUrl.isEmpty())
        m_options.baseUrl = QUrl(QString::fromUtf8(BuildSettings::cloudBaseUrl));
}

std::optional<QString> ApiClient::token() const {
    return m_session->token;
}

// The paths passed in begin with a slash, so trailing ones are cut from the base first: "base//"
// with "/api/auth/token" gives "base/api/auth/token".
QUrl ApiClient::endpoint(const QString &path) const {
    QString base = m_options.baseUrl.toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + path);
}

HttpHeaders ApiClient::_headers() const {
    HttpHeaders headers{{contentTypeHeader, jsonContentType}};
    // Without a token the request still goes out, with its content type alone.
    if (m_session->token)
        headers.append({"Authorization", "Bearer " + m_session->token->toUtf8()});
    return headers;
}

// Both values are encoded as UTF-8 bytes, so a separator inside a password cannot split the form:
// "a&b c" is sent as "a%26b%20c".
QByteArray ApiClient::signInForm(const QString &username, const QString &password) {
    return "username=" + username.toUtf8().toPercentEncoding(formUnreserved) +
           "&password=" + password.toUtf8().toPercentEncoding(formUnreserved);
}

QByteArray ApiClient::compactJson(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// An empty body, malformed JSON and a top-level array all give an empty object, for which
// _detail() falls back to the status.
QJsonObject ApiClient::_decode(const QString &body) {
    if (body.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return document.object();
}

QString ApiClient::_detail(const QJsonObject &object, int status) {
    const QJsonValue detail = detailValue(object);
    if (!detail.isUndefined())
        return jsonTextForm(detail);
    return QStringLiteral("http_%1").arg(status);
}

QCoro::Task<> ApiClient::login(QString username, QString password) {
    const auto session = m_session;
    const HttpResponse response =
        co_await postOnce(endpoint(QStringLiteral("/api/auth/token")), contentTypeOnly(formContentType),
                          signInForm(username, password), m_options.timeLimit);
    const QJsonObject object = _decode(decodeResponseText(response.body, response.contentType));
    if (response.statusCode != 200)
        throw answerFailure(object, response.statusCode);

    const QJsonValue token = object.value(QStringLiteral("access_token"));
    if (token.isUndefined() || token.isNull()) {
        session->token.reset();
    } else if (token.isString()) {
        session->token = token.toString();
    } else {
        throw ResponseTypeError(QStringLiteral("The sign-in answer holds an access token that is not text."));
    }
}

QCoro::Task<> ApiClient::register_(QString email, QString password) {
    const HttpResponse response =
        co_await postOnce(endpoint(QStringLiteral("/api/auth/register")), contentTypeOnly(jsonContentType),
                          compactJson(registrationObject(email, password)), m_options.timeLimit);
    if (response.statusCode >= 200 && response.statusCode <= 299)
        co_return;
    const QJsonObject object = _decode(decodeResponseText(response.body, response.contentType));
    throw answerFailure(object, response.statusCode);
}

QCoro::Task<QJsonObject> ApiClient::claimByMac(QString mac) {
    const HttpResponse response =
        co_await postOnce(endpoint(QStringLiteral("/api/devices/claim-by-mac")), _headers(),
                          compactJson(claimObject(mac)), m_options.timeLimit);
    const QJsonObject object = _decode(decodeResponseText(response.body, response.contentType));
    if (response.statusCode != 200)
        throw answerFailure(object, response.statusCode);
    co_return object;
}
