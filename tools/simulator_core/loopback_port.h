#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A TCP port on 127.0.0.1 that keeps its number while it is opened and
// closed again. While closed, connections to it are refused, as for a host
// that is out of reach from the PC's current network, and the number stays
// bound: a server of another program (tests run side by side) or of this
// one, asking for a free port, must not get it and answer in its place.
class LoopbackPort : public QObject {
    Q_OBJECT
public:
    explicit LoopbackPort(QObject *parent = nullptr);

    // Fixes the port number (0: a free one) and leaves the port closed.
    bool reserve(quint16 port = 0);
    // False when the port could not be opened again, or was never reserved.
    bool setOpen(bool open);

    bool isOpen() const { return m_server.isListening(); }
    quint16 port() const { return m_port; }
    QString host() const;
    QString errorString() const { return m_server.errorString(); }

signals:
    // The socket is the receiver's to keep; its parent is this port.
    void connectionArrived(QTcpSocket *socket);

private:
    void takeConnections();
    // Binds the number without listening: connections are refused, and
    // nobody else can bind it.
    bool hold();

    QTcpServer m_server;
    QTcpSocket m_holder;
    quint16 m_port = 0;
};
