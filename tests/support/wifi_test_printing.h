/*
 * Overloads that QCOMPARE picks up to print Wi-Fi values when a comparison fails. Qt Test frees
 * each returned string with delete[], so every path returns a fresh qstrdup copy, never a bare
 * literal.
 */
#pragma once

#include "wifi/wifi_types.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// Readable names for the Wi-Fi readings in failed comparisons.

inline char *toString(const WifiCheck &check) {
    switch (check) {
    case WifiCheck::ok:
        return qstrdup("ok");
    case WifiCheck::noAdapter:
        return qstrdup("noAdapter");
    case WifiCheck::needsLocationPermission:
        return qstrdup("needsLocationPermission");
    case WifiCheck::error:
        return qstrdup("error");
    }
    // Reached only by a value outside the enumerators listed above.
    return qstrdup("?");
}

inline char *toString(const RouterBand &band) {
    switch (band) {
    case RouterBand::ok:
        return qstrdup("ok");
    case RouterBand::only5Ghz:
        return qstrdup("only5Ghz");
    case RouterBand::only6Ghz:
        return qstrdup("only6Ghz");
    case RouterBand::only5And6Ghz:
        return qstrdup("only5And6Ghz");
    case RouterBand::notFound:
        return qstrdup("notFound");
    case RouterBand::unknown:
        return qstrdup("unknown");
    }
    return qstrdup("?");
}

inline char *toString(const RouterVerifyResult &result) {
    // The leading QByteArray turns each + into an append; two plain literals cannot be added.
    return qstrdup(QByteArray("{connected: ") + (result.connected ? "true" : "false") +
                   ", internet: " + (result.internet ? "true" : "false") + "}");
}

// Quotes set an empty text, printed as "", apart from no text, printed as none.
inline char *toString(const std::optional<QString> &text) {
    return qstrdup(text ? ('"' + text->toUtf8() + '"').constData() : "none");
}
