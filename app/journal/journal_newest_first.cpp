#include "journal_newest_first.h"

#include "journal/journal_line.h"

#include <QtDebug>

#include <utility>

namespace {

// How much of the file one read takes, going back.
constexpr qint64 chunkSize = 64 * 1024;

} // namespace

JournalNewestFirst::JournalNewestFirst(QString path)
    : m_path(std::move(path))
    , m_file(m_path) {}

bool JournalNewestFirst::previousLine(QByteArray &line) {
    if (!m_opened) {
        m_opened = true;
        if (!m_file.open(QIODevice::ReadOnly)) {
            if (m_file.exists())
                qWarning().noquote() << "journal:" << m_path << "could not be read:" << m_file.errorString();
            m_atStart = true;
            return false;
        }
        m_unread = m_file.size();
        // The line feed that ends the last line opens no line of its own.
        if (m_unread > 0 && m_file.seek(m_unread - 1) && m_file.read(1) == "\n")
            --m_unread;
    }
    for (;;) {
        if (const qsizetype feed = m_pending.lastIndexOf('\n'); feed >= 0) {
            line = m_pending.mid(feed + 1);
            m_pending.truncate(feed);
            return true;
        }
        if (m_unread == 0) {
            if (m_atStart)
                return false;
            m_atStart = true;
            line = std::exchange(m_pending, QByteArray());
            return true;
        }
        const qint64 size = std::min(chunkSize, m_unread);
        m_unread -= size;
        if (!m_file.seek(m_unread)) {
            // What lies before cannot be read; a line cut at the failed read is not handed out.
            qWarning().noquote() << "journal:" << m_path << "could not be read:" << m_file.errorString();
            m_unread = 0;
            m_pending.clear();
            m_atStart = true;
            return false;
        }
        m_pending.prepend(m_file.read(size));
    }
}

JournalNewestFirst::Page JournalNewestFirst::next(qsizetype count) {
    Page page;
    QByteArray line;
    QString damage;
    while (page.entries.size() < count && previousLine(line)) {
        ++m_linesFromEnd;
        const std::optional<JournalEntry> entry = entryFromLine(line, damage);
        if (!damage.isEmpty()) {
            ++page.skippedLines;
            warnSkippedLine(m_path, QStringLiteral("line %1 from the end").arg(m_linesFromEnd), damage);
        }
        if (!entry)
            continue;
        // Going back, the first line of an id is its last one: the earlier ones are outdated.
        if (!entry->id.isEmpty()) {
            if (m_seenIds.contains(entry->id))
                continue;
            m_seenIds.insert(entry->id);
        }
        page.entries.append(*entry);
    }
    // Before the bytes left unsplit there can only be one more line, empty once they are.
    page.reachedStart = m_atStart || (m_unread == 0 && m_pending.isEmpty());
    return page;
}
