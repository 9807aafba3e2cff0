#include "connection_end.h"

#include <QAbstractSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

ConnectionEnd::ConnectionEnd(const QAbstractSocket &socket) {
    if (socket.socketDescriptor() >= 0)
        m_descriptor = ::dup(int(socket.socketDescriptor()));
}

ConnectionEnd::~ConnectionEnd() {
    if (m_descriptor >= 0)
        ::close(int(m_descriptor));
}

ConnectionEnd::State ConnectionEnd::read() const {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (m_descriptor < 0 || ::getsockopt(int(m_descriptor), IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return State::open;
    // The strip's orderly close leaves the connection waiting for ours, held
    // open by this descriptor; a reset closes it.
    if (info.tcpi_state == TCP_CLOSE_WAIT)
        return State::closedByPeer;
    if (info.tcpi_state == TCP_CLOSE)
        return State::reset;
    return State::open;
}
