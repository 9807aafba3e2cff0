#pragma once

#include "journal/journal_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The journal as a CSV table for a spreadsheet: UTF-8 with a byte-order mark
// (so Excel reads the Arabic), one header row, every value in double quotes,
// rows ended by CR LF. A value that a spreadsheet would take for a formula
// gets an apostrophe in front, so opening the file never runs anything.
QByteArray journalCsv(const QList<JournalEntry> &entries);
