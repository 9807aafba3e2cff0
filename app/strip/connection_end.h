#pragma once

#include <QtGlobal>

class QAbstractSocket;

// Tells how the strip ended a connection: reset, or closed in an orderly
// way. Qt reports both as RemoteHostClosedError and closes its descriptor in
// the same step, taking the socket's pending error with it. So a second
// descriptor of the connection is kept from the start, through which the
// connection's own state can still be read once Qt has let go of it: on
// Linux the TCP state (closed after a reset, waiting for our close after the
// strip's), on Windows what a peek at the connection reports (the reset, or
// the end of the stream).
//
// A strip that has closed its end answers what is sent to it afterwards with
// a reset; that reset follows the orderly close and does not count. So the
// state is looked at before each request is sent.
//
// While the second descriptor is open the connection stays open even when
// the socket closes: it must go no later than the socket.
class ConnectionEnd {
public:
    // The socket must be connected.
    explicit ConnectionEnd(const QAbstractSocket &socket);
    ~ConnectionEnd();

    ConnectionEnd(const ConnectionEnd &) = delete;
    ConnectionEnd &operator=(const ConnectionEnd &) = delete;

    // Call before sending: notes whether the strip has already closed its end.
    void lookBeforeSending();

    // True once the strip has reset the connection; false while it is open,
    // and after the strip's orderly close.
    bool resetByPeer() const;

private:
    enum class State { open, closedByPeer, reset };
    // What the second descriptor shows; it does not wait.
    State read() const;

    qintptr m_descriptor = -1;
    bool m_closedByPeer = false;
};
