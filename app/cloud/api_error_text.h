#pragma once

#include <QString>

#include <exception>

// The one Arabic message shown to the user for any failure of a cloud call:
// known English details of the service are recognised by a fixed table, then
// the status markers http_401 and http_429; anything else is shown as it is.
QString apiErrorText(const std::exception &failure);
QString apiErrorText(const std::exception_ptr &failure);
