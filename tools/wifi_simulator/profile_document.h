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
// connectionMode and MSM in that order, and for WPA2-Personal a pass phrase
// of 8 to 63 ASCII characters or a raw network key of 64 hexadecimal digits.
// The SSID is the one the hex element spells in UTF-8; without it, the name
// converted to ASCII, every other character becoming "?". Throws
// ProfileFormatError.
Profile parseProfileDocument(const QByteArray &document);
