/*
 * Gathers each socket's bytes until a whole request has arrived, records it, and writes the reply
 * scripted for its path. Data runs from onConnection() through onData() to answer(), and a reply
 * that is sent ends its connection. listen() has to come before setListening(), because it creates
 * the server and settles the port. Paths are compared as the client sent them, with any query
 * string.
 */
#include "scripted_http_server.h"

#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

std::optional<QByteArray> ScriptedHttpServer::Request::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        // Names match in any case; when a header was sent twice, the first one counts.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent) {}

ScriptedHttpServer::~ScriptedHttpServer() {
    for (const auto &socket : m_sockets) {
        // The pointer is null for a socket that disconnected and has since been deleted.
        if (socket)
            socket->abort();
    }
}

bool ScriptedHttpServer::listen(std::optional<QSslConfiguration> tls) {
    if (tls) {
        auto *server = new QSslServer(this);
        server->setSslConfiguration(*tls);
        m_server = server;
        m_tls = true;
    } else {
        m_server = new QTcpServer(this);
    }
    // This signal comes once a connection is in the pending queue, which for QSslServer is after
    // the TLS handshake.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            onConnection(socket);
    });
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    m_port = m_server->serverPort();
    return true;
}

bool ScriptedHttpServer::setListening(bool listening) {
    if (!listening) {
        m_server->close();
        return true;
    }
    // Takes the port number kept by listen(), so a baseUrl() handed out earlier still fits.
    // Already listening counts as success.
    return m_server->isListening() || m_server->listen(QHostAddress::LocalHost, m_port);
}

QUrl ScriptedHttpServer::baseUrl() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_port));
}

void ScriptedHttpServer::setReply(const QByteArray &path, Reply reply) {
    // A list of one is never used up by answer(), so this reply repeats.
    m_replies.insert(path, {std::move(reply)});
}

void ScriptedHttpServer::setReplies(const QByteArray &path, QList<Reply> replies) {
    m_replies.insert(path, std::move(replies));
}

void ScriptedHttpServer::onConnection(QTcpSocket *socket) {
    socket->setParent(this);
    m_sockets.append(socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void ScriptedHttpServer::onData(QTcpSocket *socket) {
    // A request may arrive in several pieces, so each socket has its own buffer, created empty on
    // first use.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // With the blank line found at 60 and a Content-Length of 15, the request is complete at 60 +
    // 4 + 15 = 79 bytes; at 78 this waits for more. Without that header the body counts as empty.
    if (buffer.size() < headerEnd + 4 + contentLength)
        return;
    request.body = buffer.mid(headerEnd + 4, contentLength);
    // The buffer variable refers into this hash and must not be used after this.
    m_pending.remove(socket);

    m_requests.append(request);
    // Emitted after recording and before the reply is looked up, so a directly connected slot
    // finds the request in requests() and can still script its reply.
    emit requestReceived();
    answer(socket, request);
}

void ScriptedHttpServer::answer(QTcpSocket *socket, const Request &request) {
    QList<Reply> &queued = m_replies[request.path];
    if (queued.isEmpty())
        queued.append(Reply{404, QByteArray("application/json"), "{}"});
    // Takes a reply out only while another is left: with A and B scripted, three requests get A, B
    // and B. A reply that never answers uses up its turn too.
    const Reply reply = queued.size() > 1 ? queued.takeFirst() : queued.first();
    if (reply.neverAnswer)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
    if (reply.contentType)
        head += "Content-Type: " + *reply.contentType + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";

    // The client may leave during the delay, and the socket is then deleted before the reply is
    // due.
    QPointer<QTcpSocket> target(socket);
    auto send = [target, head, reply] {
        if (!target)
            return;
        if (reply.dripEvery.count() == 0) {
            target->write(head + reply.body);
            target->disconnectFromHost();
            return;
        }
        target->write(head);
        auto *drip = new QTimer(target);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(drip, &QTimer::timeout, target, [target, drip, sent, body = reply.body] {
            // The close takes a tick of its own: three bytes at 10 ms go out at about 10, 20 and
            // 30 ms, and the connection ends at 40.
            if (*sent >= body.size()) {
                drip->stop();
                target->disconnectFromHost();
                return;
            }
            target->write(body.mid((*sent)++, 1));
        });
        drip->start(reply.dripEvery);
    };
    QTimer::singleShot(reply.delay, this, send);
}
