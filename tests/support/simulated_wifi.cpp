/*
 * Keeps the state file that simulated netsh runs work on: the constructor writes a default world
 * and puts the file's path into the environment, which programs started later inherit. Setters
 * edit the file through change(), and getters load it afresh through world(), so nothing is cached
 * and two reads in a row may differ when a run comes between them. The environment variable
 * belongs to the whole process: a second instance redirects it, and the destructor of either one
 * removes it, so lifetimes should not overlap.
 */
#include "simulated_wifi.h"

#include "settings_page_recorder.h"
#include "world_file.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// Numbers the BSSIDs from 1 in two hexadecimal digits: channels {1, 6} give ...:01 on channel 1
// and ...:02 on channel 6, and a tenth would end in 0a. The numbering restarts with each call, so
// BSSIDs differ within a network but repeat across networks.
QList<AccessPoint> accessPointsOn(const QList<int> &channels, std::optional<int> signal) {
    QList<AccessPoint> points;
    for (qsizetype index = 0; index < channels.size(); ++index) {
        AccessPoint point;
        point.bssid =
            QStringLiteral("02:00:00:00:00:") + QString::number(index + 1, 16).rightJustified(2, u'0');
        point.channel = channels.at(index);
        if (signal)
            point.signal = *signal;
        points.append(point);
    }
    return points;
}

} // namespace

SimulatedWifi::SimulatedWifi() {
    QString error;
    if (!WorldFile::save(statePath(), World(), error))
        qWarning("simulated Wi-Fi: %s", qPrintable(error));
    qputenv(WorldFile::stateVariable, QFile::encodeName(statePath()));
}

SimulatedWifi::~SimulatedWifi() {
    qunsetenv(WorldFile::stateVariable);
    // A netsh run still going (a reading of a screen that is gone) writes its
    // lock file into the directory: the directory goes once it has ended.
    const QDeadlineTimer deadline(std::chrono::seconds(10));
    // Events are processed so that this thread's objects can still react while their programs end.
    // After ten seconds the wait is given up, and m_directory, destroyed after this body, removes
    // the folder regardless.
    while (childProcessesRunning() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

QString SimulatedWifi::program() {
    // A sanitized test run may use a plain build of the simulator: it is a
    // stand-in for netsh, not code under test, and starts many times faster.
    const QString chosen = qEnvironmentVariable("RAVLO_TEST_WIFI_SIMULATOR");
    // A variable that is set but empty counts as unset and falls back to the path built in at
    // compile time.
    return chosen.isEmpty() ? QStringLiteral(RAVLO_WIFI_SIMULATOR_PATH) : chosen;
}

QString SimulatedWifi::directory() const {
    return m_directory.path();
}

QString SimulatedWifi::statePath() const {
    return QDir(m_directory.path()).filePath(QStringLiteral("world.json"));
}

void SimulatedWifi::setAdapter(bool present) {
    change([present](World &world) { world.adapter = present; });
}

void SimulatedWifi::setLocation(const QString &permission) {
    change([permission](World &world) { world.location = locationNamed(permission); });
}

void SimulatedWifi::setRadio(bool on) {
    change([on](World &world) { world.radio = on; });
}

void SimulatedWifi::setReadingsUntilJoined(int readings) {
    change([readings](World &world) { world.readingsUntilJoined = readings; });
}

void SimulatedWifi::setWrongKeyAccepted(bool accepted) {
    change([accepted](World &world) { world.wrongKeyAccepted = accepted; });
}

void SimulatedWifi::setLanguage(const QString &language) {
    change([language](World &world) { world.language = language; });
}

void SimulatedWifi::setJoined(const QString &ssid) {
    change([ssid](World &world) { world.joined = ssid; });
}

void SimulatedWifi::addNetwork(const QString &ssid, const QString &passphrase, const QList<int> &channels,
                               bool internet) {
    // The security follows from the passphrase alone, and std::nullopt leaves each access point
    // its default signal.
    addNetwork(ssid, passphrase.isEmpty() ? QStringLiteral("open") : QStringLiteral("wpa2"), passphrase,
               channels, std::nullopt, internet);
}

void SimulatedWifi::addNetwork(const QString &ssid, const QString &security, const QString &passphrase,
                               const QList<int> &channels, std::optional<int> signal, bool internet) {
    Network network;
    network.ssid = ssid;
    network.security = securityNamed(security);
    network.passphrase = passphrase;
    network.internet = internet;
    network.accessPoints = accessPointsOn(channels, signal);
    // The lambda refers to a local, which relies on the update calling it before change() returns;
    // the other setters that capture by reference need the same. Networks are appended without a
    // look for an equal SSID.
    change([&network](World &world) { world.networks.append(network); });
}

void SimulatedWifi::storeProfile(const QString &name, const QString &authentication,
                                 const QString &keyMaterial, const QString &ssid) {
    Profile profile;
    profile.name = name;
    profile.ssid = ssid.isEmpty() ? name : ssid;
    profile.authentication = authentication;
    // What the simulator reads for a profile stored without an encryption.
    profile.encryption = QStringLiteral("none");
    profile.keyMaterial = keyMaterial;
    change([&profile](World &world) { world.profiles.append(profile); });
}

void SimulatedWifi::setBand(const QString &ssid, const QString &band) {
    // Reaches only access points that exist now, so the network has to be added first. An unknown
    // SSID changes nothing and gives no warning.
    change([&](World &world) {
        for (Network &network : world.networks) {
            for (AccessPoint &point : network.accessPoints) {
                if (network.ssid == ssid)
                    point.band = band;
            }
        }
    });
}

void SimulatedWifi::setRawKey(const QString &ssid, const QString &rawKey) {
    change([&](World &world) {
        for (Network &network : world.networks) {
            if (network.ssid == ssid)
                network.rawKey = rawKey;
        }
    });
}

void SimulatedWifi::hangCommand(const QString &commandWords, std::chrono::milliseconds duration) {
    // Kept as whole milliseconds under the command's words: two seconds are stored as 2000.
    change([&](World &world) { world.hangs.insert(commandWords, int(duration.count())); });
}

void SimulatedWifi::failCommand(const QString &commandWords, const QString &output, int exitCode) {
    change([&](World &world) { world.failures.insert(commandWords, InjectedFailure{output, exitCode}); });
}

void SimulatedWifi::set(const QString &key, const QJsonValue &value) {
    // The key is known only at run time, so the world is turned into JSON, changed there and
    // parsed back. This happens within one change(), so the other keys are taken from the state
    // just loaded, not from an older reading.
    change([&](World &world) {
        QJsonObject object = world.toJson();
        object.insert(key, value);
        world = World::fromJson(object);
    });
}

void SimulatedWifi::change(const std::function<void(World &)> &changeWorld) {
    // Under the lock every netsh run takes, and starting from what the
    // simulator holds: a run in progress can neither lose this change nor
    // have its own changes lost.
    QString error;
    // A failed update shows up only as this warning, since the setters return nothing to their
    // caller.
    if (!WorldFile::update(statePath(), changeWorld, error))
        qWarning("simulated Wi-Fi: %s", qPrintable(error));
}

// A file that cannot be loaded yields a default World and the error text is dropped, so the
// getters built on this then report default values instead of a failure.
World SimulatedWifi::world() const {
    QString error;
    return WorldFile::load(statePath(), error).value_or(World());
}

QJsonObject SimulatedWifi::state() const {
    return world().toJson();
}

QList<QStringList> SimulatedWifi::invocations() const {
    return world().invocations;
}

QStringList SimulatedWifi::profileNames() const {
    QStringList names;
    // The loop keeps the temporary World alive, because its range is bound directly to a member of
    // it.
    for (const Profile &profile : world().profiles)
        names.append(profile.name);
    return names;
}

QString SimulatedWifi::joined() const {
    return world().joined;
}

bool SimulatedWifi::internetOf(const QString &ssid) const {
    // Held in a local because the pointer from network() is still used after the lookup. An SSID
    // that is not found counts as having no Internet.
    const World current = world();
    const Network *network = current.network(ssid);
    return network && network->internet;
}

QJsonArray SimulatedWifi::addedDocuments() const {
    // A missing key, or a value that is no array, gives an empty array.
    return state().value(QLatin1String("addedDocuments")).toArray();
}
