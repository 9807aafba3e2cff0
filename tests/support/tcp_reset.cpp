#include "tcp_reset.h"

#include <QAbstractSocket>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

void resetConnection(QAbstractSocket *socket) {
    // With a zero linger time, closing the socket sends a reset.
    linger option{};
    option.l_onoff = 1;
    option.l_linger = 0;
    ::setsockopt(socket->socketDescriptor(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char *>(&option),
                 sizeof option);
    socket->abort();
}
