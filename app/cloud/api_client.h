#pragma once

#include "http_exchange.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

// The program's only link to the cloud account service: sign-in (which keeps
// the access token in memory only), account creation and the claim of a strip
// by its serial. A non-success status raises ApiException; failures of the
// exchange itself raise the errors of transport_errors.h.
class ApiClient {
public:
    struct Options {
        QUrl baseUrl;                                // empty: the built-in cloud address
        std::chrono::milliseconds timeLimit{12'000}; // whole exchange, per call
    };

    ApiClient();
    explicit ApiClient(Options options);

    QCoro::Task<> login(QString username, QString password);
    // "register" is a C++ keyword.
    QCoro::Task<> register_(QString email, QString password);
    QCoro::Task<QJsonObject> claimByMac(QString mac);

    std::optional<QString> token() const;

    // Header set of authorised calls.
    HttpHeaders _headers() const;
    // Response text to JSON object; never fails.
    static QJsonObject _decode(const QString &body);
    // The error text of a failed response.
    static QString _detail(const QJsonObject &object, int status);
    // The sign-in form body, percent-encoded as the service expects.
    static QByteArray signInForm(const QString &username, const QString &password);
    static QByteArray compactJson(const QJsonObject &object);

private:
    // Shared with running calls, so a call that resumes after the client is
    // gone still has what it writes to.
    struct Session {
        std::optional<QString> token;
    };

    QUrl endpoint(const QString &path) const;

    Options m_options;
    std::shared_ptr<Session> m_session = std::make_shared<Session>();
};
