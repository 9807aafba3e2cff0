#pragma once

#include <QString>

// The two forms a WPA2-Personal key takes (IEEE 802.11i): a pass phrase of
// 8 to 63 printable ASCII characters, or the raw key of 256 bits written as
// 64 hexadecimal digits.
bool isPassPhrase(const QString &key);
bool isRawKey(const QString &key);
