/*
 * Turns readable standard input into lineRead() signals, keeping an unfinished line in a buffer
 * until its end arrives, and reports the end of input once.
 */
#include "console_input.h"

#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>
#include <utility>

ConsoleInput::ConsoleInput(QObject *parent)
    : QObject(parent)
    , m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    connect(m_notifier, &QSocketNotifier::activated, this, &ConsoleInput::read);
}

void ConsoleInput::read() {
    char chunk[256];
    const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count <= 0) {
        // Ended input stays readable, so the notifier would otherwise fire again and again.
        m_notifier->setEnabled(false);
        // A last line without its line end still counts.
        if (!m_buffer.isEmpty())
            emit lineRead(QString::fromLocal8Bit(std::exchange(m_buffer, QByteArray())));
        emit ended();
        return;
    }
    m_buffer.append(chunk, count);
    // One chunk can hold several lines or only part of one; what follows the last line end waits
    // for the next read.
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        emit lineRead(QString::fromLocal8Bit(line));
    }
}
