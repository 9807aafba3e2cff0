// The application driven through its screens against the simulated world:
// an account is created and signed in through the real sign-in screen, then
// a strip is provisioned as a technician would, with the detours a field
// visit brings (a 5 GHz-only router, a wrong password, a strip that needs a
// power cycle, a failing cloud, a PC that is on no network for a while after
// it leaves the strip, a window closed in the middle of a verification, a second strip on the same
// router). What
// the partners saw is checked on their side, and the router password must not
// show anywhere the app writes to or stay behind on the PC.
#include "app_on_simulated_world.h"
#include "bidi_checks.h"
#include "build_settings.h"
#include "click_in_view.h"
#include "demo_world.h"
#include "journal/provision_journal.h"
#include "logged_times.h"
#include "output_watch.h"
#include "provision/steps/provision_context.h"
#include "provision_driver.h"
#include "wifi/left_behind_record.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJSValue>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Control = ProvisionDriver::Control;

namespace {

// A step takes moments; this only bounds a hang, on a machine that may be busy.
constexpr int slowStep = 30'000; // ms

const QString newEmail = u"field.tech@ravlo.test"_s;
const QString newPassword = u"Install2024x"_s;
const QString wrongPassword = u"not-the-key-77"_s;

const QString fiveGhzRefused =
    u"error: الشبكة \""_s + BidiChecks::fsi(u"Home-5G"_s) +
    u"\" تعمل على 5 جيجا فقط — المشترك يدعم 2.4 جيجا فقط. فعّل باند 2.4 في الراوتر أو "
    u"اختر شبكة أخرى."_s;
const QString joinFailed =
    u"تعذّر الاتصال بالراوتر\nفشل الاتصال الفعلي بشبكة \""_s + BidiChecks::fsi(u"Home-2.4G"_s) +
    u"\" — غالبًا كلمة المرور غير صحيحة أو الشبكة بعيدة. راجع البيانات وأعد المحاولة."_s;
const QString routerVerified = u"success: تم التحقق — بيانات الروتر صحيحة"_s;
const QString notOnTheInternet = u"الكمبيوتر بيرجع لشبكة فيها إنترنت — هنسأل السيرفر تاني بعد لحظات..."_s;
const QString claimsThroughTheRouter = u"الربط يتم عبر راوتر المشترك: "_s + BidiChecks::fsi(u"Home-2.4G"_s);
const QString joiningTheRouter = u"لا إنترنت على هذا الكمبيوتر — جارِ الاتصال براوتر المشترك "_s +
                                 BidiChecks::fsi(u"Home-2.4G"_s) + u" لإتمام الربط..."_s;
const QString noWayForTheClaims = u"لا إنترنت على هذا الكمبيوتر — اتصل بأي شبكة بها إنترنت ليكتمل الربط"_s;

// A world in which Windows never takes the PC back to a network of its own.
void withoutUsualNetwork(SimulatedWorld::Options &options) {
    options.homeSsid.clear();
}

// The linking phase at one scale, 20 ms for a second: the pause between two
// claims and the wait for a network of the PC's own keep their proportions to
// the countdown, so joining the router fits into it as it does on site.
void atOneScale(ProvisionDependencies &settings) {
    settings.timings.countdownTick = 20ms;
    settings.timings.claimPause = 60ms;
    settings.timings.ownNetworkWait = 160ms;
    settings.timings.ownNetworkCheckPause = 20ms;
}

// Waits until the linking is done; a countdown that ran out instead fails at
// once, with the end of the log, rather than after the wait for a hang.
bool linkedWithinTheCountdown(const ProvisionPageState *state) {
    const bool ended = QTest::qWaitFor(
        [state] { return state->phaseText() == u"done"_s || state->linkTimedOut(); }, slowStep);
    if (state->phaseText() == u"done"_s)
        return true;
    qWarning().noquote() << (ended ? "the countdown ran out; the log ends:" : "neither linked nor timed out:")
                         << state->logs().mid(std::max<qsizetype>(0, state->logs().size() - 12)).join(u'\n');
    return false;
}

// The texts of the journal entry a history card shows.
QVariantMap shownEntry(const QQuickItem *card) {
    const QVariant entry = card ? card->property("entry") : QVariant();
    return entry.canConvert<QJSValue>() ? entry.value<QJSValue>().toVariant().toMap() : entry.toMap();
}

// What the linking view said about the claims' network, each time it changed.
QStringList *recordClaimNetworkShown(ProvisionPageState *state, QQuickItem *page) {
    auto *shown = new QStringList;
    QObject::connect(state, &ProvisionPageState::claimNetworkChanged, state, [page, shown] {
        if (QQuickItem *text = page->findChild<QQuickItem *>(u"claimNetworkText"_s))
            shown->append(text->property("text").toString());
    });
    QObject::connect(state, &QObject::destroyed, [shown] { delete shown; });
    return shown;
}

// How often the PC was joined to the network: the netsh simulator keeps every command it ran.
int joinsOf(const AppOnSimulatedWorld &app, const QString &ssid) {
    int joins = 0;
    for (const QStringList &invocation : app.wifi().value_or(World()).invocations)
        joins += invocation.mid(0, 3) == QStringList{u"wlan"_s, u"connect"_s, u"name=\""_s + ssid + u'"'};
    return joins;
}

// One test's app on its simulated world and its provisioning screen. At the
// end it prints which way each control went, whatever became of the test.
struct Visit {
    explicit Visit(const std::function<void(SimulatedWorld::Options &)> &adjustWorld = {})
        : app(adjustWorld) {}
    ~Visit() {
        if (screen)
            qInfo().noquote() << "controls:" << screen->used().join(u"; "_s);
    }

    AppOnSimulatedWorld app;
    std::unique_ptr<ProvisionDriver> screen;
    ProvisionPageState *state = nullptr;
};

// How far a visit is taken before a test's own part begins.
enum class Opening {
    signedIn,    // on the provisioning screen, signed in with the demo account
    readyToLink, // then steps 1 to 3 on the happy road: the strip network, the right router, the search
    linked,      // then the strip linked until the success view
};

// Changes the app's settings for one test, once the start has set them.
using Adjustment = std::function<void(ProvisionDependencies &)>;

// The phases the screen went through, in order.
QStringList *recordPhases(ProvisionPageState *state) {
    auto *phases = new QStringList;
    QObject::connect(state, &ProvisionPageState::phaseChanged, state,
                     [state, phases] { phases->append(state->phaseText()); });
    QObject::connect(state, &QObject::destroyed, [phases] { delete phases; });
    return phases;
}

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void newAccountProvisionsTheStrip();
    void stripPowerCycledDuringLinking();
    void cloudFailureDuringLinkingReturnsToTheWizard();
    void linkedOnceThePcIsBackOnItsNetwork();
    void windowClosedDuringVerificationLeavesNoRouterProfile();
    void twoStripsOnOneRouterWithOneTestJoin();
    void anotherStripStartsOverWithTheRouterTestedAgain();
    void linkedThroughTheCustomersRouterWithoutAUsualNetwork();
    void leftOnceTheLinkingThroughTheRouterEnds_data();
    void leftOnceTheLinkingThroughTheRouterEnds();
    void noRouterJoinForTheClaimsUnlessProvedWithInternet_data();
    void noRouterJoinForTheClaimsUnlessProvedWithInternet();
    void stripsOnlineAfterTheCountdownClaimedLaterFromTheHistory();

private:
    // Takes the visit as far as the opening says; false when it did not get
    // there, and the test has failed saying why.
    static bool open(Visit &visit, Opening opening, const Adjustment &adjust = {});
    // The app started on its world and signed in with the demo account.
    static void signIn(Visit &visit, const Adjustment &adjust);
    // Steps 1 to 3 on the happy road: the strip network, the right router, the search.
    static void readyToLink(AppOnSimulatedWorld &app, ProvisionDriver &screen,
                            const QString &stripSsid = DemoWorld::stripSsid());
    // The same, then the strip linked until the success view.
    static void linkUntilDone(AppOnSimulatedWorld &app, ProvisionDriver &screen,
                              const QString &stripSsid = DemoWorld::stripSsid());
};

bool EndToEndTest::open(Visit &visit, Opening opening, const Adjustment &adjust) {
    signIn(visit, adjust);
    if (!QTest::currentTestFailed() && opening == Opening::readyToLink)
        readyToLink(visit.app, *visit.screen);
    if (!QTest::currentTestFailed() && opening == Opening::linked)
        linkUntilDone(visit.app, *visit.screen);
    return !QTest::currentTestFailed();
}

void EndToEndTest::signIn(Visit &visit, const Adjustment &adjust) {
    QString error;
    QVERIFY2(visit.app.start(error), qPrintable(error));
    if (adjust)
        adjust(ProvisionDependencies::appDefaults());
    QQuickItem *page = visit.app.signIn(DemoWorld::accountEmail(), DemoWorld::accountPassword(), false);
    QVERIFY(page);
    visit.screen = std::make_unique<ProvisionDriver>(*visit.app.scene, page);
    visit.state = visit.screen->state();
    QVERIFY(visit.state);
}

void EndToEndTest::readyToLink(AppOnSimulatedWorld &app, ProvisionDriver &screen, const QString &stripSsid) {
    ProvisionPageState *state = screen.state();

    QVERIFY(screen.press(Control::confirmStrip));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 2, slowStep);
    QTRY_VERIFY(!state->confirming());
    QCOMPARE(state->stripSsid(), stripSsid);

    screen.typeRouter(DemoWorld::routerSsid(), DemoWorld::routerPassphrase());
    QVERIFY(screen.press(Control::verifyRouter));
    QTRY_VERIFY_WITH_TIMEOUT(state->routerOk() && !state->verifying(), slowStep);
    QCOMPARE(app.joinedSsid(), stripSsid);

    QVERIFY(screen.press(Control::search));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 4, slowStep);
    QTRY_VERIFY(!state->searching());
    QCOMPARE(state->selectedStripText(), stripSsid);
}

void EndToEndTest::linkUntilDone(AppOnSimulatedWorld &app, ProvisionDriver &screen,
                                 const QString &stripSsid) {
    readyToLink(app, screen, stripSsid);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(screen.press(Control::link));
    QVERIFY(linkedWithinTheCountdown(screen.state()));
}

void EndToEndTest::newAccountProvisionsTheStrip() {
    AppOnSimulatedWorld app;
    QString error;
    QVERIFY2(app.start(error), qPrintable(error));
    OutputWatch output;
    QVERIFY(output.watching());
    qInfo("e2e: output watch on");

    QQuickItem *page = app.signIn(newEmail, newPassword, true);
    QVERIFY(page);
    QCOMPARE(page->objectName(), u"provisionPage"_s);
    const std::optional<QString> token = app.accessToken();
    QVERIFY(token);
    ProvisionDriver screen(*app.scene, page);
    ProvisionPageState *state = screen.state();
    QVERIFY(state);
    const QStringList *phases = recordPhases(state);

    // Step 1: the PC is on its usual network; the strip's access point is found and joined.
    QCOMPARE(app.joinedSsid(), DemoWorld::fieldHotspotSsid());
    QVERIFY(screen.press(Control::confirmStrip));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 2, slowStep);
    QTRY_VERIFY(!state->confirming());
    QCOMPARE(state->stripSsid(), DemoWorld::stripSsid());
    QCOMPARE(app.joinedSsid(), DemoWorld::stripSsid());
    QTRY_COMPARE_WITH_TIMEOUT(state->currentSsidText(), DemoWorld::stripSsid(), slowStep);

    // Step 2, first try: a network the strip cannot use; nothing is switched.
    screen.typeRouter(DemoWorld::fiveGhzSsid(), DemoWorld::fiveGhzPassphrase());
    QVERIFY(screen.press(Control::verifyRouter));
    QTRY_VERIFY_WITH_TIMEOUT(app.messagesShown().contains(fiveGhzRefused), slowStep);
    QTRY_VERIFY(!state->verifying());
    QVERIFY(!state->routerOk());
    QCOMPARE(app.joinedSsid(), DemoWorld::stripSsid());

    // Second try: the right router with a wrong password never joins; the technician cancels.
    screen.typeRouter(DemoWorld::routerSsid(), wrongPassword);
    QVERIFY(screen.press(Control::verifyRouter));
    QVERIFY(screen.waitForDialog());
    QCOMPARE(screen.dialogText(), joinFailed);
    screen.answerDialog(false);
    QTRY_VERIFY(!state->verifying());
    QVERIFY(!state->routerOk());
    QCOMPARE(state->step(), 2);
    QCOMPARE(app.profileNames(), QStringList{DemoWorld::stripSsid()});

    // Third try: verified, and the PC is back on the strip network.
    screen.typeRouter(DemoWorld::routerSsid(), DemoWorld::routerPassphrase());
    QVERIFY(screen.press(Control::verifyRouter));
    QTRY_VERIFY_WITH_TIMEOUT(state->routerOk() && !state->verifying(), slowStep);
    QTRY_VERIFY(app.messagesShown().contains(routerVerified));
    QCOMPARE(app.joinedSsid(), DemoWorld::stripSsid());

    // Step 3.
    QVERIFY(screen.press(Control::search));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 4, slowStep);
    QCOMPARE(state->selectedStripText(), DemoWorld::stripSsid());

    // Step 4 and the countdown, until the cloud reports the strip online. The
    // cloud takes its time to answer, so the countdown is seen running.
    app.world.cloud().setAnswerDelay(std::chrono::milliseconds(60));
    QSignalSpy countdown(state, &ProvisionPageState::secondsLeftChanged);
    QVERIFY(screen.press(Control::link));
    QVERIFY(linkedWithinTheCountdown(state));
    QCOMPARE(*phases, (QStringList{u"linking"_s, u"done"_s}));
    QVERIFY(countdown.size() > 0);
    QVERIFY(state->secondsLeft() > 0 && state->secondsLeft() < 60);
    QVERIFY(!state->linkTimedOut());
    QVERIFY(!state->linkTimerActive());

    QVERIFY(screen.press(Control::copyLogs));
    const QString copied = QGuiApplication::clipboard()->text();
    const QString shownLog = screen.shownLog();
    const QString said = output.finish();

    // The strip got exactly the cloud server address and the router's credentials.
    QCOMPARE(app.world.strip().receivedLines(),
             (QList<QByteArray>{"up:ip:" + QByteArray(BuildSettings::cloudServerIpv4) + "\r\n",
                                "up:connect:Home-2.4G:ravlo-home-2024\r\n"}));
    QVERIFY(app.world.strip().isOnline());

    // The cloud: polled for the strip's serial with the new account's token until it was online.
    const QList<CloudSimulator::Claim> claims = app.world.cloud().claims();
    QVERIFY(!claims.isEmpty());
    for (const CloudSimulator::Claim &claim : claims) {
        QCOMPARE(claim.serial, DemoWorld::stripSerial());
        QCOMPARE(claim.authorization, "Bearer " + token->toUtf8());
        QCOMPARE(claim.status, &claim == &claims.last() ? 200 : 404);
    }
    QCOMPARE(app.world.cloud().accounts().ownerOf(DemoWorld::stripSerial()), std::optional(newEmail));

    // The PC left the strip network for its usual one; only the strip's
    // profile stays, and no file is left behind.
    QCOMPARE(app.joinedSsid(), DemoWorld::fieldHotspotSsid());
    QCOMPARE(app.profileNames(), QStringList{DemoWorld::stripSsid()});
    QCOMPARE(app.temporaryFilesLeft(), QStringList());
    QCOMPARE(app.settingsPagesOpened(), QStringList());

    // The router password, right or wrong, is nowhere the app writes to.
    QVERIFY(shownLog.contains(DemoWorld::routerSsid()));
    QCOMPARE(copied, state->logText());
    QVERIFY(said.contains(u"e2e: output watch on"_s));
    for (const QString &secret : {DemoWorld::routerPassphrase(), wrongPassword}) {
        QVERIFY2(!shownLog.contains(secret), "the log panel shows the router password");
        QVERIFY2(!copied.contains(secret), "the copied log holds the router password");
        QVERIFY2(!said.contains(secret), "the router password was written to standard output or error");
    }
    qInfo().noquote() << "controls:" << screen.used().join(u"; "_s);
}

void EndToEndTest::stripPowerCycledDuringLinking() {
    Visit visit;
    if (!open(visit, Opening::readyToLink))
        return;
    auto &[app, screen, state] = visit;

    // The strip takes the settings but stays offline until it is unplugged and plugged in.
    StripSimulator &strip = app.world.strip();
    strip.setNeedsPowerCycle(true);
    QVERIFY(screen->press(Control::link));
    QTRY_VERIFY_WITH_TIMEOUT(state->linkTimedOut(), slowStep);
    QCOMPARE(state->phaseText(), u"linking"_s);
    QCOMPARE(state->secondsLeft(), 0);
    // Every attempt of the first round either found no network yet or found the strip offline.
    QTRY_COMPARE_WITH_TIMEOUT(
        app.world.cloud().claims().size() + timesLogged(state->logs(), notOnTheInternet), 20, slowStep);
    for (const CloudSimulator::Claim &claim : app.world.cloud().claims())
        QCOMPARE(claim.status, 404);
    QVERIFY(!strip.isOnline());

    strip.powerCycle();
    QTRY_VERIFY_WITH_TIMEOUT(strip.isOnline(), slowStep);
    QVERIFY(screen->press(Control::retryLinking));
    QVERIFY(linkedWithinTheCountdown(state));
    QVERIFY(!state->linkTimedOut());
    QCOMPARE(app.world.cloud().claims().last().status, 200);
    QCOMPARE(app.world.cloud().accounts().ownerOf(DemoWorld::stripSerial()),
             std::optional(DemoWorld::accountEmail()));
}

void EndToEndTest::cloudFailureDuringLinkingReturnsToTheWizard() {
    Visit visit;
    if (!open(visit, Opening::readyToLink))
        return;
    auto &[app, screen, state] = visit;
    const QStringList *phases = recordPhases(state);

    app.world.cloud().setForcedStatus(500);
    QVERIFY(screen->press(Control::link));
    QTRY_VERIFY_WITH_TIMEOUT(app.messagesShown().contains(u"error: http_500"_s), slowStep);
    QCOMPARE(state->phaseText(), u"wizard"_s);
    QCOMPARE(*phases, (QStringList{u"linking"_s, u"wizard"_s}));
    QVERIFY(!state->linkTimerActive());
    QCOMPARE(state->step(), 4);
    // The strip had its settings; only the cloud failed, and nothing was claimed.
    QCOMPARE(app.world.strip().receivedLines().size(), 2);
    QCOMPARE(app.world.cloud().accounts().ownerOf(DemoWorld::stripSerial()), std::nullopt);
}

// After the settings went to the strip the PC leaves its network and is on
// none until Windows takes it back to its usual one some seconds later: the
// claims that find no network are made again, and the strip is linked then.
void EndToEndTest::linkedOnceThePcIsBackOnItsNetwork() {
    QStringList events; // outlives the world and the screen that write to it
    Visit visit;
    // Several attempts fit into the time the PC is without a network.
    if (!open(visit, Opening::readyToLink,
              [](ProvisionDependencies &settings) { settings.timings.claimPause = 20ms; }))
        return;
    auto &[app, screen, state] = visit;
    QObject::connect(&app.world, &SimulatedWorld::activity, state, [&events](const QString &line) {
        if (line.contains(u"again by itself"_s) || line == u"cloud: reachable"_s ||
            line == u"cloud: out of reach"_s)
            events.append(line);
    });
    QObject::connect(state, &ProvisionPageState::phaseChanged, state,
                     [&events, state] { events.append(u"phase: "_s + state->phaseText()); });

    QVERIFY(screen->press(Control::link));
    QVERIFY(linkedWithinTheCountdown(state));

    QVERIFY2(!state->logs().filter(notOnTheInternet).isEmpty(),
             qPrintable(state->logs().join(u'\n') + u"\nworld: "_s + events.join(u"; "_s)));
    QCOMPARE(events,
             (QStringList{u"phase: linking"_s, u"Wi-Fi: Windows joined \"Field-Hotspot\" again by itself"_s,
                          u"cloud: reachable"_s, u"phase: done"_s}));
    QCOMPARE(app.joinedSsid(), DemoWorld::fieldHotspotSsid());
    QCOMPARE(app.world.cloud().claims().last().status, 200);
    QCOMPARE(app.world.cloud().accounts().ownerOf(DemoWorld::stripSerial()),
             std::optional(DemoWorld::accountEmail()));
    QVERIFY(app.messagesShown().filter(u"error: "_s).isEmpty());
}

// The technician closes the window while a wrong pass phrase is being tried:
// the router profile, which holds it, does not stay on the PC.
void EndToEndTest::windowClosedDuringVerificationLeavesNoRouterProfile() {
    Visit visit;
    // Slow enough looks at the joined network to close the window between two of them.
    if (!open(visit, Opening::signedIn,
              [](ProvisionDependencies &settings) { settings.wifi.joinCheckInterval = 200ms; }))
        return;
    auto &[app, screen, state] = visit;
    QVERIFY(screen->press(Control::confirmStrip));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 2, slowStep);
    QTRY_VERIFY(!state->confirming());

    screen->typeRouter(DemoWorld::routerSsid(), wrongPassword);
    QVERIFY(screen->press(Control::verifyRouter));
    QTRY_VERIFY_WITH_TIMEOUT(app.profileNames().contains(DemoWorld::routerSsid()), slowStep);
    app.scene.reset();

    // Removed by the screen's clean-up, which runs once the window has gone.
    QTRY_COMPARE_WITH_TIMEOUT(app.profileNames(), QStringList{DemoWorld::stripSsid()}, slowStep);
    const std::optional<World> closed = app.wifi();
    QVERIFY(closed);
    // The verification gives up at its next look instead of going on.
    QTRY_COMPARE_WITH_TIMEOUT(ProvisionContext::running(), 0, slowStep);
    const std::optional<World> later = app.wifi();
    QVERIFY(later);
    for (const QStringList &run : later->invocations.mid(closed->invocations.size()))
        QVERIFY2(run.value(1) != u"connect"_s && run.value(1) != u"add"_s, qPrintable(run.join(u' ')));
    QCOMPARE(app.profileNames(), QStringList{DemoWorld::stripSsid()});
    // Undone: a later start has nothing left to undo.
    QTRY_COMPARE_WITH_TIMEOUT(LeftBehindRecord(app.leftBehindRecordPath()).entries().size(), 0, slowStep);
}

// Several strips at one customer: after the first is linked, the next strip on
// the same router needs no new test join, and both are the account's.
void EndToEndTest::twoStripsOnOneRouterWithOneTestJoin() {
    // The first strip, the whole way, with the router tested once.
    Visit visit;
    if (!open(visit, Opening::linked))
        return;
    auto &[app, screen, state] = visit;
    QCOMPARE(joinsOf(app, DemoWorld::routerSsid()), 1);
    const QString firstSsid = state->stripSsid();

    // From the success view to the next strip on the same router: no router test this time.
    QVERIFY(screen->press(Control::nextStrip));
    QTRY_COMPARE(state->phaseText(), u"wizard"_s);
    QCOMPARE(state->step(), 1);
    QVERIFY(state->routerOk());
    QVERIFY(screen->press(Control::confirmStrip));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 2, slowStep);
    QTRY_VERIFY(!state->confirming());
    // The first strip has left pairing mode: the PC is on another strip's access point.
    QVERIFY(state->stripSsid() != firstSsid);
    StripSimulator *second = app.world.findStrip(state->stripSsid());
    QVERIFY(second);
    QVERIFY(state->routerOk());
    QVERIFY(screen->press(Control::search));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 4, slowStep);
    QTRY_VERIFY(!state->searching());
    QCOMPARE(state->selectedStripText(), second->ssid());
    QVERIFY(screen->press(Control::link));
    QVERIFY(linkedWithinTheCountdown(state));

    // Both strips got the router, both are the account's, and the router was joined once.
    QCOMPARE(joinsOf(app, DemoWorld::routerSsid()), 1);
    QCOMPARE(second->receivedLines().last(), QByteArray("up:connect:Home-2.4G:ravlo-home-2024\r\n"));
    QTRY_VERIFY(second->isOnline());
    for (const QString &serial : {DemoWorld::stripSerial(), second->serial()})
        QCOMPARE(app.world.cloud().accounts().ownerOf(serial), std::optional(DemoWorld::accountEmail()));

    // The journal: two linked provisionings, the second without time at the router.
    const ProvisionJournal::Contents journal = ProvisionJournal(app.journalPath()).read();
    QCOMPARE(journal.skippedLines, 0);
    QCOMPARE(journal.entries.size(), 2);
    QCOMPARE(journal.entries[0].stripSerial, DemoWorld::stripSerial());
    QCOMPARE(journal.entries[1].stripSerial, second->serial());
    for (const JournalEntry &entry : journal.entries) {
        QCOMPARE(entry.outcome, ProvisionOutcome::linked);
        QCOMPARE(entry.routerSsid, DemoWorld::routerSsid());
        QCOMPARE(entry.accountEmail, DemoWorld::accountEmail());
    }
    QCOMPARE(journal.entries[1].stageSeconds[static_cast<std::size_t>(ProvisionStage::router)], 0.0);
    // One log for the visit: the first strip's lines, a new section, then the second's.
    const QString log = state->logText();
    QVERIFY(log.indexOf(firstSsid) < log.indexOf(u"مشترك جديد على نفس الراوتر"_s));
    QVERIFY(log.indexOf(u"مشترك جديد على نفس الراوتر"_s) < log.lastIndexOf(second->ssid()));
    QVERIFY(!log.contains(DemoWorld::routerPassphrase()));
}

// "Link another strip" starts over: the router fields are empty again and the
// router is tested again; the app finds the next strip still in pairing mode.
void EndToEndTest::anotherStripStartsOverWithTheRouterTestedAgain() {
    Visit visit;
    if (!open(visit, Opening::linked))
        return;
    auto &[app, screen, state] = visit;

    QVERIFY(screen->press(Control::linkAnother));
    QTRY_COMPARE(state->phaseText(), u"wizard"_s);
    QCOMPARE(state->step(), 1);
    QVERIFY(!state->routerOk());
    QVERIFY(state->routerSsid().isEmpty());
    const QString secondSsid = u"MERAK_TAP_4D5E6F"_s;
    linkUntilDone(app, *screen, secondSsid);
    if (QTest::currentTestFailed())
        return;

    StripSimulator *second = app.world.findStrip(secondSsid);
    QVERIFY(second);
    QCOMPARE(second->receivedLines().size(), 2);
    QCOMPARE(app.world.strip().receivedLines().size(), 2);
    QCOMPARE(joinsOf(app, DemoWorld::routerSsid()), 2);
    for (const QString &serial : {DemoWorld::stripSerial(), second->serial()})
        QCOMPARE(app.world.cloud().accounts().ownerOf(serial), std::optional(DemoWorld::accountEmail()));
    QVERIFY(app.world.findStrip(u"7A8B9C"_s)->inPairingMode());
}

// The PC has no usual network: once the settings are sent it stays on none,
// so it joins the customer's router again for the claims, and leaves it and
// removes its profile once the strip is linked.
void EndToEndTest::linkedThroughTheCustomersRouterWithoutAUsualNetwork() {
    Visit visit(withoutUsualNetwork);
    signIn(visit, atOneScale);
    if (QTest::currentTestFailed())
        return;
    auto &[app, screen, state] = visit;
    OutputWatch output;
    QVERIFY(output.watching());
    const std::optional<QString> token = app.accessToken();
    QVERIFY(token);
    QVERIFY(state->claimThroughRouter());
    readyToLink(app, *screen);
    if (QTest::currentTestFailed())
        return;
    QQuickItem *page = app.scene->currentPage();
    const QStringList *shown = recordClaimNetworkShown(state, page);
    QStringList joinedWhileLinking;
    QObject::connect(state, &ProvisionPageState::claimNetworkChanged, state,
                     [&app, &joinedWhileLinking] { joinedWhileLinking.append(app.joinedSsid()); });

    QVERIFY(screen->press(Control::link));
    QTRY_VERIFY_WITH_TIMEOUT(state->phaseText() == u"done"_s || state->linkTimedOut(), slowStep);
    QVERIFY2(state->phaseText() == u"done"_s, qPrintable(state->logs().mid(14).join(u'\n')));

    // The claims went through the router, which the linking view and the log
    // said: once it was joined, or while it was being joined when the cloud
    // answered before the join was confirmed (it is reachable as soon as the PC
    // is on the router).
    QVERIFY2(shown->contains(claimsThroughTheRouter) || shown->contains(joiningTheRouter),
             qPrintable(shown->join(u'\n')));
    QVERIFY(joinedWhileLinking.contains(DemoWorld::routerSsid()));
    QVERIFY(state->logs().filter(joiningTheRouter).size() == 1);
    QVERIFY(state->logs().filter(claimsThroughTheRouter).size() <= 1);
    QCOMPARE(joinsOf(app, DemoWorld::routerSsid()), 2);
    const QList<CloudSimulator::Claim> claims = app.world.cloud().claims();
    QVERIFY(!claims.isEmpty());
    QCOMPARE(claims.last().status, 200);
    for (const CloudSimulator::Claim &claim : claims)
        QCOMPARE(claim.authorization, "Bearer " + token->toUtf8());
    QCOMPARE(app.world.cloud().accounts().ownerOf(DemoWorld::stripSerial()),
             std::optional(DemoWorld::accountEmail()));

    // Once linked the PC leaves the router and its profile goes; no usual network takes it back.
    QTRY_COMPARE_WITH_TIMEOUT(app.profileNames(), QStringList{DemoWorld::stripSsid()}, slowStep);
    QTRY_COMPARE_WITH_TIMEOUT(app.joinedSsid(), QString(), slowStep);
    QCOMPARE(app.temporaryFilesLeft(), QStringList());
    QCOMPARE(state->claimNetwork(), QString());

    QVERIFY(screen->press(Control::copyLogs));
    const QString copied = QGuiApplication::clipboard()->text();
    const QString said = output.finish();
    QFile journal(app.journalPath());
    QVERIFY(journal.open(QIODevice::ReadOnly));
    const QString journalText = QString::fromUtf8(journal.readAll());
    for (const QString &written : {screen->shownLog(), copied, said, journalText})
        QVERIFY2(!written.contains(DemoWorld::routerPassphrase()), "the router password was written out");
}

// However the linking through the customer's router ends before the strip
// is online, the PC leaves the router and its profile goes, and nothing is
// left for a later start to undo.
void EndToEndTest::leftOnceTheLinkingThroughTheRouterEnds_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("the countdown ran out") << u"timed out"_s;
    QTest::newRow("the cloud refused") << u"refused"_s;
    QTest::newRow("the window closed") << u"closed"_s;
}

void EndToEndTest::leftOnceTheLinkingThroughTheRouterEnds() {
    QFETCH(QString, ending);
    Visit visit(withoutUsualNetwork);
    if (!open(visit, Opening::readyToLink, atOneScale))
        return;
    auto &[app, screen, state] = visit;
    // Not online until it is unplugged: the claims go on until the linking is ended.
    app.world.strip().setNeedsPowerCycle(true);
    QVERIFY(screen->press(Control::link));
    QTRY_COMPARE_WITH_TIMEOUT(state->claimNetwork(), claimsThroughTheRouter, slowStep);
    QCOMPARE(app.joinedSsid(), DemoWorld::routerSsid());
    QVERIFY(app.profileNames().contains(DemoWorld::routerSsid()));
    QCOMPARE(LeftBehindRecord(app.leftBehindRecordPath()).entries().size(), 1);

    if (ending == u"timed out") {
        QTRY_VERIFY_WITH_TIMEOUT(state->linkTimedOut(), slowStep);
    } else if (ending == u"refused") {
        app.world.cloud().setForcedStatus(500);
        QTRY_COMPARE_WITH_TIMEOUT(state->phaseText(), u"wizard"_s, slowStep);
    } else {
        screen.reset();
        app.scene.reset();
    }

    QTRY_COMPARE_WITH_TIMEOUT(app.profileNames(), QStringList{DemoWorld::stripSsid()}, slowStep);
    QTRY_COMPARE_WITH_TIMEOUT(app.joinedSsid(), QString(), slowStep);
    QTRY_COMPARE_WITH_TIMEOUT(LeftBehindRecord(app.leftBehindRecordPath()).entries().size(), 0, slowStep);
    QCOMPARE(app.temporaryFilesLeft(), QStringList());
}

// A router that was not proved to reach the Internet, or a technician who
// turned the switch off: the PC is never joined to the router again, and the
// linking view tells the technician to find a network with Internet.
void EndToEndTest::noRouterJoinForTheClaimsUnlessProvedWithInternet_data() {
    QTest::addColumn<QString>("routerSsid");
    QTest::addColumn<QString>("routerPassword");
    // Goes on past the question the verification asks: an open network, a join that failed.
    QTest::addColumn<bool>("continueAnyway");
    QTest::addColumn<bool>("switchedOff");
    QTest::newRow("joined without Internet") << DemoWorld::noInternetSsid() << QString() << true << false;
    QTest::newRow("not joined, continued anyway")
        << DemoWorld::routerSsid() << wrongPassword << true << false;
    QTest::newRow("proved, switched off")
        << DemoWorld::routerSsid() << DemoWorld::routerPassphrase() << false << true;
}

void EndToEndTest::noRouterJoinForTheClaimsUnlessProvedWithInternet() {
    QFETCH(QString, routerSsid);
    QFETCH(QString, routerPassword);
    QFETCH(bool, continueAnyway);
    QFETCH(bool, switchedOff);
    Visit visit(withoutUsualNetwork);
    if (!open(visit, Opening::signedIn, atOneScale))
        return;
    auto &[app, screen, state] = visit;
    QVERIFY(screen->press(Control::confirmStrip));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 2, slowStep);
    QTRY_VERIFY(!state->confirming());
    screen->typeRouter(routerSsid, routerPassword);
    QVERIFY(screen->press(Control::verifyRouter));
    if (continueAnyway) {
        QVERIFY(screen->waitForDialog());
        screen->answerDialog(true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(state->routerOk() && !state->verifying(), slowStep);
    QVERIFY(screen->press(Control::search));
    QTRY_COMPARE_WITH_TIMEOUT(state->step(), 4, slowStep);
    if (switchedOff) {
        QQuickItem *toggle = app.scene->find(u"claimThroughRouterSwitch"_s);
        QVERIFY(toggle);
        QVERIFY(clickInView(app.scene->window, toggle));
        QVERIFY(!state->claimThroughRouter());
    }
    const int joinsBefore = joinsOf(app, routerSsid);
    const QStringList *shown = recordClaimNetworkShown(state, app.scene->currentPage());

    QVERIFY(screen->press(Control::link));
    QTRY_VERIFY_WITH_TIMEOUT(state->linkTimedOut(), slowStep);

    QCOMPARE(joinsOf(app, routerSsid), joinsBefore);
    QVERIFY2(shown->contains(noWayForTheClaims), qPrintable(shown->join(u'\n')));
    QVERIFY(state->logs().filter(u"راوتر المشترك"_s).isEmpty());
    QCOMPARE(app.joinedSsid(), QString());
    QCOMPARE(app.profileNames(), QStringList{DemoWorld::stripSsid()});
    // The switch stays off for the rest of the session, also for the next strip.
    if (switchedOff) {
        QVERIFY(screen->press(Control::linkAnother));
        QVERIFY(!state->claimThroughRouter());
    }
}

// Two strips set up back to back, each online only some time after its
// countdown ran out: the history claims them later, one on its own while it
// is not online yet (the linking phase's answer shows on its card), then all of
// the visit's at once once they are.
void EndToEndTest::stripsOnlineAfterTheCountdownClaimedLaterFromTheHistory() {
    Visit visit([](SimulatedWorld::Options &options) { options.onlineDelay = 3000ms; });
    if (!open(visit, Opening::signedIn))
        return;
    auto &[app, screen, state] = visit;
    const std::optional<QString> token = app.accessToken();
    QVERIFY(token);
    const QStringList strips{DemoWorld::stripSsid(), u"MERAK_TAP_4D5E6F"_s};
    for (const QString &strip : strips) {
        readyToLink(app, *screen, strip);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(screen->press(Control::link));
        QTRY_VERIFY_WITH_TIMEOUT(state->linkTimedOut(), slowStep);
        QVERIFY(screen->press(Control::startOver));
        QTRY_COMPARE(state->phaseText(), u"wizard"_s);
    }
    const QList<JournalEntry> timedOut = ProvisionJournal(app.journalPath()).read().entries;
    QCOMPARE(timedOut.size(), 2);
    for (const JournalEntry &entry : timedOut)
        QCOMPARE(entry.outcome, ProvisionOutcome::timedOut);

    app.scene->click(app.scene->find(u"historyButton"_s));
    QVERIFY(app.scene->waitForStackIdle());
    QQuickItem *history = app.scene->currentPage();
    QCOMPARE(history->objectName(), u"journalHistoryPage"_s);
    // The cards are the column's children beside the repeater that makes them.
    const auto cardOf = [history](const QString &strip) -> QQuickItem * {
        for (QQuickItem *card :
             history->findChild<QQuickItem *>(u"historyEntries"_s)->parentItem()->childItems()) {
            if (card->objectName() == u"historyEntry"_s &&
                shownEntry(card).value(u"strip"_s).toString().contains(strip))
                return card;
        }
        return nullptr;
    };

    // The second strip, claimed before it is online: the cloud does not know it yet.
    StripSimulator *second = app.world.findStrip(strips[1]);
    QVERIFY(second && !second->isOnline());
    QTRY_VERIFY_WITH_TIMEOUT(app.joinedSsid() == DemoWorld::fieldHotspotSsid(), slowStep);
    QQuickItem *secondCard = cardOf(strips[1]);
    QVERIFY(secondCard);
    QQuickItem *claimNow = secondCard->findChild<QQuickItem *>(u"claimNowButton"_s);
    QVERIFY(claimNow && claimNow->isVisible());
    QVERIFY(clickInView(app.scene->window, claimNow));
    QTRY_COMPARE_WITH_TIMEOUT(shownEntry(cardOf(strips[1])).value(u"answer"_s).toString(),
                              u"المشترك لسه بيتصل بالسيرفر..."_s, slowStep);
    QCOMPARE(app.world.cloud().claims().last().status, 404);

    // Both online now: the visit's button claims both, and their entries are linked.
    QTRY_VERIFY_WITH_TIMEOUT(app.world.strip().isOnline() && second->isOnline(), slowStep);
    QQuickItem *claimVisit = history->findChild<QQuickItem *>(u"claimVisitButton"_s);
    QVERIFY(claimVisit && claimVisit->isVisible());
    QCOMPARE(claimVisit->property("text").toString(), u"ربط كل مشتركات الزيارة (مشتركين)"_s);
    QVERIFY(clickInView(app.scene->window, claimVisit));
    QTRY_VERIFY_WITH_TIMEOUT(!claimVisit->isVisible(), slowStep);

    const QList<JournalEntry> confirmed = ProvisionJournal(app.journalPath()).read().entries;
    QCOMPARE(confirmed.size(), 2);
    QSet<QString> confirmedIds;
    for (const JournalEntry &entry : confirmed) {
        confirmedIds.insert(entry.id);
        QCOMPARE(entry.outcome, ProvisionOutcome::linked);
        QCOMPARE(app.world.cloud().accounts().ownerOf(entry.stripSerial),
                 std::optional(DemoWorld::accountEmail()));
    }
    QCOMPARE(confirmedIds, (QSet<QString>{timedOut[0].id, timedOut[1].id}));
    for (const QString &strip : strips)
        QTRY_VERIFY(cardOf(strip) &&
                    !cardOf(strip)->findChild<QQuickItem *>(u"claimNowButton"_s)->isVisible());
    for (const CloudSimulator::Claim &claim : app.world.cloud().claims())
        QCOMPARE(claim.authorization, "Bearer " + token->toUtf8());
    QFile journal(app.journalPath());
    QVERIFY(journal.open(QIODevice::ReadOnly));
    QVERIFY(!journal.readAll().contains(DemoWorld::routerPassphrase().toUtf8()));
}

QTEST_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
