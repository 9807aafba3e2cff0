// The history's state: the journal read off the GUI thread a page at a time,
// newest first, more on demand, the entries not confirmed online in their own
// words; and the export of the whole journal.
#include "cloud/api_client.h"
#include "cloud/api_client_handle.h"
#include "journal/journal_history_state.h"
#include "journal/provision_journal.h"
#include "journal_samples.h"
#include "scripted_http_server.h"
#include "task_result.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

// Pads the number with zeros to twelve digits, so idOf(4) ends in 000000000004. A test can work
// out an entry's id from its number alone, and different numbers give different ids.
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
        // Numbers divisible by three have already left the loop, so the test for five sees the
        // others alone: 5 and 10 become closed, while 0 and 15 stay unconfirmed although five
        // divides them too.
        entry.outcome = number % 5 == 0 ? ProvisionOutcome::closed : ProvisionOutcome::linked;
        // The second line has the same id as the first and stands for it when the journal is read.
        // With a count of 6 the file holds ten lines but six entries: 0 and 3 have one line each,
        // 1, 2, 4 and 5 have two.
        QVERIFY2(journal.append(entry, error), qPrintable(error));
    }
}

// Takes the "strip" text of each entry in the order shown, so one list comparison checks both the
// words and the order.
QStringList shownStrips(const JournalHistoryState &history) {
    QStringList strips;
    for (const QVariant &entry : history.entries())
        strips << entry.toMap().value(u"strip"_s).toString();
    return strips;
}

// Used both to script the reply and to count the requests, so a count of 0 means that nothing was
// sent to the very path that had an answer waiting.
const QByteArray claimPath = "/api/devices/claim-by-mac";

// A journal with one strip that timed out, set up from `setUpBy`, and the
// history of it with a client of `signedIn` on a scripted cloud.
struct LaterClaimScene {
    // The checks in this constructor return from the constructor alone when they fail, and
    // `client` may then still be null. A test therefore asks QTest::currentTestFailed() right
    // after making the scene and stops there.
    LaterClaimScene(const QString &setUpBy, const QString &signedIn,
                    ProvisionOutcome outcome = ProvisionOutcome::timedOut)
        : journal(folder.filePath(u"journal.jsonl"_s)) {
        QVERIFY(cloud.listen());
        JournalEntry entry = JournalSamples::entry(outcome);
        entry.id = idOf(1);
        entry.accountEmail = setUpBy;
        QString error;
        QVERIFY2(journal.append(entry, error), qPrintable(error));
        // Made once the cloud listens: the client keeps the address it is given.
        client = std::make_unique<ApiClientHandle>(
            std::make_shared<ApiClient>(ApiClient::Options{cloud.baseUrl(), std::chrono::seconds(5)}));
        client->setAccountEmail(signedIn);
        // The client is in place, with its account set, before the journal path starts the
        // reading, so the entry is first shown by a history that already knows who is signed in.
        history.setClient(client.get());
        history.setJournalPath(journal.path());
    }

    // Reads the file anew on each call, so it tells what was really written, not what the history
    // holds in memory. With no entry it gives a default-made one instead of failing.
    JournalEntry stored() const { return journal.read().entries.value(0); }
    // Gives an empty map until the first page has arrived, in which "claimable" would read as
    // false. Tests wait for one entry before they look at it.
    QVariantMap shown() const { return history.entries().value(0).toMap(); }

    // The order of these members matters. The folder must exist before `journal` takes its path
    // from it, and as members are destroyed in reverse, the history goes first, while the client
    // it points to, the cloud and the folder are still there.
    QTemporaryDir folder;
    ProvisionJournal journal;
    ScriptedHttpServer cloud;
    std::unique_ptr<ApiClientHandle> client;
    JournalHistoryState history;
};

} // namespace

// Each test makes a temporary folder and journal of its own, so none depends on what another left
// behind or on the order they run in.
class JournalHistoryStateTest : public QObject {
    Q_OBJECT

private slots:
    void pagesNewestFirstOnDemand();
    void notConfirmedInTheirOwnWords_data();
    void notConfirmedInTheirOwnWords();
    void exportTakesEveryEntry();
    void onlyStripsThatTookTheirSettingsAreClaimed_data();
    void onlyStripsThatTookTheirSettingsAreClaimed();
    void anotherAccountIsAskedFirst_data();
    void anotherAccountIsAskedFirst();
    void claimAnswersInTheLinkingWords_data();
    void claimAnswersInTheLinkingWords();
};

void JournalHistoryStateTest::pagesNewestFirstOnDemand() {
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    // Two full pages and a shorter one. With pages of 50 that is 120 entries, and the list grows
    // from 50 to 100 to 120, so the last page also shows that a partial one is taken.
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
    // The 50 is written out here, not taken from pageSize, so a change of the page size has to be
    // made in this line as well.
    QCOMPARE(history.summary(), u"آخر 50 عملية — الأحدث أولًا"_s);
    QCOMPARE(shownStrips(history).first(), u"المشترك: \u2068strip-%1\u2069"_s.arg(count - 1));

    history.loadMore();
    QTRY_COMPARE(history.entries().size(), 2 * JournalHistoryState::pageSize);
    history.loadMore();
    QTRY_COMPARE(history.entries().size(), count);
    // The number of entries does not say that loading is over, so its end is waited for before the
    // final state is checked.
    QTRY_VERIFY(!history.loading());
    QVERIFY(!history.hasMore());
    QCOMPARE(history.summary(), u"%1 عملية — الأحدث أولًا"_s.arg(count));
    // The full list from 119 down to 0 is compared, which would show an entry lost or doubled
    // where two pages meet, something the sizes alone could hide.
    QStringList expected;
    for (int number = count - 1; number >= 0; --number)
        expected << u"المشترك: \u2068strip-%1\u2069"_s.arg(number);
    QCOMPARE(shownStrips(history), expected);

    // Nothing older is left: asking again reads nothing.
    QSignalSpy changes(&history, &JournalHistoryState::entriesChanged);
    history.loadMore();
    // Gives a reading on the worker thread time to report back. Without the wait, the count of 0
    // would hold simply because the event loop had not run.
    QTest::qWait(50);
    QCOMPARE(changes.size(), 0);
}

// The numbers follow the rule of writeJournal(): 3 is divisible by three and keeps its first line,
// 5 is closed by a second one, and 4, divisible by neither, is linked.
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
    // The id is compared first, so that a wrong position in the list shows up as such and not as
    // wrong words for the outcome.
    QCOMPARE(shown.value(u"id"_s).toString(), idOf(number));
    QCOMPARE(shown.value(u"outcome"_s).toString(), outcome);
    QCOMPARE(shown.value(u"outcomeText"_s).toString(), words);
    QCOMPARE(shown.value(u"confirmed"_s).toBool(), confirmed);
}

void JournalHistoryStateTest::exportTakesEveryEntry() {
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    // Seven more than one page, and loadMore() is never called here. The export therefore has to
    // read the journal itself; writing out the entries shown would leave out seven.
    const int count = JournalHistoryState::pageSize + 7;
    writeJournal(journal, count);
    JournalHistoryState history;
    history.setJournalPath(journal.path());
    QTRY_VERIFY(history.canExport());
    QSignalSpy messages(&history, &JournalHistoryState::messageRequested);
    QSignalSpy finished(&history, &JournalHistoryState::saveFinished);

    const QString csvPath = folder.filePath(u"journal.csv"_s);
    history.exportCsv(csvPath);
    // Both are checked before the event loop runs again, so exportCsv() has to set them before it
    // returns. That keeps a second export from being offered while the first is running.
    QVERIFY(history.exporting());
    QVERIFY(!history.canExport());
    QTRY_COMPARE(messages.size(), 1);
    // Compared without a wait of its own, so saveFinished has to be there by the time the message
    // is noticed.
    QCOMPARE(finished.size(), 1);
    // An empty string stands for success; a failed export, as further below, has its reason here.
    QCOMPARE(finished.first().at(0).toString(), QString());
    QCOMPARE(messages.first().at(0).toString(), u"تم تصدير %1 عملية إلى ملف \u2068CSV\u2069"_s.arg(count));
    // The second argument is false for this success and true for the claims below that leave a
    // strip unlinked.
    QCOMPARE(messages.first().at(1).toBool(), false);
    QVERIFY(!history.exporting());
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray table = csv.readAll();
    // The header and one row per provisioning, in its last line's words.
    QCOMPARE(table.count("\r\n"), count + 1);
    // The division rounds up because number 0 counts too: of 57 entries, 0, 3, and so on to 54 are
    // unconfirmed, which makes (57 + 2) / 3 = 19. The other entries began as unconfirmed as well,
    // and would raise the count if their first lines were exported.
    QCOMPARE(table.count(u"أُرسلت الإعدادات ولم يتأكد الربط بعد"_s.toUtf8()), (count + 2) / 3);

    // A place that cannot be written: the reason for the dialog, which stays
    // open with it, and nothing else changed.
    history.exportCsv(folder.filePath(u"no/such/folder/journal.csv"_s));
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(finished.last().at(0).toString(), u"المجلد غير موجود — اختر مجلدًا موجودًا أو صحّح المسار"_s);
    // Still the one message of the first export: a failure is told through saveFinished alone.
    QCOMPARE(messages.size(), 1);
    QVERIFY(history.canExport());
}

// Claimable are the outcomes in which the strip got its settings but the link was not confirmed. A
// failed one is not offered, and a linked one has nothing left to claim.
void JournalHistoryStateTest::onlyStripsThatTookTheirSettingsAreClaimed_data() {
    QTest::addColumn<ProvisionOutcome>("outcome");
    QTest::addColumn<bool>("claimable");
    QTest::newRow("timed out") << ProvisionOutcome::timedOut << true;
    QTest::newRow("the program ended during the linking") << ProvisionOutcome::unconfirmed << true;
    QTest::newRow("closed during the linking") << ProvisionOutcome::closed << true;
    QTest::newRow("failed") << ProvisionOutcome::failed << false;
    QTest::newRow("linked") << ProvisionOutcome::linked << false;
}

void JournalHistoryStateTest::onlyStripsThatTookTheirSettingsAreClaimed() {
    QFETCH(ProvisionOutcome, outcome);
    QFETCH(bool, claimable);
    LaterClaimScene scene(u"tech@ravlo.test"_s, u"tech@ravlo.test"_s, outcome);
    if (QTest::currentTestFailed())
        return;
    // The cloud would accept the claim in each row, so when no request comes it is the history
    // that held back, not the cloud that refused.
    scene.cloud.setReply(claimPath, ScriptedHttpServer::Reply::json(200, R"({"online":true})"));
    QTRY_COMPARE(scene.history.entries().size(), 1);
    QCOMPARE(scene.shown().value(u"claimable"_s).toBool(), claimable);
    // Nothing is claimed for an entry that cannot be.
    runTask(scene.history.claim({idOf(1)}));
    QCOMPARE(scene.cloud.requestsTo(claimPath), claimable ? 1 : 0);
    QCOMPARE(scene.stored().outcome, claimable ? ProvisionOutcome::linked : outcome);
}

void JournalHistoryStateTest::anotherAccountIsAskedFirst_data() {
    QTest::addColumn<QString>("setUpBy");
    // What the technician answers, if asked: "confirm", "cancel" or "dismiss".
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("claimed");
    // A leading space and capitals do not make another account: the addresses are compared without
    // regard to either, and no question is asked.
    QTest::newRow("the same account, written otherwise")
        << u" Tech@Ravlo.test"_s << QString() << false << true;
    QTest::newRow("another account, claimed for this one")
        << u"other@ravlo.test"_s << u"confirm"_s << true << true;
    QTest::newRow("another account, cancelled") << u"other@ravlo.test"_s << u"cancel"_s << true << false;
    QTest::newRow("another account, dismissed") << u"other@ravlo.test"_s << u"dismiss"_s << true << false;
}

void JournalHistoryStateTest::anotherAccountIsAskedFirst() {
    QFETCH(QString, setUpBy);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, claimed);
    LaterClaimScene scene(setUpBy, u"tech@ravlo.test"_s);
    if (QTest::currentTestFailed())
        return;
    scene.cloud.setReply(claimPath, ScriptedHttpServer::Reply::json(200, R"({"online":true})"));
    QTRY_COMPARE(scene.history.entries().size(), 1);
    // Having been set up by another account does not make the entry unclaimable; it only puts a
    // question before the claim.
    QVERIFY(scene.shown().value(u"claimable"_s).toBool());
    QSignalSpy messages(&scene.history, &JournalHistoryState::messageRequested);

    scene.history.claimNow(idOf(1));
    ChoiceRequest *question = scene.history.question();
    if (asked) {
        QTRY_VERIFY(question->isOpen());
        QVERIFY2(question->message().contains(u"\u2068other@ravlo.test\u2069"_s),
                 qPrintable(question->message()));
        QVERIFY2(question->message().contains(u"\u2068tech@ravlo.test\u2069"_s),
                 qPrintable(question->message()));
        // Nothing goes to the cloud before the answer.
        QTest::qWait(50);
        QCOMPARE(scene.cloud.requestsTo(claimPath), 0);
        if (answer == u"confirm")
            question->confirm();
        else if (answer == u"cancel")
            question->cancel();
        else
            question->dismiss();
    }
    // Where no question is asked, this line is reached straight after claimNow(), so claiming()
    // has to be true already when that returns. Otherwise the wait would end at once and the
    // request be counted too early.
    QTRY_VERIFY(!scene.history.claiming());
    QCOMPARE(scene.cloud.requestsTo(claimPath), claimed ? 1 : 0);
    QVERIFY(!question->isOpen());
    const JournalEntry stored = scene.stored();
    QCOMPARE(stored.id, idOf(1));
    QCOMPARE(stored.outcome, claimed ? ProvisionOutcome::linked : ProvisionOutcome::timedOut);
    QCOMPARE(stored.accountEmail, claimed ? u"tech@ravlo.test"_s : setUpBy);
    // Turning the question down is no error, so no message follows it.
    QCOMPARE(messages.size(), claimed ? 1 : 0);
    if (claimed) {
        // The list shown may follow the file a little later, so it is waited for, although the
        // stored entry is right already.
        QTRY_COMPARE(scene.shown().value(u"outcome"_s).toString(), u"linked"_s);
        QVERIFY(!scene.shown().value(u"claimable"_s).toBool());
    }
}

void JournalHistoryStateTest::claimAnswersInTheLinkingWords_data() {
    QTest::addColumn<int>("status"); // 0: the cloud does not answer at all
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("answer");
    QTest::newRow("not known to the cloud yet")
        << 404 << QByteArray(R"({"detail":"Device not found"})") << u"المشترك لسه بيتصل بالسيرفر..."_s;
    // A reply of 200 is not enough to count as linked: the strip must be online too. This row ends
    // with the entry still timed out.
    QTest::newRow("bound, not online yet")
        << 200 << QByteArray(R"({"online":false})") << u"المشترك مرتبط بحسابك، بانتظار اتصاله بالسيرفر..."_s;
    QTest::newRow("no Internet") << 0 << QByteArray() << u"الكمبيوتر لسه مش متصل بالإنترنت..."_s;
}

void JournalHistoryStateTest::claimAnswersInTheLinkingWords() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, answer);
    LaterClaimScene scene(u"tech@ravlo.test"_s, u"tech@ravlo.test"_s);
    if (QTest::currentTestFailed())
        return;
    // The cloud stops listening only now, after the scene has given the client its address. The
    // request then goes to a port where nobody answers, which stands for a computer without
    // Internet.
    if (status == 0)
        QVERIFY(scene.cloud.setListening(false));
    else
        scene.cloud.setReply(claimPath, ScriptedHttpServer::Reply::json(status, body));
    QTRY_COMPARE(scene.history.entries().size(), 1);
    QSignalSpy messages(&scene.history, &JournalHistoryState::messageRequested);

    scene.history.claimNow(idOf(1));
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages.first().at(0).toString(), answer);
    QCOMPARE(messages.first().at(1).toBool(), true);
    // The card keeps the answer and its button; the entry stays as it was.
    QTRY_COMPARE(scene.shown().value(u"answer"_s).toString(), answer);
    QVERIFY(scene.shown().value(u"claimable"_s).toBool());
    // None of the three answers is final, so nothing is settled in the journal and the strip can
    // be claimed again later.
    QCOMPARE(scene.stored().outcome, ProvisionOutcome::timedOut);
}

// Runs the tests with a QCoreApplication, which needs no display but provides the event loop the
// QTRY checks wait in.
QTEST_GUILESS_MAIN(JournalHistoryStateTest)
#include "tst_journal_history_state.moc"
