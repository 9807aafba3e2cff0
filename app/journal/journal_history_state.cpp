#include "journal_history_state.h"

#include "common/arabic_count.h"
#include "common/bidi_isolate.h"
#include "common/provision_texts.h"
#include "journal/journal_csv.h"
#include "journal/journal_newest_first.h"
#include "journal/on_worker_thread.h"
#include "support/file_save.h"
#include "support/save_path_suggestion.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QVariantMap>

namespace {

QVariantMap shownEntry(const JournalEntry &entry) {
    return QVariantMap{
        {QStringLiteral("id"), entry.id},
        {QStringLiteral("outcome"), outcomeKey(entry.outcome)},
        {QStringLiteral("confirmed"), entry.confirmedOnline()},
        {QStringLiteral("outcomeText"), outcomeText(entry.outcome)},
        {QStringLiteral("when"), entry.started.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {QStringLiteral("strip"), QStringLiteral("المشترك: ") + bidiIsolated(entry.stripSsid)},
        {QStringLiteral("router"), QStringLiteral("الراوتر: ") + bidiIsolated(entry.routerSsid)},
        {QStringLiteral("account"), QStringLiteral("الحساب: ") + bidiIsolated(entry.accountEmail)},
        {QStringLiteral("duration"), QStringLiteral("المدة: ") + durationText(secondsTaken(entry))},
        {QStringLiteral("failure"), bidiIsolated(entry.failure)},
    };
}

struct CsvExport {
    std::optional<qsizetype> rows;
    QString error;
};

} // namespace

JournalHistoryState::JournalHistoryState(QObject *parent)
    : QObject(parent) {}

JournalHistoryState::~JournalHistoryState() = default;

void JournalHistoryState::setJournalPath(const QString &path) {
    if (path == m_journalPath)
        return;
    m_journalPath = path;
    emit journalPathChanged();
    reload();
}

QString JournalHistoryState::summary() const {
    const qsizetype shown = m_entries.size();
    QString text = shown == 0 && m_loading ? QStringLiteral("جارٍ قراءة السجل...")
                   : shown == 0 ? QStringLiteral("لا توجد عمليات ربط محفوظة بعد")
                   : m_hasMore
                       ? QStringLiteral("آخر ") + arabicCount(shown, ArabicNouns::operation) +
                             QStringLiteral(" — الأحدث أولًا")
                       : arabicCount(shown, ArabicNouns::operation) + QStringLiteral(" — الأحدث أولًا");
    if (m_skippedLines > 0)
        text += QStringLiteral("\nتم تخطي ") + arabicCount(m_skippedLines, ArabicNouns::line) +
                QStringLiteral(" تالف في ملف السجل");
    return text;
}

void JournalHistoryState::reload() {
    const bool hadEntries = !m_entries.isEmpty();
    m_reader = m_journalPath.isEmpty() ? nullptr : std::make_shared<JournalNewestFirst>(m_journalPath);
    m_entries.clear();
    m_hasMore = m_reader != nullptr;
    m_skippedLines = 0;
    // A page still being read for the reader replaced here is dropped when it comes.
    setLoading(false);
    emit entriesChanged();
    emit summaryChanged();
    if (hadEntries)
        emit canExportChanged();
    loadPage();
}

QCoro::Task<> JournalHistoryState::loadPage() {
    if (m_loading || !m_hasMore || !m_reader)
        co_return;
    const QPointer<JournalHistoryState> self(this);
    const std::shared_ptr<JournalNewestFirst> reader = m_reader;
    setLoading(true);
    // Started apart from its co_await: GCC 12 destroys a lambda made inside a co_await expression twice.
    QCoro::Task<JournalNewestFirst::Page> reading =
        onWorkerThread<JournalNewestFirst::Page>([reader] { return reader->next(pageSize); });
    const JournalNewestFirst::Page page = co_await std::move(reading);
    if (!self || self->m_reader != reader)
        co_return;
    const bool hadEntries = !self->m_entries.isEmpty();
    for (const JournalEntry &entry : page.entries)
        self->m_entries.append(shownEntry(entry));
    self->m_hasMore = !page.reachedStart;
    self->m_skippedLines += page.skippedLines;
    self->setLoading(false);
    emit self->entriesChanged();
    emit self->summaryChanged();
    if (hadEntries != !self->m_entries.isEmpty())
        emit self->canExportChanged();
}

void JournalHistoryState::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
    emit summaryChanged();
}

void JournalHistoryState::setExporting(bool exporting) {
    if (exporting == m_exporting)
        return;
    m_exporting = exporting;
    emit exportingChanged();
    emit canExportChanged();
}

QString JournalHistoryState::suggestedExportPath() const {
    return suggestedSavePath(QStringLiteral("ravlo-journal"), QStringLiteral("csv"),
                             QDateTime::currentDateTime());
}

QString JournalHistoryState::title() const {
    return ProvisionTexts::journal;
}

QCoro::Task<> JournalHistoryState::writeCsv(QString path) {
    const QString target = path.trimmed();
    if (target.isEmpty()) {
        emit saveFinished(QStringLiteral("اكتب مسار الملف"));
        co_return;
    }
    if (m_exporting)
        co_return;
    const QPointer<JournalHistoryState> self(this);
    const QString journalPath = m_journalPath;
    setExporting(true);
    QCoro::Task<CsvExport> writing = onWorkerThread<CsvExport>([journalPath, target] {
        CsvExport result;
        result.rows = exportJournalCsv(ProvisionJournal(journalPath), target, result.error);
        return result;
    });
    const CsvExport done = co_await std::move(writing);
    if (!self)
        co_return;
    self->setExporting(false);
    if (!done.rows) {
        qWarning().noquote() << "export:" << QDir::toNativeSeparators(target) << "not written:" << done.error;
        emit self->saveFinished(saveFailureReason(target));
        co_return;
    }
    emit self->saveFinished(QString());
    emit self->messageRequested(QStringLiteral("تم تصدير ") +
                                    arabicCount(*done.rows, ArabicNouns::operation) +
                                    QStringLiteral(" إلى ملف ") + bidiIsolated(QStringLiteral("CSV")),
                                false);
}
