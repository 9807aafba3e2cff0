#include "line_reader.h"

#include <QAbstractSocket>
#include <QTimer>

#include <algorithm>

namespace {

// Everything the socket holds right now; nothing once it is closed.
QByteArray takeAvailable(QAbstractSocket *socket) {
    if (!socket->isOpen() || socket->bytesAvailable() == 0)
        return {};
    return socket->readAll();
}

} // namespace

LineReader::LineReader(QAbstractSocket *socket, std::chrono::milliseconds readLimit)
    : _socket(socket)
    , m_readLimit(readLimit) {}

LineReader::~LineReader() {
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        QObject::disconnect(subscription);
    // Nothing more can arrive, so reads still waiting end now.
    finish(*m_state);
}

void LineReader::start() {
    QAbstractSocket *socket = _socket;
    // The socket keeps no more than the reader would: a flood waits in the
    // system's buffers, not in this process.
    socket->setReadBufferSize(maximumBufferedText);
    const std::shared_ptr<State> state = m_state;
    const auto receive = [socket, state] { takeChunk(*state, takeAvailable(socket)); };
    const auto end = [socket, state] {
        takeChunk(*state, takeAvailable(socket));
        finish(*state);
    };
    m_subscriptions = {
        QObject::connect(socket, &QAbstractSocket::readyRead, socket, receive),
        QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, end),
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, end),
    };
    // The socket may have received or lost its connection before anyone listened.
    if (socket->state() == QAbstractSocket::ConnectedState)
        receive();
    else
        end();
}

QCoro::Task<std::optional<QString>> LineReader::readLine() {
    const std::shared_ptr<State> state = m_state;
    const PendingRead pending;
    state->_waiters.push_back(pending);
    _flush(*state);

    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the limit is a promise.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, [state, pending] {
        auto &waiters = state->_waiters;
        const auto queued = std::find(waiters.begin(), waiters.end(), pending);
        if (queued == waiters.end())
            return;
        // Out of the queue first, so a line arriving later stays for the next read.
        waiters.erase(queued);
        pending.complete(std::nullopt);
    });
    deadline.start(m_readLimit);
    co_return co_await pending;
}

void LineReader::_receive(const QByteArray &bytes) {
    takeChunk(*m_state, bytes);
}

void LineReader::_endOfStream() {
    finish(*m_state);
}

void LineReader::takeChunk(State &state, const QByteArray &chunk) {
    if (chunk.isEmpty() || state.overflowed)
        return;
    // Each chunk on its own: a character cut between two chunks turns into
    // replacement characters rather than waiting for its remaining bytes.
    state._buffer += QString::fromUtf8(chunk);
    _flush(state);
    if (state._buffer.size() <= maximumBufferedText)
        return;
    // No reply of a strip is this long: what came is dropped, and so is
    // whatever follows, and the reads end as if the stream had ended.
    state.overflowed = true;
    state._buffer = QString();
    finish(state);
}

void LineReader::finish(State &state) {
    state._done = true;
    _flush(state);
}

void LineReader::_flush(State &state) {
    while (!state._waiters.empty()) {
        std::optional<QString> line;
        const qsizetype lineEnd = state._buffer.indexOf(u'\n');
        if (lineEnd >= 0) {
            line = state._buffer.left(lineEnd).trimmed();
            state._buffer.remove(0, lineEnd + 1);
        } else if (!state._done) {
            return;
        } else {
            const QString rest = state._buffer.trimmed();
            state._buffer.clear();
            if (!rest.isEmpty())
                line = rest;
        }
        const PendingRead waiter = state._waiters.front();
        state._waiters.pop_front();
        waiter.complete(std::move(line));
    }
}
