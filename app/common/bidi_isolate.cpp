#include "bidi_isolate.h"

#include <QStringList>

namespace {

constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

} // namespace

QString bidiIsolated(const QString &text) {
    // A line break ends every isolate, so each line gets its own pair, closed
    // before a carriage return.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        const qsizetype end = line.endsWith(u'\r') ? line.size() - 1 : line.size();
        if (end > 0)
            line = firstStrongIsolate + line.left(end) + popDirectionalIsolate + line.mid(end);
    }
    return lines.join(u'\n');
}
