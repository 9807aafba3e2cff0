#include "bidi_isolate.h"

#include <QStringList>

namespace {

constexpr QChar leftToRightIsolate(0x2066);
constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

// A line break ends every isolate, so each line gets its own pair, closed
// before a carriage return; an empty line needs none.
QString eachLineIsolated(const QString &text, QChar opener) {
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        const qsizetype end = line.endsWith(u'\r') ? line.size() - 1 : line.size();
        if (end > 0)
            line = opener + line.left(end) + popDirectionalIsolate + line.mid(end);
    }
    return lines.join(u'\n');
}

} // namespace

QString bidiIsolated(const QString &text) {
    return eachLineIsolated(text, firstStrongIsolate);
}

QString bidiLeftToRight(const QString &text) {
    return eachLineIsolated(text, leftToRightIsolate);
}
