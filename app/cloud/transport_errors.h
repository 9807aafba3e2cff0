#pragma once

#include <QString>

#include <stdexcept>

// Failures of an exchange with the cloud that are not answers of the service.
// Each carries a readable description as its text; they are deliberately not
// ApiException, so callers can tell "the server said no" from "no answer".

// No usable answer: time-out, refused connection, name lookup, TLS.
class NetworkError : public std::runtime_error {
public:
    explicit NetworkError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};

// The response bytes are not valid in the charset the response declared.
class ResponseDecodingError : public std::runtime_error {
public:
    explicit ResponseDecodingError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};

// A JSON value of the response has a type the call cannot use.
class ResponseTypeError : public std::runtime_error {
public:
    explicit ResponseTypeError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};
