/*
 * Builds the cloud, the strips, their shared setup port and the network gates around one state
 * file in a temporary directory, and joins their signals into one activity stream. The file is the
 * state they share: an edit goes through WorldFile::update, and a refresh of the gates then reads
 * it back and moves the ports. Strips that enter or leave pairing mode edit it the same way.
 * start() has to succeed before the description is of use, since it settles the port numbers.
 */
#include "simulated_world.h"

#include "demo_world.h"
#include "world_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString wifiStateName = QStringLiteral("wifi-world.json");
const QString descriptionName = QStringLiteral("world-description.json");

// RAVLO_WIFI_SIMULATOR_PATH must be defined as a string literal when this is compiled, because
// QStringLiteral accepts nothing else.
QString builtNetshSimulator() {
    return QStringLiteral(RAVLO_WIFI_SIMULATOR_PATH);
}

// QTemporaryDir replaces the six X with random characters, so worlds sharing a base directory do
// not collide. The base itself must exist already, as only the last part is created.
QString directoryTemplate(const SimulatedWorld::Options &options) {
    const QString base = options.directoryBase.isEmpty() ? QDir::tempPath() : options.directoryBase;
    return QDir(base).filePath(QStringLiteral("ravlo-world-XXXXXX"));
}

// One options object serves all strips and only its serial changes, so they share the state file
// and the delay. The default serial is taken before the loop overwrites it. The result holds at
// least one strip, which strip() and description() rely on when they call front().
std::vector<std::unique_ptr<StripSimulator>> makeStrips(const SimulatedWorld::Options &options,
                                                        const QString &statePath) {
    StripSimulator::Options strip;
    strip.wifiStatePath = statePath;
    strip.onlineDelay = options.onlineDelay;
    const QStringList serials =
        options.stripSerials.isEmpty() ? QStringList{strip.serial} : options.stripSerials;
    std::vector<std::unique_ptr<StripSimulator>> strips;
    for (const QString &serial : serials) {
        strip.serial = serial;
        strips.push_back(std::make_unique<StripSimulator>(strip));
    }
    return strips;
}

// The pointers are borrowed; the vector of unique_ptr keeps the ownership.
QList<StripSimulator *> pointers(const std::vector<std::unique_ptr<StripSimulator>> &strips) {
    QList<StripSimulator *> list;
    for (const std::unique_ptr<StripSimulator> &strip : strips)
        list.append(strip.get());
    return list;
}

// Gives the first network with exactly this name, letter case included, or -1 when there is none.
qsizetype networkIndex(const World &world, const QString &ssid) {
    for (qsizetype index = 0; index < world.networks.size(); ++index) {
        if (world.networks.at(index).ssid == ssid)
            return index;
    }
    return -1;
}

// The notice port is left at 0, so a free one is picked; the description passes the chosen number
// on.
NetworkGates::Options gateOptions(const SimulatedWorld::Options &options, const QString &statePath) {
    NetworkGates::Options gates;
    gates.wifiStatePath = statePath;
    gates.internetPort = options.internetPort;
    gates.pollInterval = options.pollInterval;
    return gates;
}

} // namespace

// Fields not set here keep their defaults, such as free ports, 5 seconds until a strip tries the
// router and 3 seconds until the PC goes home.
SimulatedWorld::Options SimulatedWorld::demoOptions() {
    Options options;
    options.wifi = DemoWorld::wifiWorld();
    options.stripSerials = DemoWorld::stripSerials();
    options.accountEmail = DemoWorld::accountEmail();
    options.accountPassword = DemoWorld::accountPassword();
    options.routerSsid = DemoWorld::routerSsid();
    options.routerPassphrase = DemoWorld::routerPassphrase();
    options.homeSsid = DemoWorld::fieldHotspotSsid();
    return options;
}

SimulatedWorld::SimulatedWorld(QObject *parent)
    : SimulatedWorld(demoOptions(), parent) {}

// The initialisers depend on the order of the members in the class: wifiStatePath() needs
// m_directory, which needs m_options, and the gates need the finished strips. m_cloud comes before
// the strips that hold its address, so it is also destroyed after them. Moving a member can break
// this without an error.
SimulatedWorld::SimulatedWorld(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_directory(directoryTemplate(m_options))
    , m_strips(makeStrips(m_options, wifiStatePath()))
    , m_gates(gateOptions(m_options, wifiStatePath()), pointers(m_strips))
    , m_homeReturn(wifiStatePath(), m_options.homeSsid, m_options.homeRejoinDelay) {
    if (m_options.netshSimulator.isEmpty())
        m_options.netshSimulator = builtNetshSimulator();
    for (const std::unique_ptr<StripSimulator> &strip : m_strips) {
        StripSimulator *simulator = strip.get();
        simulator->attachCloud(&m_cloud);
        m_setupPort.addStrip(simulator);
        connect(simulator, &StripSimulator::activity, this, &SimulatedWorld::activity);
        connect(simulator, &StripSimulator::pairingModeChanged, this,
                [this, simulator](bool pairing) { followPairingMode(*simulator, pairing); });
    }
    connect(&m_setupPort, &SharedSetupPort::activity, this, &SimulatedWorld::activity);
    m_gates.attachCloud(&m_cloud);
    // These two connections close a circle: an applied world starts or stops the wait, a return
    // home edits the file, and the refresh applies the new world, which stops the wait again as
    // the PC is now on a network.
    connect(&m_gates, &NetworkGates::worldApplied, &m_homeReturn, &HomeNetworkReturn::follow);
    connect(&m_homeReturn, &HomeNetworkReturn::returned, &m_gates, &NetworkGates::refresh);
    connect(&m_homeReturn, &HomeNetworkReturn::activity, this, &SimulatedWorld::activity);
    connect(&m_gates, &NetworkGates::activity, this, &SimulatedWorld::activity);
    connect(&m_cloud, &CloudSimulator::claimAnswered, this, [this](const QString &serial, int status) {
        emit activity(QStringLiteral("cloud: claim of %1 answered %2").arg(serial).arg(status));
    });
}

// The state file is written first, because the gates read it as they start. A failure at any step
// leaves the text in error and the earlier steps in place.
bool SimulatedWorld::start(QString &error) {
    if (!prepareDirectory(error))
        return false;
    if (!m_cloud.listen(m_options.cloudPort)) {
        error = QStringLiteral("cloud port %1 could not be opened").arg(m_options.cloudPort);
        return false;
    }
    if (!m_setupPort.reserve(m_options.stripPort)) {
        error = QStringLiteral("strip setup port: ") + m_setupPort.errorString();
        return false;
    }
    if (!m_gates.start(error))
        return false;
    if (!m_options.accountEmail.isEmpty()) {
        // An empty text means the account was accepted; anything else is the reason it was
        // refused.
        const QString refusal =
            m_cloud.accounts().registerAccount(m_options.accountEmail, m_options.accountPassword);
        if (!refusal.isEmpty()) {
            error = QStringLiteral("account %1: %2").arg(m_options.accountEmail, refusal);
            return false;
        }
    }
    return true;
}

bool SimulatedWorld::prepareDirectory(QString &error) {
    if (!m_directory.isValid()) {
        error = QStringLiteral("no temporary directory: ") + m_directory.errorString();
        return false;
    }
    if (!QFileInfo(m_options.netshSimulator).isExecutable()) {
        error = QStringLiteral("no netsh simulator at ") + m_options.netshSimulator;
        return false;
    }
    if (!WorldFile::save(wifiStatePath(), m_options.wifi, error))
        return false;
#ifdef Q_OS_UNIX
    // A "netsh" first on PATH lets a program that runs plain netsh use the simulator.
    const QString netshDirectory = m_directory.filePath(QStringLiteral("bin"));
    // A directory or link that cannot be made is no failure. m_netshDirectory then stays empty,
    // and the simulator can still be run by its full path.
    if (QDir().mkpath(netshDirectory) &&
        QFile::link(m_options.netshSimulator, QDir(netshDirectory).filePath(QStringLiteral("netsh"))))
        m_netshDirectory = netshDirectory;
#endif
    return true;
}

QString SimulatedWorld::wifiStatePath() const {
    return m_directory.filePath(wifiStateName);
}

QList<StripSimulator *> SimulatedWorld::strips() const {
    return pointers(m_strips);
}

// Strips are tried in order and the first match on either name wins.
StripSimulator *SimulatedWorld::findStrip(const QString &serialOrSsid) const {
    for (const std::unique_ptr<StripSimulator> &strip : m_strips) {
        if (strip->serial().compare(serialOrSsid, Qt::CaseInsensitive) == 0 ||
            strip->ssid().compare(serialOrSsid, Qt::CaseInsensitive) == 0)
            return strip.get();
    }
    return nullptr;
}

// Runs on each change of pairing mode. Take starting networks A, S, B, with S the strip's: leaving
// removes S and gives A, B; coming back inserts it at min(1, 2) = 1, giving A, S, B again. A strip
// whose network was not in the starting world is never added, as startIndex is -1.
void SimulatedWorld::followPairingMode(const StripSimulator &strip, bool pairing) {
    const QString ssid = strip.ssid();
    // Back where it was among the networks of the starting world, if it was there.
    const qsizetype startIndex = networkIndex(m_options.wifi, ssid);
    QString error;
    bool changed = false;
    const bool edited = editWifi(
        [&](World &wifi) {
            // Looked up inside the edit, on the world just read from the file, since netsh runs
            // may have changed the list. If the network is already gone or already there, changed
            // stays false and nothing is reported.
            const qsizetype index = networkIndex(wifi, ssid);
            if (!pairing && index >= 0) {
                wifi.networks.removeAt(index);
                changed = true;
            } else if (pairing && index < 0 && startIndex >= 0) {
                // The list may have become shorter than at the start, and inserting past its end
                // is not allowed. With startIndex 3 and two networks left, the place is 2, the
                // end. The entry is a copy of the starting one, so edits made to it before it was
                // removed are lost.
                wifi.networks.insert(std::min(startIndex, wifi.networks.size()),
                                     m_options.wifi.networks.at(startIndex));
                changed = true;
            }
        },
        error);
    if (!edited)
        emit activity(
            QStringLiteral("Wi-Fi: the access point \"%1\" could not follow the strip: %2").arg(ssid, error));
    else if (changed)
        emit activity(
            pairing
                ? QStringLiteral("Wi-Fi: \"%1\" is in range (the strip is in pairing mode)").arg(ssid)
                : QStringLiteral("Wi-Fi: \"%1\" is out of range (the strip left pairing mode)").arg(ssid));
}

bool SimulatedWorld::editWifi(const std::function<void(World &)> &change, QString &error) {
    if (!WorldFile::update(wifiStatePath(), change, error))
        return false;
    // Read back directly rather than waiting for the next poll, so the new world has been applied
    // when this returns true. A failed update skips it.
    m_gates.refresh();
    return true;
}

WorldDescription SimulatedWorld::description() const {
    WorldDescription description;
    description.cloudBaseUrl = m_cloud.baseUrl();
    description.stripSerial = m_strips.front()->serial();
    description.stripSsid = m_strips.front()->ssid();
    for (const std::unique_ptr<StripSimulator> &strip : m_strips)
        description.stripSsids.append(strip->ssid());
    description.stripSetupHost = m_setupPort.host();
    description.stripSetupPort = m_setupPort.port();
    description.internetProbeHost = m_gates.internetHost();
    description.internetProbePort = m_gates.internetPort();
    description.netshProgram = m_options.netshSimulator;
    description.netshDirectory = m_netshDirectory;
    description.wifiStatePath = wifiStatePath();
    description.noticePort = m_gates.noticePort();
    description.accountEmail = m_options.accountEmail;
    description.accountPassword = m_options.accountPassword;
    description.routerSsid = m_options.routerSsid;
    description.routerPassphrase = m_options.routerPassphrase;
    return description;
}

// QSaveFile writes to a temporary file and puts it in place on commit(), so a reader never finds
// half a description. An empty path tells the caller of a failure, with the reason in error.
QString SimulatedWorld::writeDescription(QString &error) const {
    const QString path = m_directory.filePath(descriptionName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(description().toJson()).toJson()) < 0 ||
        !file.commit()) {
        error = path + QStringLiteral(": ") + file.errorString();
        return QString();
    }
    return path;
}

void SimulatedWorld::exportEnvironment() const {
    // Only programs started after this inherit the values. encodeName gives the bytes the system
    // uses for file names, which keeps paths with non-ASCII letters usable.
    for (const auto &[name, value] : description().environment())
        qputenv(name.toLatin1().constData(), QFile::encodeName(value));
}
