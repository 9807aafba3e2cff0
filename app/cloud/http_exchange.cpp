#include "http_exchange.h"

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

} // namespace

QCoro::Task<HttpResponse> postOnce(QUrl url, HttpHeaders headers, QByteArray body,
                                   std::chrono::milliseconds timeLimit) {
    std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);

    std::unique_ptr<QNetworkReply, DeleteLater> reply(manager->post(request, body));

    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the limit is a promise.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&timedOut, raw = reply.get()] {
        timedOut = true;
        raw->abort();
    });
    deadline.start(timeLimit);

    co_await reply.get();
    deadline.stop();

    if (timedOut) {
        throw NetworkError(QStringLiteral("The cloud service did not answer within %1 seconds.")
                               .arg(double(timeLimit.count()) / 1000.0));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportFailure(reply->error()) || !status.isValid())
        throw NetworkError(reply->errorString());

    HttpResponse response;
    response.statusCode = status.toInt();
    response.contentType = reply->rawHeader("Content-Type");
    response.body = reply->readAll();
    co_return response;
}
