/*
 * Accepts local connections and treats a full line on one as a notice: it runs the callback,
 * answers "ok" and hangs up. The text of the line is not looked at.
 */
#include "change_notice_listener.h"

#include <QTcpSocket>

ChangeNoticeListener::ChangeNoticeListener(std::function<void()> follow, QObject *parent)
    : QObject(parent)
    , m_follow(std::move(follow)) {
    connect(&m_server, &QTcpServer::newConnection, this, &ChangeNoticeListener::accept);
}

bool ChangeNoticeListener::listen(quint16 port) {
    return m_server.listen(QHostAddress::LocalHost, port);
}

void ChangeNoticeListener::accept() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Without a full line the data stays buffered until more arrives. m_follow must return
        // before "ok" is written, since the sender takes the answer as done.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine())
                return;
            socket->readAll();
            m_follow();
            socket->write("ok\n");
            socket->disconnectFromHost();
        });
    }
}
