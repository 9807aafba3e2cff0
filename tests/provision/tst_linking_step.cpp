// Step 4 and the linking phase: settings to the strip, then claims under the countdown.
#include "cloud/api_exception.h"
#include "logged_times.h"
#include "task_result.h"
#include "wizard_fixture.h"

#include <QRegularExpression>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Action = ScriptedStrip::Action;
using Reply = ScriptedHttpServer::Reply;

namespace {

const QByteArray &claimPath = WizardFixture::claimPath;
const QString stillConnecting = u"المشترك لسه بيتصل بالسيرفر..."_s;
const QString claimedWaiting = u"المشترك مرتبط بحسابك، بانتظار اتصاله بالسيرفر..."_s;
const QString notOnTheInternet = u"الكمبيوتر بيرجع لشبكة فيها إنترنت — هنسأل السيرفر تاني بعد لحظات..."_s;

} // namespace

// A typical test scripts the strip and the cloud in a WizardFixture, lets readyToLink() bring the
// wizard to step 4, then runs _link(). That task covers only the sending: when it returns after a
// success, the phase is linking, and the claims and the countdown go on in the event loop, which
// the QTRY checks keep turning.
class LinkingStepTest : public QObject {
    Q_OBJECT

private slots:
    void sendingReportsEachResult_data();
    void sendingReportsEachResult();
    void editedRouterFieldsAreWhatIsSent();
    void serialFromTheStripName_data();
    void serialFromTheStripName();
    void wildcardStripResetsTheWizard();
    void onlineAfterOneNotYet();
    void onlyABooleanTrueCountsAsOnline();
    void cloudErrorReturnsToTheWizard();
    void cloudOutOfReachIsAskedAgain_data();
    void cloudOutOfReachIsAskedAgain();
    void unreadableAnswerEndsThePollingSilently();
    void countdownRunsOutAndRetryStartsAnotherRun();
    void resetDuringPollingEndsTheRun();
};

void LinkingStepTest::sendingReportsEachResult_data() {
    QTest::addColumn<QString>("strip"); // how the strip behaves
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("message");
    // An empty message stands for no message at all, not for an empty one.
    QTest::newRow("success") << u"acknowledges"_s << u"linking"_s << QString();
    QTest::newRow("rejected") << u"refuses"_s << u"wizard"_s
                              << u"error: رفض المشترك البيانات المرسلة — تحقق من اسم الشبكة وكلمة المرور"_s;
    QTest::newRow("unreachable") << u"absent"_s << u"wizard"_s
                                 << u"error: تعذّر الوصول إلى المشترك — تأكد أنك متصل بشبكته وحاول مجددًا"_s;
    QTest::newRow("error") << u"resets"_s << u"wizard"_s << u"error: حدث خطأ غير متوقع أثناء الإرسال"_s;
}

void LinkingStepTest::sendingReportsEachResult() {
    QFETCH(QString, strip);
    QFETCH(QString, phase);
    QFETCH(QString, message);
    WizardFixture world;
    // Claims are answered with "not yet", so the success row stays in the linking phase long
    // enough to be checked.
    world.cloud.setReply(claimPath, Reply::json(404, "{}"));
    world.stripUnreachable = strip == u"absent";
    if (strip == u"acknowledges") {
        world.stripAcceptsTheSettings();
    } else if (strip == u"refuses") {
        // Lines are counted from 0. A refusing strip answers the first line with something other
        // than ip_ok; a resetting one accepts it and breaks the connection as soon as the second
        // line, with the network name and pass phrase, begins.
        world.strip.onLine(0, {Action::send("nope\n")});
    } else if (strip == u"resets") {
        world.strip.onLine(0, {Action::send("ip_ok\n")});
        world.strip.onLineStart(1, {Action::reset()});
    }
    auto state = world.readyToLink();
    if (strip == u"resets") // a request the strip cannot take in one piece
        state->setRouterPassword(QString(16 * 1024 * 1024, u'x'));
    // Getting to step 4 may already have produced messages and disconnects, so both are counted
    // beforehand and only what _link() adds is compared.
    const qsizetype messagesBefore = world.messages().size();
    const int disconnectsBefore = world.invocationsStartingWith({u"wlan"_s, u"disconnect"_s});

    runTask(state->_link());

    QCOMPARE(state->phaseText(), phase);
    QCOMPARE(world.messages().mid(messagesBefore), message.isEmpty() ? QStringList() : QStringList{message});
    // The PC leaves the strip's network exactly once whatever the result, failures included. The
    // step and the selected strip are kept too, so the user can send again without starting over.
    QCOMPARE(world.invocationsStartingWith({u"wlan"_s, u"disconnect"_s}), disconnectsBefore + 1);
    QVERIFY(!state->sending());
    QCOMPARE(state->step(), 4);
    QVERIFY(state->hasSelectedStrip());
}

void LinkingStepTest::editedRouterFieldsAreWhatIsSent() {
    WizardFixture world;
    world.stripAcceptsTheSettings();
    world.cloud.setReply(claimPath, Reply::json(404, "{}"));
    auto state = world.readyToLink();
    // The name is trimmed but the pass phrase is not, since spaces and control characters can
    // belong to it. " pass word\r" goes out unchanged after the colon, and its own \r followed by
    // the line end gives the \r\r\n below.
    state->setRouterSsid(u"  Other Net "_s);
    state->setRouterPassword(u" pass word\r"_s);

    runTask(state->_link());

    QCOMPARE(world.strip.received(),
             QByteArray("up:ip:203.0.113.7\r\nup:connect:Other Net: pass word\r\r\n"));
    // The pass phrase must not reach the log, which the user can see.
    QVERIFY(!state->logText().contains(u"pass word"_s));
}

void LinkingStepTest::serialFromTheStripName_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("serial");
    // The rows mark the limits: 6 and 12 hexadecimal digits pass, 5 and 13 do not. Letter case is
    // kept in the serial, while the prefix must match in case. An empty serial means the name has
    // none.
    QTest::newRow("6 digits") << u"MERAK_TAP_1A2B3C"_s << u"1A2B3C"_s;
    QTest::newRow("12 digits, mixed case") << u"MERAK_TAP_abcDEF012345"_s << u"abcDEF012345"_s;
    QTest::newRow("5 digits") << u"MERAK_TAP_1A2B3"_s << QString();
    QTest::newRow("13 digits") << u"MERAK_TAP_1A2B3C4D5E6F7"_s << QString();
    QTest::newRow("a g among them") << u"MERAK_TAP_1A2G3C"_s << QString();
    QTest::newRow("wildcard") << u"MERAK_TAP_*"_s << QString();
    QTest::newRow("other prefix case") << u"merak_tap_1A2B3C"_s << QString();
    // In a regular expression, $ also matches before a final line feed, so a pattern ended that
    // way would wrongly take this name.
    QTest::newRow("a line feed after the digits") << u"MERAK_TAP_ABCDEF\n"_s << QString();
}

void LinkingStepTest::serialFromTheStripName() {
    QFETCH(QString, ssid);
    QFETCH(QString, serial);
    QCOMPARE(ProvisionPageState::serialOf(StripNetwork{ssid}), serial);
}

void LinkingStepTest::wildcardStripResetsTheWizard() {
    WizardFixture world;
    world.stripAcceptsTheSettings();
    // The strip answers on its port although the PC is joined to another network, so its real name
    // is unknown and the search selects the wildcard MERAK_TAP_*. The port has to be open before
    // the strip is confirmed.
    world.stripPortAlwaysOpen = true;
    world.wifi.setJoined(u"SomeCafe"_s);
    auto state = world.makeState();
    QTRY_VERIFY(world.stripPort.isOpen());
    runTask(state->_confirmStrip());
    runTask(state->_search());
    QCOMPARE(state->selectedStripText(), u"MERAK_TAP_*"_s);
    state->setRouterSsid(WizardFixture::routerSsid);

    // The wildcard holds no serial, so there is nothing to claim with. Unlike the other failures
    // this one resets the wizard to step 1 and clears the log and the router name, while the error
    // message still reaches the user.
    runTask(state->_link());

    QCOMPARE(world.messages().last(),
             u"error: تعذّر قراءة الرقم التسلسلي من اسم شبكة المشترك — أعد المحاولة من البداية"_s);
    QCOMPARE(state->phase(), ProvisionPhase::wizard);
    QCOMPARE(state->step(), 1);
    QVERIFY(state->logs().isEmpty());
    QVERIFY(state->routerSsid().isEmpty());
    QCOMPARE(world.cloud.requestsTo(claimPath), 0);
}

void LinkingStepTest::onlineAfterOneNotYet() {
    WizardFixture world;
    world.stripAcceptsTheSettings();
    world.cloud.setReplies(claimPath, {Reply::json(404, R"({"detail":"Device not found"})"),
                                       Reply::json(200, R"({"online":true})")});
    auto state = world.readyToLink();
    // Created after the wizard is ready, so it counts only the changes from here on: to linking,
    // then to done.
    QSignalSpy phases(state.get(), &ProvisionPageState::phaseChanged);

    runTask(state->_link());
    QCOMPARE(state->phase(), ProvisionPhase::linking);
    QVERIFY(state->linkTimerActive());
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);

    QVERIFY(!state->linkTimerActive());
    QCOMPARE(state->logs().filter(stillConnecting).size(), 1);
    QCOMPARE(world.cloud.requestsTo(claimPath), 2);
    const auto claim = world.cloud.requests().last();
    // The serial from the strip's name is sent under the key mac.
    QCOMPARE(claim.body, QByteArray(R"({"mac":"1A2B3C"})"));
    QCOMPARE(phases.size(), 2);
}

void LinkingStepTest::onlyABooleanTrueCountsAsOnline() {
    WizardFixture world;
    world.stripAcceptsTheSettings();
    world.cloud.setReplies(claimPath, {Reply::json(200, R"({"online":"true"})"), Reply::json(200, R"({})"),
                                       Reply::json(200, R"({"online":true})")});
    auto state = world.readyToLink();

    runTask(state->_link());
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);
    // The two answers in a row are one line with their count.
    QCOMPARE(state->logs().filter(claimedWaiting),
             QStringList{u"[09:05:07] "_s + claimedWaiting + u" (تكرر مرتين)"_s});
}

void LinkingStepTest::cloudErrorReturnsToTheWizard() {
    WizardFixture world;
    world.stripAcceptsTheSettings();
    // The 404 lets polling continue, the 409 ends it for good. The user returns to step 4 with the
    // strip and the checked router kept.
    world.cloud.setReplies(
        claimPath, {Reply::json(404, "{}"), Reply::json(409, R"({"detail":"Device already claimed"})")});
    auto state = world.readyToLink();

    runTask(state->_link());
    QTRY_COMPARE(state->phase(), ProvisionPhase::wizard);

    QCOMPARE(world.messages().last(), u"error: هذا المشترك مرتبط بحساب آخر بالفعل"_s);
    QVERIFY(!state->linkTimerActive());
    QCOMPARE(state->step(), 4);
    QVERIFY(state->hasSelectedStrip());
    QVERIFY(state->routerOk());
    // Time for a further claim to show up if polling had not stopped; the count must stay at the
    // two scripted answers.
    QTest::qWait(100);
    QCOMPARE(world.cloud.requestsTo(claimPath), 2);
}

// Right after the PC leaves the strip network it may be on no network for a
// while: a claim without an answer is asked again after the pause, as long as
// attempts remain, and the first answer decides as before.
void LinkingStepTest::cloudOutOfReachIsAskedAgain_data() {
    QTest::addColumn<bool>("refused");   // how the cloud is out of reach: refused, or silent
    QTest::addColumn<int>("unanswered"); // claims without an answer before the cloud answers
    QTest::addColumn<int>("status");     // then its answer: 200 online, or 409
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("message");
    QTest::newRow("two refusals, then online") << true << 2 << 200 << u"done"_s << QString();
    QTest::newRow("two time-outs, then online") << false << 2 << 200 << u"done"_s << QString();
    QTest::newRow("a refusal, then already claimed")
        << true << 1 << 409 << u"wizard"_s << u"error: هذا المشترك مرتبط بحساب آخر بالفعل"_s;
    // 20 is the number of attempts in one run, so no answer is ever reached and the status of 0 is
    // never sent.
    QTest::newRow("out of reach for every attempt") << true << 20 << 0 << u"linking"_s << QString();
}

void LinkingStepTest::cloudOutOfReachIsAskedAgain() {
    QFETCH(bool, refused);
    QFETCH(int, unanswered);
    QFETCH(int, status);
    QFETCH(QString, phase);
    QFETCH(QString, message);
    WizardFixture world;
    world.stripAcceptsTheSettings();
    world.timings.claimPause = 30ms;
    world.api = std::make_shared<ApiClient>(ApiClient::Options{world.cloud.baseUrl(), 100ms});
    const Reply answer = status == 200 ? Reply::json(200, R"({"online":true})")
                                       : Reply::json(status, R"({"detail":"Device already claimed"})");
    if (refused) {
        world.cloud.setReply(claimPath, answer);
    } else {
        QList<Reply> replies(unanswered, Reply{200, QByteArray("application/json"), "{}", 0ms, 0ms, true});
        replies.append(answer);
        world.cloud.setReplies(claimPath, replies);
    }
    auto state = world.readyToLink();
    const qsizetype messagesBefore = world.messages().size();
    // The cloud comes back the moment the last unanswered claim is logged, before the pause.
    QObject::connect(state.get(), &ProvisionPageState::logsChanged, state.get(), [&] {
        if (refused && timesLogged(state->logs(), notOnTheInternet) == unanswered)
            world.cloud.setListening(true);
    });
    if (refused)
        world.cloud.setListening(false);

    runTask(state->_link());
    QTRY_COMPARE_WITH_TIMEOUT(state->phaseText(), phase, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(timesLogged(state->logs(), notOnTheInternet), unanswered, 5000);
    // An expected moment, told in Arabic only: no platform words such as "Connection refused".
    static const QRegularExpression latin(u"[A-Za-z]"_s);
    for (const QString &line : state->logs().filter(notOnTheInternet))
        QVERIFY2(!line.contains(latin), qPrintable(line));

    QCOMPARE(world.cloud.requestsTo(claimPath), refused ? (unanswered < 20 ? 1 : 0) : unanswered + 1);
    QCOMPARE(world.messages().mid(messagesBefore), message.isEmpty() ? QStringList() : QStringList{message});
    if (phase == u"linking")
        QTRY_VERIFY_WITH_TIMEOUT(state->linkTimedOut(), 5000);
}

// An answer the client cannot read is not a missing network: the run ends,
// and the countdown leads to the retry view.
void LinkingStepTest::unreadableAnswerEndsThePollingSilently() {
    WizardFixture world;
    world.stripAcceptsTheSettings();
    // The byte 0xff is not valid UTF-8, so the body can't be read as JSON despite its status of
    // 200.
    world.cloud.setReply(claimPath, Reply::json(200, "{\"online\":\"\xff\"}"));
    auto state = world.readyToLink();
    const qsizetype messagesBefore = world.messages().size();

    runTask(state->_link());
    QTRY_VERIFY_WITH_TIMEOUT(state->linkTimedOut(), 5000);

    // One claim and no more: unlike a missing network, this is not asked again. No message appears
    // either, and the phase stays linking until the countdown reaches 0.
    QCOMPARE(world.cloud.requestsTo(claimPath), 1);
    QCOMPARE(state->phase(), ProvisionPhase::linking);
    QCOMPARE(world.messages().size(), messagesBefore);
    QCOMPARE(state->secondsLeft(), 0);
    QVERIFY(state->logs().filter(notOnTheInternet).isEmpty());
}

void LinkingStepTest::countdownRunsOutAndRetryStartsAnotherRun() {
    WizardFixture world;
    world.stripAcceptsTheSettings();
    world.cloud.setReply(claimPath, Reply::json(404, "{}"));
    world.timings.claimPause = 60ms; // 20 claims outlast the 60 ticks
    auto state = world.readyToLink();
    QSignalSpy seconds(state.get(), &ProvisionPageState::secondsLeftChanged);

    runTask(state->_link());
    QCOMPARE(state->secondsLeft(), 60);
    QTRY_VERIFY_WITH_TIMEOUT(state->linkTimedOut(), 5000);
    QCOMPARE(state->secondsLeft(), 0);
    // Exactly 60 signals, so setting the countdown to its starting value of 60 is not reported as
    // a change.
    QCOMPARE(seconds.size(), 60); // 59 … 1, then 0
    QVERIFY(!state->linkTimerActive());
    const int claimsWhenTimedOut = world.cloud.requestsTo(claimPath);
    // 20 claims with 60 ms pauses take at least about 1.1 s, so the countdown ended before the run
    // did. Otherwise the retry below would not meet an unfinished run.
    QVERIFY(claimsWhenTimedOut < 20);

    // Retry while the first run may still have attempts left.
    world.cloud.setReplies(
        claimPath, {Reply::json(404, "{}"), Reply::json(404, "{}"), Reply::json(200, R"({"online":true})")});
    state->retryLinking();
    // Both are checked before the event loop turns again: retryLinking() itself leaves the retry
    // view and puts the countdown back to 60.
    QVERIFY(!state->linkTimedOut());
    QCOMPARE(state->secondsLeft(), 60);
    QTRY_COMPARE(state->phase(), ProvisionPhase::done);
    QVERIFY(!state->linkTimerActive());
}

void LinkingStepTest::resetDuringPollingEndsTheRun() {
    WizardFixture world;
    world.stripAcceptsTheSettings();
    world.cloud.setReply(claimPath, Reply::json(404, "{}"));
    world.timings.claimPause = 50ms;
    auto state = world.readyToLink();

    runTask(state->_link());
    // Waits for the first claim, so the reset hits a run that is under way and not one that has
    // yet to begin.
    QTRY_VERIFY(world.cloud.requestsTo(claimPath) >= 1);
    state->reset();
    QCOMPARE(state->phase(), ProvisionPhase::wizard);
    QVERIFY(!state->linkTimerActive());
    // A claim already on its way at the reset may still arrive, so the count is taken after 150
    // ms. The next 200 ms span four pauses of 50 ms, enough for a run still alive to raise it.
    QTest::qWait(150);
    const int claims = world.cloud.requestsTo(claimPath);
    QTest::qWait(200);
    QCOMPARE(world.cloud.requestsTo(claimPath), claims);
}

QTEST_MAIN(LinkingStepTest)
#include "tst_linking_step.moc"
