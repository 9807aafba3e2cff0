/*
 * Wires the simulated partners together and keeps two loopback ports in step with the simulated
 * Wi-Fi. The constructor sets up the ports, the change notices and a poll. Notices and poll both
 * end in followWifi(), which works out each port's state from the simulator's current world.
 * dependencies() passes on the addresses, ports and limits as they stand when it is called.
 */
#include "provisioning_world.h"

#include "world_file.h"

#include <QTcpSocket>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString ProvisioningWorld::stripSsid = u"MERAK_TAP_1A2B3C"_s;
const QString ProvisioningWorld::routerSsid = u"Home-2.4G"_s;
const QString ProvisioningWorld::routerKey = u"GoodPass2024"_s;
const QByteArray ProvisioningWorld::claimPath = "/api/devices/claim-by-mac";

namespace {

// A peer is only ever let in or refused; what it sends is of no interest.
void keepUntilClosed(QTcpSocket *socket) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

ProvisioningWorld::ProvisioningWorld()
    : m_wifiChanges([this] { followWifi(); }) {
    QObject::connect(&stripPort, &LoopbackPort::connectionArrived, &stripPort, keepUntilClosed);
    QObject::connect(&internet, &LoopbackPort::connectionArrived, &internet, keepUntilClosed);
    stripPort.reserve();
    internet.reserve();
    m_wifiChanges.listen();
    // Comes after listen(), since the number is read from the listener; programs started from now
    // on inherit the variable.
    qputenv(WorldFile::noticeVariable, QByteArray::number(m_wifiChanges.port()));
    QObject::connect(&m_wifiCheck, &QTimer::timeout, &m_wifiCheck, [this] { followWifi(); });
    m_wifiCheck.start(10ms);
    strip.listen();
    cloud.listen();

    timings.ssidRefresh = 200ms;
    timings.countdownTick = 15ms;
    timings.countdownSeconds = 60;
    timings.claimPause = 10ms;
    timings.claimAttempts = 20;
    followWifi();
}

ProvisioningWorld::~ProvisioningWorld() {
    // The environment belongs to the whole process, so programs started later would otherwise
    // still inherit this world's port number.
    qunsetenv(WorldFile::noticeVariable);
}

ProvisionDependencies ProvisioningWorld::dependencies() const {
    ProvisionDependencies dependencies;
    dependencies.wifi.netshProgram = SimulatedWifi::program();
    dependencies.wifi.commandProgram = m_pages.program();
    dependencies.wifi.stripProbe = TcpEndpoint{stripPort.host(), stripPort.port(), 500ms};
    dependencies.wifi.internetProbe = TcpEndpoint{internet.host(), internet.port(), 500ms};
    dependencies.wifi.joinCheckInterval = joinCheckInterval;
    dependencies.wifi.temporaryDirectory = m_scratch.path();
    dependencies.strip.stripAddress = strip.address();
    dependencies.strip.stripPort = strip.port();
    dependencies.strip.connectLimit = 1s;
    dependencies.strip.replyLimit = stripReplyLimit;
    dependencies.strip.cloudServerIpv4 = u"203.0.113.7"_s;
    dependencies.timings = timings;
    // Reads clockTime at each call, so a test can move the clock after handing this out. The world
    // must outlive the function.
    dependencies.clock = [this] { return clockTime; };
    return dependencies;
}

bool ProvisioningWorld::onStripNetwork() const {
    return wifi.joined().startsWith(u"MERAK_TAP_"_s);
}

void ProvisioningWorld::followWifi() {
    const World now = wifi.world();
    // Null when no network is joined, which closes the Internet port below. The strip's port goes
    // by the name's prefix alone.
    const Network *network = now.joined.isEmpty() ? nullptr : now.network(now.joined);
    stripPort.setOpen(stripPortAlwaysOpen || now.joined.startsWith(u"MERAK_TAP_"_s));
    internet.setOpen(network && network->internet);
}

QStringList ProvisioningWorld::openedPages() const {
    return m_pages.openedPages();
}

int ProvisioningWorld::invocationsStartingWith(const QStringList &words) const {
    int count = 0;
    for (const QStringList &invocation : wifi.invocations()) {
        // mid() stops at the end of the list, so an invocation shorter than the words does not
        // match. An empty word list matches every invocation.
        if (invocation.mid(0, words.size()) == words)
            ++count;
    }
    return count;
}

QString ProvisioningWorld::scratchFile(const QString &name) const {
    return m_scratch.filePath(name);
}
