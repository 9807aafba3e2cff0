#pragma once

#include <QString>

#include <stdexcept>

// Failures of an exchange with the cloud that are not answers of the service.
// Each carries a readable description as its text; they are deliberately not
// ApiException, so callers can tell "the server said no" from "no answer".

// No usable answer: time-out, refused connection, name lookup, TLS. The kind
// tells which, so the user can be told what to look at; the description is
// the platform's own words.
class NetworkError : public std::runtime_error {
public:
    enum class Kind {
        hostNotFound,        // the name of the service could not be looked up
        refused,             // nothing accepted the connection
        timedOut,            // no complete answer within the time limit
        secureChannel,       // the TLS handshake failed, no certificate refused
        certificateIdentity, // the certificate does not show the server to be the service
        certificateDate,     // the certificate is outside its validity dates
        other,               // the connection broke or could not be made for another reason
    };

    NetworkError(Kind kind, const QString &description)
        : std::runtime_error(description.toStdString())
        , kind(kind) {}

    Kind kind;
};

// The response bytes are not valid in the charset the response declared.
class ResponseDecodingError : public std::runtime_error {
public:
    explicit ResponseDecodingError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};

// The response body is larger than any answer of the service can be; the
// exchange was abandoned before it was all read.
class ResponseTooLargeError : public std::runtime_error {
public:
    explicit ResponseTooLargeError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};

// A JSON value of the response has a type the call cannot use.
class ResponseTypeError : public std::runtime_error {
public:
    explicit ResponseTypeError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};
