#include "wizard_fixture.h"

#include "provision/provision_action.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString WizardFixture::stripSsid = u"MERAK_TAP_1A2B3C"_s;
const QString WizardFixture::routerSsid = u"Home-2.4G"_s;
const QString WizardFixture::routerKey = u"GoodPass2024"_s;
const QString WizardFixture::offlineSsid = u"Cafe-NoNet"_s;
const QString WizardFixture::fiveGhzSsid = u"Office-5G"_s;

namespace {

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

WizardFixture::WizardFixture()
    : stripPort([this] { return stripPortAlwaysOpen || onStripNetwork(); })
    , internet([this] { return !wifi.joined().isEmpty() && wifi.internetOf(wifi.joined()); })
    , wifiChanges([this] {
        stripPort.update();
        internet.update();
    }) {
    wifiChanges.listen();
    qputenv("RAVLO_WIFI_SIM_NOTIFY", QByteArray::number(wifiChanges.port()));
    wifi.addNetwork(stripSsid, QString(), {11});
    wifi.addNetwork(routerSsid, routerKey, {6, 36});
    wifi.addNetwork(offlineSsid, u"CafePass2024"_s, {1}, false);
    wifi.addNetwork(fiveGhzSsid, u"OfficePass2024"_s, {36});
    wifi.setReadingsUntilJoined(1);
    // Like Windows: a wrong pass phrase is accepted and simply never joins.
    wifi.setWrongKeyAccepted(true);
    strip.listen();
    cloud.listen();
    api = std::make_shared<ApiClient>(ApiClient::Options{cloud.baseUrl(), 2s});

    timings.ssidRefresh = 200ms;
    timings.countdownTick = 15ms;
    timings.countdownSeconds = 60;
    timings.claimPause = 10ms;
    timings.claimAttempts = 20;
}

WizardFixture::~WizardFixture() {
    // The test's state is gone, but an action of it may still wait on a
    // partner (a claim, a reading of the SSID): let each end while the
    // partners still answer, so nothing of this test runs into the next one.
    QTRY_VERIFY_WITH_TIMEOUT(ProvisionAction::running() == 0 && !childProcessesRunning(), 10000);
    qunsetenv("RAVLO_WIFI_SIM_NOTIFY");
}

std::unique_ptr<ProvisionPageState> WizardFixture::makeState(bool start) {
    ProvisionDependencies dependencies;
    dependencies.api = api;
    dependencies.wifi.netshProgram = SimulatedWifi::program();
    dependencies.wifi.commandProgram = m_pages.program();
    dependencies.wifi.stripProbe = TcpEndpoint{u"127.0.0.1"_s, stripPort.port(), 500ms};
    dependencies.wifi.internetProbe = TcpEndpoint{u"127.0.0.1"_s, internet.port(), 500ms};
    dependencies.wifi.joinCheckInterval = joinCheckInterval;
    dependencies.wifi.temporaryDirectory = m_scratch.path();
    dependencies.wifi.netshTimeLimit = netshTimeLimit;
    dependencies.strip.stripAddress = strip.address();
    dependencies.strip.stripPort = stripUnreachable ? closedPort() : strip.port();
    dependencies.strip.connectLimit = 1s;
    dependencies.strip.replyLimit = 300ms;
    dependencies.strip.cloudServerIpv4 = u"203.0.113.7"_s;
    dependencies.timings = timings;
    dependencies.clock = [this] { return clockTime; };
    dependencies.now = [this] { return now; };
    dependencies.journalPath = journalPath;
    dependencies.accountEmail = accountEmail;

    auto state = std::make_unique<ProvisionPageState>(std::move(dependencies));
    m_messages = std::make_unique<QSignalSpy>(state.get(), &ProvisionPageState::snackRequested);
    if (start)
        state->start();
    return state;
}

QStringList WizardFixture::messages() const {
    QStringList texts;
    if (!m_messages)
        return texts;
    for (const QList<QVariant> &message : *m_messages)
        texts << (message.at(1).toBool() ? u"error: "_s : u"success: "_s) + message.at(0).toString();
    return texts;
}

QStringList WizardFixture::openedPages() const {
    return m_pages.openedPages();
}

bool WizardFixture::onStripNetwork() const {
    return wifi.joined().startsWith(u"MERAK_TAP_"_s);
}

int WizardFixture::invocationsStartingWith(const QStringList &words) const {
    int count = 0;
    for (const QStringList &invocation : wifi.invocations()) {
        if (invocation.mid(0, words.size()) == words)
            ++count;
    }
    return count;
}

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
