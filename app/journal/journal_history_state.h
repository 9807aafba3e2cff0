#pragma once

#include "cloud/api_client_handle.h"
#include "journal/journal_entry.h"
#include "ui/choice_request.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

class JournalNewestFirst;

// The state of the history view: the journal's entries, newest first, read a
// page at a time on a worker thread as the view asks for more, and the export
// of the whole journal to CSV, streamed on a worker thread too. The view
// opens at once, however long the journal. Strips that got their settings but
// were never confirmed online are claimed from here for the signed-in
// account, one by one or all of the visit's at once.
class JournalHistoryState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString journalPath READ journalPath WRITE setJournalPath NOTIFY journalPathChanged)
    // Maps with the texts of one entry: id, outcome ("linked", "timedOut",
    // "failed", "unconfirmed", "closed"), confirmed (linked and online),
    // claimable (its strip can be claimed now), answer (the last answer to
    // its claim), outcomeText, when, strip, router, account, duration, failure.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // A page is being read.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Older entries are left to read.
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY entriesChanged)
    // A line under the title: how many are shown, and any damaged line met.
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY canExportChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    // The signed-in client the claims go out with; none: nothing can be claimed.
    Q_PROPERTY(ApiClientHandle *client READ client WRITE setClient NOTIFY clientChanged)
    // The visit began then: its strips are those provisioned since.
    Q_PROPERTY(QDateTime visitSince READ visitSince WRITE setVisitSince NOTIFY visitChanged)
    // How many strips of the visit are not confirmed online, and the button that claims them.
    Q_PROPERTY(int visitUnconfirmed READ visitUnconfirmed NOTIFY visitChanged)
    Q_PROPERTY(QString claimVisitText READ claimVisitText NOTIFY visitChanged)
    Q_PROPERTY(bool claiming READ claiming NOTIFY claimingChanged)
    // The question asked before a strip is claimed for another account than the one that set it up.
    Q_PROPERTY(ChoiceRequest *question READ question CONSTANT)

public:
    // Entries read at a time.
    static constexpr qsizetype pageSize = 50;

    explicit JournalHistoryState(QObject *parent = nullptr);
    ~JournalHistoryState() override;

    QString journalPath() const { return m_journalPath; }
    void setJournalPath(const QString &path);
    QVariantList entries() const { return m_entries; }
    bool loading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    QString summary() const;
    bool exporting() const { return m_exporting; }
    bool canExport() const { return !m_entries.isEmpty() && !m_exporting; }
    QString title() const;
    ApiClientHandle *client() const { return m_client; }
    void setClient(ApiClientHandle *client);
    QDateTime visitSince() const { return m_visitSince; }
    void setVisitSince(const QDateTime &since);
    int visitUnconfirmed() const { return int(m_visit.size()); }
    QString claimVisitText() const;
    bool claiming() const { return m_claiming; }
    ChoiceRequest *question() const { return m_question; }

    // Reads the journal again from its newest entry.
    Q_INVOKABLE void reload();
    // Reads the next page of older entries, unless one is being read.
    Q_INVOKABLE void loadMore() { loadPage(); }
    Q_INVOKABLE QString suggestedExportPath() const;
    // Writes every entry to the file as CSV; saveFinished says how it went,
    // a floating message confirms a success.
    Q_INVOKABLE void exportCsv(const QString &path) { writeCsv(path); }
    // Claims the strip of the entry with this id; the entry becomes linked once it is online.
    Q_INVOKABLE void claimNow(const QString &id) { claim({id}); }
    // Claims every strip of the visit that is not confirmed online.
    Q_INVOKABLE void claimVisit();

    // The operations themselves; tests await them.
    QCoro::Task<> loadPage();
    QCoro::Task<> writeCsv(QString path);
    QCoro::Task<> readVisit();
    QCoro::Task<> claim(QStringList ids);

signals:
    void journalPathChanged();
    void entriesChanged();
    void loadingChanged();
    void summaryChanged();
    void exportingChanged();
    void canExportChanged();
    // A floating message for the view: red for errors, green for success.
    void messageRequested(const QString &text, bool error);
    // The export asked for has ended: empty when written, else why not.
    void saveFinished(const QString &failure);
    void clientChanged();
    void visitChanged();
    void claimingChanged();

private:
    // The strip took its settings and was never confirmed online; the entry names it and has an id.
    static bool claimable(const JournalEntry &entry);
    QVariantMap shown(const JournalEntry &entry) const;
    // The shown maps again, after the client or an answer changed.
    void showAgain();
    void setLoading(bool loading);
    void setExporting(bool exporting);
    void setClaiming(bool busy);
    // Appends the entry again as linked for the account; its new line stands for it.
    void confirm(JournalEntry entry, const QString &accountEmail);

    QString m_journalPath;
    // Replaced on every reload; a page read by an earlier one is dropped.
    std::shared_ptr<JournalNewestFirst> m_reader;
    QList<JournalEntry> m_read; // the entries shown, newest first
    QVariantList m_entries;
    bool m_loading = false;
    bool m_hasMore = false;
    int m_skippedLines = 0;
    bool m_exporting = false;
    QPointer<ApiClientHandle> m_client;
    QDateTime m_visitSince;
    // The visit's entries not confirmed online, newest first, as last read.
    QList<JournalEntry> m_visit;
    // Counts the visit's readings: one overtaken by a newer one is dropped.
    int m_visitReading = 0;
    bool m_claiming = false;
    // The last answer to a claim of each entry, by id, shown on its card.
    QHash<QString, QString> m_answers;
    ChoiceRequest *m_question = nullptr;
};
