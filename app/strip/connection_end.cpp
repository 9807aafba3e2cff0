#include "connection_end.h"

void ConnectionEnd::lookBeforeSending() {
    if (read() == State::closedByPeer)
        m_closedByPeer = true;
}

bool ConnectionEnd::resetByPeer() const {
    // Read from the second descriptor, not from the socket's state: the
    // reset shows there even before Qt has taken note of the end.
    return !m_closedByPeer && read() == State::reset;
}
