#pragma once

#include <QString>

#include <exception>

// The one Arabic message shown to the user for any failure of a cloud call:
// known English details of the service are recognised by a fixed table, then
// the status markers http_401 and http_429; a connection that gave no answer
// (name lookup, refusal, time-out, TLS) is told in one sentence per kind,
// with the platform's own words after it in parentheses; anything else is
// shown as it is.
QString apiErrorText(const std::exception &failure);
QString apiErrorText(const std::exception_ptr &failure);

// " (" + the failure's own text, isolated in its direction, + ")"; empty when
// it has none. For Arabic lines that keep the platform's words.
QString platformTextAside(const std::exception &failure);
