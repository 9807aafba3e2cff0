#include "strip_socket.h"

#include "common/one_shot.h"

#include <QTcpSocket>
#include <QTimer>

QCoro::Task<ConnectOutcome> connectWithin(QTcpSocket *socket, QString host, quint16 port,
                                          std::chrono::milliseconds limit) {
    const OneShot<ConnectOutcome> outcome;
    const QMetaObject::Connection connected =
        QObject::connect(socket, &QAbstractSocket::connected, socket,
                         [outcome] { outcome.complete(ConnectOutcome::connected); });
    // A time-out the system reports itself is still a time-out, not a refusal.
    const QMetaObject::Connection failed = QObject::connect(
        socket, &QAbstractSocket::errorOccurred, socket, [outcome](QAbstractSocket::SocketError error) {
            outcome.complete(error == QAbstractSocket::SocketTimeoutError ? ConnectOutcome::timedOut
                                                                          : ConnectOutcome::failed);
        });
    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the limit is a promise.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, [outcome] { outcome.complete(ConnectOutcome::timedOut); });
    deadline.start(limit);

    socket->connectToHost(host, port);
    const ConnectOutcome result = co_await outcome;
    QObject::disconnect(connected);
    QObject::disconnect(failed);
    if (result != ConnectOutcome::connected)
        socket->abort();
    co_return result;
}

QCoro::Task<SendOutcome> sendAll(QTcpSocket *socket, QByteArray bytes) {
    if (socket->state() != QAbstractSocket::ConnectedState)
        co_return connectionFailed(*socket) ? SendOutcome::failed : SendOutcome::peerClosed;

    const OneShot<bool> written;
    const QMetaObject::Connection progress =
        QObject::connect(socket, &QAbstractSocket::bytesWritten, socket, [socket, written] {
            if (socket->bytesToWrite() == 0)
                written.complete(true);
        });
    // Any end of the connection while bytes are still unwritten, the strip's
    // close included, means they did not all get through.
    const QMetaObject::Connection broken = QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                                                            [written] { written.complete(false); });

    if (socket->write(bytes) != bytes.size()) {
        written.complete(false);
    } else {
        // Hand the bytes to the system now rather than on the next loop turn.
        socket->flush();
        if (socket->bytesToWrite() == 0)
            written.complete(true);
    }
    const bool sent = co_await written;
    QObject::disconnect(progress);
    QObject::disconnect(broken);
    co_return sent ? SendOutcome::sent : SendOutcome::failed;
}

bool connectionFailed(const QTcpSocket &socket) {
    // Qt reports the strip closing its end, and also the strip resetting the
    // connection, as RemoteHostClosedError; UnknownSocketError means no error.
    const QAbstractSocket::SocketError error = socket.error();
    return error != QAbstractSocket::UnknownSocketError && error != QAbstractSocket::RemoteHostClosedError;
}
