#include "simulated_world.h"

#include "demo_world.h"
#include "world_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

const QString wifiStateName = QStringLiteral("wifi-world.json");
const QString descriptionName = QStringLiteral("world-description.json");

QString builtNetshSimulator() {
    return QStringLiteral(RAVLO_WIFI_SIMULATOR_PATH);
}

QString directoryTemplate(const SimulatedWorld::Options &options) {
    const QString base = options.directoryBase.isEmpty() ? QDir::tempPath() : options.directoryBase;
    return QDir(base).filePath(QStringLiteral("ravlo-world-XXXXXX"));
}

StripSimulator::Options stripOptions(const SimulatedWorld::Options &options, const QString &statePath) {
    StripSimulator::Options strip;
    strip.serial = options.stripSerial;
    strip.setupPort = options.stripPort;
    strip.wifiStatePath = statePath;
    strip.onlineDelay = options.onlineDelay;
    return strip;
}

NetworkGates::Options gateOptions(const SimulatedWorld::Options &options, const QString &statePath) {
    NetworkGates::Options gates;
    gates.wifiStatePath = statePath;
    gates.internetPort = options.internetPort;
    gates.pollInterval = options.pollInterval;
    return gates;
}

} // namespace

SimulatedWorld::Options SimulatedWorld::demoOptions() {
    Options options;
    options.wifi = DemoWorld::wifiWorld();
    options.stripSerial = DemoWorld::stripSerial();
    options.accountEmail = DemoWorld::accountEmail();
    options.accountPassword = DemoWorld::accountPassword();
    options.routerSsid = DemoWorld::routerSsid();
    options.routerPassphrase = DemoWorld::routerPassphrase();
    options.homeSsid = DemoWorld::fieldHotspotSsid();
    return options;
}

SimulatedWorld::SimulatedWorld(QObject *parent)
    : SimulatedWorld(demoOptions(), parent) {}

SimulatedWorld::SimulatedWorld(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_directory(directoryTemplate(m_options))
    , m_strip(stripOptions(m_options, wifiStatePath()))
    , m_gates(gateOptions(m_options, wifiStatePath()), &m_strip)
    , m_homeReturn(wifiStatePath(), m_options.homeSsid, m_options.homeRejoinDelay) {
    if (m_options.netshSimulator.isEmpty())
        m_options.netshSimulator = builtNetshSimulator();
    m_strip.attachCloud(&m_cloud);
    m_gates.attachCloud(&m_cloud);
    connect(&m_gates, &NetworkGates::worldApplied, &m_homeReturn, &HomeNetworkReturn::follow);
    connect(&m_homeReturn, &HomeNetworkReturn::returned, &m_gates, &NetworkGates::refresh);
    connect(&m_homeReturn, &HomeNetworkReturn::activity, this, &SimulatedWorld::activity);
    connect(&m_strip, &StripSimulator::activity, this, &SimulatedWorld::activity);
    connect(&m_gates, &NetworkGates::activity, this, &SimulatedWorld::activity);
    connect(&m_cloud, &CloudSimulator::claimAnswered, this, [this](const QString &serial, int status) {
        emit activity(QStringLiteral("cloud: claim of %1 answered %2").arg(serial).arg(status));
    });
}

bool SimulatedWorld::start(QString &error) {
    if (!prepareDirectory(error))
        return false;
    if (!m_cloud.listen(m_options.cloudPort)) {
        error = QStringLiteral("cloud port %1 could not be opened").arg(m_options.cloudPort);
        return false;
    }
    if (!m_strip.start()) {
        error = QStringLiteral("strip setup port: ") + m_strip.errorString();
        return false;
    }
    if (!m_gates.start(error))
        return false;
    if (!m_options.accountEmail.isEmpty()) {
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
    if (QDir().mkpath(netshDirectory) &&
        QFile::link(m_options.netshSimulator, QDir(netshDirectory).filePath(QStringLiteral("netsh"))))
        m_netshDirectory = netshDirectory;
#endif
    return true;
}

QString SimulatedWorld::wifiStatePath() const {
    return m_directory.filePath(wifiStateName);
}

bool SimulatedWorld::editWifi(const std::function<void(World &)> &change, QString &error) {
    if (!WorldFile::update(wifiStatePath(), change, error))
        return false;
    m_gates.refresh();
    return true;
}

WorldDescription SimulatedWorld::description() const {
    WorldDescription description;
    description.cloudBaseUrl = m_cloud.baseUrl();
    description.stripSerial = m_strip.serial();
    description.stripSsid = m_strip.ssid();
    description.stripSetupHost = m_strip.setupHost();
    description.stripSetupPort = m_strip.setupPort();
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
    for (const auto &[name, value] : description().environment())
        qputenv(name.toLatin1().constData(), QFile::encodeName(value));
}
