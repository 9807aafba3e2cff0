#pragma once

#include "strip/strip_setup_endpoint.h"
#include "tcp_probe.h"

#include <QString>

// Every strip in pairing mode opens an access point named with this prefix
// followed by its hexadecimal serial.
inline const QString stripSsidPrefix = QStringLiteral("MERAK_TAP_");
// How the texts name any strip network.
inline const QString stripSsidPattern = stripSsidPrefix + u'*';

// The strip's setup service on its own access point, probed for 2 seconds.
inline TcpEndpoint stripSetupEndpoint() {
    using namespace std::chrono_literals;
    return TcpEndpoint{QString::fromLatin1(StripSetupEndpoint::address), StripSetupEndpoint::port, 2s};
}
