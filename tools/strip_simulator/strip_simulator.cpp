/*
 * Plays a strip from pairing to online. Requests arrive through a SetupSession and are answered
 * according to the fault that is set; good credentials end pairing mode and start a timer, whose
 * end makes the strip look up the router in the world file and report the result. Readiness for
 * setup follows from the pairing mode, the PC's access point and the fault, so code that changes
 * one of them calls updatePort() afterwards.
 */
#include "strip_simulator.h"

#include "cloud_simulator.h"
#include "setup_request.h"
#include "setup_session.h"
#include "world_file.h"

#include <QTcpSocket>

namespace {

const QString ssidPrefix = QStringLiteral("MERAK_TAP_");

} // namespace

StripSimulator::StripSimulator(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options)) {
    // Each start gives one attempt; a failed join is not tried again until a power cycle or new
    // credentials.
    m_joinTimer.setSingleShot(true);
    connect(&m_joinTimer, &QTimer::timeout, this, &StripSimulator::tryRouter);
    connect(&m_port, &LoopbackPort::connectionArrived, this, &StripSimulator::takeConnection);
}

bool StripSimulator::start() {
    if (!m_port.reserve(m_options.setupPort))
        return false;
    // Must be set before updatePort(), which leaves the port alone on a strip that is not started.
    m_started = true;
    updatePort();
    return true;
}

QString StripSimulator::ssid() const {
    return ssidPrefix + m_options.serial;
}

void StripSimulator::attachCloud(CloudSimulator *cloud) {
    m_cloud = cloud;
}

void StripSimulator::setAccessPointJoined(bool joined) {
    if (m_accessPointJoined == joined)
        return;
    m_accessPointJoined = joined;
    // Sessions are ended here and not in updatePort(), because leaving pairing mode also makes the
    // strip unready but must keep the connection.
    if (!joined)
        dropSessions();
    updatePort();
}

void StripSimulator::setFault(Fault fault) {
    m_fault = fault;
    updatePort();
}

void StripSimulator::setNeedsPowerCycle(bool needed) {
    m_needsPowerCycle = needed;
}

void StripSimulator::powerCycle() {
    emit activity(QStringLiteral("strip %1: power cycled").arg(m_options.serial));
    m_needsPowerCycle = false;
    // Otherwise an attempt already waiting could still run after the restart, even after a factory
    // reset has put the strip back in pairing mode.
    m_joinTimer.stop();
    dropSessions();
    setOnline(false);
    if (m_credentials) {
        m_joinTimer.start(m_options.onlineDelay);
        return;
    }
    if (!m_pairing) {
        m_pairing = true;
        emit pairingModeChanged(true);
    }
    updatePort();
}

void StripSimulator::factoryReset() {
    emit activity(QStringLiteral("strip %1: reset to factory settings").arg(m_options.serial));
    // Cleared before powerCycle(), which chooses between a router attempt and pairing mode by
    // whether credentials are left.
    m_credentials.reset();
    m_serverAddress.clear();
    powerCycle();
}

void StripSimulator::takeConnection(QTcpSocket *socket) {
    auto *session = new SetupSession(socket, this);
    // Sessions delete themselves when they end and leave null pointers behind, which are cleared
    // out here.
    m_sessions.removeAll(nullptr);
    m_sessions.append(session);
    connect(session, &SetupSession::lineReceived, this,
            [this](const QByteArray &line) { m_receivedLines.append(line); });
    // The counter lives in this lambda, so each connection numbers its own requests from 1.
    connect(session, &SetupSession::requestReceived, this,
            [this, session, count = 0](const SetupRequest &request) mutable {
                handle(session, request, ++count);
            });
}

void StripSimulator::handle(SetupSession *session, const SetupRequest &request, int requestNumber) {
    switch (m_fault) {
    // The line is still recorded, since lineReceived comes before the request.
    case Fault::silent:
        return;
    // Any request other than a server address, even an unknown one, gets the connect word.
    case Fault::wrongAcknowledgements:
        // The words in capitals, as a broken firmware might send them.
        session->answer(request.kind == SetupRequest::Kind::serverAddress ? "IP_OK" : "CONNECT_OK");
        return;
    case Fault::closesEarly:
        answerNormally(session, request);
        // The answer is written first, and the orderly close lets it go out before the connection
        // ends.
        if (requestNumber == 1)
            session->close();
        return;
    case Fault::none:
    // A connection opened before this fault was set is not dropped and still gets normal answers.
    case Fault::refusesConnections:
        answerNormally(session, request);
        return;
    }
}

void StripSimulator::answerNormally(SetupSession *session, const SetupRequest &request) {
    switch (request.kind) {
    case SetupRequest::Kind::serverAddress:
        m_serverAddress = request.serverAddress;
        emit activity(QStringLiteral("strip %1: cloud server address %2 received")
                          .arg(m_options.serial, request.serverAddress));
        session->answer("ip_ok");
        return;
    case SetupRequest::Kind::wifiCredentials:
        // A connection that outlives pairing mode can send credentials again; they are refused and
        // the first ones kept. A server address is accepted in either mode.
        if (!m_pairing) {
            session->answer("connect_error");
            return;
        }
        m_credentials = Credentials{request.ssid, request.password};
        emit activity(QStringLiteral("strip %1: Wi-Fi settings received for \"%2\"")
                          .arg(m_options.serial, request.ssid));
        session->answer("connect_ok");
        leavePairingMode();
        return;
    case SetupRequest::Kind::malformedServerAddress:
        session->answer("ip_error");
        return;
    case SetupRequest::Kind::malformedCredentials:
        session->answer("connect_error");
        return;
    case SetupRequest::Kind::unknown:
        session->answer("error");
        return;
    }
}

void StripSimulator::leavePairingMode() {
    // The connection that brought the settings stays until the PC closes it.
    m_pairing = false;
    updatePort();
    emit pairingModeChanged(false);
    // The credentials stay stored, so powerCycle() finds them and starts the delayed attempt that
    // is left out here.
    if (m_needsPowerCycle) {
        emit activity(QStringLiteral("strip %1: stuck until it is power cycled").arg(m_options.serial));
        return;
    }
    m_joinTimer.start(m_options.onlineDelay);
}

void StripSimulator::tryRouter() {
    if (!m_credentials)
        return;
    QString error;
    // Loaded at the time of the attempt, so changes made to the world during the delay count. A
    // file that cannot be loaded gives networkNotFound.
    const std::optional<World> world = WorldFile::load(m_options.wifiStatePath, error);
    const RouterJoin join = world ? joinRouter(*world, m_credentials->ssid, m_credentials->password)
                                  : RouterJoin::networkNotFound;
    emit activity(QStringLiteral("strip %1: %2").arg(m_options.serial, routerJoinText(join)));
    setOnline(join == RouterJoin::online);
    emit routerJoinFinished(join);
}

void StripSimulator::setOnline(bool online) {
    // The cloud and the console hear only of changes; a failed join of a strip already offline
    // says nothing here.
    if (m_online == online)
        return;
    m_online = online;
    if (m_cloud)
        m_cloud->accounts().setOnline(m_options.serial, online);
    emit activity(QStringLiteral("strip %1: %2")
                      .arg(m_options.serial, online ? QStringLiteral("online") : QStringLiteral("offline")));
}

bool StripSimulator::readyForSetup() const {
    return m_pairing && m_accessPointJoined && m_fault != Fault::refusesConnections;
}

void StripSimulator::updatePort() {
    const bool ready = readyForSetup();
    // The signal comes before the check for a started strip, because SharedSetupPort depends on it
    // for strips that have no port of their own. The stored value limits it to real changes.
    if (ready != m_readyForSetup) {
        m_readyForSetup = ready;
        emit readyForSetupChanged(ready);
    }
    if (!m_started)
        return;
    if (!m_port.setOpen(ready))
        emit activity(QStringLiteral("strip %1: setup port could not be opened: %2")
                          .arg(m_options.serial, errorString()));
}

void StripSimulator::dropSessions() {
    // The member list is emptied first, so code that runs while a session is dropped cannot change
    // the list being walked.
    for (const QPointer<SetupSession> &session : std::exchange(m_sessions, {})) {
        if (session)
            session->drop();
    }
}
