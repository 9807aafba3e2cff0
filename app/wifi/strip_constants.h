#pragma once

#include "tcp_probe.h"

#include <QString>

// Every strip in pairing mode opens an access point named with this prefix
// followed by its hexadecimal serial.
inline const QString stripSsidPrefix = QStringLiteral("MERAK_TAP_");

// The strip's setup service on its own access point.
inline TcpEndpoint stripSetupEndpoint() {
    using namespace std::chrono_literals;
    return TcpEndpoint{QStringLiteral("192.168.1.1"), 30300, 2s};
}
