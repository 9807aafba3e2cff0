// The journal and the support report as a technician reaches them from the
// provisioning screen: the next strip from the success view, the history
// view with its CSV export, and the report, each through its buttons.
#include "journal/provision_journal.h"
#include "provision/provision_page_state.h"
#include "provision_scene.h"
#include "ui/message_bar_queue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Reply = ScriptedHttpServer::Reply;

namespace {

// A file that cannot be opened gives empty bytes, so the content checks of the caller fail instead
// of a separate error being raised.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a journal entry lasting 125 seconds: minute 15 gives a start at 10:15:00 and an end at
// 10:17:05. The minute must be 0 to 59 for a valid time. Only a failed entry gets a failure text,
// which the history test relies on when it expects none shown for a linked one.
JournalEntry entry(ProvisionOutcome outcome, const QString &strip, int minute) {
    JournalEntry entry;
    entry.started = QDateTime(QDate(2024, 5, 1), QTime(10, minute));
    entry.ended = entry.started.addSecs(125);
    entry.accountEmail = u"tech@ravlo.test"_s;
    entry.stripSsid = strip;
    entry.routerSsid = u"Home-2.4G"_s;
    entry.outcome = outcome;
    if (outcome == ProvisionOutcome::failed)
        entry.failure = u"هذا المشترك مرتبط بحساب آخر بالفعل"_s;
    return entry;
}

// The path field of an open save dialog gets this text instead of its proposal.
void choosePath(ProvisionScene &scene, const QString &dialogName, const QString &path) {
    // The checks here return from this helper only: after a failure the test is marked failed, but
    // the calling function carries on with its next line.
    QObject *dialog = scene.find<QObject>(dialogName);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    auto *field = scene.find<QQuickItem>(u"savePathField"_s, dialog);
    QVERIFY(field);
    // The proposed path must be there before it is overwritten, or a dialog that proposes nothing
    // would go unnoticed.
    QVERIFY(!field->property("text").toString().isEmpty());
    field->setProperty("text", path);
    scene.click(scene.find<QQuickItem>(u"savePathSaveButton"_s, dialog));
    // The dialog closing is the sign that the save went through, as a failed save leaves it open.
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

} // namespace

// Each test makes its own scene, and with it its own world and journal, so no entry or scripted
// reply carries over from one test to the next.
class JournalHistoryUiTest : public QObject {
    Q_OBJECT

private slots:
    void nextStripFromTheSuccessView();
    void historyShowsNewestFirstAndExports();
    void supportReportFromTheTitleBar();
    void failedSaveKeepsTheDialogOpen_data();
    void failedSaveKeepsTheDialogOpen();
};

void JournalHistoryUiTest::nextStripFromTheSuccessView() {
    ProvisionScene scene;
    scene.stripAcknowledges();
    scene.cloud.setReply(ProvisionScene::claimPath, Reply::json(200, R"({"online":true})"));
    QVERIFY(scene.open());
    QVERIFY(scene.reachLinkStep());
    scene.press(u"linkButton"_s);
    QTRY_COMPARE_WITH_TIMEOUT(scene.state->phaseText(), u"done"_s, worldWait);
    QCOMPARE(scene.labelOf(u"nextStripButton"_s), u"مشترك آخر على نفس الراوتر"_s);
    QCOMPARE(scene.labelOf(u"linkAnotherButton"_s), u"ربط مشترك آخر"_s);
    // The joins to the router made for the first strip, counted before the next one begins. The
    // same count at the end shows that the second strip was searched for without joining the
    // router again.
    const int routerJoins = scene.invocationsStartingWith({u"wlan"_s, u"connect"_s, u"name=\"Home-2.4G\""_s});

    scene.press(u"nextStripButton"_s);

    // The item is looked up anew on each try and may be null at first, so its existence is tested
    // before its visibility.
    QTRY_VERIFY(scene.item(u"wizardCards"_s) && scene.item(u"wizardCards"_s)->isVisible());
    // The router keeps its check mark: it stays verified for this strip.
    QCOMPARE(scene.stepperBadges(), u"1 ✓ 3 4"_s);
    QCOMPARE(scene.cardState(1), u"open"_s);
    QCOMPARE(scene.state->routerSsid(), ProvisionScene::routerSsid);
    // Back on the strip's network, the router card is done and the search open at once.
    scene.wifi.setJoined(ProvisionScene::stripSsid);
    QVERIFY(scene.confirmStrip());
    QCOMPARE(scene.stepperBadges(), u"✓ ✓ 3 4"_s);
    QCOMPARE(scene.cardState(2), u"done, open"_s);
    QCOMPARE(scene.cardState(3), u"open"_s);
    QVERIFY(scene.findStrip());
    // Compared only after findStrip(), so that both the confirmation and the search of the second
    // strip are covered by the count.
    QCOMPARE(scene.invocationsStartingWith({u"wlan"_s, u"connect"_s, u"name=\"Home-2.4G\""_s}), routerJoins);
    QVERIFY(scene.state->logText().contains(u"———— مشترك جديد على نفس الراوتر"_s));
}

void JournalHistoryUiTest::historyShowsNewestFirstAndExports() {
    ProvisionScene scene;
    // Uses the same path as the screen's journal, and is filled before the screen opens. The
    // entries go in oldest first (10:01, 10:09, 10:15), so the expected order on the page is the
    // reverse of the order in the file.
    const ProvisionJournal journal(scene.journalPath());
    QString error;
    QVERIFY(journal.append(entry(ProvisionOutcome::linked, u"MERAK_TAP_0A0A0A"_s, 1), error));
    QVERIFY(journal.append(entry(ProvisionOutcome::timedOut, u"MERAK_TAP_0B0B0B"_s, 9), error));
    QVERIFY(journal.append(entry(ProvisionOutcome::failed, u"MERAK_TAP_0C0C0C"_s, 15), error));
    QVERIFY(scene.open());

    scene.click(scene.item(u"historyButton"_s));
    QTRY_VERIFY(scene.depth() == 3 && scene.waitForStackIdle());
    QQuickItem *history = scene.currentPage();
    QCOMPARE(history->objectName(), u"journalHistoryPage"_s);
    QCOMPARE(RootScene::textOf(scene.find(u"titleText"_s, history)), u"سجل عمليات الربط"_s);
    QCOMPARE(RootScene::textOf(scene.find(u"historySummary"_s, history)), u"3 عمليات — الأحدث أولًا"_s);
    QList<QQuickItem *> cards;
    // The cards are looked for beside "historyEntries", among the children of its parent, as a
    // repeater places its items there. Other children may sit between them, hence the filter by
    // name; the order of the children is taken as the order shown.
    QQuickItem *column = scene.find(u"historyEntries"_s, history)->parentItem();
    for (QQuickItem *child : column->childItems()) {
        if (child->objectName() == u"historyEntry"_s)
            cards << child;
    }
    QCOMPARE(cards.size(), 3);
    const auto shown = [&scene](QQuickItem *card, const QString &name) {
        return RootScene::textOf(scene.find(name, card));
    };
    QCOMPARE(shown(cards[0], u"historyOutcome"_s), u"فشل"_s);
    QCOMPARE(shown(cards[0], u"historyWhen"_s), u"2024-05-01 10:15"_s);
    // The expected text carries the invisible marks U+2068 and U+2069, which isolate the failure's
    // reading direction from the text around it; a comparison without them fails.
    QCOMPARE(shown(cards[0], u"historyFailure"_s), u"\u2068هذا المشترك مرتبط بحساب آخر بالفعل\u2069"_s);
    QCOMPARE(shown(cards[1], u"historyOutcome"_s), u"انتهت المهلة"_s);
    QCOMPARE(shown(cards[2], u"historyOutcome"_s), u"تم الربط"_s);
    // The failure item exists in a linked entry's card as well, only hidden, so visibility is
    // tested rather than absence.
    QVERIFY(!scene.find(u"historyFailure"_s, cards[2])->isVisible());

    QTemporaryDir folder;
    const QString csvPath = folder.filePath(u"journal.csv"_s);
    scene.click(scene.find(u"exportCsvButton"_s, history));
    choosePath(scene, u"exportDialog"_s, csvPath);
    // The queue is read from the history page's property, and tested for null before its text is
    // used.
    auto *messages = history->property("messages").value<MessageBarQueue *>();
    QVERIFY(messages);
    QTRY_COMPARE(messages->text(), u"تم تصدير 3 عمليات إلى ملف \u2068CSV\u2069"_s);
    const QByteArray csv = fileBytes(csvPath);
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of Arabic text.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // Three entries and one more line make four line ends, so the last line must end with one too,
    // and no field may contain one.
    QCOMPARE(csv.count("\r\n"), 4);
    QVERIFY(csv.contains("\"MERAK_TAP_0C0C0C\""));

    scene.click(scene.find(u"backButton"_s, history));
    QTRY_VERIFY(scene.depth() == 2 && scene.waitForStackIdle());
    // The provisioning page must be the very same item as before, not a new one, so the wizard's
    // state outlives a visit to the history.
    QCOMPARE(scene.currentPage(), scene.page);
}

void JournalHistoryUiTest::supportReportFromTheTitleBar() {
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    QTemporaryDir folder;
    const QString reportPath = folder.filePath(u"report.txt"_s);

    scene.click(scene.item(u"supportReportButton"_s));
    choosePath(scene, u"reportDialog"_s, reportPath);

    QTRY_VERIFY(QFile::exists(reportPath));
    // The file can exist before all of it is written, so the end of saving is awaited before the
    // content is read.
    QTRY_VERIFY(!scene.state->savingReport());
    const QString report = QString::fromUtf8(fileBytes(reportPath));
    QVERIFY(report.contains(u"=== سجل العملية ==="_s));
    // The whole log has to appear in the report unchanged and in one piece, not just an excerpt.
    QVERIFY(report.contains(scene.state->logText()));
    QTRY_COMPARE_WITH_TIMEOUT(scene.messages->text(), u"تم حفظ تقرير الدعم — أرسله لنا مع وصف المشكلة"_s,
                              worldWait);
}

// A path whose folder is missing: the dialog stays open with the path and
// the reason, and a corrected path saves and closes it.
void JournalHistoryUiTest::failedSaveKeepsTheDialogOpen_data() {
    // The dialog's object name is the only column: it selects the way to the dialog in the test
    // and then finds it.
    QTest::addColumn<QString>("dialogName");
    QTest::newRow("the history's export") << u"exportDialog"_s;
    QTest::newRow("the support report") << u"reportDialog"_s;
}

void JournalHistoryUiTest::failedSaveKeepsTheDialogOpen() {
    QFETCH(QString, dialogName);
    ProvisionScene scene;
    QString error;
    // Gives the history an entry to export; the support report row does not need it but runs with
    // the same journal.
    QVERIFY(ProvisionJournal(scene.journalPath())
                .append(entry(ProvisionOutcome::linked, u"MERAK_TAP_0A0A0A"_s, 1), error));
    QVERIFY(scene.openAtRouterStep());
    if (dialogName == u"exportDialog") {
        scene.click(scene.item(u"historyButton"_s));
        QTRY_VERIFY(scene.depth() == 3 && scene.waitForStackIdle());
        // Searched within the current page, which is the history only once the stack has settled
        // on it.
        scene.click(scene.find(u"exportCsvButton"_s, scene.currentPage()));
    } else {
        scene.click(scene.item(u"supportReportButton"_s));
    }
    QObject *dialog = scene.find<QObject>(dialogName);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    auto *field = scene.find<QQuickItem>(u"savePathField"_s, dialog);
    // The field is laid out right to left, its icon at the right; only the path runs left to right.
    const QRectF box = ProvisionScene::sceneRect(field);
    // With a field from x 100 to 500, the centre is 300: the icon must begin beyond it, lying
    // wholly in the right half. The label may be wide, so only its right edge has to pass the
    // centre.
    QVERIFY(ProvisionScene::sceneRect(scene.find(u"leadingIcon"_s, field)).left() > box.center().x());
    QVERIFY(ProvisionScene::sceneRect(scene.find(u"floatingLabel"_s, field)).right() > box.center().x());
    // The effective alignment is the one after mirroring. The plain property would keep its set
    // value even where a right-to-left layout turns it round.
    QCOMPARE(scene.find(u"input"_s, field)->property("effectiveHorizontalAlignment").toInt(),
             int(Qt::AlignLeft));
    QTemporaryDir folder;
    // The temporary folder exists but "no/such/folder" below it does not, so the save fails for
    // the missing folder and for no other reason.
    const QString missing = folder.filePath(u"no/such/folder/saved.txt"_s);
    field->setProperty("text", missing);
    scene.click(scene.find<QQuickItem>(u"savePathSaveButton"_s, dialog));

    // The error is waited for first; checked earlier, the dialog would still be open simply
    // because the save had not finished, and the next checks would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(RootScene::textOf(scene.find(u"errorText"_s, field)),
                              u"تعذّر الحفظ هنا: المجلد غير موجود — اختر مجلدًا موجودًا أو صحّح المسار"_s,
                              worldWait);
    QVERIFY(dialog->property("visible").toBool());
    QCOMPARE(field->property("text").toString(), missing);
    // The failed attempt must not have created the missing folders and the file on its own.
    QVERIFY(!QFile::exists(missing));

    const QString corrected = folder.filePath(u"saved.txt"_s);
    // The same open dialog is used again, to show that a failure does not block a second attempt.
    field->setProperty("text", corrected);
    scene.click(scene.find<QQuickItem>(u"savePathSaveButton"_s, dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->property("visible").toBool(), worldWait);
    QVERIFY(QFile::exists(corrected));
    // The reason for the first failure must be gone after the successful save, or it would still
    // be there when the dialog is next opened.
    QCOMPARE(dialog->property("failure").toString(), QString());
}

QTEST_MAIN(JournalHistoryUiTest)
#include "tst_journal_history_ui.moc"
