#pragma once

#include "support/support_report.h"
#include "wifi/wifi_windows_service.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// The support report: what the office needs to understand a failure, written
// to a file the technician chooses, with nothing secret in it.

// The journal's entries the report shows, newest first; none without a journal.
QList<JournalEntry> lastJournalEntries(const QString &journalPath);

// The facts with the PC's Wi-Fi added as netsh lists it now (or why it could not be asked).
QCoro::Task<SupportReportFacts> withWifiReadings(std::shared_ptr<WifiWindowsService> wifi,
                                                 SupportReportFacts facts);

// Writes the report to `path`; on failure the reason, in Arabic.
std::optional<QString> writeSupportReport(const QString &path, const SupportReportFacts &facts);
