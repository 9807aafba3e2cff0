#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// What the cloud client needs of one HTTP response.
struct HttpResponse {
    int statusCode = 0;
    QByteArray contentType;
    QByteArray body;
};

// No answer of the cloud service comes near this; a bigger body is not read.
inline constexpr qsizetype maximumResponseBodySize = 1024 * 1024;

// One POST on a connection of its own. The time limit covers the whole exchange,
// from sending until the last body byte. Redirects are not followed: a 3xx is
// a response like any other status. Throws NetworkError when no complete
// response arrived (time-out, connection, name lookup, TLS), and
// ResponseTooLargeError for a body past maximumResponseBodySize; an HTTP error
// status is a response, not a failure.
QCoro::Task<HttpResponse> postOnce(QUrl url, HttpHeaders headers, QByteArray body,
                                   std::chrono::milliseconds timeLimit);
