#pragma once

#include "journal/provision_journal.h"

#include <QString>

#include <optional>

// The journal as a CSV table for a spreadsheet: UTF-8 with a byte-order mark
// (so Excel reads the Arabic), one header row, every value in double quotes,
// rows ended by CR LF. A value that a spreadsheet would take for a formula
// gets an apostrophe in front, so opening the file never runs anything.
// Written to path row by row as the journal is read, oldest first; the file
// is replaced only once all is written. The number of entries written, or
// none with the reason.
std::optional<qsizetype> exportJournalCsv(const ProvisionJournal &journal, const QString &path,
                                          QString &error);
