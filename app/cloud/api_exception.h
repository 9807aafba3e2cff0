#pragma once

#include <QString>

#include <stdexcept>

// A non-success answer of the cloud service: the error text chosen from the
// response body (or "http_" + status) and the HTTP status code. `structured`
// tells that the detail was a list or an object (a validation report, say),
// whose text is for the log, never for the screen.
class ApiException : public std::runtime_error {
public:
    ApiException(const QString &message, int statusCode, bool structured = false)
        : std::runtime_error(message.toStdString())
        , message(message)
        , statusCode(statusCode)
        , structured(structured) {}

    QString message;
    int statusCode;
    bool structured;
};
