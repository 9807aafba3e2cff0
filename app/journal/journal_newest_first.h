#pragma once

#include "journal/journal_entry.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>

// Reads a journal from its end back to its start, a page of entries at a
// time, newest first, as the history shows it: the first page costs the end
// of the file only, however long the journal. The last line of an id stands
// for its entry (see ProvisionJournal); only the ids met so far are held.
// Blocking file reads: the screens run it on a worker thread, one page at a
// time.
class JournalNewestFirst {
public:
    struct Page {
        QList<JournalEntry> entries; // newest first
        int skippedLines = 0;        // damaged lines met on the way, each reported as a warning
        bool reachedStart = false;   // nothing older is left
    };

    explicit JournalNewestFirst(QString path);

    // The next `count` entries older than those already read, or fewer at the start of the file.
    Page next(qsizetype count);

private:
    // The line before those already read; false once the start has been passed.
    bool previousLine(QByteArray &line);

    QString m_path;
    QFile m_file;
    bool m_opened = false;
    qint64 m_unread = 0;  // bytes before this offset are not read yet
    QByteArray m_pending; // read bytes not yet split into lines, just before the lines handed out
    bool m_atStart = false;
    qint64 m_linesFromEnd = 0;
    QSet<QString> m_seenIds;
};
