#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

class JournalNewestFirst;

// The state of the history view: the journal's entries, newest first, read a
// page at a time on a worker thread as the view asks for more, and the export
// of the whole journal to CSV, streamed on a worker thread too. The view
// opens at once, however long the journal.
class JournalHistoryState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString journalPath READ journalPath WRITE setJournalPath NOTIFY journalPathChanged)
    // Maps with the texts of one entry: id, outcome ("linked", "timedOut",
    // "failed", "unconfirmed", "closed"), confirmed (linked and online),
    // outcomeText, when, strip, router, account, duration, failure.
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

    // Reads the journal again from its newest entry.
    Q_INVOKABLE void reload();
    // Reads the next page of older entries, unless one is being read.
    Q_INVOKABLE void loadMore() { loadPage(); }
    Q_INVOKABLE QString suggestedExportPath() const;
    // Writes every entry to the file as CSV; saveFinished says how it went,
    // a floating message confirms a success.
    Q_INVOKABLE void exportCsv(const QString &path) { writeCsv(path); }

    // The operations themselves; tests await them.
    QCoro::Task<> loadPage();
    QCoro::Task<> writeCsv(QString path);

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

private:
    void setLoading(bool loading);
    void setExporting(bool exporting);

    QString m_journalPath;
    // Replaced on every reload; a page read by an earlier one is dropped.
    std::shared_ptr<JournalNewestFirst> m_reader;
    QVariantList m_entries;
    bool m_loading = false;
    bool m_hasMore = false;
    int m_skippedLines = 0;
    bool m_exporting = false;
};
