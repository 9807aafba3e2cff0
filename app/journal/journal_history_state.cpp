#include "journal_history_state.h"

#include "common/arabic_count.h"
#include "common/bidi_isolate.h"
#include "common/provision_texts.h"
#include "journal/journal_csv.h"
#include "journal/provision_journal.h"
#include "support/file_save.h"
#include "support/save_path_suggestion.h"

#include <QVariantMap>

namespace {

QVariantMap shownEntry(const JournalEntry &entry) {
    return QVariantMap{
        {QStringLiteral("outcome"), outcomeKey(entry.outcome)},
        {QStringLiteral("outcomeText"), outcomeText(entry.outcome)},
        {QStringLiteral("when"), entry.started.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {QStringLiteral("strip"), QStringLiteral("المشترك: ") + bidiIsolated(entry.stripSsid)},
        {QStringLiteral("router"), QStringLiteral("الراوتر: ") + bidiIsolated(entry.routerSsid)},
        {QStringLiteral("account"), QStringLiteral("الحساب: ") + bidiIsolated(entry.accountEmail)},
        {QStringLiteral("duration"), QStringLiteral("المدة: ") + durationText(secondsTaken(entry))},
        {QStringLiteral("failure"), bidiIsolated(entry.failure)},
    };
}

QString summaryText(qsizetype shown, qsizetype total, int skipped) {
    QString text = total == 0 ? QStringLiteral("لا توجد عمليات ربط محفوظة بعد")
                   : shown < total
                       ? QStringLiteral("آخر %1 من ").arg(shown) +
                             arabicCount(total, ArabicNouns::operation) + QStringLiteral(" — الأحدث أولًا")
                       : arabicCount(total, ArabicNouns::operation) + QStringLiteral(" — الأحدث أولًا");
    if (skipped > 0)
        text += QStringLiteral("\nتم تخطي ") + arabicCount(skipped, ArabicNouns::line) +
                QStringLiteral(" تالف في ملف السجل");
    return text;
}

} // namespace

JournalHistoryState::JournalHistoryState(QObject *parent)
    : QObject(parent)
    , m_summary(summaryText(0, 0, 0)) {}

void JournalHistoryState::setJournalPath(const QString &path) {
    if (path == m_journalPath)
        return;
    m_journalPath = path;
    emit journalPathChanged();
    reload();
}

void JournalHistoryState::reload() {
    const ProvisionJournal::Contents contents =
        m_journalPath.isEmpty() ? ProvisionJournal::Contents() : ProvisionJournal(m_journalPath).read();
    QVariantList entries;
    for (qsizetype index = contents.entries.size() - 1; index >= 0 && entries.size() < shownEntries; --index)
        entries.append(shownEntry(contents.entries[index]));
    m_entries = entries;
    m_totalCount = static_cast<int>(contents.entries.size());
    m_summary = summaryText(entries.size(), contents.entries.size(), contents.skippedLines);
    emit entriesChanged();
}

QString JournalHistoryState::suggestedExportPath() const {
    return suggestedSavePath(QStringLiteral("ravlo-journal"), QStringLiteral("csv"),
                             QDateTime::currentDateTime());
}

QString JournalHistoryState::title() const {
    return ProvisionTexts::journal;
}

void JournalHistoryState::exportCsv(const QString &path) {
    const QString target = path.trimmed();
    if (target.isEmpty()) {
        emit saveFinished(QStringLiteral("اكتب مسار الملف"));
        return;
    }
    const ProvisionJournal::Contents contents =
        m_journalPath.isEmpty() ? ProvisionJournal::Contents() : ProvisionJournal(m_journalPath).read();
    if (const std::optional<QString> failure = saveFile(target, journalCsv(contents.entries))) {
        emit saveFinished(*failure);
        return;
    }
    emit saveFinished(QString());
    emit messageRequested(QStringLiteral("تم تصدير ") +
                              arabicCount(contents.entries.size(), ArabicNouns::operation) +
                              QStringLiteral(" إلى ملف ") + bidiIsolated(QStringLiteral("CSV")),
                          false);
}
