/*
 * Sends one line to the loopback port given in the environment and waits for a line in return;
 * every failure simply ends the call.
 */
#include "change_notice.h"

#include "world_file.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

constexpr int connectWaitMilliseconds = 1'000;
constexpr int answerWaitMilliseconds = 2'000;

} // namespace

void announceChange() {
    bool valid = false;
    const uint port = qEnvironmentVariable(WorldFile::noticeVariable).toUInt(&valid);
    if (!valid || port == 0 || port > 65535)
        return;
    // Standard error is part of what netsh prints, so failures stay silent.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected(connectWaitMilliseconds))
        return;
    socket.write("changed\n");
    if (!socket.waitForBytesWritten(answerWaitMilliseconds))
        return;
    // Ends at a full line, a closed connection or a wait without new data; each arrival starts the
    // wait afresh.
    while (!socket.canReadLine() && socket.waitForReadyRead(answerWaitMilliseconds)) {
    }
}
