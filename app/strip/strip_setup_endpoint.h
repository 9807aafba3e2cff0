#pragma once

#include <QtGlobal>

// Where a strip in pairing mode listens for setup commands: its own address on
// its temporary access point.
namespace StripSetupEndpoint {

inline constexpr char address[] = "192.168.1.1";
inline constexpr quint16 port = 30300;

} // namespace StripSetupEndpoint
