// State-level provisionings against a simulated world on its own thread, for
// scripts/bench. Every report is one JSON line on standard output.
//
//   ravlo_bench_provisioning memory RUNS
//       no waits on the road (join checks and claim pauses of 0 ms); resident
//       memory before the first provisioning and after each one, the screen
//       reset (its log cleared) after each
//   ravlo_bench_provisioning timing RUNS SCALE
//       the product's waits times SCALE: RUNS provisionings timed against the
//       waits they required, then RUNS more with a 1 ms probe timer noting how
//       long the event loop was kept busy
#include "bench_measures.h"
#include "bench_world.h"
#include "loop_stall_probe.h"
#include "provisioning_run.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// A provisioning that has not ended by then is stuck: the benchmark fails.
constexpr auto benchTimeLimit = 10min;

struct BenchSettings {
    QString mode;
    int runs = 0;
    double scale = 1.0;
};

std::chrono::milliseconds scaled(std::chrono::milliseconds wait, double scale) {
    return std::chrono::milliseconds(std::llround(double(wait.count()) * scale));
}

// The product's waits, all scaled alike.
ProvisionTimings scaledTimings(double scale) {
    const ProvisionTimings product;
    ProvisionTimings timings = product;
    timings.ssidRefresh = scaled(product.ssidRefresh, scale);
    timings.countdownTick = scaled(product.countdownTick, scale);
    timings.claimPause = scaled(product.claimPause, scale);
    return timings;
}

// Nothing to wait for on the road; the periodic SSID refresh and the countdown
// run as in the product.
ProvisionTimings instantTimings() {
    ProvisionTimings timings;
    timings.claimPause = 0ms;
    return timings;
}

std::shared_ptr<ApiClient> cloudClient(const QUrl &baseUrl) {
    ApiClient::Options options;
    options.baseUrl = baseUrl;
    return std::make_shared<ApiClient>(options);
}

void exportWorldEnvironment(const WorldDescription &world) {
    for (const auto &[name, value] : world.environment())
        qputenv(name.toLatin1().constData(), QFile::encodeName(value));
}

int failed(const QString &what) {
    std::fprintf(stderr, "ravlo_bench_provisioning: %s\n", qPrintable(what));
    return 1;
}

void reportMemory(const QList<qint64> &resident) {
    QJsonArray values;
    for (const qint64 kibibytes : resident)
        values.append(kibibytes);
    BenchMeasures::printReport(
        {{QStringLiteral("mode"), QStringLiteral("memory")}, {QStringLiteral("residentKib"), values}});
}

void reportOverhead(const ProvisioningRun &run, std::chrono::nanoseconds required,
                    const BenchWorld::NetshRecord &netsh, int pauses) {
    BenchMeasures::printReport({{QStringLiteral("mode"), QStringLiteral("overhead")},
                                {QStringLiteral("wallNs"), qint64(run.wallNanoseconds)},
                                {QStringLiteral("requiredNs"), qint64(required.count())},
                                {QStringLiteral("uiThreadNs"), qint64(run.uiThreadNanoseconds)},
                                {QStringLiteral("processNs"), qint64(run.processNanoseconds)},
                                {QStringLiteral("childrenNs"), qint64(run.childrenNanoseconds)},
                                {QStringLiteral("netshRuns"), netsh.runs},
                                {QStringLiteral("joinChecks"), netsh.connectCommands},
                                {QStringLiteral("claimPauses"), pauses}});
}

void reportStalls(const ProvisioningRun &run, const LoopStallProbe &probe) {
    BenchMeasures::printReport({{QStringLiteral("mode"), QStringLiteral("stalls")},
                                {QStringLiteral("wallNs"), qint64(run.wallNanoseconds)},
                                {QStringLiteral("longestGapNs"), qint64(probe.longestGap())},
                                {QStringLiteral("p99GapNs"), qint64(probe.gapPercentile(0.99))},
                                {QStringLiteral("longestBusyGapNs"), qint64(probe.longestBusyGap())},
                                {QStringLiteral("gaps"), qint64(probe.gaps().size())}});
}

// Back to the start for the next provisioning, as "ربط مشترك آخر" does, with a
// new strip in pairing mode.
bool startOver(ProvisionPageState &state, WorldThread &world, QString &error) {
    state._reset();
    return BenchWorld::prepareNextProvisioning(world, error);
}

QCoro::Task<int> measureMemory(ProvisionPageState &state, WorldThread &world, RouterCredentials router,
                               int runs) {
    QList<qint64> resident;
    resident.append(BenchMeasures::residentKibibytes());
    for (int run = 0; run < runs; ++run) {
        const ProvisioningRun outcome = co_await provisionOnce(&state, router);
        if (!outcome.failure.isEmpty())
            co_return failed(outcome.failure);
        QString error;
        if (!startOver(state, world, error))
            co_return failed(error);
        resident.append(BenchMeasures::residentKibibytes());
    }
    reportMemory(resident);
    co_return 0;
}

QCoro::Task<int> measureTiming(ProvisionPageState &state, WorldThread &world, RouterCredentials router,
                               int runs, std::chrono::milliseconds joinCheck,
                               std::chrono::milliseconds claimPause) {
    LoopStallProbe probe;
    for (int run = 0; run < 2 * runs; ++run) {
        const bool probed = run >= runs;
        const int claimsBefore = BenchWorld::claimsAnswered(world);
        if (probed)
            probe.start();
        const ProvisioningRun outcome = co_await provisionOnce(&state, router);
        probe.stop();
        if (!outcome.failure.isEmpty())
            co_return failed(outcome.failure);
        if (probed) {
            reportStalls(outcome, probe);
        } else {
            // One join check per network joined, as the world shows a join at the first look.
            const BenchWorld::NetshRecord netsh = BenchWorld::netshRecord(world);
            // Every claim but the last, which found the strip online, is followed by the pause.
            const int pauses = BenchWorld::claimsAnswered(world) - claimsBefore - 1;
            reportOverhead(outcome, netsh.connectCommands * joinCheck + pauses * claimPause, netsh, pauses);
        }
        QString error;
        if (!startOver(state, world, error))
            co_return failed(error);
    }
    co_return 0;
}

QCoro::Task<int> runBench(BenchSettings settings) {
    WorldThread world(BenchWorld::options());
    QString error;
    if (!world.start(error))
        co_return failed(error);
    const WorldDescription description = world.description();
    exportWorldEnvironment(description);
    QTemporaryDir scratch;
    const std::shared_ptr<ApiClient> api = cloudClient(description.cloudBaseUrl);
    co_await api->login(description.accountEmail, description.accountPassword);

    const bool timing = settings.mode == QStringLiteral("timing");
    const ProvisionTimings timings = timing ? scaledTimings(settings.scale) : instantTimings();
    const std::chrono::milliseconds joinCheck =
        timing ? scaled(WifiWindowsService::Options().joinCheckInterval, settings.scale) : 0ms;
    ProvisionPageState state(BenchWorld::dependencies(description, api, timings, joinCheck, scratch.path()));
    state.start();
    RouterCredentials router;
    router.ssid = description.routerSsid;
    router.passphrase = description.routerPassphrase;
    if (timing)
        co_return co_await measureTiming(state, world, router, settings.runs, joinCheck, timings.claimPause);
    co_return co_await measureMemory(state, world, router, settings.runs);
}

QCoro::Task<> runAndQuit(BenchSettings settings) {
    int exitCode = 1;
    try {
        exitCode = co_await runBench(settings);
    } catch (const std::exception &error) {
        exitCode = failed(QString::fromLocal8Bit(error.what()));
    }
    QCoreApplication::exit(exitCode);
}

std::optional<BenchSettings> settingsFrom(const QStringList &arguments) {
    BenchSettings settings;
    settings.mode = arguments.value(1);
    bool runsRead = false;
    settings.runs = arguments.value(2).toInt(&runsRead);
    if (!runsRead || settings.runs < 1)
        return std::nullopt;
    if (settings.mode == QStringLiteral("memory") && arguments.size() == 3)
        return settings;
    bool scaleRead = false;
    settings.scale = arguments.value(3).toDouble(&scaleRead);
    if (settings.mode == QStringLiteral("timing") && arguments.size() == 4 && scaleRead && settings.scale > 0)
        return settings;
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication application(argc, argv);
    const std::optional<BenchSettings> settings = settingsFrom(QCoreApplication::arguments());
    if (!settings) {
        std::fprintf(stderr, "usage: ravlo_bench_provisioning memory RUNS\n"
                             "       ravlo_bench_provisioning timing RUNS SCALE\n");
        return 2;
    }
    QTimer::singleShot(0, [settings] { runAndQuit(*settings); });
    QTimer::singleShot(benchTimeLimit, [] {
        std::fprintf(stderr, "ravlo_bench_provisioning: no end after %lld minutes\n",
                     static_cast<long long>(benchTimeLimit.count()));
        std::_Exit(3);
    });
    return application.exec();
}
