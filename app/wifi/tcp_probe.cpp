#include "tcp_probe.h"

#include "common/one_shot.h"

#include <QTcpSocket>
#include <QTimer>

QCoro::Task<bool> tcpConnects(TcpEndpoint endpoint) {
    QTcpSocket socket;
    // Decided by the signals themselves, not by the socket's state once the
    // coroutine resumes: a peer that accepts and ends the connection at once
    // is reachable, though the socket is closed again by then. A refusal and
    // the deadline's abort end the attempt without a connection.
    const OneShot<bool> settled;
    QObject::connect(&socket, &QAbstractSocket::connected, &socket, [settled] { settled.complete(true); });
    QObject::connect(&socket, &QAbstractSocket::stateChanged, &socket,
                     [settled](QAbstractSocket::SocketState state) {
                         if (state == QAbstractSocket::UnconnectedState)
                             settled.complete(false);
                     });
    // Declared after the socket so it goes first: its handler uses the socket.
    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the limit is a promise.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &socket, [&socket] { socket.abort(); });

    socket.connectToHost(endpoint.host, endpoint.port);
    // An attempt that fails at once never leaves the unconnected state.
    if (socket.state() == QAbstractSocket::UnconnectedState)
        settled.complete(false);
    deadline.start(endpoint.timeLimit);
    const bool connected = co_await settled;
    deadline.stop();
    socket.abort();
    co_return connected;
}
