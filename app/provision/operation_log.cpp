#include "operation_log.h"

#include "common/arabic_count.h"

namespace {

QString stamp(const QTime &time) {
    return u'[' + time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("] ");
}

QString repeatedText(const QString &text, int times) {
    return text + QStringLiteral(" (تكرر ") + arabicCount(times, ArabicNouns::time) + u')';
}

} // namespace

QString OperationLog::line(const QTime &time, const QString &text) {
    return stamp(time) + text;
}

void OperationLog::append(const QTime &time, const QString &text) {
    // The empty check must come first: an empty first text equals the initial m_lastText, and
    // last() needs an entry.
    if (!m_lines.isEmpty() && text == m_lastText) {
        ++m_repeats;
        m_lines.last() = m_lastTime + repeatedText(text, m_repeats);
        return;
    }
    m_lastText = text;
    m_lastTime = stamp(time);
    m_repeats = 1;
    m_lines.append(m_lastTime + text);
}

// Also forgets the last text, so the same text logged next starts a new line.
void OperationLog::clear() {
    *this = OperationLog();
}
