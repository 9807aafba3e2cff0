#include "change_notice.h"

#include "world_file.h"

#include <QScopeGuard>
#include <QtGlobal>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Plain sockets rather than Qt's: every netsh run is a process of its own, and
// loading Qt's network library would double what each run costs.

namespace {

constexpr int connectWaitMilliseconds = 1'000;
constexpr int answerWaitMilliseconds = 2'000;

bool waitFor(int socket, short events, int milliseconds) {
    pollfd watched{socket, events, 0};
    int ready = 0;
    do {
        ready = poll(&watched, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready == 1 && (watched.revents & events) != 0;
}

bool connectWithin(int socket, quint16 port, int milliseconds) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return true;
    if (errno != EINPROGRESS || !waitFor(socket, POLLOUT, milliseconds))
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

} // namespace

void announceChange() {
    bool valid = false;
    const uint port = qEnvironmentVariable(WorldFile::noticeVariable).toUInt(&valid);
    if (!valid || port == 0 || port > 65535)
        return;
    // Standard error is part of what netsh prints, so failures stay silent.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return;
    const auto closeSocket = qScopeGuard([socket] { close(socket); });
    if (!connectWithin(socket, quint16(port), connectWaitMilliseconds))
        return;
    const char notice[] = "changed\n";
    const auto length = ssize_t(sizeof notice - 1);
    if (send(socket, notice, size_t(length), MSG_NOSIGNAL) != length)
        return;
    // The answer is one line; the world may also just close the connection.
    char answer[64];
    while (waitFor(socket, POLLIN, answerWaitMilliseconds)) {
        const ssize_t received = recv(socket, answer, sizeof answer, 0);
        if (received <= 0 || std::memchr(answer, '\n', size_t(received)))
            return;
    }
}
