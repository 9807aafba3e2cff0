// The line reader on a real loopback connection: line splitting, trimming,
// per-chunk decoding, the end of the stream and read time-outs.
#include "strip/line_reader.h"
#include "task_result.h"
#include "tcp_reset.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Stands for a read that ended without a line. It keeps that case apart from an empty line, which
// is served as an empty QString, and it shows up readably when a comparison fails.
const QString none = u"<none>"_s;

QString shown(const std::optional<QString> &line) {
    return line.value_or(none);
}

// What that many reads in a row serve, each as shown().
QStringList readLines(LineReader &reader, qsizetype count) {
    QStringList served;
    // The reads go one after another, each started only when the one before has finished. Asking
    // for more lines than have arrived on an open stream therefore costs a full read limit for
    // each missing one.
    for (qsizetype i = 0; i < count; ++i)
        served.append(shown(runTask(reader.readLine())));
    return served;
}

// A connected pair: the reader reads from client, the test writes through strip.
class Connection {
public:
    bool open() {
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The port
        // is known only after listen(), which is why the client connects second.
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return false;
        client.connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        if (!m_server.waitForNewConnection(5000) || !client.waitForConnected(5000))
            return false;
        // The socket is a child of m_server, so nobody here deletes it; it goes away together with
        // the server.
        strip = m_server.nextPendingConnection();
        return strip != nullptr;
    }

    // Sends bytes and returns once the client socket has taken them in.
    bool deliver(const QByteArray &bytes) {
        // The spy must exist before the write, since it counts only signals emitted after its
        // creation. Its wait() runs the event loop, so a started reader gets its turn as well.
        // Because each call returns only after the bytes have arrived, two calls in a row reach
        // the reader as two separate chunks.
        QSignalSpy arrived(&client, &QTcpSocket::readyRead);
        strip->write(bytes);
        strip->flush();
        return arrived.wait(5000);
    }

    QTcpSocket client;
    QTcpSocket *strip = nullptr;

private:
    // Declared after client, so it is destroyed first and takes the strip's end with it while
    // client still exists.
    QTcpServer m_server;
};

std::chrono::milliseconds elapsedOf(const QElapsedTimer &clock) {
    return std::chrono::milliseconds(clock.elapsed());
}

} // namespace

class LineReaderTest : public QObject {
    Q_OBJECT

private slots:
    void servesBufferedLinesInOrder_data();
    void servesBufferedLinesInOrder();
    void waitingReadsGetLaterLinesInOrder();
    void timedOutReadLeavesTheLateLineForTheNextRead();
    void endOfStreamEndsWaitingReadsAtOnce_data();
    void endOfStreamEndsWaitingReadsAtOnce();
    void dataBeforeStartIsNotLost();
    void droppingTheReaderEndsWaitingReads();
    void handFedChunksServeTheSameLines_data();
    void handFedChunksServeTheSameLines();
    void handFedLinesReachWaitingReads();
    void textPastTheCapEndsTheReads_data();
    void textPastTheCapEndsTheReads();
    void floodOnTheSocketIsNotHeld();
};

// Each row gives the chunks as they arrive, whether the stream ends after them, and what as many
// reads as there are entries must serve. Rows without an end of stream ask only for lines that are
// complete, as one read more would wait for its limit.
void LineReaderTest::servesBufferedLinesInOrder_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<bool>("streamEnds");
    QTest::addColumn<QStringList>("reads");

    QTest::newRow("carriage return before the line feed")
        << QList<QByteArray>{"ip_ok\r\n"} << false << QStringList{u"ip_ok"_s};
    QTest::newRow("white space at both ends")
        << QList<QByteArray>{" \t ip ok \r\n"} << false << QStringList{u"ip ok"_s};
    // "\r\n" trims to an empty text but is still a line, so it must not come out as none.
    QTest::newRow("empty line is empty text, not none")
        << QList<QByteArray>{"\r\n", "x\n"} << false << QStringList{QString(), u"x"_s};
    QTest::newRow("several lines in one chunk")
        << QList<QByteArray>{"one\ntwo\nthree\n"} << false << QStringList{u"one"_s, u"two"_s, u"three"_s};
    QTest::newRow("line over two chunks")
        << QList<QByteArray>{"ip_", "ok\n"} << false << QStringList{u"ip_ok"_s};
    // D8 A8 is one character, U+0628, in UTF-8. The literal is split because "\xA8b" would be read
    // as a single, longer hex escape.
    QTest::newRow("whole two-byte character") << QList<QByteArray>{"a\xD8\xA8"
                                                                   "b\n"}
                                              << false << QStringList{u"a\u0628b"_s};
    // Each chunk is decoded by itself: D8 ends the first and A8 begins the second, and neither is
    // valid alone. Each becomes U+FFFD, so the line has two of them between a and b.
    QTest::newRow("two-byte character cut between chunks") << QList<QByteArray>{"a\xD8", "\xA8"
                                                                                         "b\n"}
                                                           << false << QStringList{u"a\uFFFD\uFFFDb"_s};
    QTest::newRow("malformed byte") << QList<QByteArray>{"a\xFF"
                                                         "b\n"}
                                    << false << QStringList{u"a\uFFFDb"_s};
    // The unfinished "tail" counts as a last line once the stream has ended. It is served a single
    // time, and the reads after it give none.
    QTest::newRow("end of stream serves the rest once")
        << QList<QByteArray>{"tail"} << true << QStringList{u"tail"_s, none, none};
    QTest::newRow("end of stream after complete lines")
        << QList<QByteArray>{"a\nb"} << true << QStringList{u"a"_s, u"b"_s, none};
    // After "a" the rest is " \r", which trims to nothing. Without a line feed that is no line at
    // all, unlike the empty line above.
    QTest::newRow("white space rest is none")
        << QList<QByteArray>{"a\n \r"} << true << QStringList{u"a"_s, none};
}

void LineReaderTest::servesBufferedLinesInOrder() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, streamEnds);
    QFETCH(QStringList, reads);

    Connection connection;
    QVERIFY(connection.open());
    LineReader reader(&connection.client, 5s);
    reader.start();
    for (const QByteArray &chunk : std::as_const(chunks))
        QVERIFY(connection.deliver(chunk));
    if (streamEnds) {
        connection.strip->disconnectFromHost();
        // Waits until the client has seen the close, so the reads below start with the whole
        // stream already in and ended.
        QTRY_COMPARE(connection.client.state(), QAbstractSocket::UnconnectedState);
    }

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(readLines(reader, reads.size()), reads);
    // A read that waited out its 5 s limit would also give none and pass the comparison. Only the
    // time shows that the end of the stream, not the limit, ended it.
    QVERIFY(elapsedOf(clock) < 5s);
}

void LineReaderTest::waitingReadsGetLaterLinesInOrder() {
    Connection connection;
    QVERIFY(connection.open());
    LineReader reader(&connection.client, 5s);
    reader.start();

    // A QCoro task starts running when it is called, so both reads are already waiting, in this
    // order, before any byte is sent.
    QCoro::Task<std::optional<QString>> first = reader.readLine();
    QCoro::Task<std::optional<QString>> second = reader.readLine();
    // The first chunk completes "one" and leaves "tw" behind; the second completes "two" for the
    // read that is still waiting.
    QVERIFY(connection.deliver("one\ntw"));
    QVERIFY(connection.deliver("o\n"));

    QCOMPARE(shown(runTask(std::move(first))), u"one"_s);
    QCOMPARE(shown(runTask(std::move(second))), u"two"_s);
}

void LineReaderTest::timedOutReadLeavesTheLateLineForTheNextRead() {
    Connection connection;
    QVERIFY(connection.open());
    LineReader reader(&connection.client, 150ms);
    reader.start();

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(shown(runTask(reader.readLine())), none);
    // 135 ms is nine tenths of the limit, because a coarse Qt timer may fire a little early.
    QVERIFY(elapsedOf(clock) >= 135ms);

    // The line comes after its read has given up. If the ended read still stood in the queue it
    // would swallow the line, and the next read would get nothing.
    QVERIFY(connection.deliver("late\n"));
    clock.restart();
    QCOMPARE(shown(runTask(reader.readLine())), u"late"_s);
    // Less than the limit, so the line was served from what was held and not after another wait.
    QVERIFY(elapsedOf(clock) < 150ms);
}

void LineReaderTest::endOfStreamEndsWaitingReadsAtOnce_data() {
    QTest::addColumn<bool>("reset");

    QTest::newRow("orderly close") << false;
    QTest::newRow("reset") << true;
}

void LineReaderTest::endOfStreamEndsWaitingReadsAtOnce() {
    QFETCH(bool, reset);

    Connection connection;
    QVERIFY(connection.open());
    LineReader reader(&connection.client, 5s);
    reader.start();
    QElapsedTimer clock;
    clock.start();

    QCoro::Task<std::optional<QString>> first = reader.readLine();
    QCoro::Task<std::optional<QString>> second = reader.readLine();
    if (reset)
        resetConnection(connection.strip);
    else
        connection.strip->disconnectFromHost();

    QCOMPARE(shown(runTask(std::move(first))), none);
    QCOMPARE(shown(runTask(std::move(second))), none);
    // A read begun after the end must give none as well, without waiting for data that cannot
    // come.
    QCOMPARE(shown(runTask(reader.readLine())), none);
    QVERIFY(elapsedOf(clock) < 5s);
}

void LineReaderTest::dataBeforeStartIsNotLost() {
    Connection connection;
    QVERIFY(connection.open());
    QVERIFY(connection.deliver("early\nrest"));
    connection.strip->disconnectFromHost();
    // By now both the data and the close have been signalled with no reader there to notice.
    // start() has to pick up what the socket still holds and see for itself that the stream is
    // over.
    QTRY_COMPARE(connection.client.state(), QAbstractSocket::UnconnectedState);

    LineReader reader(&connection.client, 5s);
    reader.start();

    QCOMPARE(readLines(reader, 3), (QStringList{u"early"_s, u"rest"_s, none}));
}

void LineReaderTest::droppingTheReaderEndsWaitingReads() {
    Connection connection;
    QVERIFY(connection.open());
    auto reader = std::make_unique<LineReader>(&connection.client, 5s);
    reader->start();
    QElapsedTimer clock;
    clock.start();

    QCoro::Task<std::optional<QString>> waiting = reader->readLine();
    // Destroys the reader while the read is suspended. The read has to finish with none, and
    // without its 5 s limit having to pass.
    reader.reset();
    // Nobody listens any more: the line stays with the socket.
    QVERIFY(connection.deliver("after\n"));

    QCOMPARE(shown(runTask(std::move(waiting))), none);
    QVERIFY(elapsedOf(clock) < 5s);
    QCOMPARE(connection.client.readAll(), QByteArray("after\n"));
}

// The same table without a connection: the chunks go in through the reader's
// own feeding seam, which must serve exactly what the socket path serves.
void LineReaderTest::handFedChunksServeTheSameLines_data() {
    servesBufferedLinesInOrder_data();
}

void LineReaderTest::handFedChunksServeTheSameLines() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, streamEnds);
    QFETCH(QStringList, reads);

    // Never connected, and start() is not called, so the two feeding calls are the reader's sole
    // source of text.
    QTcpSocket unstarted;
    LineReader reader(&unstarted, 5s);
    for (const QByteArray &chunk : std::as_const(chunks))
        reader._receive(chunk);
    if (streamEnds)
        reader._endOfStream();

    QCOMPARE(readLines(reader, reads.size()), reads);
}

void LineReaderTest::handFedLinesReachWaitingReads() {
    QTcpSocket unstarted;
    LineReader reader(&unstarted, 5s);
    QElapsedTimer clock;
    clock.start();

    QCoro::Task<std::optional<QString>> first = reader.readLine();
    QCoro::Task<std::optional<QString>> second = reader.readLine();
    QCoro::Task<std::optional<QString>> third = reader.readLine();
    reader._receive("one\ntw");
    reader._receive("o\n");
    // Nothing is left over after "two", so the end of the stream gives the third read none.
    reader._endOfStream();

    QCOMPARE(shown(runTask(std::move(first))), u"one"_s);
    QCOMPARE(shown(runTask(std::move(second))), u"two"_s);
    QCOMPARE(shown(runTask(std::move(third))), none);
    QVERIFY(elapsedOf(clock) < 5s);
}

void LineReaderTest::textPastTheCapEndsTheReads_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("reads");
    const qsizetype cap = LineReader::maximumBufferedText;
    // The first line takes cap - 7 + 1 bytes and "ip_ok\n" takes 6, which makes exactly the cap.
    // Text that just fills it is still served in full.
    QTest::newRow("lines up to the cap") << QList<QByteArray>{QByteArray(cap - 7, 'x') + "\n", "ip_ok\n"}
                                         << QStringList{QString(cap - 7, u'x'), u"ip_ok"_s};
    // One character too many ends the reading for good: the line feed and the good line that
    // follow bring nothing back.
    QTest::newRow("no line feed, past the cap")
        << QList<QByteArray>{QByteArray(cap + 1, 'x'), "\nip_ok\n"} << QStringList{none, none};
    // Rounding down and adding one piece always lands above the cap, so the total counts and not
    // the size of a single chunk.
    QTest::newRow("past the cap in small pieces")
        << QList<QByteArray>(cap / 64 + 1, QByteArray(64, 'x')) << QStringList{none};
    // Complete lines count towards the cap too. Once it is passed, even the lines taken in before
    // are no longer served.
    QTest::newRow("lines nobody reads, past the cap")
        << QList<QByteArray>(cap / 7 + 1, QByteArray("ip_ok\r\n")) << QStringList{none};
}

void LineReaderTest::textPastTheCapEndsTheReads() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, reads);

    QTcpSocket unstarted;
    LineReader reader(&unstarted, 5s);
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray &chunk : std::as_const(chunks))
        reader._receive(chunk);

    QCOMPARE(readLines(reader, reads.size()), reads);
    QVERIFY(elapsedOf(clock) < 5s);
}

// The strip keeps writing without a line feed: the read ends long before its
// limit, and the socket holds no more than the cap meanwhile.
void LineReaderTest::floodOnTheSocketIsNotHeld() {
    Connection connection;
    QVERIFY(connection.open());
    LineReader reader(&connection.client, 5s);
    reader.start();
    QElapsedTimer clock;
    clock.start();
    QCoro::Task<std::optional<QString>> read = reader.readLine();

    // The write only queues the 8 MiB; they flow while runTask() below runs the event loop.
    connection.strip->write(QByteArray(8 * 1024 * 1024, 'x'));

    QCOMPARE(shown(runTask(std::move(read))), none);
    QVERIFY(elapsedOf(clock) < 2s);
    // A read buffer size of 0 means unlimited to Qt, so the upper bound alone would also pass on a
    // socket with no limit set.
    QVERIFY(connection.client.readBufferSize() > 0);
    QVERIFY(connection.client.readBufferSize() <= LineReader::maximumBufferedText);
}

QTEST_GUILESS_MAIN(LineReaderTest)
#include "tst_line_reader.moc"
