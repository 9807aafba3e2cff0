#include "connection_end.h"

#include <QAbstractSocket>

void ConnectionEnd::lookBeforeSending() {
    if (read() == State::closedByPeer)
        m_closedByPeer = true;
}

bool ConnectionEnd::resetByPeer() const {
    // A connection still open has not ended.
    if (m_closedByPeer || m_socket.state() != QAbstractSocket::UnconnectedState)
        return false;
    return read() == State::reset;
}
