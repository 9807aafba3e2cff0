// The history's state: the journal read off the GUI thread a page at a time,
// newest first, more on demand, the entries not confirmed online in their own
// words; and the export of the whole journal.
#include "journal/journal_history_state.h"
#include "journal/provision_journal.h"
#include "journal_samples.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

QString idOf(int number) {
    return u"00000000-0000-4000-8000-%1"_s.arg(number, 12, 10, QChar(u'0'));
}

// `count` provisionings, numbered from the oldest; each third left "unconfirmed",
// each fifth "closed", the rest linked after their first line.
void writeJournal(const ProvisionJournal &journal, int count) {
    QString error;
    for (int number = 0; number < count; ++number) {
        JournalEntry entry = JournalSamples::entry(ProvisionOutcome::unconfirmed);
        entry.id = idOf(number);
        entry.stripSsid = u"strip-"_s + QString::number(number);
        QVERIFY2(journal.append(entry, error), qPrintable(error));
        if (number % 3 == 0)
            continue;
        entry.outcome = number % 5 == 0 ? ProvisionOutcome::closed : ProvisionOutcome::linked;
        QVERIFY2(journal.append(entry, error), qPrintable(error));
    }
}

QStringList shownStrips(const JournalHistoryState &history) {
    QStringList strips;
    for (const QVariant &entry : history.entries())
        strips << entry.toMap().value(u"strip"_s).toString();
    return strips;
}

} // namespace

class JournalHistoryStateTest : public QObject {
    Q_OBJECT

private slots:
    void pagesNewestFirstOnDemand();
    void notConfirmedInTheirOwnWords_data();
    void notConfirmedInTheirOwnWords();
    void exportTakesEveryEntry();
};

void JournalHistoryStateTest::pagesNewestFirstOnDemand() {
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    const int count = 2 * JournalHistoryState::pageSize + 20;
    writeJournal(journal, count);

    JournalHistoryState history;
    history.setJournalPath(journal.path());
    // Read on a worker thread: the view opens before the journal is read.
    QVERIFY(history.entries().isEmpty());
    QVERIFY(history.loading());
    QCOMPARE(history.summary(), u"جارٍ قراءة السجل..."_s);

    QTRY_COMPARE(history.entries().size(), JournalHistoryState::pageSize);
    QVERIFY(history.hasMore());
    QVERIFY(history.canExport());
    QCOMPARE(history.summary(), u"آخر 50 عملية — الأحدث أولًا"_s);
    QCOMPARE(shownStrips(history).first(), u"المشترك: \u2068strip-%1\u2069"_s.arg(count - 1));

    history.loadMore();
    QTRY_COMPARE(history.entries().size(), 2 * JournalHistoryState::pageSize);
    history.loadMore();
    QTRY_COMPARE(history.entries().size(), count);
    QTRY_VERIFY(!history.loading());
    QVERIFY(!history.hasMore());
    QCOMPARE(history.summary(), u"%1 عملية — الأحدث أولًا"_s.arg(count));
    QStringList expected;
    for (int number = count - 1; number >= 0; --number)
        expected << u"المشترك: \u2068strip-%1\u2069"_s.arg(number);
    QCOMPARE(shownStrips(history), expected);

    // Nothing older is left: asking again reads nothing.
    QSignalSpy changes(&history, &JournalHistoryState::entriesChanged);
    history.loadMore();
    QTest::qWait(50);
    QCOMPARE(changes.size(), 0);
}

void JournalHistoryStateTest::notConfirmedInTheirOwnWords_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("settings sent, the program ended")
        << 3 << u"unconfirmed"_s << u"أُرسلت الإعدادات ولم يتأكد الربط بعد"_s << false;
    QTest::newRow("closed during the linking")
        << 5 << u"closed"_s << u"أُغلقت النافذة قبل تأكيد الربط"_s << false;
    QTest::newRow("linked") << 4 << u"linked"_s << u"تم الربط"_s << true;
}

void JournalHistoryStateTest::notConfirmedInTheirOwnWords() {
    QFETCH(int, number);
    QFETCH(QString, outcome);
    QFETCH(QString, words);
    QFETCH(bool, confirmed);
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    writeJournal(journal, 6);

    JournalHistoryState history;
    history.setJournalPath(journal.path());
    QTRY_COMPARE(history.entries().size(), 6);
    // Newest first: entry `number` is shown at 5 - number.
    const QVariantMap shown = history.entries().at(5 - number).toMap();
    QCOMPARE(shown.value(u"id"_s).toString(), idOf(number));
    QCOMPARE(shown.value(u"outcome"_s).toString(), outcome);
    QCOMPARE(shown.value(u"outcomeText"_s).toString(), words);
    QCOMPARE(shown.value(u"confirmed"_s).toBool(), confirmed);
}

void JournalHistoryStateTest::exportTakesEveryEntry() {
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    const int count = JournalHistoryState::pageSize + 7;
    writeJournal(journal, count);
    JournalHistoryState history;
    history.setJournalPath(journal.path());
    QTRY_VERIFY(history.canExport());
    QSignalSpy messages(&history, &JournalHistoryState::messageRequested);
    QSignalSpy finished(&history, &JournalHistoryState::saveFinished);

    const QString csvPath = folder.filePath(u"journal.csv"_s);
    history.exportCsv(csvPath);
    QVERIFY(history.exporting());
    QVERIFY(!history.canExport());
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toString(), QString());
    QCOMPARE(messages.first().at(0).toString(), u"تم تصدير %1 عملية إلى ملف \u2068CSV\u2069"_s.arg(count));
    QCOMPARE(messages.first().at(1).toBool(), false);
    QVERIFY(!history.exporting());
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray table = csv.readAll();
    // The header and one row per provisioning, in its last line's words.
    QCOMPARE(table.count("\r\n"), count + 1);
    QCOMPARE(table.count(u"أُرسلت الإعدادات ولم يتأكد الربط بعد"_s.toUtf8()), (count + 2) / 3);

    // A place that cannot be written: the reason for the dialog, which stays
    // open with it, and nothing else changed.
    history.exportCsv(folder.filePath(u"no/such/folder/journal.csv"_s));
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(finished.last().at(0).toString(), u"المجلد غير موجود — اختر مجلدًا موجودًا أو صحّح المسار"_s);
    QCOMPARE(messages.size(), 1);
    QVERIFY(history.canExport());
}

QTEST_GUILESS_MAIN(JournalHistoryStateTest)
#include "tst_journal_history_state.moc"
