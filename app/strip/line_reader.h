#pragma once

#include "common/one_shot.h"

#include <QList>
#include <QMetaObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

class QAbstractSocket;

// Splits the text arriving on one connection into lines and hands them,
// oldest first, to whoever waits for a reply. A line ends at a line feed and
// loses the white space at both ends. Lines that arrive while nobody waits
// are kept for later reads, up to maximumBufferedText characters: past that
// the text is dropped and every read yields none, as at the end of the stream.
class LineReader {
public:
    static constexpr qsizetype maximumBufferedText = 4 * 1024;

    // The socket is not owned and must outlive the reader.
    explicit LineReader(QAbstractSocket *socket,
                        std::chrono::milliseconds readLimit = std::chrono::seconds(6));
    ~LineReader();

    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // Starts listening to the socket; call once, before the first request.
    void start();

    // The next line (possibly empty), or none when no line came within the
    // read limit or the stream ended without another line.
    QCoro::Task<std::optional<QString>> readLine();

    // What the socket's signals hand over, fed by hand instead: one arrival of
    // bytes, and the end of the stream. For driving a reader that was never
    // started without a connection (tests, fuzzing).
    void _receive(const QByteArray &bytes);
    void _endOfStream();

private:
    using PendingRead = OneShot<std::optional<QString>>;

    // Shared with running reads, so a read that times out after the reader
    // is gone still has what it touches.
    struct State {
        QString _buffer;
        std::deque<PendingRead> _waiters;
        bool _done = false;
        bool overflowed = false;
    };

    static void _flush(State &state);
    static void takeChunk(State &state, const QByteArray &chunk);
    static void finish(State &state);

    QAbstractSocket *_socket;
    std::chrono::milliseconds m_readLimit;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    QList<QMetaObject::Connection> m_subscriptions;
};
