// The look of the provisioning screen follows its state: every change the
// rules depend on reaches the model's properties, and each property announces
// only its own changes.
#include "bidi_checks.h"
#include "build_settings.h"
#include "provision/provision_page_model.h"
#include "provision/provision_page_state.h"
#include "simulated_wifi.h"
#include "task_result.h"

#include <QMap>
#include <QMetaMethod>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using BidiChecks::fsi;
using BidiChecks::lri;
using ProvisionLook::ColourRole;
using ProvisionLook::FocusTarget;
using Field = ProvisionStepList::Field;

namespace {

// The name has to begin with MERAK_TAP_. The banner takes the Success role on that prefix alone,
// and several tests wait for this role before they go on.
const QString stripSsid = u"MERAK_TAP_1A2B3C"_s;
// netsh runs are slow on a busy machine.
constexpr int worldWait = 30'000;

// Called before a state starts, so that its SSID refresh finds the PC on the strip's network
// already.
void joinStrip(SimulatedWifi &wifi) {
    wifi.addNetwork(stripSsid, QString(), {11});
    wifi.setJoined(stripSsid);
}

// Port 0 lets the system pick a free port. The number is read while the probe still listens; the
// probe is then destroyed on return, so connections to that port find no listener.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// One field of every step, in step order.
template <typename Value> QList<Value> fields(const ProvisionPageModel &model, Field field) {
    // A Field doubles as the item role given to data(), so the steps are read here the way a view
    // reads them. Value has to fit the type stored under the field: QVariant::value() gives a
    // default value when it cannot convert, not an error.
    QList<Value> values;
    const ProvisionStepList *steps = model.steps();
    for (int row = 0; row < steps->rowCount(); ++row)
        values << steps->index(row).data(field).template value<Value>();
    return values;
}

// The stepper's lines between the steps.
QList<bool> connectors(const ProvisionPageModel &model) {
    // A step's ConnectorFilled speaks of the line after it. Four steps have three gaps, so the
    // fourth value belongs to no line and is dropped.
    return fields<bool>(model, Field::ConnectorFilled).first(3);
}

// Every signal of the model, counted from the last clear.
class Announcements {
public:
    // Builds one spy per signal from the meta-object, so a signal added to the model later is
    // counted without a change here. The step list from steps() is an object of its own: its
    // dataChanged does not count here and needs a separate spy.
    explicit Announcements(const QObject *model) {
        const QMetaObject *meta = model->metaObject();
        // Starting at methodOffset() leaves out inherited signals such as QObject's destroyed().
        for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
            const QMetaMethod method = meta->method(index);
            // The range also holds slots and invokable methods, which a QSignalSpy cannot watch.
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.push_back(
                    {QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(model, method)});
        }
    }

    // The signals emitted, by name, in the order they are declared.
    QStringList names() const {
        // A signal is named once however often it was emitted; size() gives the number of
        // emissions instead.
        QStringList emitted;
        for (const auto &[name, spy] : m_spies) {
            if (!spy->isEmpty())
                emitted << name;
        }
        return emitted;
    }
    bool isEmpty() const { return names().isEmpty(); }
    qsizetype size() const {
        qsizetype count = 0;
        for (const auto &entry : m_spies)
            count += entry.spy->size();
        return count;
    }
    // Also true when nothing was emitted, so a test that expects a signal must check for it
    // separately.
    bool eachAtMostOnce() const {
        return std::all_of(m_spies.begin(), m_spies.end(),
                           [](const auto &entry) { return entry.spy->size() <= 1; });
    }
    // Empties the records but leaves the spies connected, so counting goes on from here.
    void clear() {
        for (const auto &entry : m_spies)
            entry.spy->clear();
    }

private:
    // QSignalSpy can be neither copied nor moved, so it sits behind a pointer to let the vector
    // grow.
    struct Entry {
        QString name;
        std::unique_ptr<QSignalSpy> spy;
    };
    std::vector<Entry> m_spies;
};

// A state on the simulator's world (which it finds through the environment
// the simulator sets); nothing answers where the strip and the Internet are.
std::unique_ptr<ProvisionPageState> stateOn(const SimulatedWifi &, ProvisionTimings timings = {}) {
    // The strip probe, the Internet probe and the strip's own address share this one loopback port
    // without a listener, so no test depends on a real network.
    const TcpEndpoint nowhere{u"127.0.0.1"_s, closedPort(), 200ms};
    ProvisionDependencies dependencies;
    dependencies.wifi.netshProgram = SimulatedWifi::program();
    dependencies.wifi.commandProgram = u"true"_s;
    dependencies.wifi.stripProbe = nowhere;
    dependencies.wifi.internetProbe = nowhere;
    dependencies.strip.stripAddress = nowhere.host;
    dependencies.strip.stripPort = nowhere.port;
    dependencies.timings = timings;
    // Set after the caller's timings are copied in, which would otherwise overwrite it. The short
    // refresh lets a change of network reach the banner quickly.
    dependencies.timings.ssidRefresh = 100ms;
    return std::make_unique<ProvisionPageState>(std::move(dependencies));
}

// A started screen with the PC on the strip's network, its look followed by a model.
struct StartedScreen {
    // The order matters: the PC joins first, then the state is made, and the model is attached
    // before start(), so it follows the state from its first change.
    explicit StartedScreen(ProvisionTimings timings = {}) {
        joinStrip(wifi);
        state = stateOn(wifi, timings);
        model.setState(state.get());
        state->start();
    }

    // Members are built in this order and destroyed in reverse. The simulator is there before the
    // state looks for it and outlives it, and the model goes before the state it follows.
    SimulatedWifi wifi;
    std::unique_ptr<ProvisionPageState> state;
    ProvisionPageModel model;
};

} // namespace

// Qt Test runs each private slot as a test of its own, and each one builds its own objects. Most
// put a ProvisionPageModel on a real ProvisionPageState in the simulated Wi-Fi world, drive the
// state through its tasks with runTask(), and compare the model's properties and signals
// afterwards.
class ProvisionPageModelTest : public QObject {
    Q_OBJECT

private slots:
    void withoutStateShowsAFreshScreen();
    void followsTheState();
    void choiceOfStripFollowsTheSelection();
    void forgetsAStateThatIsGone();
    void followsOnlyItsCurrentState();
    void logLinesAndTicksAnnounceOnlyWhatTheyChange();
    void onlyTheStepsThatChangeAnnounceThemselves();
    void aNewLookAnnouncesOnlyTheFieldsThatChanged();
    void passwordPrefixIsABuildSettingThatCanBeOverridden();
};

void ProvisionPageModelTest::withoutStateShowsAFreshScreen() {
    ProvisionPageModel model;
    QCOMPARE(fields<bool>(model, Field::Filled), (QList<bool>{true, false, false, false}));
    QCOMPARE(fields<bool>(model, Field::Checked), (QList<bool>{false, false, false, false}));
    QCOMPARE(connectors(model), (QList<bool>{false, false, false}));
    QCOMPARE(fields<bool>(model, Field::Open), (QList<bool>{true, false, false, false}));
    QCOMPARE(fields<bool>(model, Field::Done), (QList<bool>{false, false, false, false}));
    QCOMPARE(fields<ColourRole>(model, Field::BadgeRole),
             (QList<ColourRole>{ColourRole::Primary, ColourRole::Neutral, ColourRole::Neutral,
                                ColourRole::Neutral}));
    QCOMPARE(fields<int>(model, Field::Number), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(model.bannerText(), u"غير متصل بأي شبكة واي فاي"_s);
    QVERIFY(!model.logPanelShown());
    QCOMPARE(model.chosenStripIndex(), -1);
    QCOMPARE(model.focusTarget(), FocusTarget::StripConnectionCard);
    // A full ring: without a state the countdown stands at 60 of 60 seconds.
    QCOMPARE(model.ringValue(), 1.0);
}

void ProvisionPageModelTest::followsTheState() {
    SimulatedWifi wifi;
    joinStrip(wifi);
    auto state = stateOn(wifi);
    ProvisionPageModel model;
    // Attached before setState(), because taking a state must itself be announced.
    Announcements changes(&model);
    model.setState(state.get());
    QCOMPARE(model.state(), state.get());
    QVERIFY(!changes.isEmpty());

    // The SSID refresh reaches the banner.
    state->start();
    QTRY_COMPARE_WITH_TIMEOUT(model.bannerRole(), ColourRole::Success, worldWait);
    QCOMPARE(model.bannerText(), u"متصل الآن بشبكة المشترك: "_s + fsi(stripSsid));

    // The confirmation: busy while it runs, then step 2 opens with a log line.
    changes.clear();
    // Kept from before the task, to show that step 2 was still locked when the confirmation began.
    const QList<bool> cardsBefore = fields<bool>(model, Field::Open);
    auto confirmation = state->_confirmStrip();
    // The task has not been run to its end yet, so _confirmStrip() must raise its busy flag before
    // it returns. If the work began only inside runTask(), this check would fail.
    QVERIFY(!model.confirmStripEnabled());
    runTask(std::move(confirmation));
    QVERIFY(model.confirmStripEnabled());
    QCOMPARE(cardsBefore, (QList<bool>{true, false, false, false}));
    QCOMPARE(fields<bool>(model, Field::Open), (QList<bool>{true, true, false, false}));
    QCOMPARE(fields<bool>(model, Field::Checked), (QList<bool>{true, false, false, false}));
    QVERIFY(model.routerFieldsEnabled());
    QVERIFY(model.logPanelShown());
    QCOMPARE(model.focusTarget(), FocusTarget::RouterCard);
    // The busy flag going on and off and the log panel opening make three already.
    QVERIFY(changes.size() >= 3);

    // Another network: the banner turns to it at the next refresh.
    wifi.addNetwork(u"Home-2.4G"_s, u"GoodPass2024"_s, {6});
    wifi.setJoined(u"Home-2.4G"_s);
    // Primary is the role of a network that is not a strip's, so the banner has read the new name.
    QTRY_COMPARE_WITH_TIMEOUT(model.bannerRole(), ColourRole::Primary, worldWait);

    // A reset empties the log and locks step 2 again.
    state->reset();
    QVERIFY(!model.logPanelShown());
    QCOMPARE(fields<bool>(model, Field::Open), (QList<bool>{true, false, false, false}));
    QCOMPARE(model.focusTarget(), FocusTarget::StripConnectionCard);

    // The eye and the router fields do not touch the look's flags.
    changes.clear();
    state->toggleObscurePass();
    state->setRouterSsid(u"Home"_s);
    QVERIFY(changes.isEmpty());
}

void ProvisionPageModelTest::choiceOfStripFollowsTheSelection() {
    StartedScreen screen;
    const ProvisionPageModel &model = screen.model;
    runTask(screen.state->_confirmStrip());
    QVERIFY(!model.linkEnabled());
    QCOMPARE(model.chosenStripIndex(), -1);

    runTask(screen.state->_search());
    // The simulator has one strip network. The test picks nothing itself: the search chooses the
    // strip it found, and the index is that strip's place in strips().
    QCOMPARE(screen.state->strips(), QStringList{stripSsid});
    QCOMPARE(model.chosenStripIndex(), 0);
    QVERIFY(model.linkEnabled());
    QCOMPARE(fields<bool>(model, Field::Open).last(), true);
    // The router was not verified in this test, yet its badge is filled: filling follows the step
    // reached, not the conditions met.
    QCOMPARE(fields<bool>(model, Field::Filled), (QList<bool>{true, true, true, true}));

    // A reset forgets the found strip and its choice.
    QSignalSpy choices(&model, &ProvisionPageModel::chosenStripIndexChanged);
    screen.state->reset();
    QCOMPARE(model.chosenStripIndex(), -1);
    QCOMPARE(choices.size(), 1);
}

void ProvisionPageModelTest::forgetsAStateThatIsGone() {
    StartedScreen screen;
    const ProvisionPageModel &model = screen.model;
    runTask(screen.state->_confirmStrip());
    QCOMPARE(fields<bool>(model, Field::Open)[1], true);

    Announcements changes(&model);
    QSignalSpy stateChanges(&model, &ProvisionPageModel::stateChanged);
    // This destroys the state through its unique_ptr; it is not ProvisionPageState::reset(), which
    // the other tests call with an arrow. The model must drop its pointer and fall back to the
    // look of a fresh screen.
    screen.state.reset();
    QVERIFY(!changes.isEmpty());
    QCOMPARE(stateChanges.size(), 1);
    QCOMPARE(model.state(), nullptr);
    QCOMPARE(fields<bool>(model, Field::Open), (QList<bool>{true, false, false, false}));
}

void ProvisionPageModelTest::followsOnlyItsCurrentState() {
    StartedScreen screen;
    ProvisionPageModel &model = screen.model;
    ProvisionPageState &first = *screen.state;
    // Not started, so it stays at step 1, which makes the switch visible: step 2 is open in the
    // first state and locked in this one.
    auto second = stateOn(screen.wifi);
    runTask(first._confirmStrip());
    QCOMPARE(fields<bool>(model, Field::Open)[1], true);

    Announcements changes(&model);
    model.setState(second.get());
    QVERIFY(changes.names().contains(u"stateChanged"_s));
    QVERIFY(changes.eachAtMostOnce());
    QCOMPARE(fields<bool>(model, Field::Open)[1], false);
    const qsizetype afterSwitch = changes.size();
    // The first state has a confirmed step to undo, so this reset really changes it, and the model
    // must still stay silent.
    first.reset();
    QCOMPARE(changes.size(), afterSwitch);
}

void ProvisionPageModelTest::logLinesAndTicksAnnounceOnlyWhatTheyChange() {
    ProvisionTimings timings;
    timings.countdownTick = 50ms;
    // The countdown alone: the cloud is never asked.
    timings.claimAttempts = 0;
    StartedScreen screen(timings);
    const ProvisionPageModel &model = screen.model;
    ProvisionPageState *state = screen.state.get();
    // Waits until the banner has settled; otherwise its change could land among the signals
    // counted below.
    QTRY_COMPARE_WITH_TIMEOUT(model.bannerRole(), ColourRole::Success, worldWait);
    Announcements changes(&model);

    // The first line opens the log panel; the next ones change nothing of the look.
    state->_log(u"first line"_s);
    QCOMPARE(changes.names(), QStringList{u"logPanelShownChanged"_s});
    changes.clear();
    state->_log(u"second line"_s);
    QVERIFY2(changes.isEmpty(), qPrintable(changes.names().join(u", "_s)));

    runTask(state->_confirmStrip());
    runTask(state->_search());
    state->_startLinking();
    QCOMPARE(model.ringValue(), 1.0);
    QCOMPARE(model.focusTarget(), FocusTarget::LinkingView);

    // A tick moves the ring and the seconds a screen reader says, nothing else.
    changes.clear();
    QSignalSpy stepChanges(model.steps(), &QAbstractItemModel::dataChanged);
    QSignalSpy ring(&model, &ProvisionPageModel::ringValueChanged);
    // wait() ends with the first tick's signal. The rest of that tick's update finishes before
    // control comes back here, so the second signal is in the list too.
    QVERIFY(ring.wait(worldWait));
    QCOMPARE(changes.names(), (QStringList{u"ringValueChanged"_s, u"secondsLeftTextChanged"_s}));
    QVERIFY(stepChanges.isEmpty());
    // One tick took the countdown from 60 to 59 seconds.
    QCOMPARE(model.ringValue(), 59.0 / 60);
}

void ProvisionPageModelTest::passwordPrefixIsABuildSettingThatCanBeOverridden() {
    ProvisionPageModel model;
    QCOMPARE(model.stripPasswordPrefix(), QString::fromUtf8(BuildSettings::stripPasswordPrefix));
    QVERIFY(model.pairingInstruction().contains(
        u"كلمة مرورها "_s + lri(QString::fromUtf8(BuildSettings::stripPasswordPrefix)) + u" متبوعة"_s));

    QSignalSpy changes(&model, &ProvisionPageModel::stripPasswordPrefixChanged);
    model.setStripPasswordPrefix(u"QW12"_s);
    // Setting the same prefix again must stay silent, hence one signal for two calls.
    model.setStripPasswordPrefix(u"QW12"_s);
    QCOMPARE(changes.size(), 1);
    QVERIFY(
        model.pairingInstruction().contains(u"كلمة مرورها "_s + lri(u"QW12"_s) + u" متبوعة بآخر 7 أحرف"_s));
}

void ProvisionPageModelTest::onlyTheStepsThatChangeAnnounceThemselves() {
    StartedScreen screen;
    const ProvisionPageModel &model = screen.model;
    ProvisionPageState *state = screen.state.get();
    QTRY_COMPARE_WITH_TIMEOUT(model.bannerRole(), ColourRole::Success, worldWait);
    QSignalSpy changes(model.steps(), &QAbstractItemModel::dataChanged);

    // Confirming the strip network changes steps 1 and 2; 3 and 4 stay as they were.
    runTask(state->_confirmStrip());
    // The task may announce a step several times, for instance when it gets busy and when it ends,
    // so the fields are gathered per row.
    QMap<int, QSet<int>> changedFields;
    for (const QList<QVariant> &change : std::as_const(changes)) {
        const int row = change[0].toModelIndex().row();
        // First and last index must be the same row: a range over several steps would also
        // announce steps that did not change.
        QCOMPARE(change[1].toModelIndex().row(), row);
        for (int field : change[2].value<QList<int>>())
            changedFields[row] << field;
    }
    QCOMPARE(changedFields.keys(), (QList<int>{0, 1}));
    // Step 2 goes from empty to filled, from locked to open and from Neutral to Primary. The set
    // is compared whole, so one field too many fails as well.
    QCOMPARE(changedFields[1], (QSet<int>{Field::Filled, Field::Open, Field::BadgeRole}));
    QVERIFY(changedFields[0].contains(Field::Checked));
    QVERIFY(changedFields[0].contains(Field::Activity));
    // Card 1 was open before and stays open once it is done.
    QVERIFY(!changedFields[0].contains(Field::Open));

    // A log line leaves every step as it is.
    changes.clear();
    state->_log(u"one more line"_s);
    QVERIFY(changes.isEmpty());
}

void ProvisionPageModelTest::aNewLookAnnouncesOnlyTheFieldsThatChanged() {
    ProvisionStepList steps;
    QSignalSpy changes(&steps, &QAbstractItemModel::dataChanged);
    StepLooks looks = steps.looks();
    // Handing back the looks just read must announce nothing.
    steps.setLooks(looks);
    QVERIFY(changes.isEmpty());

    looks[2].activity = u"searching"_s;
    looks[2].badgeRole = ColourRole::Primary;
    steps.setLooks(looks);
    steps.setLooks(looks);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].toModelIndex().row(), 2);
    QCOMPARE(changes[0][1].toModelIndex().row(), 2);
    // The fields come in the list's own order, not in the order they were set above, where the
    // activity came first.
    QCOMPARE(changes[0][2].value<QList<int>>(), (QList<int>{Field::BadgeRole, Field::Activity}));
    QCOMPARE(steps.index(2).data(Field::Activity).toString(), u"searching"_s);
    // The number belongs to the row, index 2 plus 1, and a new look leaves it alone.
    QCOMPARE(steps.index(2).data(Field::Number).toInt(), 3);
}

// Runs on a QCoreApplication: the timers, sockets and spies need an event loop but no display.
QTEST_GUILESS_MAIN(ProvisionPageModelTest)
#include "tst_provision_page_model.moc"
