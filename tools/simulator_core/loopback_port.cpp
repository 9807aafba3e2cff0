#include "loopback_port.h"

#include <QTcpSocket>

LoopbackPort::LoopbackPort(QObject *parent)
    : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackPort::takeConnections);
}

bool LoopbackPort::reserve(quint16 port) {
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server.serverPort();
    m_server.close();
    return true;
}

bool LoopbackPort::setOpen(bool open) {
    if (m_port == 0)
        return false;
    if (!open) {
        m_server.close();
        return true;
    }
    // QTcpServer reuses the address on Unix, so the number can be taken
    // again while earlier connections linger in TIME_WAIT.
    return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, m_port);
}

QString LoopbackPort::host() const {
    return QHostAddress(QHostAddress::LocalHost).toString();
}

void LoopbackPort::takeConnections() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        emit connectionArrived(socket);
    }
}
