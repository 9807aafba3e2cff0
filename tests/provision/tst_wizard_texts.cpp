// Every text the wizard writes for the technician (messages, warning dialogs,
// log lines and the working cards' activity lines) keeps the Latin names,
// SSIDs and netsh output it quotes in their own direction, so the Arabic
// around them reads in order.
#include "bidi_checks.h"
#include "task_result.h"
#include "wizard_fixture.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Scenario = std::function<void(WizardFixture &, ProvisionPageState &)>;

// Returns once the verification has ended. A dialog raised on the way must therefore be arranged
// with answerDialogs() beforehand, or the call would wait for an answer nobody gives.
void verify(ProvisionPageState &state, const QString &ssid, const QString &password) {
    state.setRouterSsid(ssid);
    state.setRouterPassword(password);
    runTask(state._verifyRouter());
}

// Everything the state showed or wrote while the scenario ran.
struct ShownTexts {
    // The connections hold a pointer to this object, so it may not be copied or moved, and it has
    // to exist for as long as the state can still emit these signals. Texts shown before it is
    // built are missed.
    explicit ShownTexts(ProvisionPageState &state) {
        QObject::connect(&state, &ProvisionPageState::messageRequested, &state,
                         [this](const QString &text) { texts << text; });
        QObject::connect(state.warnDialog(), &ChoiceRequest::questionChanged, &state, [this, &state] {
            texts << state.warnDialog()->title() << state.warnDialog()->message();
        });
        // The signal does not say which card changed, so all four are read each time. One signal
        // adds four entries, and empty or repeated ones count too.
        QObject::connect(&state, &ProvisionPageState::stepActivitiesChanged, &state, [this, &state] {
            for (int card = 1; card <= 4; ++card)
                texts << state.stepActivity(card).text();
        });
    }

    QStringList texts;
};

} // namespace

// Lets QTest keep a std::function in its data table. The macro has to stand at global scope, so it
// comes after the anonymous namespace is closed.
Q_DECLARE_METATYPE(Scenario)

class WizardTextsTest : public QObject {
    Q_OBJECT

private slots:
    void latinNamesKeepTheirDirection_data();
    void latinNamesKeepTheirDirection();
};

// Each row drives the wizard down one path that quotes a foreign name or some netsh output. The
// state is new and on no network, so a row that needs the strip joins it first.
void WizardTextsTest::latinNamesKeepTheirDirection_data() {
    QTest::addColumn<Scenario>("scenario");
    // How many texts the scenario must at least have shown, so a run that
    // stopped early does not pass for one that showed nothing wrong.
    QTest::addColumn<int>("atLeast");

    QTest::newRow("a whole run on the happy path")
        << Scenario([](WizardFixture &world, ProvisionPageState &state) {
               world.wifi.setJoined(WizardFixture::stripSsid);
               runTask(state._confirmStrip());
               verify(state, WizardFixture::routerSsid, WizardFixture::routerKey);
               runTask(state._search());
               // The strip's replies must be in place before linking sends its first line.
               world.stripAcceptsTheSettings();
               runTask(state._link());
           })
        << 8;
    // Nothing is joined beforehand, so confirming has to scan and join, which writes more log
    // lines than finding the strip already connected.
    QTest::newRow("strip joined from the scan")
        << Scenario([](WizardFixture &, ProvisionPageState &state) { runTask(state._confirmStrip()); }) << 3;
    QTest::newRow("no strip in range") << Scenario([](WizardFixture &world, ProvisionPageState &state) {
        world.wifi.set(u"networks"_s, QJsonArray());
        runTask(state._confirmStrip());
    }) << 2;
    QTest::newRow("strip network refuses the join") << Scenario([](WizardFixture &world,
                                                                   ProvisionPageState &state) {
        // The failure text has a quoted network name and a second line, so both get into the
        // Arabic log line that repeats the netsh output.
        world.wifi.failCommand(u"connect"_s, u"There is no profile \"MERAK_TAP_1A2B3C\" assigned.\nDone."_s);
        runTask(state._confirmStrip());
    }) << 3;
    QTest::newRow("location services off") << Scenario([](WizardFixture &world, ProvisionPageState &state) {
        world.wifi.setLocation(u"refused"_s);
        runTask(state._confirmStrip());
    }) << 1;
    // WPA pass phrases have at least 8 characters; "short" has 5.
    QTest::newRow("pass phrase too short") << Scenario([](WizardFixture &world, ProvisionPageState &state) {
        world.wifi.setJoined(WizardFixture::stripSsid);
        runTask(state._confirmStrip());
        verify(state, WizardFixture::routerSsid, u"short"_s);
    }) << 2;
    // The fixture puts this network on channel 36 alone, which lies in the 5 GHz band.
    QTest::newRow("router on 5 GHz only") << Scenario([](WizardFixture &world, ProvisionPageState &state) {
        world.wifi.setJoined(WizardFixture::stripSsid);
        runTask(state._confirmStrip());
        verify(state, WizardFixture::fiveGhzSsid, u"OfficePass2024"_s);
    }) << 2;
    QTest::newRow("unseen router, join fails, kept")
        << Scenario([](WizardFixture &world, ProvisionPageState &state) {
               world.wifi.setJoined(WizardFixture::stripSsid);
               runTask(state._confirmStrip());
               // Names are case-sensitive: this one is not seen, and joining it fails.
               world.answerDialogs(state, {true, true});
               // Two answers are queued because two questions come up: going on with a network
               // that was not seen, then keeping it after the join failed.
               verify(state, u"home-2.4g"_s, WizardFixture::routerKey);
           })
        << 6;
    // The join itself works here; the fixture marks this network as one without Internet.
    QTest::newRow("router without Internet") << Scenario([](WizardFixture &world, ProvisionPageState &state) {
        world.wifi.setJoined(WizardFixture::stripSsid);
        runTask(state._confirmStrip());
        verify(state, WizardFixture::offlineSsid, u"CafePass2024"_s);
    }) << 5;
    // Confirming through the port alone leaves no network name to remember. With the port closed
    // again, the verification has nothing to rejoin when it is done with the router.
    QTest::newRow("no way back to the strip")
        << Scenario([](WizardFixture &world, ProvisionPageState &state) {
               world.stripPortAlwaysOpen = true;
               QTRY_VERIFY(world.stripPort.isOpen());
               runTask(state._confirmStrip());
               world.stripPortAlwaysOpen = false;
               verify(state, WizardFixture::routerSsid, WizardFixture::routerKey);
           })
        << 5;
}

void WizardTextsTest::latinNamesKeepTheirDirection() {
    QFETCH(Scenario, scenario);
    QFETCH(int, atLeast);
    WizardFixture world;
    auto state = world.makeState();
    // Attached before the scenario runs, so its first message is recorded too.
    ShownTexts shown(*state);

    scenario(world, *state);

    // Log lines are taken from the state at the end, as it keeps them; messages, dialogs and
    // activity lines are replaced as the run goes on and had to be collected live.
    const QStringList texts = shown.texts + state->logs();
    QVERIFY2(texts.size() >= atLeast, qPrintable(texts.join(u'\n')));
    // Returns the offending texts themselves, so a failure prints the exact lines to correct.
    const QStringList faults = BidiChecks::textsWithUnisolatedLatin(texts);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(WizardTextsTest)
#include "tst_wizard_texts.moc"
