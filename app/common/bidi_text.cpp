#include "bidi_text.h"

#include <QStringList>

namespace BidiText {

namespace {

constexpr char16_t leftToRightIsolate = u'\u2066';
constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popDirectionalIsolate = u'\u2069';

// An isolate ends with its paragraph, so each line gets its own; nothing
// needs none.
QString eachLineIsolated(const QString &text, char16_t opener) {
    if (text.isEmpty())
        return text;
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = QChar(opener) + line + QChar(popDirectionalIsolate);
    return lines.join(u'\n');
}

} // namespace

QString isolated(const QString &text) {
    return eachLineIsolated(text, firstStrongIsolate);
}

QString leftToRight(const QString &text) {
    return eachLineIsolated(text, leftToRightIsolate);
}

} // namespace BidiText
