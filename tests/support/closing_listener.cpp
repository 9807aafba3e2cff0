#include "closing_listener.h"

#include "tcp_reset.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

ClosingListener::ClosingListener(Ending ending)
    : m_thread([this, ending] { serve(ending); }) {
    while (!m_ready.load())
        std::this_thread::yield();
}

ClosingListener::~ClosingListener() {
    m_stopping.store(true);
    m_thread.join();
}

void ClosingListener::serve(Ending ending) {
    // Made and used on this thread only, without an event loop.
    QTcpServer server;
    if (server.listen(QHostAddress::LocalHost))
        m_port.store(server.serverPort());
    m_ready.store(true);
    if (!server.isListening())
        return;
    while (!m_stopping.load()) {
        if (!server.waitForNewConnection(20))
            continue;
        while (server.hasPendingConnections()) {
            const std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
            ++m_accepted;
            if (ending == Ending::reset)
                resetConnection(connection.get());
            else
                connection->disconnectFromHost();
        }
    }
}
