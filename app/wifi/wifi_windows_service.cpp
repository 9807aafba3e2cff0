#include "wifi_windows_service.h"

#include "common/precise_sleep.h"
#include "left_behind_cleanup.h"
#include "netsh_arguments.h"
#include "netsh_output_parsers.h"
#include "process_runner.h"
#include "router_stay.h"
#include "temporary_profile_file.h"
#include "wifi_log_lines.h"
#include "wlan_profile_xml.h"

#include <exception>

// QCoro's tasks start at once, and every operation reads the service only
// before its first wait: it hands a copy of the options to what it awaits, or
// keeps its own copy when it waits more than once. So a call may go on after
// the service is gone.
using Options = WifiWindowsService::Options;

namespace {

// Looks at the current SSID this many times before giving up on a join.
constexpr int stripJoinChecks = 10;
constexpr int routerJoinChecks = 20;

const QString wifiSettingsPage = QStringLiteral("ms-settings:network-wifi");
const QString locationSettingsPage = QStringLiteral("ms-settings:privacy-location");

void write(const LogCallback &log, const QString &line) {
    if (log)
        log(line);
}

QString errorText(const std::exception &error) {
    return QString::fromStdString(error.what());
}

void openSettingsPage(const Options &options, const QString &page) {
    // The empty item is the window title that "start" takes from its first
    // quoted argument.
    startDetachedIgnoringErrors(options.commandProgram,
                                {QStringLiteral("/c"), QStringLiteral("start"), QString(), page});
}

// No listing of netsh comes near this.
constexpr qsizetype netshOutputLimit = 1024 * 1024;

ProcessLimits netshLimits(const Options &options) {
    ProcessLimits limits;
    limits.timeLimit = options.netshTimeLimit;
    limits.outputLimit = netshOutputLimit;
    return limits;
}

QCoro::Task<ProcessResult> netsh(Options options, QStringList arguments) {
    // Named, not temporaries of the awaited call: GCC 12 may destroy those twice.
    const ProcessLimits limits = netshLimits(options);
    std::shared_ptr<ProcessGroup> group = options.joins ? options.joins->processes() : nullptr;
    co_return co_await runProcess(options.netshProgram, std::move(arguments), limits, std::move(group));
}

// Registers a join with the service's clean-ups, so it is undone if the
// screen or the program ends first.
std::shared_ptr<JoinCleanups::Pending> beginJoin(const Options &options, const QString &profileName) {
    if (!options.joins)
        return std::make_shared<JoinCleanups::Pending>(options.netshProgram, profileName,
                                                       options.leftBehindRecordPath);
    return options.joins->begin(options.netshProgram, profileName, options.leftBehindRecordPath);
}

QCoro::Task<std::optional<JoinedNetwork>> readJoinedNetwork(Options options) {
    try {
        const ProcessResult result = co_await netsh(options, NetshArguments::showInterfaces());
        co_return joinedNetworkFrom(result.standardOutput);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> readCurrentSsid(Options options) {
    const std::optional<JoinedNetwork> joined = co_await readJoinedNetwork(options);
    co_return joined ? std::optional(joined->ssid) : std::nullopt;
}

// The plain listing runs first and is not read; only the detailed one is.
QCoro::Task<ProcessResult> scan(Options options) {
    co_await netsh(options, NetshArguments::showNetworks());
    co_return co_await netsh(options, NetshArguments::showNetworksWithAccessPoints());
}

// Looks at the current network up to `checks` times, each after the
// join-check pause; gives up as soon as the clean-up has taken the join over.
// With a profile name, the PC must also report that it joined through that
// profile: Windows may rejoin the SSID through another one it remembers.
QCoro::Task<bool> waitUntilJoined(Options options, QString ssid, std::optional<QString> profile, int checks,
                                  std::shared_ptr<JoinCleanups::Pending> join, JoinProgress progress) {
    for (int check = 0; check < checks; ++check) {
        if (progress)
            progress(check + 1, checks);
        co_await sleepPrecisely(options.joinCheckInterval);
        if (join->takenOver())
            co_return false;
        const std::optional<JoinedNetwork> current = co_await readJoinedNetwork(options);
        if (join->takenOver())
            co_return false;
        // "show interfaces" is read trimmed, so a name with spaces around it shows without them.
        if (current && current->ssid == ssid.trimmed() &&
            (!profile || current->profile == profile->trimmed()))
            co_return true;
    }
    co_return false;
}

QString routerProfileXml(const QString &ssid, const QString &password) {
    return password.isEmpty() ? openProfileXml(ssid) : wpa2ProfileXml(ssid, password);
}

// Adds the router profile, joins and probes; everything up to the clean-up.
// Stops where it is once the clean-up has taken the join over.
QCoro::Task<RouterVerifyResult> tryRouter(Options options, QString ssid, QString password, LogCallback log,
                                          std::shared_ptr<JoinCleanups::Pending> join,
                                          JoinProgress progress) {
    co_await netsh(options, NetshArguments::deleteProfile(ssid));
    if (join->takenOver())
        co_return RouterVerifyResult();
    ProcessResult added;
    {
        // The file holds the password in plain text: it goes as soon as the
        // add step is over, whatever happened.
        TemporaryProfileFile file(options.temporaryDirectory, QStringLiteral("ravlo_router_"),
                                  options.leftBehindRecordPath);
        join->setDocumentPath(file.path());
        file.write(routerProfileXml(ssid, password));
        added = co_await netsh(options, NetshArguments::addProfile(file.path()));
    }
    if (join->takenOver())
        co_return RouterVerifyResult();
    if (added.exitCode != 0)
        write(log, WifiLogLines::routerProfileNotAdded(processTail(added)));
    write(log, WifiLogLines::tryingRouter(ssid));

    RouterVerifyResult result;
    const ProcessResult connected = co_await netsh(options, NetshArguments::connect(ssid));
    if (join->takenOver())
        co_return result;
    if (connected.exitCode != 0) {
        write(log, WifiLogLines::connectCommandFailed(processTail(connected)));
        co_return result;
    }
    // The router profile is named as the SSID; only a join through it proves the pass phrase.
    if (!co_await waitUntilJoined(options, ssid, ssid, routerJoinChecks, join, progress)) {
        if (!join->takenOver())
            write(log, WifiLogLines::routerJoinTimedOut());
        co_return result;
    }
    write(log, WifiLogLines::routerJoinedCheckingInternet(ssid));
    result.connected = true;
    result.internet = co_await tcpConnects(options.internetProbe);
    write(log, WifiLogLines::internetCheckResult(result.internet));
    co_return result;
}

} // namespace

WifiWindowsService::WifiWindowsService()
    : WifiWindowsService(Options{}) {}

WifiWindowsService::WifiWindowsService(Options options)
    : m_options(std::move(options)) {
    if (!m_options.joins)
        m_options.joins = std::make_shared<JoinCleanups>();
}

void WifiWindowsService::cleanUpJoins() const {
    m_options.joins->start();
}

QCoro::Task<ProcessResult> WifiWindowsService::runNetsh(QStringList arguments) const {
    return netsh(m_options, std::move(arguments));
}

QCoro::Task<std::optional<QString>> WifiWindowsService::currentSsid() const {
    return readCurrentSsid(m_options);
}

QCoro::Task<WifiCheck> WifiWindowsService::checkWifi() const {
    try {
        const ProcessResult result = co_await netsh(m_options, NetshArguments::showInterfaces());
        co_return wifiCheckFrom(result.exitCode, result.standardOutput, result.standardError);
    } catch (const std::exception &) {
        co_return WifiCheck::error;
    }
}

QCoro::Task<QList<StripNetwork>> WifiWindowsService::scanForStrips() const {
    try {
        const ProcessResult result = co_await scan(m_options);
        co_return stripNetworksFrom(result.standardOutput);
    } catch (const std::exception &) {
        co_return QList<StripNetwork>();
    }
}

QCoro::Task<RouterBand> WifiWindowsService::routerBand(QString ssid) const {
    try {
        const ProcessResult result = co_await scan(m_options);
        co_return routerBandFrom(result.standardOutput, ssid);
    } catch (const std::exception &) {
        co_return RouterBand::unknown;
    }
}

QCoro::Task<NetworkScan> WifiWindowsService::visibleNetworks() const {
    try {
        const ProcessResult result = co_await scan(m_options);
        const WifiCheck check = scanCheckFrom(result.exitCode, result.standardOutput, result.standardError);
        if (check != WifiCheck::ok)
            co_return NetworkScan{check, {}};
        co_return NetworkScan{check, visibleNetworksFrom(result.standardOutput)};
    } catch (const std::exception &) {
        co_return NetworkScan{WifiCheck::error, {}};
    }
}

QCoro::Task<bool> WifiWindowsService::isConnectedToStrip() const {
    const std::optional<QString> ssid = co_await readCurrentSsid(m_options);
    co_return ssid && ssid->startsWith(stripSsidPrefix);
}

QCoro::Task<> WifiWindowsService::disconnect() const {
    co_await netsh(m_options, NetshArguments::disconnect());
}

// Done once the page opener has been started or has failed to start.
QCoro::Task<> WifiWindowsService::openWifiSettings() const {
    openSettingsPage(m_options, wifiSettingsPage);
    co_return;
}

QCoro::Task<> WifiWindowsService::openLocationSettings() const {
    openSettingsPage(m_options, locationSettingsPage);
    co_return;
}

QCoro::Task<bool> WifiWindowsService::connectToStrip(QString ssid, LogCallback log,
                                                     JoinProgress progress) const {
    const Options options = m_options;
    // The strip profile stays by design; only the join itself is undone.
    const auto join = beginJoin(options, QString());
    std::optional<QString> failure;
    try {
        co_await netsh(options, NetshArguments::deleteProfile(ssid));
        ProcessResult connected;
        {
            TemporaryProfileFile file(options.temporaryDirectory, QStringLiteral("ravlo_wifi_profile_"),
                                      options.leftBehindRecordPath);
            file.write(openProfileXml(ssid));
            write(log, WifiLogLines::addingStripProfile(ssid));
            const ProcessResult added = co_await netsh(options, NetshArguments::addProfile(file.path()));
            if (added.exitCode != 0)
                write(log, WifiLogLines::stripProfileNotAdded(processTail(added)));
            write(log, WifiLogLines::connectingToStrip(ssid));
            connected = co_await netsh(options, NetshArguments::connect(ssid));
        }
        if (join->takenOver())
            co_return false;
        if (connected.exitCode != 0) {
            write(log, WifiLogLines::connectCommandFailed(processTail(connected)));
            co_return false;
        }
        // The strip is open: any profile of its name will do.
        if (co_await waitUntilJoined(options, ssid, std::nullopt, stripJoinChecks, join, progress))
            co_return true;
        if (!join->takenOver())
            write(log, WifiLogLines::stripJoinTimedOut(ssid));
        co_return false;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!join->takenOver())
        write(log, WifiLogLines::stripConnectionError(failure.value_or(QString())));
    co_return false;
}

QCoro::Task<std::optional<RouterVerifyResult>> WifiWindowsService::verifyRouter(QString ssid,
                                                                                QString password,
                                                                                LogCallback log,
                                                                                JoinProgress progress) const {
    const Options options = m_options;
    if (co_await checkWifi() != WifiCheck::ok)
        co_return std::nullopt;
    const QList<LeftBehind> leftByEarlierRuns = co_await cleanUpLeftBehind(options);
    if (!leftByEarlierRuns.isEmpty())
        write(log, WifiLogLines::leftBehindRemoved(leftByEarlierRuns));

    // Registered before the profile exists: it holds the pass phrase.
    const auto join = beginJoin(options, ssid);
    RouterVerifyResult result;
    std::optional<QString> failure;
    try {
        result = co_await tryRouter(options, ssid, password, log, join, progress);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    // The clean-up has already left the router and removed its profile.
    if (join->takenOver())
        co_return RouterVerifyResult();
    if (failure) {
        write(log, WifiLogLines::routerCheckError(*failure));
        result = RouterVerifyResult();
    }
    // Once anything was changed, leave the router and forget its profile. A
    // netsh that cannot be started here is passed on: the PC may still be on
    // the router network. Runs stopped by the clean-up were replaced by it.
    try {
        co_await netsh(options, NetshArguments::disconnect());
        co_await netsh(options, NetshArguments::deleteProfile(ssid));
    } catch (const std::exception &) {
        if (!join->takenOver())
            throw;
    }
    join->cleanedUp();
    co_return result;
}

QCoro::Task<std::shared_ptr<RouterStay>> WifiWindowsService::stayOnRouter(QString ssid, QString password,
                                                                          LogCallback log,
                                                                          JoinProgress progress) const {
    const Options options = m_options;
    if (co_await checkWifi() != WifiCheck::ok)
        co_return std::shared_ptr<RouterStay>();
    // What a run killed during an earlier stay left goes first, as before a verification.
    const QList<LeftBehind> leftByEarlierRuns = co_await cleanUpLeftBehind(options);
    if (!leftByEarlierRuns.isEmpty())
        write(log, WifiLogLines::leftBehindRemoved(leftByEarlierRuns));
    // The same join as the verification's, registered before the profile
    // exists and entered in the record of what joins leave behind until the
    // stay is left, however long it lasts.
    const auto join = beginJoin(options, ssid);
    auto stay = std::make_shared<RouterStay>(options, ssid, join);
    try {
        stay->setResult(co_await tryRouter(options, ssid, password, log, join, progress));
    } catch (const std::exception &error) {
        if (!join->takenOver())
            write(log, WifiLogLines::routerCheckError(errorText(error)));
    }
    co_return stay;
}

QCoro::Task<bool> probeStripPort(TcpEndpoint endpoint) {
    return tcpConnects(std::move(endpoint));
}
