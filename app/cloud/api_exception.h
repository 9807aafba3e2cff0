#pragma once

#include <QString>

#include <stdexcept>

// A non-success answer of the cloud service: the error text chosen from the
// response body (or "http_" + status) and the HTTP status code.
class ApiException : public std::runtime_error {
public:
    ApiException(const QString &message, int statusCode)
        : std::runtime_error(message.toStdString())
        , message(message)
        , statusCode(statusCode) {}

    QString message;
    int statusCode;
};
