#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

class QTcpSocket;

// The two socket steps of the setup exchange that wait on the network.

enum class ConnectOutcome {
    connected,
    timedOut, // no connection within the limit
    failed,   // refused, no route, network down, ...
};

// Connects the socket; on any outcome but connected the attempt is abandoned.
QCoro::Task<ConnectOutcome> connectWithin(QTcpSocket *socket, QString host, quint16 port,
                                          std::chrono::milliseconds limit);

enum class SendOutcome {
    sent,       // the socket has handed every byte on
    peerClosed, // the strip had already closed its end; nothing more will come from it
    failed,     // the connection broke before everything was written
};

// Writes the bytes and waits until the socket has written all of them.
QCoro::Task<SendOutcome> sendAll(QTcpSocket *socket, QByteArray bytes);

// True when the connection ended through a failure Qt names, not through the
// strip closing or resetting its end (which Qt does not tell apart: see
// ConnectionEnd).
bool connectionFailed(const QTcpSocket &socket);
