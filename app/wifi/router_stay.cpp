#include "router_stay.h"

#include "netsh_arguments.h"

RouterStay::RouterStay(WifiWindowsService::Options options, QString ssid,
                       std::shared_ptr<JoinCleanups::Pending> join)
    : m_options(std::move(options))
    , m_ssid(std::move(ssid))
    , m_join(std::move(join)) {}

QCoro::Task<bool> RouterStay::leave() {
    // Taken out first, so a second leave() while this one waits does nothing.
    std::shared_ptr<JoinCleanups::Pending> join = std::move(m_join);
    if (!join || join->takenOver())
        co_return true;
    const WifiWindowsService wifi(m_options);
    const QString ssid = m_ssid;
    try {
        co_await wifi.runNetsh(NetshArguments::disconnect());
        // A screen or program that ended meanwhile has its clean-up remove the profile.
        if (join->takenOver())
            co_return true;
        co_await wifi.runNetsh(NetshArguments::deleteProfile(ssid));
    } catch (const std::exception &) {
        // A run stopped by the clean-up that took the join over: it does the rest.
        if (join->takenOver())
            co_return true;
        // Still registered: the clean-ups remove the profile at the latest when the program ends.
        m_join = std::move(join);
        co_return false;
    }
    // The clean-up may have taken the join over meanwhile and done the same.
    if (!join->takenOver())
        join->cleanedUp();
    co_return true;
}
