#pragma once

#include "world_thread.h"

#include "provision/provision_page_state.h"

#include <QString>

#include <chrono>
#include <memory>

// The world the provisioning benchmark runs against: the demo world with
// partners that answer at once. Each join shows on the first look at the
// current SSID and the strip comes online as soon as it has its settings, so a
// provisioning needs exactly one join check per network joined and no pause
// between claims unless the cloud answers "not yet".
namespace BenchWorld {

SimulatedWorld::Options options();

// The screen's dependencies pointed at the world, with the given waits.
ProvisionDependencies dependencies(const WorldDescription &world, std::shared_ptr<ApiClient> api,
                                   ProvisionTimings timings, std::chrono::milliseconds joinCheckInterval,
                                   const QString &temporaryDirectory);

// Between two provisionings: the strip back to factory settings and pairing
// mode, the Wi-Fi world's record of commands and documents cleared.
bool prepareNextProvisioning(WorldThread &world, QString &error);

// The netsh runs since the last preparation, and how many of them were
// "wlan connect" commands (the networks joined).
struct NetshRecord {
    int runs = 0;
    int connectCommands = 0;
};
NetshRecord netshRecord(WorldThread &world);
// Claims the cloud has answered since it started.
int claimsAnswered(WorldThread &world);

} // namespace BenchWorld
