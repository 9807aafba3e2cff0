#pragma once

#include "simulated_world.h"
#include "strip/provision_service.h"
#include "wifi/wifi_windows_service.h"
#include "world_file.h"

#include <chrono>
#include <memory>

// A simulated world started in the test's own process, and the app's
// services pointed at it as the app would be.

// A started world whose netsh simulator runs find it through the
// environment; none, with the reason, when it did not start.
inline std::unique_ptr<SimulatedWorld> startedWorld(const SimulatedWorld::Options &options, QString &error) {
    auto world = std::make_unique<SimulatedWorld>(options);
    if (!world->start(error))
        return nullptr;
    world->exportEnvironment();
    return world;
}

// Ends the world and takes it out of the environment again.
inline void endWorld(std::unique_ptr<SimulatedWorld> &world) {
    world.reset();
    qunsetenv(WorldFile::stateVariable);
    qunsetenv(WorldFile::noticeVariable);
}

// The app's Wi-Fi service on the world: its netsh simulator, its probes, and
// its directory for the profile files.
inline WifiWindowsService wifiServiceOn(const SimulatedWorld &world) {
    using namespace std::chrono_literals;
    const WorldDescription description = world.description();
    WifiWindowsService::Options options;
    options.netshProgram = description.netshProgram;
    options.stripProbe = TcpEndpoint{description.stripSetupHost, description.stripSetupPort, 1s};
    options.internetProbe = TcpEndpoint{description.internetProbeHost, description.internetProbePort, 1s};
    options.joinCheckInterval = 5ms;
    options.temporaryDirectory = world.directory();
    return WifiWindowsService(options);
}

// The strip setup service's address in the world, everything else as the app's defaults.
inline ProvisionKorinService::Options stripOptionsOf(const SimulatedWorld &world) {
    const WorldDescription description = world.description();
    ProvisionKorinService::Options options;
    options.stripAddress = description.stripSetupHost;
    options.stripPort = description.stripSetupPort;
    return options;
}
