#pragma once

#include <QString>

#include <exception>

// The one Arabic message shown to the user for any failure of a cloud call:
// known English details of the service are recognised by a fixed table, then
// the statuses 401 and 429; a detail that is a list or an object and matches
// no key gives the general message (the detail goes to the log); a
// connection that gave no answer (name lookup, refusal, time-out, TLS, a
// refused certificate) or an answer the client could not use is told in one
// sentence per kind, with the platform's own words after it in parentheses;
// anything else is shown as it is.
QString apiErrorText(const std::exception &failure);
QString apiErrorText(const std::exception_ptr &failure);
