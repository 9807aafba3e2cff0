/*
 * Builds a demo world whose partners add no waiting of their own, points the provisioning
 * dependencies at its addresses and netsh program, and reads its records between runs. The
 * functions that take a WorldThread pass a lambda to run(), which returns only after the lambda
 * has ended on the world's thread; that is why the lambdas may capture locals by reference.
 * prepareNextProvisioning empties the list that netshRecord counts, so those counts cover one
 * provisioning. claimsAnswered is not reset there, so a caller needs the difference of two
 * readings.
 */
#include "bench_world.h"

#include "world_file.h"

#include <QFileInfo>

namespace BenchWorld {

namespace {

// Every netsh run rewrites the world's state file under a lock file, both
// synced to disk; in memory they cost nothing, as the partners should here.
QString memoryBackedDirectory() {
    const QFileInfo shared(QStringLiteral("/dev/shm"));
    // Without a writable /dev/shm the result is a null string, which options() hands on as
    // directoryBase.
    return shared.isDir() && shared.isWritable() ? shared.filePath() : QString();
}

} // namespace

SimulatedWorld::Options options() {
    SimulatedWorld::Options options = SimulatedWorld::demoOptions();
    options.directoryBase = memoryBackedDirectory();
    options.onlineDelay = std::chrono::milliseconds(0);
    // The benchmark takes the number of connect commands as the number of join checks, which holds
    // only while a join shows at the first reading.
    options.wifi.readingsUntilJoined = 1;
    // Windows is back on the usual network at once, so the cloud waits on nothing but the strip.
    options.homeRejoinDelay = std::chrono::milliseconds(0);
    return options;
}

ProvisionDependencies dependencies(const WorldDescription &world, std::shared_ptr<ApiClient> api,
                                   ProvisionTimings timings, std::chrono::milliseconds joinCheckInterval,
                                   const QString &temporaryDirectory) {
    // Default options, read only for their time limits: the probes and the strip connection keep
    // the product's limits while their addresses come from the world.
    const WifiWindowsService::Options productWifi;
    const ProvisionKorinService::Options productStrip;
    ProvisionDependencies dependencies;
    dependencies.api = std::move(api);
    dependencies.wifi.netshProgram = world.netshProgram;
    // No settings page is opened on the road the benchmark takes.
    dependencies.wifi.commandProgram = QStringLiteral("/bin/true");
    dependencies.wifi.stripProbe =
        TcpEndpoint{world.stripSetupHost, world.stripSetupPort, productWifi.stripProbe.timeLimit};
    dependencies.wifi.internetProbe =
        TcpEndpoint{world.internetProbeHost, world.internetProbePort, productWifi.internetProbe.timeLimit};
    dependencies.wifi.joinCheckInterval = joinCheckInterval;
    dependencies.wifi.temporaryDirectory = temporaryDirectory;
    dependencies.strip.stripAddress = world.stripSetupHost;
    dependencies.strip.stripPort = world.stripSetupPort;
    dependencies.strip.connectLimit = productStrip.connectLimit;
    dependencies.strip.replyLimit = productStrip.replyLimit;
    dependencies.timings = timings;
    return dependencies;
}

bool prepareNextProvisioning(WorldThread &world, QString &error) {
    bool prepared = false;
    world.run([&prepared, &error](SimulatedWorld &simulated) {
        simulated.strip().factoryReset();
        prepared = simulated.editWifi(
            [](World &wifi) {
                wifi.invocations.clear();
                wifi.addedDocuments.clear();
            },
            error);
    });
    return prepared;
}

NetshRecord netshRecord(WorldThread &world) {
    NetshRecord record;
    world.run([&record](SimulatedWorld &simulated) {
        QString error;
        const std::optional<World> wifi = WorldFile::load(simulated.wifiStatePath(), error);
        // A state file that does not load leaves both counts at 0, and the error text goes no
        // further than this lambda.
        if (!wifi)
            return;
        record.runs = int(wifi->invocations.size());
        for (const QStringList &invocation : wifi->invocations) {
            // mid() returns a shorter list when there are fewer than two arguments, so no length
            // check is needed. "wlan connect name=x" adds to both counts, "wlan show interfaces"
            // to runs alone.
            if (invocation.mid(0, 2) == QStringList({QStringLiteral("wlan"), QStringLiteral("connect")}))
                ++record.connectCommands;
        }
    });
    return record;
}

int claimsAnswered(WorldThread &world) {
    int claims = 0;
    world.run([&claims](SimulatedWorld &simulated) { claims = int(simulated.cloud().claims().size()); });
    return claims;
}

} // namespace BenchWorld
