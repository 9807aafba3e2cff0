#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A port on 127.0.0.1 that listens but never completes a connection: its
// queue of accepted handshakes is full and never drained, so the system drops
// every further connection request and a connect to it stays pending until
// the client gives up. Nothing leaves the loopback interface.
class StalledListener : public QObject {
    Q_OBJECT
public:
    explicit StalledListener(QObject *parent = nullptr);
    ~StalledListener() override;

    // False when the queue could not be filled.
    bool listen();
    QString address() const;
    quint16 port() const;

private:
    QTcpServer *m_server = nullptr;
    QList<QTcpSocket *> m_fillers;
};
