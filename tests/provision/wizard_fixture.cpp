/*
 * Builds the simulated surroundings a wizard test runs in and brings a page state to the step the
 * test starts from. The constructor fills the air with four networks; a test may then change the
 * settings before makeState() turns them into the state's dependencies. confirmedState() and
 * readyToLink() build on makeState() by running the real actions, so a fault in an early step also
 * fails tests of later ones. Messages are recorded from the latest state made, and the destructor
 * waits for leftover actions before the partners disappear.
 */
#include "wizard_fixture.h"

#include "provision/steps/provision_context.h"
#include "task_result.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString WizardFixture::offlineSsid = u"Cafe-NoNet"_s;
const QString WizardFixture::fiveGhzSsid = u"Office-5G"_s;

namespace {

// Port 0 makes the system pick a free port. The listener closes when the function returns, so
// connecting to that port is refused at once instead of timing out.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

WizardFixture::WizardFixture() {
    wifi.addNetwork(stripSsid, QString(), {11});
    wifi.addNetwork(routerSsid, routerKey, {6, 36});
    wifi.addNetwork(offlineSsid, u"CafePass2024"_s, {1}, false);
    wifi.addNetwork(fiveGhzSsid, u"OfficePass2024"_s, {36});
    // A join shows at the first reading, which keeps tests fast; those that need an unfinished
    // join raise the number.
    wifi.setReadingsUntilJoined(1);
    // Like Windows: a wrong pass phrase is accepted and simply never joins.
    wifi.setWrongKeyAccepted(true);
    api = std::make_shared<ApiClient>(ApiClient::Options{cloud.baseUrl(), 2s});
}

WizardFixture::~WizardFixture() {
    // The test's state is gone, but an action of it may still wait on a
    // partner (a claim, a reading of the SSID): let each end while the
    // partners still answer, so nothing of this test runs into the next one.
    QTRY_VERIFY_WITH_TIMEOUT(ProvisionContext::running() == 0 && !childProcessesRunning(), 10000);
}

// The time limit, journal path and account are copied here, so changing them later does not reach
// this state.
std::unique_ptr<ProvisionPageState> WizardFixture::makeState(bool start) {
    ProvisionDependencies dependencies = this->dependencies();
    dependencies.api = api;
    dependencies.wifi.netshTimeLimit = netshTimeLimit;
    if (stripUnreachable)
        dependencies.strip.stripPort = closedPort();
    // Read through the fixture at each call, so a test can move the time while the state is in
    // use. The fixture must therefore outlive the state.
    dependencies.now = [this] { return now; };
    dependencies.journalPath = journalPath;
    dependencies.accountEmail = accountEmail;

    auto state = std::make_unique<ProvisionPageState>(std::move(dependencies));
    // Connected before start(), so a message sent while starting is caught. A second makeState()
    // replaces the spy and drops the earlier messages.
    m_messages = std::make_unique<QSignalSpy>(state.get(), &ProvisionPageState::messageRequested);
    if (start)
        state->start();
    return state;
}

std::unique_ptr<ProvisionPageState> WizardFixture::confirmedState() {
    wifi.setJoined(stripSsid);
    auto state = makeState();
    runTask(state->_confirmStrip());
    return state;
}

// The clock moves on after each of the three steps. With 10 s a step, the router is verified at
// +10 s, the search runs at +20 s, and the caller gets the state at +30 s.
std::unique_ptr<ProvisionPageState> WizardFixture::readyToLink(std::chrono::seconds eachStep) {
    auto state = confirmedState();
    now = now.addSecs(eachStep.count());
    state->setRouterSsid(routerSsid);
    state->setRouterPassword(routerKey);
    runTask(state->_verifyRouter());
    now = now.addSecs(eachStep.count());
    runTask(state->_search());
    now = now.addSecs(eachStep.count());
    return state;
}

void WizardFixture::stripAcceptsTheSettings() {
    strip.onLine(0, {ScriptedStrip::Action::send("ip_ok\r\n")});
    strip.onLine(1, {ScriptedStrip::Action::send("connect_ok\r\n")});
}

QStringList WizardFixture::messages() const {
    QStringList texts;
    if (!m_messages)
        return texts;
    // The signal carries the text first and the error flag second.
    for (const QList<QVariant> &message : *m_messages)
        texts << (message.at(1).toBool() ? u"error: "_s : u"success: "_s) + message.at(0).toString();
    return texts;
}

// Drops the message left by confirmedState(); with no messages at all the result is simply empty.
QStringList WizardFixture::messagesAfterConfirm() const {
    return messages().mid(1);
}

// Call this before the action that asks. Each opening of the dialog uses up one answer in order;
// once they run out, the dialog stays open.
void WizardFixture::answerDialogs(ProvisionPageState &state, QList<std::optional<bool>> answers) {
    ChoiceRequest *dialog = state.warnDialog();
    auto pending = std::make_shared<QList<std::optional<bool>>>(std::move(answers));
    QObject::connect(dialog, &ChoiceRequest::openChanged, dialog, [dialog, pending] {
        if (!dialog->isOpen() || pending->isEmpty())
            return;
        const std::optional<bool> answer = pending->takeFirst();
        // Answered from the event loop, as a user's click would be.
        QMetaObject::invokeMethod(
            dialog,
            [dialog, answer] {
                // Tests whether there is an answer, not its value: an empty one closes the dialog
                // without a choice, while false presses cancel.
                if (!answer)
                    dialog->dismiss();
                else if (*answer)
                    dialog->confirm();
                else
                    dialog->cancel();
            },
            Qt::QueuedConnection);
    });
}
