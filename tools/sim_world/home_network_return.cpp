/*
 * Puts the PC back on one named network after it has been on none for a set delay. Each world
 * handed in starts, keeps or stops a single-shot timer. When it runs out, the state file is edited
 * through WorldFile::update, and returned() follows only if that edit really changed the joined
 * network.
 */
#include "home_network_return.h"

#include "world_file.h"

namespace {

bool onNoNetwork(const World &world) {
    return world.joined.isEmpty() && !world.pendingJoin;
}

} // namespace

HomeNetworkReturn::HomeNetworkReturn(QString statePath, QString homeSsid, std::chrono::milliseconds delay,
                                     QObject *parent)
    : QObject(parent)
    , m_statePath(std::move(statePath))
    , m_homeSsid(std::move(homeSsid)) {
    m_wait.setSingleShot(true);
    m_wait.setTimerType(Qt::PreciseTimer);
    m_wait.setInterval(delay);
    connect(&m_wait, &QTimer::timeout, this, &HomeNetworkReturn::returnHome);
}

void HomeNetworkReturn::follow(const World &world) {
    if (m_homeSsid.isEmpty())
        return;
    // The wait counts from the moment the PC was left on no network.
    if (!onNoNetwork(world))
        m_wait.stop();
    else if (!m_wait.isActive())
        m_wait.start();
}

void HomeNetworkReturn::returnHome() {
    bool joined = false;
    QString error;
    const bool updated = WorldFile::update(
        m_statePath,
        [this, &joined](World &world) {
            // A join may have begun since the world was last seen.
            if (!onNoNetwork(world) || !world.network(m_homeSsid))
                return;
            world.joined = m_homeSsid;
            joined = true;
        },
        error);
    if (!updated) {
        emit activity(QStringLiteral("Wi-Fi world could not be changed: ") + error);
        return;
    }
    if (joined) {
        emit activity(QStringLiteral("Wi-Fi: Windows joined \"%1\" again by itself").arg(m_homeSsid));
        emit returned();
    }
}
