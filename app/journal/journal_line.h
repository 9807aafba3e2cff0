#pragma once

#include "journal/journal_entry.h"

#include <QByteArray>
#include <QString>

#include <optional>

// One line of the journal read back: its entry, or none for a blank or a
// damaged line; for a damaged one `damage` gets the reason (it stays empty
// for a blank line, which is no damage).
std::optional<JournalEntry> entryFromLine(const QByteArray &line, QString &damage);

// The warning for a damaged line: the file, where the line stands and why.
void warnSkippedLine(const QString &path, const QString &where, const QString &damage);
