#pragma once

#include "cloud/api_client_handle.h"
#include "journal/journal_entry.h"
#include "ui/choice_request.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

// The state of the history view: the journal's last entries, newest first,
// as the view shows them, the export of the whole journal to CSV, and the
// claim of strips that got their settings but were never seen online, one by
// one or all of the visit's at once, for the signed-in account.
class JournalHistoryState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString journalPath READ journalPath WRITE setJournalPath NOTIFY journalPathChanged)
    // Maps with the texts of one entry: outcome ("linked", "timedOut",
    // "failed"), outcomeText, when, strip, router, account, duration, failure.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY entriesChanged)
    // A line under the title: how many are shown of how many, and any damaged line.
    Q_PROPERTY(QString summary READ summary NOTIFY entriesChanged)
    // The signed-in client the claims go out with; none: nothing can be claimed.
    Q_PROPERTY(ApiClientHandle *client READ client WRITE setClient NOTIFY clientChanged)
    // The visit began then: its strips are those provisioned since.
    Q_PROPERTY(QDateTime visitSince READ visitSince WRITE setVisitSince NOTIFY entriesChanged)
    // How many strips of the visit are not confirmed online.
    Q_PROPERTY(int visitUnconfirmed READ visitUnconfirmed NOTIFY entriesChanged)
    Q_PROPERTY(bool claiming READ claiming NOTIFY claimingChanged)
    // The question asked before a strip is claimed for another account than the one that set it up.
    Q_PROPERTY(ChoiceRequest *question READ question CONSTANT)

public:
    // The view shows this many entries; the export takes them all.
    static constexpr qsizetype shownEntries = 50;

    explicit JournalHistoryState(QObject *parent = nullptr);
    ~JournalHistoryState() override;

    QString journalPath() const { return m_journalPath; }
    void setJournalPath(const QString &path);
    QVariantList entries() const { return m_entries; }
    int totalCount() const { return m_totalCount; }
    QString summary() const { return m_summary; }
    ApiClientHandle *client() const { return m_client; }
    void setClient(ApiClientHandle *client);
    QDateTime visitSince() const { return m_visitSince; }
    void setVisitSince(const QDateTime &since);
    int visitUnconfirmed() const { return int(visitEntries().size()); }
    bool claiming() const { return m_claiming; }
    ChoiceRequest *question() const { return m_question; }

    // Reads the journal again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE QString suggestedExportPath() const;
    // Writes every entry to the file as CSV and says how it went.
    Q_INVOKABLE void exportCsv(const QString &path);
    // Claims the strip of the entry with this id; the entry becomes linked once it is online.
    Q_INVOKABLE void claimNow(const QString &id) { _claim({id}); }
    // Claims every strip of the visit that is not confirmed online.
    Q_INVOKABLE void claimVisit();

    QCoro::Task<> _claim(QStringList ids);

signals:
    void journalPathChanged();
    void entriesChanged();
    // A floating message for the view: red for errors, green for success.
    void messageRequested(const QString &text, bool error);
    void clientChanged();
    void claimingChanged();

private:
    // Entries that are not confirmed online and can be claimed: they name a strip and have an id.
    static bool claimable(const JournalEntry &entry);
    QList<JournalEntry> visitEntries() const;
    void setClaiming(bool busy);
    // Appends the entry again as linked for the account, so it supersedes the old line.
    void confirm(JournalEntry entry, const QString &accountEmail);

    QString m_journalPath;
    QVariantList m_entries;
    int m_totalCount = 0;
    QString m_summary;
    QList<JournalEntry> m_read; // every entry, oldest first, as last read
    QPointer<ApiClientHandle> m_client;
    QDateTime m_visitSince;
    bool m_claiming = false;
    // The last answer to a claim of each entry, by id, shown on its card.
    QHash<QString, QString> m_answers;
    ChoiceRequest *m_question = nullptr;
};
