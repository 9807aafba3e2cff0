#include "http_exchange.h"

#include "certificate_failure.h"
#include "transport_errors.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace {

// Objects Qt may still touch after the coroutine resumes are released through
// the event loop, never deleted in place.
struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

bool isTransportFailure(QNetworkReply::NetworkError error) {
    // Qt's codes below 200 are connection and proxy failures; the ranges above
    // describe HTTP error statuses, which still carry a complete response.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

NetworkError::Kind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return NetworkError::Kind::hostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return NetworkError::Kind::refused;
    case QNetworkReply::TimeoutError:
        return NetworkError::Kind::timedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return NetworkError::Kind::secureChannel;
    default:
        return NetworkError::Kind::other;
    }
}

} // namespace

QCoro::Task<HttpResponse> postOnce(QUrl url, HttpHeaders headers, QByteArray body,
                                   std::chrono::milliseconds timeLimit) {
    std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // A redirect would carry the body, the password included, to an address
    // nobody chose; it is answered as the failure it is here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply, DeleteLater> reply(manager->post(request, body));

    bool timedOut = false;
    bool tooLarge = false;
    QByteArray received;
    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the limit is a promise.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&timedOut, raw = reply.get()] {
        timedOut = true;
        raw->abort();
    });
    // The body is taken as it arrives, so nothing but `received` ever holds
    // it, and a body past the limit ends the exchange at once. The timer is
    // the context: it goes with this frame.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &deadline,
                     [&received, &tooLarge, raw = reply.get()] {
                         received += raw->read(maximumResponseBodySize + 1 - received.size());
                         if (received.size() > maximumResponseBodySize) {
                             tooLarge = true;
                             raw->abort();
                         }
                     });
    // Which certificate checks failed, to tell a wrong clock from a server
    // that is not the service; the handshake then fails on its own.
    QList<QSslError> certificateErrors;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, &deadline,
                     [&certificateErrors](const QList<QSslError> &errors) { certificateErrors += errors; });
    deadline.start(timeLimit);

    co_await reply.get();
    deadline.stop();

    if (timedOut) {
        throw NetworkError(NetworkError::Kind::timedOut,
                           QStringLiteral("The cloud service did not answer within %1 seconds.")
                               .arg(double(timeLimit.count()) / 1000.0));
    }
    if (!tooLarge && reply->isOpen())
        received += reply->read(maximumResponseBodySize + 1 - received.size());
    if (tooLarge || received.size() > maximumResponseBodySize) {
        throw ResponseTooLargeError(QStringLiteral("The cloud service's answer is larger than %1 bytes.")
                                        .arg(maximumResponseBodySize));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        throw NetworkError(secureFailureKind(certificateErrors), reply->errorString());
    if (isTransportFailure(reply->error()) || !status.isValid())
        throw NetworkError(kindOf(reply->error()), reply->errorString());

    HttpResponse response;
    response.statusCode = status.toInt();
    response.contentType = reply->rawHeader("Content-Type");
    response.body = std::move(received);
    co_return response;
}
