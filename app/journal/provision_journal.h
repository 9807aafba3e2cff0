#pragma once

#include "journal/journal_entry.h"

#include <QList>
#include <QString>

#include <functional>

// The journal of provisionings: one JSON object per line in a file that
// outlives the program, appended to by every instance on the PC. Lines are
// only ever added: an entry that moves on is appended again with its id, and
// when the journal is read the last line of an id stands for the entry, in
// that line's place. A damaged line is skipped when read and the others stay.
class ProvisionJournal {
public:
    struct Contents {
        QList<JournalEntry> entries; // oldest first, as written
        int skippedLines = 0;        // damaged or partly written lines left out
    };

    explicit ProvisionJournal(QString path);

    // "journal.jsonl" in the user's application-data folder.
    static QString defaultPath();

    QString path() const { return m_path; }

    // Adds one line, creating the folder and the file when needed. False with the reason.
    bool append(const JournalEntry &entry, QString &error) const;
    // Hands every entry to `take`, oldest first, as the file is read: only
    // the ids of the entries are held, never the journal. A missing file is
    // an empty journal. Each skipped line is reported as a warning; their
    // number is returned.
    int forEachEntry(const std::function<void(const JournalEntry &)> &take) const;
    // Every entry at once, for a journal known to be small.
    Contents read() const;

private:
    QString m_path;
};
