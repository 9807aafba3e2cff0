#include "loopback_port.h"

#include <QTcpSocket>

LoopbackPort::LoopbackPort(QObject *parent)
    : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackPort::takeConnections);
}

bool LoopbackPort::reserve(quint16 port) {
    m_server.close();
    m_holder.abort();
    m_port = 0;
    m_port = port;
    if (!hold()) {
        m_port = 0;
        return false;
    }
    m_port = m_holder.localPort();
    return true;
}

bool LoopbackPort::hold() {
    // Reusing the address lets the hold begin while earlier connections
    // linger in TIME_WAIT; a bound socket, sharing or not, still keeps the
    // number from everybody who asks the system for a free port.
    return m_holder.state() == QAbstractSocket::BoundState ||
           m_holder.bind(QHostAddress::LocalHost, m_port, QAbstractSocket::ReuseAddressHint);
}

bool LoopbackPort::setOpen(bool open) {
    if (m_port == 0)
        return false;
    if (!open) {
        // The number is free between the two calls only, for a moment.
        m_server.close();
        return hold();
    }
    if (m_server.isListening())
        return true;
    m_holder.abort();
    // QTcpServer reuses the address on Unix, so the number can be taken
    // again while earlier connections linger in TIME_WAIT.
    if (m_server.listen(QHostAddress::LocalHost, m_port))
        return true;
    hold();
    return false;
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
