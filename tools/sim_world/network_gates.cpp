/*
 * Turns the current Wi-Fi world into open and closed ports. The watcher's timer and incoming
 * change notices both lead to a read of the state file; if that brings something new, apply()
 * brings the Internet probe, the strips and the cloud in line and then passes the world on. Ports
 * are compared with the wanted state first, so a repeated run reports only differences.
 */
#include "network_gates.h"

#include "cloud_simulator.h"
#include "strip_simulator.h"

#include <QTcpSocket>

// The options parameter is empty after the move, so the watcher is set up from m_options. That
// works because m_options is declared before m_watcher.
NetworkGates::NetworkGates(Options options, const QList<StripSimulator *> &strips, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_strips(strips.begin(), strips.end())
    , m_watcher(m_options.wifiStatePath, m_options.pollInterval)
    , m_notices([this] { refresh(); }) {
    connect(&m_watcher, &WifiWorldWatcher::worldChanged, this, &NetworkGates::apply);
    // Reaching the probe is all that counts; nothing is ever read or sent.
    connect(&m_internet, &LoopbackPort::connectionArrived, this, [](QTcpSocket *socket) {
        // Connected before the disconnect, since a socket with nothing left to send can emit
        // disconnected() at once and would then not be deleted.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
    });
}

bool NetworkGates::start(QString &error) {
    if (!m_internet.reserve(m_options.internetPort)) {
        error = QStringLiteral("Internet probe port: ") + m_internet.errorString();
        return false;
    }
    if (!m_notices.listen(m_options.noticePort)) {
        error = QStringLiteral("change notice port: ") + m_notices.errorString();
        return false;
    }
    m_watcher.start();
    // The watcher's first read calls apply() only if it found a valid file. This call sets the
    // ports in the other case too, from a world with no network joined.
    apply();
    return true;
}

void NetworkGates::attachCloud(CloudSimulator *cloud) {
    m_cloud = cloud;
}

void NetworkGates::refresh() {
    m_watcher.refresh();
}

void NetworkGates::apply() {
    const World &world = m_watcher.world();
    const Network *network = world.joined.isEmpty() ? nullptr : world.network(world.joined);
    const bool internet = network && network->internet;
    if (world.joined != m_joined) {
        m_joined = world.joined;
        emit activity(m_joined.isEmpty() ? QStringLiteral("Wi-Fi: the PC is on no network")
                                         : QStringLiteral("Wi-Fi: the PC joined \"%1\"").arg(m_joined));
    }
    if (internet != m_internet.isOpen()) {
        if (!m_internet.setOpen(internet))
            emit activity(QStringLiteral("Internet probe port could not be opened: ") +
                          m_internet.errorString());
        else
            emit activity(internet ? QStringLiteral("Internet: reachable")
                                   : QStringLiteral("Internet: out of reach"));
    }
    // The loop does not stop at the first match, because each strip has to be told whether its own
    // access point is the joined one.
    bool onStrip = false;
    for (const QPointer<StripSimulator> &strip : m_strips) {
        if (!strip)
            continue;
        const bool joined = !world.joined.isEmpty() && world.joined == strip->ssid();
        strip->setAccessPointJoined(joined);
        onStrip = onStrip || joined;
    }
    // Being on a strip outweighs the Internet flag: a strip network marked as having Internet
    // opens the probe port but still keeps the cloud closed.
    const bool cloudReachable = internet && !onStrip;
    if (m_cloud && cloudReachable != m_cloud->isReachable()) {
        if (!m_cloud->setReachable(cloudReachable))
            emit activity(QStringLiteral("cloud port could not be opened again"));
        else
            emit activity(cloudReachable ? QStringLiteral("cloud: reachable")
                                         : QStringLiteral("cloud: out of reach"));
    }
    emit worldApplied(world);
}
