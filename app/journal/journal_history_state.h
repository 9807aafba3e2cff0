#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The state of the history view: the journal's last entries, newest first,
// as the view shows them, and the export of the whole journal to CSV.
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
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    // The view shows this many entries; the export takes them all.
    static constexpr qsizetype shownEntries = 50;

    explicit JournalHistoryState(QObject *parent = nullptr);

    QString journalPath() const { return m_journalPath; }
    void setJournalPath(const QString &path);
    QVariantList entries() const { return m_entries; }
    int totalCount() const { return m_totalCount; }
    QString summary() const { return m_summary; }
    QString title() const;

    // Reads the journal again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE QString suggestedExportPath() const;
    // Writes every entry to the file as CSV; saveFinished says how it went,
    // a floating message confirms a success.
    Q_INVOKABLE void exportCsv(const QString &path);

signals:
    void journalPathChanged();
    void entriesChanged();
    // A floating message for the view: red for errors, green for success.
    void messageRequested(const QString &text, bool error);
    // The export asked for has ended: empty when written, else why not.
    void saveFinished(const QString &failure);

private:
    QString m_journalPath;
    QVariantList m_entries;
    int m_totalCount = 0;
    QString m_summary;
};
