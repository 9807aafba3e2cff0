// The journal's CSV export as a spreadsheet reads it: Python's csv module
// reads back every value, Arabic, commas, quotes and line breaks included.
#include "journal/journal_csv.h"
#include "journal_samples.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The rows of the file as Python's csv module reads them.
QList<QStringList> readByPython(const QString &path) {
    QProcess python;
    python.start(QStringLiteral(RAVLO_PYTHON), {QStringLiteral(RAVLO_READ_CSV_SCRIPT), path});
    // False covers a Python that never started as well as one still running after 30 seconds.
    // Either way the caller gets no rows, so its size check fails before any row is indexed.
    if (!python.waitForFinished(30'000) || python.exitCode() != 0) {
        qWarning() << "python:" << python.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    // Output that is not a JSON array gives an empty array here, and so no rows.
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList values;
        // A JSON value that is not a string turns into an empty string, so the script has to print
        // each cell as a string.
        for (const QJsonValue &value : row.toArray())
            values << value.toString();
        rows << values;
    }
    return rows;
}

// The entries written to a journal in the folder, then exported from it: the rows read back.
QList<QStringList> exportedRows(const QTemporaryDir &folder, const QList<JournalEntry> &entries) {
    // The count check below holds only for a folder without an earlier journal, so each test
    // brings its own temporary one.
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    QString error;
    for (const JournalEntry &entry : entries) {
        if (!journal.append(entry, error)) {
            qWarning() << "journal:" << error;
            return {};
        }
    }
    const QString path = folder.filePath(u"journal.csv"_s);
    const std::optional<qsizetype> rows = exportJournalCsv(journal, path, error);
    // An empty optional equals no size, so this catches a failed export as well as a wrong row
    // count.
    if (rows != entries.size()) {
        qWarning() << "export:" << error;
        return {};
    }
    return readByPython(path);
}

} // namespace

class JournalCsvTest : public QObject {
    Q_OBJECT

private slots:
    void readBackByPython();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row.
    void formulaLikeValuesAreDefused_data();
    void formulaLikeValuesAreDefused();
};

void JournalCsvTest::readBackByPython() {
    // The ASCII comma, the quotes and the line break would each split or garble a cell that is not
    // quoted; the Arabic comma is ordinary text.
    JournalEntry awkward = JournalSamples::entry(ProvisionOutcome::failed,
                                                 u"فشل، \"Device already claimed\"\nأعد المحاولة, لاحقًا"_s);
    awkward.routerSsid = u"Café, \"2.4\" الدور الثاني"_s;
    awkward.accountEmail = u"a,b@ravlo.test"_s;
    const QList<JournalEntry> entries{JournalSamples::entry(ProvisionOutcome::linked),
                                      JournalSamples::entry(ProvisionOutcome::timedOut), awkward};
    QTemporaryDir folder;
    const QList<QStringList> rows = exportedRows(folder, entries);
    // The header and three entries. A line break that ended a row early would raise this count.
    // QCOMPARE leaves the test on failure, so the indexing below stays in range.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].size(), 14);
    QCOMPARE(rows[0].first(), u"البداية"_s);
    // Times appear in the entry's own offset: 10:03:05 at +3 hours stays 10:03:05. Cells 7 to 11
    // are the stage seconds, and cell 12 is the failure, empty for a linked strip.
    QCOMPARE(rows[1],
             (QStringList{u"2024-05-01 10:03:05"_s, u"2024-05-01 10:05:47"_s, u"tech@ravlo.test"_s,
                          u"MERAK_TAP_1A2B3C"_s, u"1A2B3C"_s, u"بيت أحمد 2.4"_s, u"تم الربط"_s, u"12.5"_s,
                          u"20.3"_s, u"2.1"_s, u"3.4"_s, u"123.9"_s, QString(), u"1.0.14"_s}));
    QCOMPARE(rows[2][6], u"انتهت المهلة"_s);
    QCOMPARE(rows[3][2], awkward.accountEmail);
    QCOMPARE(rows[3][5], awkward.routerSsid);
    QCOMPARE(rows[3][6], u"فشل"_s);
    QCOMPARE(rows[3][12], awkward.failure);
}

void JournalCsvTest::formulaLikeValuesAreDefused_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("cell");
    QTest::newRow("formula") << u"=HYPERLINK(\"http://x\")"_s << u"'=HYPERLINK(\"http://x\")"_s;
    QTest::newRow("plus") << u"+1 Net"_s << u"'+1 Net"_s;
    QTest::newRow("at") << u"@home"_s << u"'@home"_s;
    // An equals sign past the first character gets no apostrophe.
    QTest::newRow("plain") << u"Home=Net"_s << u"Home=Net"_s;
}

void JournalCsvTest::formulaLikeValuesAreDefused() {
    QFETCH(QString, ssid);
    QFETCH(QString, cell);
    JournalEntry entry = JournalSamples::entry(ProvisionOutcome::linked);
    entry.routerSsid = ssid;
    QTemporaryDir folder;
    const QList<QStringList> rows = exportedRows(folder, {entry});
    QCOMPARE(rows.size(), 2);
    // Row 0 is the header, and cell 5 holds the router SSID.
    QCOMPARE(rows[1][5], cell);
}

QTEST_GUILESS_MAIN(JournalCsvTest)
#include "tst_journal_csv.moc"
