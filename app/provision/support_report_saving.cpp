#include "support_report_saving.h"

#include "journal/journal_newest_first.h"
#include "support/file_save.h"
#include "wifi/netsh_arguments.h"

namespace {

// Entries of the journal the report shows, newest first.
constexpr qsizetype reportedEntries = 10;

// What netsh printed, or why it could not be asked.
QCoro::Task<QString> netshListing(std::shared_ptr<WifiWindowsService> wifi, QStringList arguments) {
    try {
        const ProcessResult result = co_await wifi->runNetsh(std::move(arguments));
        co_return (result.standardOutput + u'\n' + result.standardError).trimmed();
    } catch (const std::exception &error) {
        co_return QStringLiteral("netsh could not be run: ") + QString::fromStdString(error.what());
    }
}

} // namespace

// Only the end of the journal is read, however long it is.
QList<JournalEntry> lastJournalEntries(const QString &journalPath) {
    if (journalPath.isEmpty())
        return {};
    return JournalNewestFirst(journalPath).next(reportedEntries).entries;
}

QCoro::Task<SupportReportFacts> withWifiReadings(std::shared_ptr<WifiWindowsService> wifi,
                                                 SupportReportFacts facts) {
    facts.interfacesOutput = co_await netshListing(wifi, NetshArguments::showInterfaces());
    facts.networksOutput = co_await netshListing(wifi, NetshArguments::showNetworksWithAccessPoints());
    co_return facts;
}

std::optional<QString> writeSupportReport(const QString &path, const SupportReportFacts &facts) {
    return saveFile(path, supportReport(facts).toUtf8());
}
