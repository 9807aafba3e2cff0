#pragma once

#include <QString>

// A strip access point found by a scan; its SSID always begins with the strip prefix.
struct StripNetwork {
    QString ssid;

    friend bool operator==(const StripNetwork &, const StripNetwork &) = default;
};

// Whether the Wi-Fi state can be read at all on this PC.
enum class WifiCheck {
    ok,
    noAdapter,
    needsLocationPermission,
    error,
};

// Whether the router can be used by the strip, which only has a 2.4 GHz radio.
// The three "only" values say which higher bands its access points use.
enum class RouterBand {
    ok,
    only5Ghz,
    only6Ghz,
    only5And6Ghz,
    notFound,
    unknown,
};

// Outcome of a router test. Only (true, true), (true, false) and (false, false) occur.
struct RouterVerifyResult {
    bool connected = false;
    bool internet = false;

    friend bool operator==(const RouterVerifyResult &, const RouterVerifyResult &) = default;
};
