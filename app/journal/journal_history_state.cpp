/*
 * Serves a history view: it reads the journal page by page from the newest entry, exports it as
 * CSV, and claims strips again for the current account. Journal reading and the export run on
 * worker threads in coroutines, which check after each wait that the object still exists and, for
 * readings, that no newer one has replaced them. m_read keeps the entries as read and m_entries
 * the maps made from them, so a change of client or answer needs no new reading. The visit's
 * strips are collected separately into m_visit. A successful claim is appended to the journal and
 * followed by a reload.
 */
#include "journal_history_state.h"

#include "cloud/api_client_handle.h"
#include "common/arabic_count.h"
#include "common/bidi_isolate.h"
#include "common/provision_texts.h"
#include "journal/journal_csv.h"
#include "journal/journal_newest_first.h"
#include "journal/later_claim.h"
#include "journal/on_worker_thread.h"
#include "journal/provision_journal.h"
#include "support/file_save.h"
#include "support/save_path_suggestion.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QVariantMap>

namespace {

// Text from outside is isolated here, piece by piece, so the Arabic labels keep their place. An
// empty failure stays empty, because isolating adds nothing to an empty line.
QVariantMap shownEntry(const JournalEntry &entry, bool claimable, const QString &answer) {
    return QVariantMap{
        {QStringLiteral("claimable"), claimable},
        {QStringLiteral("answer"), answer},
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

// Brings the count and the reason back from the worker as one value, so the worker writes to no
// member.
struct CsvExport {
    std::optional<qsizetype> rows;
    QString error;
};

// Capitals and surrounding spaces do not make another account, so they raise no question in claim.
bool sameAccount(const QString &one, const QString &other) {
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

JournalHistoryState::JournalHistoryState(QObject *parent)
    : QObject(parent)
    , m_question(new ChoiceRequest(this)) {}

JournalHistoryState::~JournalHistoryState() {
    // A question still open is answered "none", so a claim waiting on it ends.
    m_question->dismiss();
}

void JournalHistoryState::setJournalPath(const QString &path) {
    if (path == m_journalPath)
        return;
    m_journalPath = path;
    emit journalPathChanged();
    reload();
}

QString JournalHistoryState::summary() const {
    const qsizetype shown = m_entries.size();
    // The order of the tests matters: an empty list means "reading" while a page is on its way and
    // "nothing saved" only afterwards. "The last N" is said while older entries may remain; once
    // the start is reached the bare count stands.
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
    // A new reader starts again from the newest entry. Its pointer also identifies this reload:
    // loadPage compares it to recognise a page read for an earlier one.
    m_reader = m_journalPath.isEmpty() ? nullptr : std::make_shared<JournalNewestFirst>(m_journalPath);
    m_read.clear();
    m_entries.clear();
    // Assumed until a page reports the journal's start, since loadPage returns at once when this
    // is false.
    m_hasMore = m_reader != nullptr;
    m_skippedLines = 0;
    // A page still being read for the reader replaced here is dropped when it comes.
    setLoading(false);
    emit entriesChanged();
    emit summaryChanged();
    if (hadEntries)
        emit canExportChanged();
    // Relies on the loading flag cleared above; a page still pending for the old reader would
    // otherwise make this call return without reading.
    loadPage();
    readVisit();
}

QCoro::Task<> JournalHistoryState::loadPage() {
    if (m_loading || !m_hasMore || !m_reader)
        co_return;
    // Becomes null if the object is destroyed during the wait. After a co_await, members are
    // reached through self and only once it has been checked.
    const QPointer<JournalHistoryState> self(this);
    const std::shared_ptr<JournalNewestFirst> reader = m_reader;
    setLoading(true);
    // Started apart from its co_await: GCC 12 destroys a lambda made inside a co_await expression twice.
    QCoro::Task<JournalNewestFirst::Page> reading =
        onWorkerThread<JournalNewestFirst::Page>([reader] { return reader->next(pageSize); });
    const JournalNewestFirst::Page page = co_await std::move(reading);
    // After a reload the loading flag belongs to the new reader's page, so an outdated page leaves
    // without touching it.
    if (!self || self->m_reader != reader)
        co_return;
    const bool hadEntries = !self->m_entries.isEmpty();
    // Both lists grow together and keep the same order, which lets showAgain rebuild one from the
    // other.
    for (const JournalEntry &entry : page.entries) {
        self->m_read.append(entry);
        self->m_entries.append(self->shown(entry));
    }
    self->m_hasMore = !page.reachedStart;
    self->m_skippedLines += page.skippedLines;
    self->setLoading(false);
    emit self->entriesChanged();
    emit self->summaryChanged();
    // Announced only when the list goes from empty to filled; later pages do not change it.
    if (hadEntries != !self->m_entries.isEmpty())
        emit self->canExportChanged();
}

// The summary is announced too, because its words for an empty list depend on this flag.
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
    // Copied before the work starts, so the worker reads no member while the path may be changed
    // here.
    const QString journalPath = m_journalPath;
    // Set before the wait, so a second call made meanwhile returns at the check above.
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
    // Tests for a missing count, not for zero: an empty journal exports its header row and counts
    // as a success. The system's reason goes to the log, while the view gets the wording of
    // saveFailureReason.
    if (!done.rows) {
        qWarning().noquote() << "export:" << QDir::toNativeSeparators(target) << "not written:" << done.error;
        emit self->saveFinished(saveFailureReason(target));
        co_return;
    }
    // An empty text reports success; a failure sends its reason through the same signal.
    emit self->saveFinished(QString());
    emit self->messageRequested(QStringLiteral("تم تصدير ") +
                                    arabicCount(*done.rows, ArabicNouns::operation) +
                                    QStringLiteral(" إلى ملف ") + bidiIsolated(QStringLiteral("CSV")),
                                false);
}

bool JournalHistoryState::claimable(const JournalEntry &entry) {
    // A failed provisioning either never gave the strip its settings or was
    // refused by the cloud: claiming it again would only be refused again.
    const bool settingsTaken = entry.outcome == ProvisionOutcome::timedOut ||
                               entry.outcome == ProvisionOutcome::unconfirmed ||
                               entry.outcome == ProvisionOutcome::closed;
    // The serial is what claimLater is given, and the id ties the answer and the new journal line
    // to this entry.
    return settingsTaken && !entry.id.isEmpty() && !entry.stripSerial.isEmpty();
}

// Whether an entry can be claimed depends on the client as well as on the entry, so these maps go
// out of date when either the client or an answer changes.
QVariantMap JournalHistoryState::shown(const JournalEntry &entry) const {
    const bool canClaim = m_client && m_client->client() && claimable(entry);
    return shownEntry(entry, canClaim, m_answers.value(entry.id));
}

// Remakes the shown maps from the entries already read, without opening the journal.
void JournalHistoryState::showAgain() {
    m_entries.clear();
    for (const JournalEntry &entry : std::as_const(m_read))
        m_entries.append(shown(entry));
    emit entriesChanged();
}

void JournalHistoryState::setClient(ApiClientHandle *client) {
    if (client == m_client)
        return;
    m_client = client;
    emit clientChanged();
    showAgain();
}

void JournalHistoryState::setVisitSince(const QDateTime &since) {
    // The journal keeps whole seconds: a strip set up in the visit's first second belongs to it.
    const QDateTime second = since.isValid() ? since.addMSecs(-since.time().msec()) : since;
    // Compared after the cut: 14:30:05.700 has become 14:30:05.000. An entry started at
    // 14:30:05.800 is read back as 14:30:05, which would fall before the uncut time.
    if (second == m_visitSince)
        return;
    m_visitSince = second;
    readVisit();
}

QString JournalHistoryState::claimVisitText() const {
    return QStringLiteral("ربط كل مشتركات الزيارة (") + arabicCount(m_visit.size(), ArabicNouns::strip) +
           u')';
}

QCoro::Task<> JournalHistoryState::readVisit() {
    // Each call takes a new number, and a result is kept only if its number is still the latest. A
    // slow reading for an earlier path or visit therefore cannot replace a newer one.
    const int reading = ++m_visitReading;
    const QPointer<JournalHistoryState> self(this);
    const QString path = m_journalPath;
    const QDateTime since = m_visitSince;
    QList<JournalEntry> visit;
    if (!path.isEmpty() && since.isValid()) {
        // From the newest line back to the first one written before the visit.
        QCoro::Task<QList<JournalEntry>> collecting = onWorkerThread<QList<JournalEntry>>([path, since] {
            QList<JournalEntry> found;
            JournalNewestFirst reader(path);
            // Reads whole pages, and finishes the page in which the first older entry turns up.
            for (bool before = false; !before;) {
                const JournalNewestFirst::Page page = reader.next(pageSize);
                for (const JournalEntry &entry : page.entries) {
                    // The end time stops the search and the start time selects. For a visit from
                    // 9:00, an entry from 8:55 to 9:02 is skipped and the search goes on; one from
                    // 8:30 to 8:40 makes this page the last.
                    before = before || entry.ended < since;
                    if (claimable(entry) && entry.started >= since)
                        found.append(entry);
                }
                before = before || page.reachedStart;
            }
            return found;
        });
        visit = co_await std::move(collecting);
        if (!self || self->m_visitReading != reading)
            co_return;
    }
    // Without a path or a valid start nothing was awaited, so self is still valid and an empty
    // list replaces the previous visit.
    self->m_visit = visit;
    emit self->visitChanged();
}

void JournalHistoryState::setClaiming(bool busy) {
    if (busy == m_claiming)
        return;
    m_claiming = busy;
    emit claimingChanged();
}

// Passes only ids; claim looks the entries up again and applies its own checks.
void JournalHistoryState::claimVisit() {
    QStringList ids;
    for (const JournalEntry &entry : std::as_const(m_visit))
        ids.append(entry.id);
    claim(ids);
}

// Collects the entries behind the ids, asks once if any were sent from another account, then
// claims them one after another. Only one run goes on at a time, and a call without a client or
// ids does nothing.
QCoro::Task<> JournalHistoryState::claim(QStringList ids) {
    if (m_claiming || !m_client || !m_client->client() || ids.isEmpty())
        co_return;
    const QPointer<JournalHistoryState> self(this);
    // The client and account are taken once, so the whole run uses the same pair even if the
    // client is replaced during a wait.
    const std::shared_ptr<ApiClient> api = m_client->client();
    const QString account = m_client->accountEmail();
    QList<JournalEntry> entries;
    QStringList otherAccounts;
    // The visit may hold entries that the loaded pages do not, so both lists are searched. An id
    // is struck off once its entry is taken, so an id given once and present in both lists is
    // claimed once.
    for (const QList<JournalEntry> *known : {&m_visit, &m_read}) {
        for (const JournalEntry &entry : *known) {
            if (!ids.contains(entry.id) || !claimable(entry))
                continue;
            ids.removeOne(entry.id);
            entries.append(entry);
            if (!sameAccount(entry.accountEmail, account) && !otherAccounts.contains(entry.accountEmail))
                otherAccounts.append(entry.accountEmail);
        }
    }
    // Returns before the claiming flag is set, so ids that match nothing claimable leave no busy
    // state behind.
    if (entries.isEmpty())
        co_return;
    // Set before the question, so a second claim cannot start while the answer is awaited. Each
    // later exit on a living object has to clear it.
    setClaiming(true);
    if (!otherAccounts.isEmpty()) {
        QStringList named;
        for (const QString &other : std::as_const(otherAccounts))
            named.append(bidiIsolated(other));
        const std::optional<bool> answer = co_await m_question->ask(
            QStringLiteral("حساب آخر"),
            QStringLiteral("أُرسلت الإعدادات من الحساب ") + named.join(QStringLiteral("، ")) +
                QStringLiteral(" — سيُربط المشترك الآن بحسابك ") + bidiIsolated(account) +
                QStringLiteral(". هل تتابع؟"),
            QStringLiteral("ربط بحسابي"), QStringLiteral("إلغاء"));
        if (!self)
            co_return;
        // The answer may be yes, no or none. Testing only whether there is one would take "no" for
        // consent.
        if (answer != true) {
            self->setClaiming(false);
            co_return;
        }
    }
    qsizetype linked = 0;
    QString lastMessage;
    // Runs over a local list, so a reload during a wait may clear m_read and m_visit without
    // disturbing it.
    for (const JournalEntry &entry : std::as_const(entries)) {
        const LaterClaim claimed = co_await claimLater(api, entry.stripSerial);
        if (!self)
            co_return;
        if (claimed.online) {
            ++linked;
            // Written to the journal at once rather than after the loop, so strips already linked
            // are recorded even if the object goes away before the rest are done.
            self->confirm(entry, account);
            self->m_answers.remove(entry.id);
        } else {
            // Kept by id, so shown can put the message with its entry even after the list is read
            // again.
            self->m_answers.insert(entry.id, claimed.message);
            lastMessage = claimed.message;
        }
    }
    self->setClaiming(false);
    // A linked strip has a new journal line, which needs a fresh reading. When none was linked
    // only the answers changed, and rebuilding the maps is enough.
    if (linked > 0)
        self->reload();
    else
        self->showAgain();
    // A single strip gets its own name or its own reason. For several, a count is given: with 2 of
    // 3 linked the message says so, and its flag is true because some remain.
    if (entries.size() == 1) {
        emit self->messageRequested(linked == 1 ? QStringLiteral("تم ربط المشترك ") +
                                                      bidiIsolated(entries.first().stripSsid) +
                                                      QStringLiteral(" بحسابك واتصاله بالسيرفر")
                                                : lastMessage,
                                    linked != 1);
        co_return;
    }
    emit self->messageRequested(
        linked == entries.size()
            ? QStringLiteral("تم ربط ") + arabicCount(linked, ArabicNouns::strip) + QStringLiteral(" بحسابك")
            : QStringLiteral("تم ربط ") + arabicCount(linked, ArabicNouns::strip) + QStringLiteral(" من ") +
                  QString::number(entries.size()) + QStringLiteral(" — سبب الباقي مكتوب تحت كل منها"),
        linked != entries.size());
}

// Works on its own copy and appends it under the same id, so this line stands for the entry when
// the journal is next read. The start is kept and the end becomes now, so the duration runs up to
// this confirmation.
void JournalHistoryState::confirm(JournalEntry entry, const QString &accountEmail) {
    entry.outcome = ProvisionOutcome::linked;
    entry.ended = QDateTime::currentDateTime();
    entry.accountEmail = accountEmail;
    entry.failure.clear();
    QString error;
    // A failed write is reported but does not undo the link; claim still counts the strip as
    // linked.
    if (!ProvisionJournal(m_journalPath).append(entry, error)) {
        qWarning().noquote() << "journal:" << m_journalPath << "not written:" << error;
        emit messageRequested(QStringLiteral("تعذّر حفظ العملية في سجل العمليات: ") + bidiIsolated(error),
                              true);
    }
}
