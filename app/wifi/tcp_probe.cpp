#include "tcp_probe.h"

#include <QTcpSocket>
#include <QTimer>

#include <QCoro/QCoroSignal>

namespace {

bool isConnecting(QAbstractSocket::SocketState state) {
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}

} // namespace

QCoro::Task<bool> tcpConnects(TcpEndpoint endpoint) {
    QTcpSocket socket;
    // Declared after the socket so it goes first: its handler uses the socket.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &socket, [&socket] { socket.abort(); });

    socket.connectToHost(endpoint.host, endpoint.port);
    deadline.start(endpoint.timeLimit);
    // Success, refusal and the deadline's abort all end in a state change; no
    // signal is awaited with a time-out of its own.
    while (isConnecting(socket.state()))
        co_await qCoro(&socket, &QAbstractSocket::stateChanged);
    deadline.stop();

    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    co_return connected;
}
