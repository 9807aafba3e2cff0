#pragma once

#include "setup_request.h"

#include <QByteArray>
#include <QObject>

class QTcpSocket;

// One connection to the strip's setup service: splits what the PC sends into
// request lines (each ending in "\r\n"; only that line end is removed, so a
// password may end in a carriage return of its own) and writes the strip's
// one-line answers.
class SetupSession : public QObject {
    Q_OBJECT
public:
    // Takes over the socket; the session deletes itself once it has ended.
    explicit SetupSession(QTcpSocket *socket, QObject *parent = nullptr);

    void answer(const QByteArray &word);
    // Ends the strip's side in an orderly way after what it has sent.
    void close();
    // Drops the connection at once, as when the PC leaves the strip's network.
    void drop();

signals:
    // Each line as it came, its line end included, before it is handled.
    void lineReceived(const QByteArray &line);
    void requestReceived(const SetupRequest &request);

private:
    void receive();

    QTcpSocket *m_socket;
    QByteArray m_buffer;
};
