#pragma once

#include <QString>

// WLAN profile documents for `netsh wlan add profile`. Profile name and SSID
// are both the SSID, so later commands can address the profile by it. The
// SSID is also given as its UTF-8 bytes in hexadecimal (`<hex>`, before
// `<name>`): without it Windows turns the name into the SSID by a Unicode to
// ASCII conversion, and a network named in Arabic could never be joined.

// The five XML special characters as entities; the ampersand first, so the
// entities written afterwards are not escaped again. A carriage return becomes
// a character reference, so it reads back as itself. Characters that XML 1.0
// cannot carry at all (controls other than tab, line feed and carriage return;
// U+FFFE, U+FFFF) stay as they are: the document is then not well-formed and
// Windows refuses the profile, rather than storing one for another name or key.
QString escapeXml(const QString &text);

// An open network without encryption (strips, and routers without a password).
QString openProfileXml(const QString &ssid);

// The SSID's UTF-8 bytes as upper-case hexadecimal digits.
QString ssidHex(const QString &ssid);

// WPA2-Personal with AES; a key of 64 hexadecimal digits goes in as the raw
// network key, anything else as an unprotected pass phrase.
QString wpa2ProfileXml(const QString &ssid, const QString &password);
