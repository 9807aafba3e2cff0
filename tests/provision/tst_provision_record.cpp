// What a provisioning leaves behind: the journal's entry and the log's closing
// line for each outcome, the log lines of each decision, the next strip on
// the same router, and the support report.
#include "journal/provision_journal.h"
#include "task_result.h"
#include "wizard_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Action = ScriptedStrip::Action;
using Reply = ScriptedHttpServer::Reply;

namespace {

const QByteArray &claimPath = WizardFixture::claimPath;
const QString accessToken = u"tok-5e1f-access-9c2d"_s;
const QString accountPassword = u"Strip2024x"_s;

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The world's journal in a folder of the test's own, a signed-in client and a
// strip that takes the settings.
struct RecordedWorld {
    RecordedWorld() {
        world.journalPath = folder.filePath(u"journal.jsonl"_s);
        world.stripAcceptsTheSettings();
        world.cloud.setReply(
            "/api/auth/token",
            Reply::json(200, R"({"access_token":")" + accessToken.toUtf8() + R"(","token_type":"bearer"})"));
        runTask(world.api->login(world.accountEmail, accountPassword));
    }

    // Steps 1 to 3, a minute apart on the clock, then a minute before the link.
    std::unique_ptr<ProvisionPageState> readyToLink() { return world.readyToLink(60s); }

    // Steps 1 to 3, then the link, with the cloud seeing the strip online at the first claim.
    std::unique_ptr<ProvisionPageState> linkWithTheStripOnline() {
        world.cloud.setReply(claimPath, Reply::json(200, R"({"online":true})"));
        auto state = readyToLink();
        runTask(state->_link());
        return state;
    }

    QList<JournalEntry> entries() const { return ProvisionJournal(world.journalPath).read().entries; }
    // Every line of the journal as written, superseded ones included.
    QList<JournalEntry> lines() const {
        QList<JournalEntry> lines;
        for (const QByteArray &line : fileBytes(world.journalPath).split('\n')) {
            if (const QJsonDocument document = QJsonDocument::fromJson(line); document.isObject())
                lines << JournalEntry::fromJson(document.object()).value_or(JournalEntry());
        }
        return lines;
    }
    // The journal's entry once its linking has ended.
    bool ended() const {
        const QList<JournalEntry> entries = this->entries();
        return !entries.isEmpty() && entries.last().outcome != ProvisionOutcome::unconfirmed;
    }

    QTemporaryDir folder;
    WizardFixture world;
};

} // namespace

class ProvisionRecordTest : public QObject {
    Q_OBJECT

private slots:
    void eachOutcomeIsJournaledAndClosesTheLog_data();
    void eachOutcomeIsJournaledAndClosesTheLog();
    void timedOutThenLinkedAfterRetryIsOneEntry();
    void twoRunsSeeingTheStripOnlineRecordItOnce();
    void closedDuringLinkingIsJournaled_data();
    void closedDuringLinkingIsJournaled();
    void killedDuringLinkingLeavesTheSentSettings();
    void journalThatCannotBeWrittenIsShown();
    void eachDecisionIsLogged();
    void nextStripKeepsTheVerifiedRouter();
    void supportReportHoldsNoSecret();
    void supportReportToAnUnwritablePlace();
};

void ProvisionRecordTest::eachOutcomeIsJournaledAndClosesTheLog_data() {
    QTest::addColumn<QString>("partner"); // what goes wrong, if anything
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("closingLine");
    // The lines written: first "unconfirmed" once the strip took the settings.
    QTest::addColumn<QStringList>("lineOutcomes");
    QTest::newRow("linked") << u"online"_s << u"linked"_s << QString()
                            << u"[09:05:07] تم ربط المشترك بحسابك واتصاله بالسيرفر — المدة الكلية 3:00"_s
                            << QStringList{u"unconfirmed"_s, u"linked"_s};
    QTest::newRow("timed out")
        << u"never online"_s << u"timedOut"_s << QString()
        << u"[09:05:07] انتهت مهلة الربط قبل أن يتصل المشترك بالسيرفر — المدة الكلية 3:00"_s
        << QStringList{u"unconfirmed"_s, u"timedOut"_s};
    QTest::newRow("claimed by another account")
        << u"409"_s << u"failed"_s << u"هذا المشترك مرتبط بحساب آخر بالفعل"_s
        << u"[09:05:07] فشل الربط: \u2068هذا المشترك مرتبط بحساب آخر بالفعل\u2069 — المدة الكلية 3:00"_s
        << QStringList{u"unconfirmed"_s, u"failed"_s};
    QTest::newRow("cloud failing") << u"500"_s << u"failed"_s << u"http_500"_s
                                   << u"[09:05:07] فشل الربط: \u2068http_500\u2069 — المدة الكلية 3:00"_s
                                   << QStringList{u"unconfirmed"_s, u"failed"_s};
    QTest::newRow("strip refused the settings")
        << u"refused"_s << u"failed"_s << u"رفض المشترك البيانات المرسلة — تحقق من اسم الشبكة وكلمة المرور"_s
        << u"[09:05:07] فشل الربط: \u2068رفض المشترك البيانات المرسلة — تحقق من اسم الشبكة وكلمة المرور\u2069"
           u" — المدة الكلية 3:00"_s
        << QStringList{u"failed"_s};
}

void ProvisionRecordTest::eachOutcomeIsJournaledAndClosesTheLog() {
    QFETCH(QString, partner);
    QFETCH(QString, outcome);
    QFETCH(QString, failure);
    QFETCH(QString, closingLine);
    QFETCH(QStringList, lineOutcomes);
    RecordedWorld recorded;
    WizardFixture &world = recorded.world;
    if (partner == u"online")
        world.cloud.setReplies(claimPath, {Reply::json(404, "{}"), Reply::json(200, R"({"online":true})")});
    else if (partner == u"never online")
        world.cloud.setReply(claimPath, Reply::json(404, R"({"detail":"Device not found"})"));
    else if (partner == u"409")
        world.cloud.setReply(claimPath, Reply::json(409, R"({"detail":"Device already claimed"})"));
    else if (partner == u"500")
        world.cloud.setReply(claimPath, Reply{500, std::nullopt, QByteArray()});
    else
        world.strip.onLine(1, {Action::send("connect_error\r\n")});
    auto state = recorded.readyToLink();

    runTask(state->_link());
    QTRY_VERIFY(recorded.ended());

    QCOMPARE(recorded.entries().size(), 1);
    const JournalEntry entry = recorded.entries().first();
    // One entry in one or two lines, the last standing for it.
    QStringList written;
    for (const JournalEntry &line : recorded.lines()) {
        written << outcomeKey(line.outcome);
        QCOMPARE(line.id, entry.id);
    }
    QCOMPARE(written, lineOutcomes);
    QVERIFY(!QUuid::fromString(entry.id).isNull());
    QCOMPARE(outcomeKey(entry.outcome), outcome);
    QCOMPARE(entry.failure, failure);
    QCOMPARE(entry.started, QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7)));
    QCOMPARE(entry.ended, QDateTime(QDate(2024, 5, 1), QTime(9, 8, 7)));
    QCOMPARE(entry.accountEmail, u"tech@ravlo.test"_s);
    QCOMPARE(entry.stripSsid, WizardFixture::stripSsid);
    QCOMPARE(entry.stripSerial, u"1A2B3C"_s);
    QCOMPARE(entry.routerSsid, WizardFixture::routerSsid);
    // The strip confirmed at once, then a minute each for the router, the search and the
    // sending; the clock stood still since.
    QCOMPARE(entry.stageSeconds, (StageSeconds{0, 60, 60, 60, 0}));
    // The closing line; a polling run still going after a time-out may add lines after it.
    QVERIFY2(state->logs().contains(closingLine), qPrintable(state->logText()));

    // Neither the pass phrase nor the token is in the journal.
    const QByteArray journal = fileBytes(world.journalPath);
    QVERIFY(!journal.contains(WizardFixture::routerKey.toUtf8()));
    QVERIFY(!journal.contains(accessToken.toUtf8()));
    QVERIFY(!journal.contains(accountPassword.toUtf8()));
}

void ProvisionRecordTest::timedOutThenLinkedAfterRetryIsOneEntry() {
    RecordedWorld recorded;
    WizardFixture &world = recorded.world;
    world.cloud.setReply(claimPath, Reply::json(404, R"({"detail":"Device not found"})"));
    auto state = recorded.readyToLink();

    runTask(state->_link());
    QTRY_VERIFY(state->linkTimedOut());
    // Twenty answers of "not yet" are one line of the log.
    QTRY_COMPARE(world.cloud.requests().size() - 1, 20);
    QCOMPARE(state->logs().filter(u"المشترك لسه بيتصل بالسيرفر... (تكرر 20 مرة)"_s).size(), 1);
    QCOMPARE(state->logs().filter(u"المشترك لسه بيتصل بالسيرفر..."_s).size(), 1);
    // The steps' times stop with the entry: the support report made later says what the journal says.
    QTRY_COMPARE(recorded.entries().size(), 1);
    world.now = world.now.addSecs(15);
    QCOMPARE(state->stageSeconds(), std::optional(recorded.entries().first().stageSeconds));

    world.now = world.now.addSecs(15);
    world.cloud.setReply(claimPath, Reply::json(200, R"({"online":true})"));
    state->retryLinking();
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);

    // The same provisioning in three lines of one id: settings sent, timed out, then
    // linked with the same start and the retry's half minute in linking.
    const QList<JournalEntry> lines = recorded.lines();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].outcome, ProvisionOutcome::unconfirmed);
    QCOMPARE(lines[1].outcome, ProvisionOutcome::timedOut);
    QCOMPARE(lines[2].outcome, ProvisionOutcome::linked);
    for (const JournalEntry &line : lines) {
        QCOMPARE(line.id, lines[0].id);
        QCOMPARE(line.started, lines[0].started);
    }
    QCOMPARE(lines[2].stageSeconds, (StageSeconds{0, 60, 60, 60, 30}));
    // Read back, the last line stands for the provisioning.
    QCOMPARE(recorded.entries(), QList<JournalEntry>{lines[2]});
    QVERIFY(state->logs().last().endsWith(u"تم ربط المشترك بحسابك واتصاله بالسيرفر — المدة الكلية 3:30"_s));
}

void ProvisionRecordTest::twoRunsSeeingTheStripOnlineRecordItOnce() {
    RecordedWorld recorded;
    WizardFixture &world = recorded.world;
    // A countdown far shorter than the polling, so the first run still polls after it ran out.
    world.timings.countdownSeconds = 3;
    world.cloud.setReply(claimPath, Reply::json(404, R"({"detail":"Device not found"})"));
    auto state = recorded.readyToLink();
    runTask(state->_link());
    QTRY_VERIFY(state->linkTimedOut());

    // Slow answers, so both runs wait for one when the strip comes online.
    Reply online = Reply::json(200, R"({"online":true})");
    online.delay = std::chrono::milliseconds(150);
    world.cloud.setReply(claimPath, online);
    state->retryLinking();
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);
    QTest::qWait(400);

    // The short countdown may run out again before the slow answers; the strip is linked once.
    QStringList outcomes;
    for (const JournalEntry &line : recorded.lines())
        outcomes << outcomeKey(line.outcome);
    QCOMPARE(outcomes.mid(0, 2), (QStringList{u"unconfirmed"_s, u"timedOut"_s}));
    QCOMPARE(outcomes.count(u"linked"_s), 1);
    QCOMPARE(outcomes.last(), u"linked"_s);
    QCOMPARE(state->logs().filter(u"تم ربط المشترك بحسابك واتصاله بالسيرفر"_s).size(), 1);
}

void ProvisionRecordTest::closedDuringLinkingIsJournaled_data() {
    QTest::addColumn<bool>("timedOut"); // the countdown ran out before the close
    QTest::addColumn<bool>("retried");  // and "إعادة المحاولة" was pressed then
    QTest::addColumn<QStringList>("lineOutcomes");
    QTest::newRow("during the countdown") << false << false << QStringList{u"unconfirmed"_s, u"closed"_s};
    QTest::newRow("once it timed out") << true << false << QStringList{u"unconfirmed"_s, u"timedOut"_s};
    QTest::newRow("during a retry") << true << true
                                    << QStringList{u"unconfirmed"_s, u"timedOut"_s, u"closed"_s};
}

// Closing the screen (the window or back) while the cloud has not seen the
// strip online: the entry says so in its own words, the ended linking keeps its own.
void ProvisionRecordTest::closedDuringLinkingIsJournaled() {
    QFETCH(bool, timedOut);
    QFETCH(bool, retried);
    QFETCH(QStringList, lineOutcomes);
    RecordedWorld recorded;
    WizardFixture &world = recorded.world;
    world.timings.countdownSeconds = 2;
    world.cloud.setReply(claimPath, Reply::json(404, R"({"detail":"Device not found"})"));
    auto state = recorded.readyToLink();
    runTask(state->_link());
    QCOMPARE(state->phase(), ProvisionPhase::linking);
    QCOMPARE(recorded.lines().size(), 1);
    if (timedOut)
        QTRY_VERIFY(state->linkTimedOut());
    if (retried)
        state->retryLinking();
    world.now = world.now.addSecs(40);

    state.reset();

    QStringList written;
    for (const JournalEntry &line : recorded.lines())
        written << outcomeKey(line.outcome);
    QCOMPARE(written, lineOutcomes);
    const QList<JournalEntry> entries = recorded.entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(outcomeKey(entries[0].outcome), lineOutcomes.last());
    QVERIFY(!entries[0].confirmedOnline());
    QCOMPARE(entries[0].id, recorded.lines().first().id);
    QCOMPARE(entries[0].stripSerial, u"1A2B3C"_s);
}

// The program dies during the linking: the journal still holds the strip that
// took the customer's Wi-Fi, as not confirmed.
void ProvisionRecordTest::killedDuringLinkingLeavesTheSentSettings() {
    QTemporaryDir folder;
    const QString journalPath = folder.filePath(u"journal.jsonl"_s);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KILLED_DURING_LINKING_PATH), {journalPath});
    QVERIFY(program.waitForStarted());
    QByteArray said;
    while (!said.contains("linking\n") && program.waitForReadyRead(30'000))
        said += program.readAllStandardOutput();
    QCOMPARE(said, QByteArray("linking\n"));

    program.kill();
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    const ProvisionJournal::Contents contents = ProvisionJournal(journalPath).read();
    QCOMPARE(contents.skippedLines, 0);
    QCOMPARE(contents.entries.size(), 1);
    const JournalEntry &entry = contents.entries.first();
    QCOMPARE(entry.outcome, ProvisionOutcome::unconfirmed);
    QVERIFY(!QUuid::fromString(entry.id).isNull());
    QCOMPARE(entry.stripSsid, WizardFixture::stripSsid);
    QCOMPARE(entry.routerSsid, WizardFixture::routerSsid);
    QVERIFY(!fileBytes(journalPath).contains(WizardFixture::routerKey.toUtf8()));
}

// A journal in a place that cannot be written: the technician is told, not only the log.
void ProvisionRecordTest::journalThatCannotBeWrittenIsShown() {
    RecordedWorld recorded;
    WizardFixture &world = recorded.world;
    const QString blocker = recorded.folder.filePath(u"a-file"_s);
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    world.journalPath = blocker + u"/journal.jsonl"_s;
    world.cloud.setReply(claimPath, Reply::json(200, R"({"online":true})"));
    auto state = recorded.readyToLink();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"journal: .* not written: "_s));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"journal: .* not written: "_s));

    runTask(state->_link());
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);

    const QString warning =
        u"error: تعذّر حفظ العملية في سجل عمليات الربط على هذا الكمبيوتر — انسخ سجل العملية واحتفظ به"_s;
    QVERIFY2(world.messages().contains(warning), qPrintable(world.messages().join(u'\n')));
    QVERIFY(state->logText().contains(u"تعذّر حفظ العملية في سجل العمليات: "_s));
}

void ProvisionRecordTest::eachDecisionIsLogged() {
    WizardFixture world;
    auto state = world.confirmedState();

    // A 5 GHz-only network is refused before anything is tried.
    state->setRouterSsid(WizardFixture::fiveGhzSsid);
    state->setRouterPassword(u"OfficePass2024"_s);
    runTask(state->_verifyRouter());
    QVERIFY(state->logs().last().endsWith(
        u"الشبكة \u2068Office-5G\u2069 تعمل على 5 جيجا فقط — لم تُجرَّب، فالمشترك يدعم 2.4 جيجا فقط"_s));

    // An unseen network: the technician goes on; the join fails and the technician cancels.
    state->setRouterSsid(u"Hidden-Net"_s);
    world.answerDialogs(*state, {true, false});
    runTask(state->_verifyRouter());
    const QString log = state->logText();
    QVERIFY(log.contains(u"الشبكة غير مرصودة — اختيار الفني: المتابعة على أي حال"_s));
    QVERIFY(log.contains(u"تعذّر الاتصال بالراوتر — اختيار الفني: إلغاء"_s));

    // A router without Internet, and one with it: the check's result is logged either way.
    state->setRouterSsid(WizardFixture::offlineSsid);
    state->setRouterPassword(u"CafePass2024"_s);
    runTask(state->_verifyRouter());
    QVERIFY(state->logText().contains(u"فحص الإنترنت عبر الراوتر: غير متاح — الشبكة بلا إنترنت"_s));
    state->setRouterSsid(WizardFixture::routerSsid);
    state->setRouterPassword(WizardFixture::routerKey);
    runTask(state->_verifyRouter());
    QVERIFY(state->logText().contains(u"فحص الإنترنت عبر الراوتر: متاح"_s));

    // A dialog closed without an answer says so too.
    state->setRouterSsid(u"Hidden-Net"_s);
    world.answerDialogs(*state, {std::nullopt});
    runTask(state->_verifyRouter());
    QVERIFY(state->logs().last().endsWith(u"الشبكة غير مرصودة — اختيار الفني: أُغلقت الرسالة دون اختيار"_s));
}

void ProvisionRecordTest::nextStripKeepsTheVerifiedRouter() {
    RecordedWorld recorded;
    WizardFixture &world = recorded.world;
    auto state = recorded.linkWithTheStripOnline();
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);
    const int routerJoins = world.invocationsStartingWith({u"wlan"_s, u"connect"_s, u"name=\"Home-2.4G\""_s});
    QCOMPARE(routerJoins, 1);
    const QStringList firstLog = state->logs();

    state->nextStripSameRouter();

    QCOMPARE(state->phase(), ProvisionPhase::wizard);
    QCOMPARE(state->step(), 1);
    QVERIFY(!state->hasSelectedStrip());
    QCOMPARE(state->routerSsid(), WizardFixture::routerSsid);
    QCOMPARE(state->routerPassword(), WizardFixture::routerKey);
    QVERIFY(state->routerOk());
    // The log goes on: the first strip's lines, then a new section.
    QCOMPARE(state->logs().mid(0, firstLog.size()), firstLog);
    QCOMPARE(state->logs().last(),
             u"[09:05:07] ———— مشترك جديد على نفس الراوتر \u2068Home-2.4G\u2069 ————"_s);

    // The next strip: confirmed, found and linked with no new test of the router.
    world.wifi.setJoined(WizardFixture::stripSsid);
    runTask(state->_confirmStrip());
    QCOMPARE(state->step(), 2);
    QVERIFY(state->routerOk());
    runTask(state->_verifyRouter());
    world.now = world.now.addSecs(20);
    runTask(state->_search());
    QCOMPARE(state->step(), 4);
    runTask(state->_link());
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);
    QCOMPARE(world.invocationsStartingWith({u"wlan"_s, u"connect"_s, u"name=\"Home-2.4G\""_s}), routerJoins);

    const QList<JournalEntry> entries = recorded.entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].outcome, ProvisionOutcome::linked);
    QCOMPARE(entries[1].routerSsid, WizardFixture::routerSsid);
    // No time at the router: the second strip went from its network straight to the search.
    QCOMPARE(entries[1].stageSeconds, (StageSeconds{0, 0, 20, 0, 0}));

    // Editing the router locks the search again, as before.
    state->nextStripSameRouter();
    state->setRouterPassword(u"OtherPass2024"_s);
    QVERIFY(!state->routerOk());
}

void ProvisionRecordTest::supportReportHoldsNoSecret() {
    RecordedWorld recorded;
    WizardFixture &world = recorded.world;
    auto state = recorded.linkWithTheStripOnline();
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);
    world.wifi.setJoined(WizardFixture::routerSsid);
    QCOMPARE(world.api->token(), std::optional(accessToken));

    const QString path = recorded.folder.filePath(u"report.txt"_s);
    QSignalSpy finished(state.get(), &ProvisionPageState::reportSaveFinished);
    runTask(state->_saveSupportReport(path));

    QCOMPARE(world.messages().last(), u"success: تم حفظ تقرير الدعم — أرسله لنا مع وصف المشكلة"_s);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), QString());
    QVERIFY(!state->savingReport());
    const QString report = QString::fromUtf8(fileBytes(path));
    for (const QString &secret : {WizardFixture::routerKey, accessToken, accountPassword})
        QVERIFY2(!report.contains(secret), qPrintable(u"the report holds "_s + secret));
    // The adapter as netsh shows it, its addresses cut to their first half.
    QVERIFY(report.contains(u"SSID                   : Home-2.4G"_s));
    QVERIFY(report.contains(u"3c:77:e6:xx:xx:xx"_s));
    QVERIFY(!report.contains(u"0c:45:88"_s));
    // The visible networks with their bands, the log, the timings and the journal.
    QVERIFY(report.contains(u"Home-2.4G — 2.4 GHz, 5 GHz"_s));
    QVERIFY(report.contains(u"Office-5G — 5 GHz"_s));
    QVERIFY(report.contains(state->logText()));
    QVERIFY(report.contains(u"بيانات الراوتر: 60.0 ث"_s));
    QVERIFY(report.contains(u"تم الربط | MERAK_TAP_1A2B3C | Home-2.4G | tech@ravlo.test"_s));
    QVERIFY(report.contains(u"الإصدار: "_s));
}

void ProvisionRecordTest::supportReportToAnUnwritablePlace() {
    WizardFixture world;
    auto state = world.makeState();
    QTemporaryDir folder;

    QSignalSpy finished(state.get(), &ProvisionPageState::reportSaveFinished);
    const qsizetype messagesBefore = world.messages().size();

    runTask(state->_saveSupportReport(folder.filePath(u"no/such/folder/report.txt"_s)));

    // The reason goes to the dialog that asked, in Arabic; no message bar over it.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.takeFirst().first().toString(),
             u"المجلد غير موجود — اختر مجلدًا موجودًا أو صحّح المسار"_s);
    QCOMPARE(world.messages().size(), messagesBefore);
    QVERIFY(!state->savingReport());
    runTask(state->_saveSupportReport(u"  "_s));
    QCOMPARE(finished.takeFirst().first().toString(), u"اكتب مسار الملف"_s);
}

QTEST_MAIN(ProvisionRecordTest)
#include "tst_provision_record.moc"
