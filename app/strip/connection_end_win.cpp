#include "connection_end.h"

#include <QAbstractSocket>

#include <winsock2.h>

ConnectionEnd::ConnectionEnd(const QAbstractSocket &socket) {
    if (socket.socketDescriptor() < 0)
        return;
    WSAPROTOCOL_INFOW shared{};
    if (WSADuplicateSocketW(SOCKET(socket.socketDescriptor()), GetCurrentProcessId(), &shared) != 0)
        return;
    const SOCKET duplicate =
        WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &shared, 0, 0);
    if (duplicate == INVALID_SOCKET)
        return;
    // A peek at an open connection must not wait for data.
    u_long nonBlocking = 1;
    ioctlsocket(duplicate, FIONBIO, &nonBlocking);
    m_descriptor = qintptr(duplicate);
}

ConnectionEnd::~ConnectionEnd() {
    if (m_descriptor >= 0)
        closesocket(SOCKET(m_descriptor));
}

ConnectionEnd::State ConnectionEnd::read() const {
    if (m_descriptor < 0)
        return State::open;
    // The end of the stream after an orderly close, the reset's error
    // otherwise; data, or nothing yet, while the connection is open.
    char byte = 0;
    const int received = recv(SOCKET(m_descriptor), &byte, 1, MSG_PEEK);
    if (received == 0)
        return State::closedByPeer;
    if (received > 0)
        return State::open;
    const int error = WSAGetLastError();
    return error == WSAECONNRESET || error == WSAECONNABORTED ? State::reset : State::open;
}
