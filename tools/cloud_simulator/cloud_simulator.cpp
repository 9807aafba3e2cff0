/*
 * Answers three POST calls over loopback HTTP: sign-in, registration and claiming a strip. Each
 * request passes through answer(), which has handle() work out a status and body at once and then
 * writes them, either immediately or after the set delay. Accounts, tokens and strip claims live
 * in m_accounts, so a token issued by sign-in is what a later claim is checked against. listen()
 * has to succeed before baseUrl() or setReachable() is of use, because both work with the port it
 * stores.
 */
#include "cloud_simulator.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

QByteArray detailBody(const QString &detail) {
    return QJsonDocument(QJsonObject{{QStringLiteral("detail"), detail}}).toJson(QJsonDocument::Compact);
}

// A body that is not valid JSON, or not an object, gives an empty object, so callers read missing
// fields as empty strings.
QJsonObject jsonBody(const QHttpServerRequest &request) {
    return QJsonDocument::fromJson(request.body()).object();
}

QString formValue(const QByteArray &body, const QString &key) {
    // Form bodies use %XX escapes; a "+" stands for a space in forms.
    QByteArray text = body;
    // Must come before the percent decoding, or an escaped plus would turn into a space too:
    // "a%2Bb+c" becomes "a%2Bb c" here and "a+b c" once decoded.
    text.replace('+', ' ');
    for (const QByteArray &pair : text.split('&')) {
        // Splits at the first "=", so a value may contain more of them; a pair without one is
        // skipped, and the first matching key wins.
        const qsizetype equals = pair.indexOf('=');
        if (equals >= 0 && QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(equals))) == key)
            return QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return {};
}

} // namespace

CloudSimulator::CloudSimulator(QObject *parent)
    : QObject(parent) {
    for (const char *path : {"/api/auth/token", "/api/auth/register", "/api/devices/claim-by-mac"}) {
        // Taking the responder lets the handler return before the reply is written, which a
        // delayed answer needs.
        m_server.route(QString::fromLatin1(path), QHttpServerRequest::Method::Post,
                       [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                           answer(request, std::move(responder));
                       });
    }
}

bool CloudSimulator::listen(quint16 port) {
    // Stores the port really bound, which differs from the argument when that is 0.
    m_port = m_server.listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

bool CloudSimulator::setReachable(bool reachable) {
    bool done = true;
    for (QTcpServer *server : m_server.servers()) {
        if (!reachable && server->isListening()) {
            // The number is free between the two calls only, for a moment.
            server->close();
            // The call stands before "&& done" so that it still runs after an earlier failure.
            done = m_holder.bind(QHostAddress::LocalHost, m_port, QAbstractSocket::ReuseAddressHint) && done;
        } else if (reachable && !server->isListening()) {
            // The holder must let go of the port before the server can listen on it again.
            m_holder.abort();
            done = server->listen(QHostAddress::LocalHost, m_port) && done;
        }
    }
    m_reachable = reachable;
    return done;
}

QUrl CloudSimulator::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void CloudSimulator::answer(const QHttpServerRequest &request, QHttpServerResponder &&responder) {
    // Handled before any delay, so accounts, claims and the claimAnswered signal change at once
    // and only the reply is late.
    const auto [status, body] = handle(request);
    // The responder can only be moved, while the timer's callback may be copied, hence the shared
    // pointer.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    const auto send = [held, status = status, body = body] {
        held->write(body, "application/json", QHttpServerResponder::StatusCode(status));
    };
    if (m_delay.count() == 0) {
        send();
        return;
    }
    // With this as context, a pending reply is dropped if the simulator is destroyed first.
    QTimer::singleShot(m_delay, this, send);
}

QPair<int, QByteArray> CloudSimulator::handle(const QHttpServerRequest &request) {
    // Comes before the dispatch, so a forced status creates no account or token and records no
    // claim.
    if (m_forcedStatus != 0)
        return {m_forcedStatus, QByteArray()};
    const QString path = request.url().path();
    if (path == u"/api/auth/token")
        return signIn(request);
    if (path == u"/api/auth/register")
        return registerAccount(request);
    return claimByMac(request);
}

QPair<int, QByteArray> CloudSimulator::signIn(const QHttpServerRequest &request) {
    const auto token = m_accounts.signIn(formValue(request.body(), QStringLiteral("username")),
                                         formValue(request.body(), QStringLiteral("password")));
    if (!token)
        return {401, detailBody(QStringLiteral("Incorrect email or password"))};
    const QJsonObject answer{{QStringLiteral("access_token"), *token},
                             {QStringLiteral("token_type"), "bearer"}};
    return {200, QJsonDocument(answer).toJson(QJsonDocument::Compact)};
}

QPair<int, QByteArray> CloudSimulator::registerAccount(const QHttpServerRequest &request) {
    if (!m_registrationEnabled)
        return {403, detailBody(QStringLiteral("Registration is disabled"))};
    const QJsonObject body = jsonBody(request);
    const QString refusal = m_accounts.registerAccount(body.value(QStringLiteral("email")).toString(),
                                                       body.value(QStringLiteral("password")).toString());
    if (refusal.isEmpty())
        return {201, QByteArray(R"({"status":"created"})")};
    // The status hangs on the refusal's wording: text starting with "Email" gives 409, any other
    // 422.
    return {refusal.startsWith(u"Email") ? 409 : 422, detailBody(refusal)};
}

QPair<int, QByteArray> CloudSimulator::claimByMac(const QHttpServerRequest &request) {
    const QByteArray authorization = request.value("Authorization");
    const QString serial = jsonBody(request).value(QStringLiteral("mac")).toString();
    // Every outcome below returns through this, so refused claims are listed and signalled as
    // well.
    const auto record = [&](int status, const QByteArray &body) {
        m_claims.append({serial, authorization, status});
        emit claimAnswered(serial, status);
        return QPair<int, QByteArray>{status, body};
    };

    const QByteArray bearer = "Bearer ";
    // The prefix match is case-sensitive; "Bearer abc" looks up the token "abc".
    const auto account = authorization.startsWith(bearer)
                             ? m_accounts.accountOf(QString::fromUtf8(authorization.mid(bearer.size())))
                             : std::nullopt;
    if (!account)
        return record(401, QByteArray());

    switch (m_accounts.claim(serial, *account)) {
    case CloudAccounts::ClaimOutcome::Claimed:
        return record(
            200, QJsonDocument(QJsonObject{{QStringLiteral("online"), true}, {QStringLiteral("mac"), serial}})
                     .toJson(QJsonDocument::Compact));
    case CloudAccounts::ClaimOutcome::NotOnline:
        return record(
            404, detailBody(QStringLiteral("Device not found — make sure it is powered on and connected")));
    case CloudAccounts::ClaimOutcome::ClaimedByOther:
        return record(409, detailBody(QStringLiteral("Device already claimed")));
    case CloudAccounts::ClaimOutcome::SerialTooShort:
        return record(422, detailBody(QStringLiteral("Enter at least 6 characters")));
    }
    return record(500, QByteArray());
}
