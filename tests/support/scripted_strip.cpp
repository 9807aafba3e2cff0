/*
 * Plays a scripted TCP peer whose connections each work through their own queue of actions.
 * receive() turns incoming bytes into line starts and line ends, enqueue() appends the actions set
 * for them, and runNext() carries them out in order. A script is copied into the queue when its
 * event happens, so it has to be set before that. The scripts are shared by all connections, while
 * progress is kept for each one.
 */
#include "scripted_strip.h"

#include "tcp_reset.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

ScriptedStrip::Action ScriptedStrip::Action::send(QByteArray bytes) {
    return Action{Kind::send, std::move(bytes), {}};
}

ScriptedStrip::Action ScriptedStrip::Action::pause(std::chrono::milliseconds duration) {
    return Action{Kind::pause, {}, duration};
}

ScriptedStrip::Action ScriptedStrip::Action::close() {
    return Action{Kind::close, {}, {}};
}

ScriptedStrip::Action ScriptedStrip::Action::reset() {
    return Action{Kind::reset, {}, {}};
}

ScriptedStrip::ScriptedStrip(QObject *parent)
    : QObject(parent) {}

ScriptedStrip::~ScriptedStrip() {
    for (const auto &connection : std::as_const(m_connections)) {
        if (connection->socket)
            connection->socket->abort();
    }
}

bool ScriptedStrip::listen() {
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString ScriptedStrip::address() const {
    return QStringLiteral("127.0.0.1");
}

quint16 ScriptedStrip::port() const {
    return m_server->serverPort();
}

void ScriptedStrip::onConnection(Actions actions) {
    m_onConnection = std::move(actions);
}

void ScriptedStrip::onLineStart(int line, Actions actions) {
    m_onLineStart.insert(line, std::move(actions));
}

void ScriptedStrip::onLine(int line, Actions actions) {
    m_onLine.insert(line, std::move(actions));
}

QByteArray ScriptedStrip::received() const {
    // Covers the newest connection only; a new one starts again with its own bytes.
    return m_connections.isEmpty() ? QByteArray() : m_connections.last()->received;
}

bool ScriptedStrip::allConnectionsEnded() const {
    // Also true before anything has connected, as all_of() holds for an empty list.
    return std::all_of(m_connections.begin(), m_connections.end(),
                       [](const auto &connection) { return connection->ended; });
}

void ScriptedStrip::accept(QTcpSocket *socket) {
    socket->setParent(this);
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    m_connections.append(connection);
    // The handlers can hold a bare pointer because ended connections stay in m_connections, which
    // keeps their state alive.
    Connection *raw = connection.get();
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { receive(*raw); });
    connect(socket, &QTcpSocket::disconnected, this, [raw] { raw->ended = true; });
    enqueue(*connection, m_onConnection);
}

void ScriptedStrip::receive(Connection &connection) {
    const QByteArray chunk = connection.socket->readAll();
    connection.received.append(chunk);
    qsizetype from = 0;
    while (from < chunk.size()) {
        // A line starts with its first byte, not with the line feed before it. A chunk "ab\ncd"
        // starts and ends one line and starts the next; a later "e\n" only ends that one.
        if (connection.atLineStart) {
            connection.atLineStart = false;
            enqueue(connection, m_onLineStart.value(connection.linesEnded));
        }
        const qsizetype lineFeed = chunk.indexOf('\n', from);
        if (lineFeed < 0)
            break;
        from = lineFeed + 1;
        connection.atLineStart = true;
        // The number goes up after the lookup, so a line's start and end are looked up under the
        // same number.
        enqueue(connection, m_onLine.value(connection.linesEnded++));
    }
}

void ScriptedStrip::enqueue(Connection &connection, const Actions &actions) {
    connection.queue.append(actions);
    // While a run is under way or paused, the new actions just wait their turn behind the earlier
    // ones.
    if (!connection.running)
        runNext(connection);
}

void ScriptedStrip::runNext(Connection &connection) {
    connection.running = true;
    while (!connection.queue.isEmpty()) {
        QTcpSocket *socket = connection.socket;
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            // Actions queued behind a close are dropped here, since the socket is no longer in the
            // connected state.
            connection.queue.clear();
            break;
        }
        const Action action = connection.queue.takeFirst();
        switch (action.kind) {
        case Action::Kind::send:
            socket->write(action.bytes);
            // Pushes the bytes towards the system now, before the next action, instead of waiting
            // for the event loop.
            socket->flush();
            break;
        case Action::Kind::pause:
            QTimer::singleShot(action.duration, socket, [this, &connection] { runNext(connection); });
            // Leaves running set, so data arriving during the pause cannot overtake the script.
            // The timer is tied to the socket and does not fire once that is deleted.
            return;
        case Action::Kind::close:
            socket->disconnectFromHost();
            break;
        case Action::Kind::reset:
            resetConnection(socket);
            break;
        }
    }
    connection.running = false;
}
