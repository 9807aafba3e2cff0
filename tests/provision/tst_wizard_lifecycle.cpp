// The provisioning screen's log, messages, reset, SSID refresh and disposal,
// and what a hanging netsh or the end of the screen or the program during a
// network join leaves behind.
#include "task_result.h"
#include "wizard_fixture.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Action = ScriptedStrip::Action;
using Reply = ScriptedHttpServer::Reply;

// The tests share a pattern: a WizardFixture supplies the Wi-Fi, strip, cloud and clock,
// makeState() builds the screen's state on it, and the test then drives the state's coroutines.
// runTask carries one through to its end; a test about disposal instead keeps the unfinished task,
// disposes of the state and afterwards asks failureOf whether the task broke. The last test leaves
// the fixture and watches a separate program from outside.
class WizardLifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void logLinesCarryTheLocalTime_data();
    void logLinesCarryTheLocalTime();
    void copyPutsExactlyTheLinesOnTheClipboard();
    void resetReturnsToTheStart();
    void unchangedSsidRequestsNoRebuild();
    void disposalStopsTimersAndSilencesTheScreen();
    void disposalWhileEachActionWaits_data();
    void disposalWhileEachActionWaits();
    void ssidRefreshWaitsForTheReadingBeforeIt();
    void hangingNetshEndsTheSpinner();
    void disposalDuringAJoinUndoesIt_data();
    void disposalDuringAJoinUndoesIt();
    void verificationWaitsForTheCleanUpBeforeIt();
    void programEndingDuringVerificationLeavesNoRouterProfile();
};

// The hour, minute and second are padded to two digits each: 9:05:07 gives 09:05:07, and midnight
// is 00, not 24.
void WizardLifecycleTest::logLinesCarryTheLocalTime_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("line");
    QTest::newRow("morning") << QTime(9, 5, 7) << u"[09:05:07] سطر"_s;
    QTest::newRow("last second of the day") << QTime(23, 59, 59) << u"[23:59:59] سطر"_s;
    QTest::newRow("midnight") << QTime(0, 0, 0) << u"[00:00:00] سطر"_s;
}

void WizardLifecycleTest::logLinesCarryTheLocalTime() {
    QFETCH(QTime, time);
    QFETCH(QString, line);
    WizardFixture world;
    world.clockTime = time;
    auto state = world.makeState();
    QSignalSpy added(state.get(), &ProvisionPageState::logLineAdded);

    state->_log(u"سطر"_s);

    // Comparing the whole list also shows that building the state logs nothing by itself.
    QCOMPARE(state->logs(), QStringList{line});
    QCOMPARE(added.size(), 1);
}

void WizardLifecycleTest::copyPutsExactlyTheLinesOnTheClipboard() {
    WizardFixture world;
    auto state = world.makeState();
    for (const QString &text : {u"أول"_s, u"second"_s, u"ثالث"_s})
        state->_log(text);

    runTask(state->_copyLogs());

    // The test sets no time, so 09:05:07 is the fixture's own. The lines are joined by a line
    // feed, with none after the last.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"[09:05:07] أول\n[09:05:07] second\n[09:05:07] ثالث"_s);
    QCOMPARE(world.messages(), QStringList{u"success: تم نسخ السجل — أرسله لنا لفحص المشكلة"_s});
}

void WizardLifecycleTest::resetReturnsToTheStart() {
    WizardFixture world;
    auto state = world.readyToLink();
    // Moves the choice away from its starting value; otherwise the last check could not tell a
    // kept choice from a reset one.
    state->toggleObscurePass();

    state->_reset();

    QCOMPARE(state->phase(), ProvisionPhase::wizard);
    QCOMPARE(state->step(), 1);
    QVERIFY(state->stripSsid().isEmpty());
    QVERIFY(state->strips().isEmpty());
    QVERIFY(!state->hasSelectedStrip());
    QVERIFY(!state->verifiedKey());
    QVERIFY(state->routerSsid().isEmpty());
    QVERIFY(state->routerPassword().isEmpty());
    QVERIFY(state->logs().isEmpty());
    QCOMPARE(state->secondsLeft(), 60);
    QVERIFY(!state->linkTimedOut());
    QVERIFY(!state->obscurePass()); // the show/hide choice stays
}

void WizardLifecycleTest::unchangedSsidRequestsNoRebuild() {
    WizardFixture world;
    world.timings.ssidRefresh = 100ms;
    world.wifi.setJoined(u"Home-2.4G"_s);
    auto state = world.makeState(false);
    // The state was made without being started, so the spy is in place before the first reading
    // can report a change.
    QSignalSpy changes(state.get(), &ProvisionPageState::currentSsidChanged);

    state->start();
    QTRY_COMPARE(state->currentSsidText(), u"Home-2.4G"_s);
    const int readings = world.invocationsStartingWith({u"wlan"_s, u"show"_s, u"interfaces"_s});
    // Waits for three more readings of the same name, so the single change below is not merely a
    // lack of readings.
    QTRY_VERIFY(world.invocationsStartingWith({u"wlan"_s, u"show"_s, u"interfaces"_s}) >= readings + 3);
    QCOMPARE(changes.size(), 1);

    world.wifi.setJoined(QString());
    QTRY_VERIFY(!state->hasCurrentSsid());
    // Leaving the network is a real change and must be reported once more.
    QCOMPARE(changes.size(), 2);
}

void WizardLifecycleTest::disposalStopsTimersAndSilencesTheScreen() {
    WizardFixture world;
    world.strip.onLine(0, {Action::send("ip_ok\n")});
    world.strip.onLine(1, {Action::send("connect_ok\n")});
    // With the claim answered by 404, _link ends while its timer still runs, which gives the
    // disposal something to stop.
    world.cloud.setReply("/api/devices/claim-by-mac", Reply{404, QByteArray("application/json"), "{}"});
    auto state = world.confirmedState();
    runTask(state->_search());
    state->setRouterSsid(WizardFixture::routerSsid);
    runTask(state->_link());
    // Both timers must be running at this point, or the checks after dispose() would pass without
    // showing anything.
    QVERIFY(state->linkTimerActive());
    QVERIFY(state->ssidTimerActive());
    QSignalSpy seconds(state.get(), &ProvisionPageState::secondsLeftChanged);
    const qsizetype lines = state->logs().size();
    const qsizetype messages = world.messages().size();

    state->dispose();

    QVERIFY(!state->linkTimerActive());
    QVERIFY(!state->ssidTimerActive());
    state->_log(u"late"_s);
    state->showMessage(u"late"_s);
    // Keeps the event loop going, so that a tick still on its way would reach the spy.
    QTest::qWait(150);
    QCOMPARE(seconds.size(), 0);
    QCOMPARE(state->logs().size(), lines);
    QCOMPARE(world.messages().size(), messages);
}

void WizardLifecycleTest::disposalWhileEachActionWaits_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("confirm") << u"confirm"_s;
    QTest::newRow("verify") << u"verify"_s;
    QTest::newRow("verify dialog") << u"verify dialog"_s;
    QTest::newRow("search") << u"search"_s;
    QTest::newRow("link") << u"link"_s;
    QTest::newRow("polling") << u"polling"_s;
    QTest::newRow("refresh") << u"refresh"_s;
}

// Each row starts one action, lets it reach a wait, then disposes of the state and destroys it
// while the coroutine is still suspended. When the coroutine resumes it must end quietly without
// touching the state that is gone.
void WizardLifecycleTest::disposalWhileEachActionWaits() {
    QFETCH(QString, action);
    WizardFixture world;
    // The 100 ms pause, like the 80 ms of the cloud's reply, is longer than the 20 ms the test
    // waits, so the action is still waiting for its answer at the disposal.
    world.strip.onLine(0, {Action::pause(100ms), Action::send("ip_ok\n")});
    world.strip.onLine(1, {Action::send("connect_ok\n")});
    world.cloud.setReply("/api/devices/claim-by-mac",
                         Reply{404, QByteArray("application/json"), "{}", std::chrono::milliseconds(80)});
    world.wifi.setJoined(WizardFixture::stripSsid);
    world.wifi.setReadingsUntilJoined(5);
    auto state = world.makeState();
    // Linking and polling need a confirmed strip and a finished search first. These steps run to
    // their end, since only the action itself is to be cut off.
    if (action == u"link" || action == u"polling") {
        runTask(state->_confirmStrip());
        runTask(state->_search());
    }
    if (action == u"polling")
        runTask(state->_link());
    state->setRouterSsid(action == u"verify dialog" ? u"Unseen"_s : WizardFixture::routerSsid);
    state->setRouterPassword(WizardFixture::routerKey);

    // A QCoro task starts running as soon as it is called. The last branch serves both verify
    // rows, which differ only in the router name set above.
    QCoro::Task<> running = action == u"confirm"   ? state->_confirmStrip()
                            : action == u"search"  ? state->_search()
                            : action == u"link"    ? state->_link()
                            : action == u"refresh" ? state->_refreshSsid()
                            : action == u"polling" ? state->_pollLink(u"1A2B3C"_s)
                                                   : state->_verifyRouter();
    // Let the action reach one of its waits, then the screen goes away for good.
    QTest::qWait(20);
    state->dispose();
    // Destroying the state before the task is examined is the point of the test: the order must
    // stay dispose, reset, then failureOf.
    state.reset();

    QVERIFY(!failureOf(std::move(running)));
    QTest::qWait(100);
}

void WizardLifecycleTest::ssidRefreshWaitsForTheReadingBeforeIt() {
    WizardFixture world;
    world.timings.ssidRefresh = 20ms;
    world.wifi.hangCommand(u"show interfaces"_s, 800ms);
    const QStringList reading{u"wlan"_s, u"show"_s, u"interfaces"_s};
    auto state = world.makeState();

    QTest::qWait(500);
    // At 20 ms a refresh that did not wait would have started about 25 readings in these 500 ms;
    // the hanging one must be the only one.
    QCOMPARE(world.invocationsStartingWith(reading), 1);
    // Once the slow reading is done, the refresh goes on.
    QTRY_VERIFY_WITH_TIMEOUT(world.invocationsStartingWith(reading) >= 2, 5000);
}

void WizardLifecycleTest::hangingNetshEndsTheSpinner() {
    WizardFixture world;
    // The limit of 300 ms is far below the command's 30 s, and the wait below gives up after 5 s,
    // so a spinner that stops in time was stopped by the limit and not by the command ending.
    world.netshTimeLimit = 300ms;
    world.wifi.hangCommand(u"show interfaces"_s, 30s);
    auto state = world.makeState(false);
    state->start();
    QElapsedTimer clock;
    clock.start();

    state->confirmStrip();
    QVERIFY(state->confirming());
    QTRY_VERIFY_WITH_TIMEOUT(!state->confirming(), 5000);

    // The 5 ms below the limit leave room for timer rounding.
    QVERIFY2(clock.elapsed() >= 295, qPrintable(QString::number(clock.elapsed())));
    // A netsh that runs out of time is reported with the advice to check that Wi-Fi is on, and
    // only once.
    QCOMPARE(world.messages(), QStringList{u"error: تأكد أن الواي فاي مفعّل على هذا الكمبيوتر"_s});
}

// The screen goes away in the middle of a join: dispose() returns at once,
// what the join changed is undone right after it, and the join changes
// nothing more.
void WizardLifecycleTest::disposalDuringAJoinUndoesIt_data() {
    QTest::addColumn<bool>("router");
    QTest::newRow("router verification, wrong pass phrase") << true;
    QTest::newRow("joining the strip") << false;
}

void WizardLifecycleTest::disposalDuringAJoinUndoesIt() {
    QFETCH(bool, router);
    WizardFixture world;
    // Slow looks at the joined network, and no reading of the SSID besides them.
    world.joinCheckInterval = 300ms;
    world.timings.ssidRefresh = 60s;
    // The join needs two looks 300 ms apart, which leaves a wide gap between the connect command
    // and its success for the disposal to fall into.
    world.wifi.setReadingsUntilJoined(2);
    if (router)
        world.wifi.setJoined(WizardFixture::stripSsid);
    auto state = world.makeState();
    state->setRouterSsid(WizardFixture::routerSsid);
    state->setRouterPassword(u"WrongPass2024"_s);
    QCoro::Task<> running = router ? state->_verifyRouter() : state->_confirmStrip();
    const QStringList connect{u"wlan"_s, u"connect"_s};
    QTRY_COMPARE_WITH_TIMEOUT(world.invocationsStartingWith(connect), 1, 5000);
    // Separates the commands of the join so far from those run after the disposal, which are
    // examined at the end.
    const qsizetype runsBefore = world.wifi.invocations().size();

    QElapsedTimer clock;
    clock.start();
    state->dispose();
    // 200 ms is less than one interval between looks, so dispose() cannot have waited for the next
    // look.
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));

    QTRY_COMPARE_WITH_TIMEOUT(world.invocationsStartingWith({u"wlan"_s, u"disconnect"_s}), 1, 5000);
    // The connect command may still be about to take effect, so the undoing has to end the pending
    // join too, not just the current connection.
    QTRY_VERIFY(!world.wifi.state().contains(u"pendingJoin"_s));
    QTRY_COMPARE(world.wifi.joined(), QString());
    QVERIFY(!world.wifi.profileNames().contains(WizardFixture::routerSsid));
    state.reset();
    QVERIFY(!failureOf(std::move(running)));
    // The join gave up instead of going on with its own steps.
    QCOMPARE(world.wifi.joined(), QString());
    // After the disposal only cleaning up may follow: no new connect and no added profile. The
    // second test starts at index 1 because "add profile" comes after the first word, such as
    // "wlan".
    for (const QStringList &run : world.wifi.invocations().mid(runsBefore))
        QVERIFY2(run.mid(0, 2) != connect && run.mid(1, 2) != QStringList({u"add"_s, u"profile"_s}),
                 qPrintable(run.join(u' ')));
}

// The screen goes in the middle of a router join, and a new one verifies the
// router at once: its join begins only once the earlier clean-up has left the
// network, which would otherwise take the new join off it.
void WizardLifecycleTest::verificationWaitsForTheCleanUpBeforeIt() {
    WizardFixture world;
    world.timings.ssidRefresh = 60s;
    world.wifi.setReadingsUntilJoined(2);
    auto left = world.makeState();
    left->setRouterSsid(WizardFixture::routerSsid);
    left->setRouterPassword(u"WrongPass2024"_s);
    QCoro::Task<> cut = left->_verifyRouter();
    const QStringList connect{u"wlan"_s, u"connect"_s};
    QTRY_COMPARE_WITH_TIMEOUT(world.invocationsStartingWith(connect), 1, 5000);
    // The earlier clean-up's profile removal takes a while before its disconnect.
    const QStringList remove{u"wlan"_s, u"delete"_s, u"profile"_s};
    // The verification may have removed profiles already, so the clean-up's removal is recognised
    // as one more than this count.
    const int removals = world.invocationsStartingWith(remove);
    world.wifi.hangCommand(u"delete profile"_s, 800ms);
    left->dispose();
    QTRY_COMPARE_WITH_TIMEOUT(world.invocationsStartingWith(remove), removals + 1, 5000);
    // Lifted only after the slow removal has begun, so that the next screen's own commands are not
    // held up as well.
    world.wifi.set(u"hangs"_s, QJsonObject());

    auto next = world.makeState();
    next->setRouterSsid(WizardFixture::routerSsid);
    next->setRouterPassword(WizardFixture::routerKey);
    // The new verification starts while the old clean-up is still busy, and must succeed all the
    // same.
    runTask(next->_verifyRouter());

    QVERIFY(next->routerOk());
    const QList<QStringList> runs = world.wifi.invocations();
    const auto startsWith = [](const QStringList &words) {
        // The words are captured by copy, since the temporary list passed in is gone by the time
        // the search calls the inner function.
        return [words](const QStringList &run) { return run.mid(0, words.size()) == words; };
    };
    // The first disconnect belongs to the earlier screen's clean-up.
    const auto earlierLeft = std::find_if(runs.begin(), runs.end(), startsWith({u"wlan"_s, u"disconnect"_s}));
    // Searches from the back for the last added profile, which is the new screen's. The base() of
    // a reverse iterator points one past its element: a match at index 7 has its base at 8, hence
    // the minus one below.
    const auto nextAdded =
        std::find_if(std::make_reverse_iterator(runs.end()), std::make_reverse_iterator(runs.begin()),
                     startsWith({u"wlan"_s, u"add"_s, u"profile"_s}));
    QVERIFY(earlierLeft != runs.end());
    // Both iterators point into the same list, so the greater one is the later command: the new
    // profile was added after the old clean-up had left the network.
    QVERIFY(nextAdded.base() - 1 > earlierLeft);
    left.reset();
    QVERIFY(!failureOf(std::move(cut)));
}

// The window is closed while the router is being verified: the program ends
// right after its event loop, without the screen's own clean-up.
void WizardLifecycleTest::programEndingDuringVerificationLeavesNoRouterProfile() {
    SimulatedWifi wifi;
    wifi.addNetwork(WizardFixture::stripSsid, QString(), {11});
    wifi.addNetwork(WizardFixture::routerSsid, WizardFixture::routerKey, {6});
    wifi.setWrongKeyAccepted(true);
    wifi.setJoined(WizardFixture::stripSsid);
    QTemporaryDir temporary;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Gives the program a temporary folder of its own, so that whatever it leaves behind can be
    // listed at the end.
    environment.insert(u"TMPDIR"_s, temporary.path());
    program.setProcessEnvironment(environment);
    // The program's path is set by the build. Its arguments are the simulated netsh, the router's
    // name and the wrong pass phrase, in that order.
    program.start(QStringLiteral(QUIT_DURING_VERIFICATION_PATH),
                  {SimulatedWifi::program(), WizardFixture::routerSsid, u"WrongPass2024"_s});

    QVERIFY(program.waitForFinished(30'000));

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Shows that the program got as far as adding the profile; without this, the empty list of
    // profiles below would prove nothing.
    QCOMPARE(wifi.addedDocuments().size(), 1);
    QCOMPARE(wifi.profileNames(), QStringList());
    QCOMPARE(wifi.joined(), QString());
    // Nor does the profile document that held the pass phrase.
    QCOMPARE(QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Unlike the input checks, these tests need an application object, for the event loop behind
// timers and processes and for the clipboard.
QTEST_MAIN(WizardLifecycleTest)
#include "tst_wizard_lifecycle.moc"
