#include "tcp_probe.h"

#include "common/one_shot.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

bool isConnecting(QAbstractSocket::SocketState state) {
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}

} // namespace

QCoro::Task<bool> tcpConnects(TcpEndpoint endpoint) {
    QTcpSocket socket;
    // Success, refusal and the deadline's abort all end the connecting states.
    const OneShot<> settled;
    QObject::connect(&socket, &QAbstractSocket::stateChanged, &socket,
                     [settled](QAbstractSocket::SocketState state) {
                         if (!isConnecting(state))
                             settled.complete();
                     });
    // Declared after the socket so it goes first: its handler uses the socket.
    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the limit is a promise.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &socket, [&socket] { socket.abort(); });

    socket.connectToHost(endpoint.host, endpoint.port);
    if (!isConnecting(socket.state()))
        settled.complete();
    deadline.start(endpoint.timeLimit);
    co_await settled;
    deadline.stop();

    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    co_return connected;
}
