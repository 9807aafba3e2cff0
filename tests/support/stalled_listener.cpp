#include "stalled_listener.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A connection the system has not completed within this time is being held
// back; loopback handshakes otherwise finish at once.
constexpr int heldBackAfterMs = 200;
constexpr int maxFillers = 16;

} // namespace

StalledListener::StalledListener(QObject *parent)
    : QObject(parent) {}

StalledListener::~StalledListener() {
    for (QTcpSocket *filler : std::as_const(m_fillers))
        filler->abort();
}

bool StalledListener::listen() {
    m_server = new QTcpServer(this);
    m_server->setListenBacklogSize(0);
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    m_server->pauseAccepting();
    for (int i = 0; i < maxFillers; ++i) {
        auto *filler = new QTcpSocket(this);
        m_fillers.append(filler);
        filler->connectToHost(QHostAddress::LocalHost, m_server->serverPort());
        // A connect the system holds back is the sign that the queue is full;
        // waitForConnected() gives that one up again.
        if (!filler->waitForConnected(heldBackAfterMs))
            return filler->error() == QAbstractSocket::SocketTimeoutError;
    }
    return false;
}

QString StalledListener::address() const {
    return QStringLiteral("127.0.0.1");
}

quint16 StalledListener::port() const {
    return m_server->serverPort();
}
