#pragma once

#include "journal/journal_entry.h"

#include <QList>
#include <QString>

// The journal of provisionings: one JSON object per line in a file that
// outlives the program, appended to by every instance on the PC. Lines are
// only ever added; a damaged line is skipped when read and the others stay.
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
    // Every whole entry, a line with the id of an earlier one in that one's
    // place; a missing file is an empty journal. Each skipped line is
    // reported as a warning.
    Contents read() const;

private:
    QString m_path;
};
