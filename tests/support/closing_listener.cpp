/*
 * Accepts connections on a loopback port and closes each one at once, on its own thread, until the
 * object is destroyed. The constructor waits until the port is known or listening has failed.
 */
#include "closing_listener.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

ClosingListener::ClosingListener()
    : m_thread([this] { serve(); }) {
    while (!m_ready.load())
        std::this_thread::yield();
}

ClosingListener::~ClosingListener() {
    m_stopping.store(true);
    m_thread.join();
}

void ClosingListener::serve() {
    // Made and used on this thread only, without an event loop.
    QTcpServer server;
    if (server.listen(QHostAddress::LocalHost))
        m_port.store(server.serverPort());
    // Set after the port, and also when listening failed, or the constructor would wait forever.
    m_ready.store(true);
    if (!server.isListening())
        return;
    while (!m_stopping.load()) {
        if (!server.waitForNewConnection(20))
            continue;
        while (server.hasPendingConnections()) {
            const std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
            ++m_accepted;
            connection->disconnectFromHost();
        }
    }
}
