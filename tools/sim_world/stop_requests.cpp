/*
 * Carries SIGINT and SIGTERM from a signal handler to the event loop through a socket pair. The
 * handler writes the signal's number as one byte, the notifier wakes on the other end, and
 * readSignal() emits the name. The pair is global because a handler receives no object.
 */
#include "stop_requests.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor; the event loop reads the other end.
int signalPipe[2] = {-1, -1};

void onSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void handle(int number) {
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

void restoreDefault(int number) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

} // namespace

StopRequests::StopRequests(QObject *parent)
    : QObject(parent) {
    // The handlers go in only once the pair exists; without it, both signals keep their default
    // action and end the process.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        m_signals = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signals, &QSocketNotifier::activated, this, &StopRequests::readSignal);
        handle(SIGINT);
        handle(SIGTERM);
    }
}

StopRequests::~StopRequests() {
    // The handlers go first, so that a late signal cannot write to a closed or reused descriptor.
    restoreDefault(SIGINT);
    restoreDefault(SIGTERM);
    for (int &descriptor : signalPipe) {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
    }
}

void StopRequests::readSignal() {
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1)
        return;
    emit stopRequested(number == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM"));
}
