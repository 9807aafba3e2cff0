#pragma once

#include "world.h"

#include <QByteArray>

#include <stdexcept>

// The document does not follow the WLAN profile schema.
class ProfileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a WLAN profile document as `netsh wlan add profile` does: the
// version 1 namespace, the elements name, SSIDConfig, connectionType,
// connectionMode and MSM in that order, and a pass phrase of 8 to 63 ASCII
// characters for WPA2-Personal. Throws ProfileFormatError.
Profile parseProfileDocument(const QByteArray &document);
