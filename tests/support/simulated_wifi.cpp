#include "simulated_wifi.h"

#include "settings_page_recorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

namespace {

const char stateVariable[] = "RAVLO_WIFI_SIM_STATE";

QJsonArray accessPointsOn(const QList<int> &channels, std::optional<int> signal) {
    QJsonArray points;
    for (qsizetype index = 0; index < channels.size(); ++index) {
        QJsonObject point;
        point.insert(QLatin1String("bssid"), QStringLiteral("02:00:00:00:00:") +
                                                 QString::number(index + 1, 16).rightJustified(2, u'0'));
        point.insert(QLatin1String("channel"), channels.at(index));
        if (signal)
            point.insert(QLatin1String("signal"), *signal);
        points.append(point);
    }
    return points;
}

} // namespace

SimulatedWifi::SimulatedWifi() {
    write();
    qputenv(stateVariable, QFile::encodeName(statePath()));
}

SimulatedWifi::~SimulatedWifi() {
    qunsetenv(stateVariable);
    // A netsh run still going (a reading of a screen that is gone) writes its
    // lock file into the directory: the directory goes once it has ended.
    const QDeadlineTimer deadline(std::chrono::seconds(10));
    while (childProcessesRunning() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

QString SimulatedWifi::program() {
    // A sanitized test run may use a plain build of the simulator: it is a
    // stand-in for netsh, not code under test, and starts many times faster.
    const QString chosen = qEnvironmentVariable("RAVLO_TEST_WIFI_SIMULATOR");
    return chosen.isEmpty() ? QStringLiteral(RAVLO_WIFI_SIMULATOR_PATH) : chosen;
}

QString SimulatedWifi::directory() const {
    return m_directory.path();
}

QString SimulatedWifi::statePath() const {
    return QDir(m_directory.path()).filePath(QStringLiteral("world.json"));
}

void SimulatedWifi::setAdapter(bool present) {
    set(QStringLiteral("adapter"), present);
}

void SimulatedWifi::setLocation(const QString &permission) {
    set(QStringLiteral("location"), permission);
}

void SimulatedWifi::setRadio(bool on) {
    set(QStringLiteral("radio"), on);
}

void SimulatedWifi::setReadingsUntilJoined(int readings) {
    set(QStringLiteral("readingsUntilJoined"), readings);
}

void SimulatedWifi::setWrongKeyAccepted(bool accepted) {
    set(QStringLiteral("wrongKeyAccepted"), accepted);
}

void SimulatedWifi::setChannelLabel(const QString &label) {
    set(QStringLiteral("channelLabel"), label);
}

void SimulatedWifi::setJoined(const QString &ssid) {
    set(QStringLiteral("joined"), ssid);
}

void SimulatedWifi::addNetwork(const QString &ssid, const QString &passphrase, const QList<int> &channels,
                               bool internet) {
    addNetwork(ssid, passphrase.isEmpty() ? QStringLiteral("open") : QStringLiteral("wpa2"), passphrase,
               channels, std::nullopt, internet);
}

void SimulatedWifi::addNetwork(const QString &ssid, const QString &security, const QString &passphrase,
                               const QList<int> &channels, std::optional<int> signal, bool internet) {
    QJsonObject network;
    network.insert(QLatin1String("ssid"), ssid);
    network.insert(QLatin1String("security"), security);
    network.insert(QLatin1String("passphrase"), passphrase);
    network.insert(QLatin1String("internet"), internet);
    network.insert(QLatin1String("accessPoints"), accessPointsOn(channels, signal));
    QJsonArray networks = state().value(QLatin1String("networks")).toArray();
    networks.append(network);
    set(QStringLiteral("networks"), networks);
}

void SimulatedWifi::storeProfile(const QString &name, const QString &authentication,
                                 const QString &keyMaterial) {
    QJsonObject profile;
    profile.insert(QLatin1String("name"), name);
    profile.insert(QLatin1String("ssid"), name);
    profile.insert(QLatin1String("authentication"), authentication);
    profile.insert(QLatin1String("keyMaterial"), keyMaterial);
    QJsonArray profiles = state().value(QLatin1String("profiles")).toArray();
    profiles.append(profile);
    set(QStringLiteral("profiles"), profiles);
}

void SimulatedWifi::hangCommand(const QString &commandWords, std::chrono::milliseconds duration) {
    QJsonObject hangs = state().value(QLatin1String("hangs")).toObject();
    hangs.insert(commandWords, qint64(duration.count()));
    set(QStringLiteral("hangs"), hangs);
}

void SimulatedWifi::failCommand(const QString &commandWords, const QString &output, int exitCode) {
    QJsonObject failure;
    failure.insert(QLatin1String("output"), output);
    failure.insert(QLatin1String("exitCode"), exitCode);
    QJsonObject failures = state().value(QLatin1String("failures")).toObject();
    failures.insert(commandWords, failure);
    set(QStringLiteral("failures"), failures);
}

void SimulatedWifi::set(const QString &key, const QJsonValue &value) {
    // Under the lock every netsh run takes, and starting from what the
    // simulator holds: a run in progress can neither lose this change nor
    // have its own changes lost.
    QLockFile lock(statePath() + QStringLiteral(".lock"));
    lock.tryLock(10000);
    m_world = state();
    m_world.insert(key, value);
    write();
}

QJsonObject SimulatedWifi::state() const {
    QFile file(statePath());
    if (!file.open(QIODevice::ReadOnly))
        return m_world;
    return QJsonDocument::fromJson(file.readAll()).object();
}

QList<QStringList> SimulatedWifi::invocations() const {
    QList<QStringList> invocations;
    for (const QJsonValue &invocation : state().value(QLatin1String("invocations")).toArray()) {
        QStringList arguments;
        for (const QJsonValue &argument : invocation.toArray())
            arguments.append(argument.toString());
        invocations.append(arguments);
    }
    return invocations;
}

QStringList SimulatedWifi::profileNames() const {
    QStringList names;
    for (const QJsonValue &profile : state().value(QLatin1String("profiles")).toArray())
        names.append(profile.toObject().value(QLatin1String("name")).toString());
    return names;
}

QString SimulatedWifi::joined() const {
    return state().value(QLatin1String("joined")).toString();
}

bool SimulatedWifi::internetOf(const QString &ssid) const {
    for (const QJsonValue &network : state().value(QLatin1String("networks")).toArray()) {
        const QJsonObject object = network.toObject();
        if (object.value(QLatin1String("ssid")).toString() == ssid)
            return object.value(QLatin1String("internet")).toBool(true);
    }
    return false;
}

QJsonArray SimulatedWifi::addedDocuments() const {
    return state().value(QLatin1String("addedDocuments")).toArray();
}

void SimulatedWifi::write() {
    // Replaced in one step, so a reader never sees half a file.
    QSaveFile file(statePath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(m_world).toJson());
        file.commit();
    }
}
