#pragma once

#include <QString>

// WLAN profile documents for `netsh wlan add profile`. Profile name and SSID
// are both the SSID, so later commands can address the profile by it.

// The five XML special characters as entities; the ampersand first, so the
// entities written afterwards are not escaped again.
QString escapeXml(const QString &text);

// An open network without encryption (strips, and routers without a password).
QString openProfileXml(const QString &ssid);

// WPA2-Personal with AES, the password as an unprotected pass phrase.
QString wpa2ProfileXml(const QString &ssid, const QString &password);
