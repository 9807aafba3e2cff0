/*
 * Collects the bytes of one connection until a line feed arrives, then emits the raw line and
 * after it the parsed request. Answers go out through the same socket, which the session owns as
 * its child.
 */
#include "setup_session.h"

#include <QTcpSocket>

SetupSession::SetupSession(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket) {
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &SetupSession::receive);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void SetupSession::answer(const QByteArray &word) {
    m_socket->write(word + "\r\n");
}

void SetupSession::close() {
    m_socket->disconnectFromHost();
}

void SetupSession::drop() {
    m_socket->abort();
    deleteLater();
}

void SetupSession::receive() {
    m_buffer += m_socket->readAll();
    // One read may bring several lines or part of one; an unfinished line stays in the buffer for
    // the next read.
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
        emit lineReceived(m_buffer.left(end + 1));
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        emit requestReceived(SetupRequest::parse(QString::fromUtf8(line)));
        // A handler may have closed the connection.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}
