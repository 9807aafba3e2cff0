// Feeds the strip line reader arbitrary arrivals of bytes with reads in
// between, and checks that it serves, in order, exactly the lines the whole
// stream holds.
//
// Input: pieces separated by a zero byte. A non-empty piece is one arrival of
// bytes; an empty piece starts a read at that moment, which may have to wait.
// After the last piece the stream ends and reads go on until one yields none
// (odd input length), or the reader is dropped while reads may still wait
// (even input length).
#include "fuzz_check.h"
#include "strip/line_reader.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QTcpSocket>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

namespace {

using Line = std::optional<QString>;
// Empty until its read has finished.
using Slot = std::optional<Line>;

// Far beyond any run, so no read ends by its time limit.
constexpr std::chrono::hours noTimeLimit{1};

QCoro::Task<> readInto(LineReader &reader, Slot *slot) {
    *slot = co_await reader.readLine();
}

// The lines of the whole stream: each arrival decoded on its own, cut at line
// feeds, trimmed; after the end, the trimmed rest when it is not empty.
QList<Line> linesOf(const QList<QByteArray> &arrivals) {
    QString text;
    for (const QByteArray &arrival : arrivals)
        text += QString::fromUtf8(arrival);
    QStringList pieces = text.split(u'\n');
    const QString rest = pieces.takeLast().trimmed();
    QList<Line> lines;
    for (const QString &piece : std::as_const(pieces))
        lines.append(piece.trimmed());
    if (!rest.isEmpty())
        lines.append(rest);
    return lines;
}

QString shown(const Line &line) {
    return line ? u'"' + visible(*line) + u'"' : QStringLiteral("<none>");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Waiting reads resume through the event loop; kept for the whole run.
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QList<QByteArray> pieces = fuzzBytes(data, size).split('\0');
    const bool streamEnds = size % 2 == 1;

    QList<QByteArray> arrivals;
    std::deque<Slot> reads;
    {
        QTcpSocket unstarted;
        auto reader = std::make_unique<LineReader>(&unstarted, noTimeLimit);
        for (const QByteArray &piece : pieces) {
            if (piece.isEmpty()) {
                reads.emplace_back();
                readInto(*reader, &reads.back());
            } else {
                arrivals.append(piece);
                reader->_receive(piece);
            }
            QCoreApplication::sendPostedEvents();
        }
        if (streamEnds) {
            reader->_endOfStream();
            QCoreApplication::sendPostedEvents();
            // After the end every read finishes at once, and soon one yields
            // none: there are at most as many lines as bytes, plus the rest.
            const std::size_t bound = 2 * size + 4;
            while (reads.empty() || reads.back() != Slot(Line())) {
                require(reads.size() <= bound, "reads after the end run out");
                reads.emplace_back();
                readInto(*reader, &reads.back());
                QCoreApplication::sendPostedEvents();
                require(reads.back().has_value(), "a read after the end of the stream finishes at once");
            }
        } else {
            reader.reset();
            QCoreApplication::sendPostedEvents();
        }
    }

    const QList<Line> expected = linesOf(arrivals);
    qsizetype served = 0;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        require(reads[i].has_value(), "every read finishes once the stream is over");
        const qsizetype index = static_cast<qsizetype>(i);
        const Line wanted = index < expected.size() ? expected[index] : Line();
        require(*reads[i] == wanted, "reads serve the stream's lines in order, then none",
                QStringLiteral("read %1: %2, expected %3").arg(index).arg(shown(*reads[i]), shown(wanted)));
        if (reads[i]->has_value())
            ++served;
    }
    if (streamEnds)
        require(served == expected.size(), "every line is served before the end");
    return 0;
}
