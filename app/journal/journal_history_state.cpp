#include "journal_history_state.h"

#include "common/bidi_isolate.h"
#include "common/provision_texts.h"
#include "journal/journal_csv.h"
#include "journal/provision_journal.h"
#include "support/save_path_suggestion.h"

#include <QVariantMap>

namespace {

QString durationText(const JournalEntry &entry) {
    const qint64 seconds = std::max<qint64>(0, entry.started.secsTo(entry.ended));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

QVariantMap shownEntry(const JournalEntry &entry) {
    return QVariantMap{
        {QStringLiteral("outcome"), outcomeKey(entry.outcome)},
        {QStringLiteral("outcomeText"), outcomeText(entry.outcome)},
        {QStringLiteral("when"), entry.started.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {QStringLiteral("strip"), QStringLiteral("المشترك: ") + bidiIsolated(entry.stripSsid)},
        {QStringLiteral("router"), QStringLiteral("الراوتر: ") + bidiIsolated(entry.routerSsid)},
        {QStringLiteral("account"), QStringLiteral("الحساب: ") + bidiIsolated(entry.accountEmail)},
        {QStringLiteral("duration"), QStringLiteral("المدة: ") + durationText(entry)},
        {QStringLiteral("failure"), bidiIsolated(entry.failure)},
    };
}

QString summaryText(qsizetype shown, qsizetype total, int skipped) {
    QString text = total == 0 ? QStringLiteral("لا توجد عمليات ربط محفوظة بعد")
                   : shown < total ? QStringLiteral("آخر %1 من %2 عملية — الأحدث أولًا").arg(shown).arg(total)
                                   : QStringLiteral("%1 عملية — الأحدث أولًا").arg(total);
    if (skipped > 0)
        text += QStringLiteral("\nتم تخطي %1 سطر تالف في ملف السجل").arg(skipped);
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
        emit messageRequested(QStringLiteral("اختر مكان حفظ الملف"), true);
        return;
    }
    const ProvisionJournal::Contents contents =
        m_journalPath.isEmpty() ? ProvisionJournal::Contents() : ProvisionJournal(m_journalPath).read();
    QString error;
    if (!writeJournalCsv(target, contents.entries, error)) {
        emit messageRequested(QStringLiteral("تعذّر حفظ الملف: ") + bidiIsolated(error) +
                                  ProvisionTexts::chooseAnotherPlace,
                              true);
        return;
    }
    emit messageRequested(QStringLiteral("تم تصدير %1 عملية إلى ملف %2")
                              .arg(contents.entries.size())
                              .arg(bidiIsolated(QStringLiteral("CSV"))),
                          false);
}
