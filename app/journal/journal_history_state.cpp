#include "journal_history_state.h"

#include "cloud/api_client_handle.h"
#include "common/bidi_isolate.h"
#include "journal/journal_csv.h"
#include "journal/later_claim.h"
#include "journal/provision_journal.h"
#include "support/save_path_suggestion.h"
#include "ui/choice_request.h"

#include <QVariantMap>
#include <QtDebug>

namespace {

QString durationText(const JournalEntry &entry) {
    const qint64 seconds = std::max<qint64>(0, entry.started.secsTo(entry.ended));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

QVariantMap shownEntry(const JournalEntry &entry, bool claimable, const QString &answer) {
    return QVariantMap{
        {QStringLiteral("id"), entry.id},
        {QStringLiteral("claimable"), claimable},
        {QStringLiteral("answer"), answer},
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

bool sameAccount(const QString &one, const QString &other) {
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

JournalHistoryState::JournalHistoryState(QObject *parent)
    : QObject(parent)
    , m_summary(summaryText(0, 0, 0))
    , m_question(new ChoiceRequest(this)) {}

JournalHistoryState::~JournalHistoryState() {
    // A question still open is answered "none", so a claim waiting on it ends.
    m_question->dismiss();
}

void JournalHistoryState::setClient(ApiClientHandle *client) {
    if (client == m_client)
        return;
    m_client = client;
    emit clientChanged();
    reload();
}

void JournalHistoryState::setVisitSince(const QDateTime &since) {
    // The journal keeps whole seconds: a strip set up in the visit's first second belongs to it.
    const QDateTime second = since.isValid() ? since.addMSecs(-since.time().msec()) : since;
    if (second == m_visitSince)
        return;
    m_visitSince = second;
    reload();
}

bool JournalHistoryState::claimable(const JournalEntry &entry) {
    return entry.outcome != ProvisionOutcome::linked && !entry.id.isEmpty() && !entry.stripSerial.isEmpty();
}

QList<JournalEntry> JournalHistoryState::visitEntries() const {
    QList<JournalEntry> visit;
    if (!m_visitSince.isValid())
        return visit;
    for (const JournalEntry &entry : m_read) {
        if (claimable(entry) && entry.started >= m_visitSince)
            visit.append(entry);
    }
    return visit;
}

void JournalHistoryState::setClaiming(bool busy) {
    if (busy == m_claiming)
        return;
    m_claiming = busy;
    emit claimingChanged();
}

void JournalHistoryState::claimVisit() {
    QStringList ids;
    for (const JournalEntry &entry : visitEntries())
        ids.append(entry.id);
    _claim(ids);
}

QCoro::Task<> JournalHistoryState::_claim(QStringList ids) {
    if (m_claiming || !m_client || !m_client->client() || ids.isEmpty())
        co_return;
    const QPointer<JournalHistoryState> self(this);
    const std::shared_ptr<ApiClient> api = m_client->client();
    const QString account = m_client->accountEmail();
    QList<JournalEntry> entries;
    QStringList otherAccounts;
    for (const JournalEntry &entry : m_read) {
        if (!ids.contains(entry.id) || !claimable(entry))
            continue;
        entries.append(entry);
        if (!sameAccount(entry.accountEmail, account) && !otherAccounts.contains(entry.accountEmail))
            otherAccounts.append(entry.accountEmail);
    }
    if (entries.isEmpty())
        co_return;
    setClaiming(true);
    if (!otherAccounts.isEmpty()) {
        QStringList shown;
        for (const QString &other : otherAccounts)
            shown.append(bidiIsolated(other));
        const std::optional<bool> answer = co_await m_question->ask(
            QStringLiteral("حساب آخر"),
            QStringLiteral("أُرسلت الإعدادات من الحساب ") + shown.join(QStringLiteral("، ")) +
                QStringLiteral(" — سيُربط المشترك الآن بحسابك ") + bidiIsolated(account) +
                QStringLiteral(". هل تتابع؟"),
            QStringLiteral("ربط بحسابي"), QStringLiteral("إلغاء"));
        if (!self)
            co_return;
        if (answer != true) {
            self->setClaiming(false);
            co_return;
        }
    }
    int linked = 0;
    QString lastMessage;
    for (const JournalEntry &entry : entries) {
        const LaterClaim claim = co_await claimLater(api, entry.stripSerial);
        if (!self)
            co_return;
        if (claim.online) {
            ++linked;
            self->confirm(entry, account);
            self->m_answers.remove(entry.id);
        } else {
            self->m_answers.insert(entry.id, claim.message);
            lastMessage = claim.message;
        }
    }
    self->reload();
    self->setClaiming(false);
    if (entries.size() == 1) {
        emit self->messageRequested(linked == 1 ? QStringLiteral("تم ربط المشترك ") +
                                                      bidiIsolated(entries.first().stripSsid) +
                                                      QStringLiteral(" بحسابك واتصاله بالسيرفر")
                                                : lastMessage,
                                    linked != 1);
        co_return;
    }
    emit self->messageRequested(linked == entries.size()
                                    ? QStringLiteral("تم ربط %1 مشتركات بحسابك").arg(linked)
                                    : QStringLiteral("تم ربط %1 من %2 مشتركات — سبب الباقي مكتوب تحت كل منها")
                                          .arg(linked)
                                          .arg(entries.size()),
                                linked != entries.size());
}

void JournalHistoryState::confirm(JournalEntry entry, const QString &accountEmail) {
    entry.outcome = ProvisionOutcome::linked;
    entry.ended = QDateTime::currentDateTime();
    entry.accountEmail = accountEmail;
    entry.failure.clear();
    QString error;
    if (!ProvisionJournal(m_journalPath).append(entry, error)) {
        qWarning().noquote() << "journal:" << m_journalPath << "not written:" << error;
        emit messageRequested(QStringLiteral("تعذّر حفظ العملية في سجل العمليات: ") + bidiIsolated(error),
                              true);
    }
}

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
    const bool canClaim = m_client && m_client->client();
    for (qsizetype index = contents.entries.size() - 1; index >= 0 && entries.size() < shownEntries;
         --index) {
        const JournalEntry &entry = contents.entries[index];
        entries.append(shownEntry(entry, canClaim && claimable(entry), m_answers.value(entry.id)));
    }
    m_read = contents.entries;
    m_entries = entries;
    m_totalCount = static_cast<int>(contents.entries.size());
    m_summary = summaryText(entries.size(), contents.entries.size(), contents.skippedLines);
    emit entriesChanged();
}

QString JournalHistoryState::suggestedExportPath() const {
    return suggestedSavePath(QStringLiteral("ravlo-journal"), QStringLiteral("csv"),
                             QDateTime::currentDateTime());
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
                                  QStringLiteral(" — اختر مكانًا آخر"),
                              true);
        return;
    }
    emit messageRequested(QStringLiteral("تم تصدير %1 عملية إلى ملف %2")
                              .arg(contents.entries.size())
                              .arg(bidiIsolated(QStringLiteral("CSV"))),
                          false);
}
