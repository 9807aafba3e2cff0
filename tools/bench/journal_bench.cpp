// The history and the CSV export of a long journal:
//   ravlo_bench_journal MEGABYTES
// writes a journal of about that size (each provisioning in two lines of one
// id, as the screen writes them: settings sent, then linked), then measures,
// in this process, how long the history's state takes to show its first page
// (from being given the journal to its entries) and how much resident memory
// that adds, and the same for the export of the whole journal to CSV, whose
// memory is the highest resident size seen while it runs. One JSON line on
// standard output.
#include "bench_measures.h"
#include "journal/journal_entry.h"
#include "journal/journal_history_state.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double bytesPerMegabyte = 1e6;
constexpr double kibibyte = 1024;

JournalEntry provisioning(int number, ProvisionOutcome outcome) {
    JournalEntry entry;
    entry.id = QUuid::createUuidV5(QUuid(), QString::number(number)).toString(QUuid::WithoutBraces);
    entry.started = QDateTime(QDate(2024, 5, 1), QTime(9, 0)).addSecs(number * 60);
    entry.ended = entry.started.addSecs(150);
    entry.accountEmail = QStringLiteral("tech@ravlo.test");
    entry.stripSsid = QStringLiteral("MERAK_TAP_%1").arg(number, 6, 16, QChar(u'0')).toUpper();
    entry.stripSerial = entry.stripSsid.mid(10);
    entry.routerSsid = QStringLiteral("بيت أحمد 2.4");
    entry.outcome = outcome;
    entry.stageSeconds = {12.5, 20.3, 2.1, 3.4, outcome == ProvisionOutcome::linked ? 40.2 : 0};
    entry.appVersion = QStringLiteral("1.0.14");
    return entry;
}

// Lines written straight to the file: the journal's own appends open it once per line.
qint64 writeJournal(const QString &path, qint64 bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    for (int number = 0; file.size() < bytes; ++number) {
        for (const ProvisionOutcome outcome : {ProvisionOutcome::unconfirmed, ProvisionOutcome::linked})
            file.write(QJsonDocument(provisioning(number, outcome).toJson()).toJson(QJsonDocument::Compact) +
                       '\n');
    }
    return file.size();
}

// Turns the event loop until the condition holds, at most a minute.
template <typename Condition> void turnUntil(Condition holds) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (holds())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    if (!holds())
        loop.exec();
}

double megabytes(std::int64_t kibibytes) {
    return kibibytes * kibibyte / bytesPerMegabyte;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    bool read = false;
    const double wanted = QCoreApplication::arguments().value(1).toDouble(&read);
    if (QCoreApplication::arguments().size() != 2 || !read || wanted <= 0) {
        std::fprintf(stderr, "usage: ravlo_bench_journal MEGABYTES\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString journalPath = folder.filePath(QStringLiteral("journal.jsonl"));
    const qint64 size = writeJournal(journalPath, static_cast<qint64>(wanted * bytesPerMegabyte));
    if (size == 0)
        return 1;

    // The highest resident size seen, looked at every few milliseconds while the loop turns.
    std::int64_t highest = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout,
                     [&highest] { highest = std::max(highest, BenchMeasures::residentKibibytes()); });
    sampler.start(5);

    JournalHistoryState history;
    QString exported;
    QObject::connect(&history, &JournalHistoryState::messageRequested,
                     [&exported](const QString &text) { exported = text; });
    const std::int64_t residentBefore = BenchMeasures::residentKibibytes();
    highest = residentBefore;
    const std::int64_t openStarted = BenchMeasures::monotonicNanoseconds();
    history.setJournalPath(journalPath);
    turnUntil([&history] { return !history.entries().isEmpty(); });
    const std::int64_t openNs = BenchMeasures::monotonicNanoseconds() - openStarted;
    const std::int64_t residentOpen = BenchMeasures::residentKibibytes();
    const qsizetype shown = history.entries().size();

    highest = BenchMeasures::residentKibibytes();
    const std::int64_t residentBeforeExport = highest;
    const std::int64_t exportStarted = BenchMeasures::monotonicNanoseconds();
    history.exportCsv(folder.filePath(QStringLiteral("journal.csv")));
    turnUntil([&exported] { return !exported.isEmpty(); });
    const std::int64_t exportNs = BenchMeasures::monotonicNanoseconds() - exportStarted;

    BenchMeasures::printReport({
        {QStringLiteral("mode"), QStringLiteral("journal")},
        {QStringLiteral("journalMb"), size / bytesPerMegabyte},
        {QStringLiteral("openNs"), static_cast<double>(openNs)},
        {QStringLiteral("openExtraMb"), megabytes(residentOpen - residentBefore)},
        {QStringLiteral("entriesShown"), static_cast<double>(shown)},
        {QStringLiteral("exportNs"), static_cast<double>(exportNs)},
        {QStringLiteral("exportExtraMb"), megabytes(highest - residentBeforeExport)},
        {QStringLiteral("exportMessage"), exported},
    });
    return 0;
}
