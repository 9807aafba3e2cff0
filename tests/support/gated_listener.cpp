/*
 * Polls a condition on a timer and starts or stops a loopback server to match it, on the port
 * number the constructor obtained once. Accepted sockets are counted and stay until they
 * disconnect.
 */
#include "gated_listener.h"

#include <QTcpSocket>

GatedListener::GatedListener(std::function<bool()> open, std::chrono::milliseconds checkEvery,
                             QObject *parent)
    : QObject(parent)
    , m_open(std::move(open)) {
    // Take a free port once and keep it, so the endpoint stays the same.
    m_server.listen(QHostAddress::LocalHost, 0);
    m_port = m_server.serverPort();
    m_server.close();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_accepted;
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    connect(&m_check, &QTimer::timeout, this, &GatedListener::update);
    m_check.start(checkEvery);
    // The first timeout needs a running event loop; this applies the condition before the
    // constructor returns.
    update();
}

void GatedListener::update() {
    const bool open = m_open();
    if (open && !m_server.isListening())
        m_server.listen(QHostAddress::LocalHost, m_port);
    else if (!open && m_server.isListening())
        m_server.close();
}
