// The application driven through its screens against the simulated world:
// an account is created and signed in through the real sign-in screen, then
// a strip is provisioned as a technician would, with the detours a field
// visit brings (a 5 GHz-only router, a wrong password, a strip that needs a
// power cycle, a failing cloud), and a second strip in the same session. What
// the partners saw is checked on their side, and the router password must not
// show anywhere the app writes to.
#include "app_on_simulated_world.h"
#include "build_settings.h"
#include "demo_world.h"
#include "output_watch.h"
#include "provision_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Control = ProvisionDriver::Control;

namespace {

// A step takes moments; this only bounds a hang, on a machine that may be busy.
constexpr int slowStep = 30'000; // ms

const QString newEmail = u"field.tech@ravlo.test"_s;
const QString newPassword = u"Install2024x"_s;
const QString wrongPassword = u"not-the-key-77"_s;

const QString fiveGhzRefused =
    u"error: الشبكة \"Home-5G\" تعمل على 5 جيجا فقط — المشترك يدعم 2.4 جيجا فقط. فعّل باند 2.4 في الراوتر أو "
    u"اختر شبكة أخرى."_s;
const QString joinFailed =
    u"تعذّر الاتصال بالراوتر\nفشل الاتصال الفعلي بشبكة \"Home-2.4G\" — غالبًا كلمة المرور غير صحيحة أو الشبكة "
    u"بعيدة. راجع البيانات وأعد المحاولة."_s;
const QString routerVerified = u"success: تم التحقق — بيانات الروتر صحيحة"_s;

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
    void aSecondStripInTheSameSession();

private:
    // Steps 1 to 3 on the happy road: the strip network, the right router, the search.
    static void readyToLink(AppOnSimulatedWorld &app, ProvisionDriver &screen,
                            const QString &stripSsid = DemoWorld::stripSsid());
};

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

    // Step 1: the PC is on no network; the strip's access point is found and joined.
    QCOMPARE(app.joinedSsid(), QString());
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
    QTRY_COMPARE_WITH_TIMEOUT(state->phaseText(), u"done"_s, slowStep);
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

    // The PC left the strip network; only the strip's profile stays, and no file is left behind.
    QCOMPARE(app.joinedSsid(), QString());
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
    AppOnSimulatedWorld app;
    QString error;
    QVERIFY2(app.start(error), qPrintable(error));
    QQuickItem *page = app.signIn(DemoWorld::accountEmail(), DemoWorld::accountPassword(), false);
    QVERIFY(page);
    ProvisionDriver screen(*app.scene, page);
    ProvisionPageState *state = screen.state();
    QVERIFY(state);
    readyToLink(app, screen);
    if (QTest::currentTestFailed())
        return;

    // The strip takes the settings but stays offline until it is unplugged and plugged in.
    StripSimulator &strip = app.world.strip();
    strip.setNeedsPowerCycle(true);
    QVERIFY(screen.press(Control::link));
    QTRY_VERIFY_WITH_TIMEOUT(state->linkTimedOut(), slowStep);
    QCOMPARE(state->phaseText(), u"linking"_s);
    QCOMPARE(state->secondsLeft(), 0);
    // Every claim of the first round found the strip offline.
    QTRY_COMPARE_WITH_TIMEOUT(app.world.cloud().claims().size(), 20, slowStep);
    for (const CloudSimulator::Claim &claim : app.world.cloud().claims())
        QCOMPARE(claim.status, 404);
    QVERIFY(!strip.isOnline());

    strip.powerCycle();
    QTRY_VERIFY_WITH_TIMEOUT(strip.isOnline(), slowStep);
    QVERIFY(screen.press(Control::retryLinking));
    QTRY_COMPARE_WITH_TIMEOUT(state->phaseText(), u"done"_s, slowStep);
    QVERIFY(!state->linkTimedOut());
    QCOMPARE(app.world.cloud().claims().last().status, 200);
    QCOMPARE(app.world.cloud().accounts().ownerOf(DemoWorld::stripSerial()),
             std::optional(DemoWorld::accountEmail()));
    qInfo().noquote() << "controls:" << screen.used().join(u"; "_s);
}

void EndToEndTest::cloudFailureDuringLinkingReturnsToTheWizard() {
    AppOnSimulatedWorld app;
    QString error;
    QVERIFY2(app.start(error), qPrintable(error));
    QQuickItem *page = app.signIn(DemoWorld::accountEmail(), DemoWorld::accountPassword(), false);
    QVERIFY(page);
    ProvisionDriver screen(*app.scene, page);
    ProvisionPageState *state = screen.state();
    QVERIFY(state);
    readyToLink(app, screen);
    if (QTest::currentTestFailed())
        return;
    const QStringList *phases = recordPhases(state);

    app.world.cloud().setForcedStatus(500);
    QVERIFY(screen.press(Control::link));
    QTRY_VERIFY_WITH_TIMEOUT(app.messagesShown().contains(u"error: http_500"_s), slowStep);
    QCOMPARE(state->phaseText(), u"wizard"_s);
    QCOMPARE(*phases, (QStringList{u"linking"_s, u"wizard"_s}));
    QVERIFY(!state->linkTimerActive());
    QCOMPARE(state->step(), 4);
    // The strip had its settings; only the cloud failed, and nothing was claimed.
    QCOMPARE(app.world.strip().receivedLines().size(), 2);
    QCOMPARE(app.world.cloud().accounts().ownerOf(DemoWorld::stripSerial()), std::nullopt);
    qInfo().noquote() << "controls:" << screen.used().join(u"; "_s);
}

// The first strip leaves pairing mode and the scan once it has its settings;
// "link another strip" starts over, and the app finds and links the next one.
void EndToEndTest::aSecondStripInTheSameSession() {
    AppOnSimulatedWorld app;
    QString error;
    QVERIFY2(app.start(error), qPrintable(error));
    QQuickItem *page = app.signIn(DemoWorld::accountEmail(), DemoWorld::accountPassword(), false);
    QVERIFY(page);
    ProvisionDriver screen(*app.scene, page);
    ProvisionPageState *state = screen.state();
    QVERIFY(state);
    readyToLink(app, screen);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(screen.press(Control::link));
    QTRY_COMPARE_WITH_TIMEOUT(state->phaseText(), u"done"_s, slowStep);

    QVERIFY(screen.press(Control::linkAnother));
    QTRY_COMPARE(state->phaseText(), u"wizard"_s);
    QCOMPARE(state->step(), 1);
    const QString secondSsid = u"MERAK_TAP_4D5E6F"_s;
    readyToLink(app, screen, secondSsid);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(screen.press(Control::link));
    QTRY_COMPARE_WITH_TIMEOUT(state->phaseText(), u"done"_s, slowStep);

    StripSimulator *second = app.world.findStrip(secondSsid);
    QVERIFY(second);
    QCOMPARE(second->receivedLines().size(), 2);
    QCOMPARE(app.world.strip().receivedLines().size(), 2);
    for (const QString &serial : {DemoWorld::stripSerial(), second->serial()})
        QCOMPARE(app.world.cloud().accounts().ownerOf(serial), std::optional(DemoWorld::accountEmail()));
    QVERIFY(app.world.findStrip(u"7A8B9C"_s)->inPairingMode());
    qInfo().noquote() << "controls:" << screen.used().join(u"; "_s);
}

QTEST_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
