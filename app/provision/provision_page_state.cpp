#include "provision_page_state.h"

#include "cloud/api_client_handle.h"
#include "common/bidi_isolate.h"
#include "provision/router_input_review.h"
#include "provision/steps/link_waiting_step.h"
#include "provision/steps/router_verification_step.h"
#include "provision/steps/settings_sending_step.h"
#include "provision/steps/strip_connection_step.h"
#include "provision/steps/strip_search_step.h"
#include "provision/steps/unexpected_failure.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

ProvisionDependencies &ProvisionDependencies::appDefaults() {
    static ProvisionDependencies defaults;
    return defaults;
}

ProvisionPageState::ProvisionPageState(QObject *parent)
    : ProvisionPageState(ProvisionDependencies::appDefaults(), parent) {}

ProvisionPageState::ProvisionPageState(ProvisionDependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_wifi(std::make_shared<WifiWindowsService>(m_dependencies.wifi))
    , m_service(std::make_shared<ProvisionKorinService>(m_dependencies.strip))
    , m_secondsLeft(m_dependencies.timings.countdownSeconds)
    , m_warnDialog(new ChoiceRequest(this))
    , m_networks(new VisibleNetworkList(this)) {
    m_openedAt = m_dependencies.now();
    m_claimRoute = new ClaimRoute(this);
    connect(m_claimRoute, &ClaimRoute::changed, this, &ProvisionPageState::claimNetworkChanged);
    m_ssidTimer.setInterval(m_dependencies.timings.ssidRefresh);
    connect(&m_ssidTimer, &QTimer::timeout, this, [this] { _refreshSsid(); });
    m_linkTimer.setInterval(m_dependencies.timings.countdownTick);
    connect(&m_linkTimer, &QTimer::timeout, this, &ProvisionPageState::countdownTick);
    for (const auto stageSignal : {&ProvisionPageState::phaseChanged, &ProvisionPageState::stepChanged,
                                   &ProvisionPageState::routerOkChanged})
        connect(this, stageSignal, this, &ProvisionPageState::followStage);
}

ProvisionPageState::~ProvisionPageState() {
    dispose();
}

ApiClientHandle *ProvisionPageState::client() const {
    return m_client;
}

void ProvisionPageState::setClient(ApiClientHandle *client) {
    m_client = client;
    m_dependencies.api = client ? client->client() : nullptr;
    m_dependencies.accountEmail = client ? client->accountEmail() : QString();
}

void ProvisionPageState::start() {
    if (m_shown || m_disposed)
        return;
    m_shown = true;
    _refreshSsid();
    m_ssidTimer.start();
}

void ProvisionPageState::dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    m_shown = false;
    // The text fields are released with the views; then the timers, countdown first.
    m_linkTimer.stop();
    m_ssidTimer.stop();
    // A question still open is answered "none", so its action can end.
    m_warnDialog->dismiss();
    // A join under way must not leave the router profile, with its pass
    // phrase, behind: the program may end before the join's own clean-up.
    m_wifi->cleanUpJoinsNow();
    m_claimRoute->end();
}

void ProvisionPageState::setClaimThroughRouter(bool allowed) {
    if (allowed == m_claimThroughRouter)
        return;
    m_claimThroughRouter = allowed;
    emit claimThroughRouterChanged();
}

std::optional<ClaimRoute::Router> ProvisionPageState::claimRouter() const {
    // Never a router that was not proved to reach the Internet: the strip could not be online through it
    // either.
    if (!m_claimThroughRouter || !m_sentRouterReachedInternet || !routerOk() ||
        routerSsidInUse() != m_sentRouterSsid)
        return std::nullopt;
    return ClaimRoute::Router{m_sentRouterSsid, m_routerPassword};
}

QStringList ProvisionPageState::strips() const {
    QStringList ssids;
    for (const StripNetwork &strip : m_strips)
        ssids << strip.ssid;
    return ssids;
}

QString ProvisionPageState::recordedRouterKey(const QString &ssid, const QString &password) {
    return ssid + QChar(u'\0') + password;
}

QString ProvisionPageState::routerSsidInUse() const {
    return ssidInUse(m_routerSsid, m_networks->scanned());
}

bool ProvisionPageState::routerOk() const {
    return m_verifiedKey && *m_verifiedKey == recordedRouterKey(routerSsidInUse(), m_routerPassword);
}

void ProvisionPageState::setRouterSsid(const QString &text) {
    if (text == m_routerSsid)
        return;
    const bool wasOk = routerOk();
    m_routerSsid = text;
    emit routerSsidChanged();
    if (routerOk() != wasOk)
        emit routerOkChanged();
}

void ProvisionPageState::setRouterPassword(const QString &text) {
    if (text == m_routerPassword)
        return;
    const bool wasOk = routerOk();
    m_routerPassword = text;
    emit routerPasswordChanged();
    if (routerOk() != wasOk)
        emit routerOkChanged();
}

void ProvisionPageState::setVerifiedKey(const std::optional<QString> &key, std::optional<RouterProof> proof) {
    const bool wasOk = routerOk();
    const bool proofDiffers = proof != m_routerProof;
    m_verifiedKey = key;
    m_routerProof = key ? proof : std::nullopt;
    if (proofDiffers)
        emit routerProofChanged();
    if (routerOk() != wasOk)
        emit routerOkChanged();
}

StepActivity ProvisionPageState::stepActivity(int card) const {
    if (card < 1 || card > int(m_stepActivities.size()))
        return {};
    return m_stepActivities[card - 1];
}

void ProvisionPageState::setStepActivity(int card, const StepActivity &activity) {
    if (card < 1 || card > int(m_stepActivities.size()) || m_stepActivities[card - 1] == activity)
        return;
    m_stepActivities[card - 1] = activity;
    emit stepActivitiesChanged();
}

void ProvisionPageState::toggleObscurePass() {
    m_obscurePass = !m_obscurePass;
    emit obscurePassChanged();
}

void ProvisionPageState::selectStrip(int index) {
    if (index < 0 || index >= m_strips.size())
        return;
    setStrips(m_strips, m_strips[index]);
}

void ProvisionPageState::openWifiSettings() {
    m_wifi->openWifiSettings();
}

void ProvisionPageState::setPhase(ProvisionPhase phase) {
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

void ProvisionPageState::setStep(int step) {
    if (step == m_step)
        return;
    m_step = step;
    emit stepChanged();
}

void ProvisionPageState::setBusy(bool &flag, bool busy, int card, void (ProvisionPageState::*announce)()) {
    if (busy == flag)
        return;
    flag = busy;
    setStepActivity(card, {});
    emit(this->*announce)();
}

void ProvisionPageState::setConfirming(bool busy) {
    setBusy(m_confirming, busy, 1, &ProvisionPageState::confirmingChanged);
}

void ProvisionPageState::setVerifying(bool busy) {
    setBusy(m_verifying, busy, 2, &ProvisionPageState::verifyingChanged);
}

void ProvisionPageState::setSearching(bool busy) {
    setBusy(m_searching, busy, 3, &ProvisionPageState::searchingChanged);
}

void ProvisionPageState::setSending(bool busy) {
    setBusy(m_sending, busy, 4, &ProvisionPageState::sendingChanged);
}

void ProvisionPageState::setStrips(QList<StripNetwork> strips, std::optional<StripNetwork> selected) {
    const bool stripsDiffer = strips != m_strips;
    const bool selectionDiffers = selected != m_selectedStrip;
    m_strips = std::move(strips);
    m_selectedStrip = std::move(selected);
    if (stripsDiffer)
        emit stripsChanged();
    if (selectionDiffers)
        emit selectedStripChanged();
}

void ProvisionPageState::setSecondsLeft(int seconds) {
    if (seconds == m_secondsLeft)
        return;
    m_secondsLeft = seconds;
    emit secondsLeftChanged();
}

void ProvisionPageState::setLinkTimedOut(bool timedOut) {
    if (timedOut == m_linkTimedOut)
        return;
    m_linkTimedOut = timedOut;
    emit linkTimedOutChanged();
}

void ProvisionPageState::setCurrentSsid(const std::optional<QString> &ssid) {
    if (ssid == m_currentSsid)
        return;
    m_currentSsid = ssid;
    emit currentSsidChanged();
}

void ProvisionPageState::_log(const QString &text) {
    if (!m_shown)
        return;
    m_log.append(m_dependencies.clock(), text);
    emit logsChanged();
    emit logLineAdded();
}

void ProvisionPageState::showMessage(const QString &text, bool error) {
    if (!m_shown)
        return;
    emit messageRequested(text, error);
}

QCoro::Task<> ProvisionPageState::_copyLogs() {
    QGuiApplication::clipboard()->setText(logText());
    showMessage(QStringLiteral("تم نسخ السجل — أرسله لنا لفحص المشكلة"), false);
    co_return;
}

void ProvisionPageState::_reset() {
    clearStripProgress();
    setVerifiedKey(std::nullopt, std::nullopt);
    setRouterSsid(QString());
    setRouterPassword(QString());
    if (!m_log.isEmpty()) {
        m_log.clear();
        emit logsChanged();
    }
}

void ProvisionPageState::clearStripProgress() {
    m_linkTimer.stop();
    m_claimRoute->end();
    setPhase(ProvisionPhase::wizard);
    setStep(1);
    m_stripSsid.clear();
    setStrips({}, std::nullopt);
    setSecondsLeft(m_dependencies.timings.countdownSeconds);
    setLinkTimedOut(false);
    m_stageClock.clear();
}

QCoro::Task<> ProvisionPageState::_refreshSsid() {
    // A reading still under way (a slow netsh) is not joined by another one.
    if (m_readingSsid)
        co_return;
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    m_readingSsid = true;
    const std::optional<QString> ssid = co_await context.wifi->currentSsid();
    if (self)
        self->m_readingSsid = false;
    if (self && self->isShown())
        self->setCurrentSsid(ssid);
}

QCoro::Task<> ProvisionPageState::_confirmStrip() {
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    const std::shared_ptr<StepReporter> reporter = cardReporter(1);
    // The first confirmation starts the provisioning's clock.
    m_stageClock.enter(currentStage(), m_dependencies.now());
    setConfirming(true);
    reporter->showActivity(QStringLiteral("فحص الواي فاي في هذا الكمبيوتر..."));
    std::optional<StripConnection> connection;
    try {
        connection = co_await connectToStrip(context, reporter);
    } catch (...) {
        reportUnexpectedFailure("confirming the strip network", std::current_exception());
    }
    if (!self || !self->isShown())
        co_return;
    if (connection)
        self->applyStripConnection(*connection);
    self->setConfirming(false);
}

void ProvisionPageState::applyStripConnection(const StripConnection &connection) {
    m_stripSsid = connection.ssid;
    _log(connection.logLine);
    setStep(2);
    showMessage(connection.message, false);
}

QCoro::Task<> ProvisionPageState::_search() {
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    const std::shared_ptr<StepReporter> reporter = cardReporter(3);
    setSearching(true);
    reporter->showActivity(QStringLiteral("التأكد من الاتصال بشبكة المشترك..."));
    setStrips(QList<StripNetwork>(), std::nullopt);
    std::optional<FoundStrip> found;
    try {
        found = co_await searchForStrip(context, reporter, m_stripSsid);
    } catch (...) {
        reportUnexpectedFailure("searching for the strip", std::current_exception());
    }
    if (!self || !self->isShown())
        co_return;
    if (found)
        self->applyFoundStrip(*found);
    self->setSearching(false);
}

void ProvisionPageState::applyFoundStrip(const FoundStrip &found) {
    setStrips(QList<StripNetwork>(1, found.strip), found.strip);
    if (m_step < 4)
        setStep(4);
    _log(found.logLine);
}

QCoro::Task<> ProvisionPageState::_link() {
    if (!m_selectedStrip)
        co_return;
    // The fields as they are now, not the verified pair: the link button does not wait for it.
    const QString ssid = routerSsidInUse();
    const QString password = m_routerPassword;
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    const std::shared_ptr<StepReporter> reporter = cardReporter(4);
    m_sentRouterSsid = ssid;
    m_sentRouterReachedInternet = routerOk() && m_routerProof == RouterProof::verified;
    setSending(true);
    reporter->showActivity(QStringLiteral("إرسال الإعدادات إلى المشترك..."));
    std::optional<SentSettings> sent;
    try {
        sent = co_await sendSettings(context, reporter, ssid, password);
    } catch (...) {
        reportUnexpectedFailure("sending the settings to the strip", std::current_exception());
    }
    if (!self || !self->isShown())
        co_return;
    if (sent)
        self->applySentSettings(*sent);
    self->setSending(false);
}

void ProvisionPageState::applySentSettings(const SentSettings &sent) {
    if (sent.accepted)
        _startLinking();
    else if (sent.attemptFailed)
        failAttempt(sent.message);
    else
        showMessage(sent.message);
}

void ProvisionPageState::failAttempt(const QString &message) {
    recordOutcome(ProvisionOutcome::failed, message);
    showMessage(message);
}

QString ProvisionPageState::_autoSerial() const {
    return serialOf(m_selectedStrip);
}

QString ProvisionPageState::serialOf(const std::optional<StripNetwork> &strip) {
    // Anchored at the true end: "$" would also match before a final line feed.
    static const QRegularExpression serialPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{6,12}")));
    const QString ssid = strip ? strip->ssid : QString();
    if (!ssid.startsWith(stripSsidPrefix))
        return {};
    const QString serial = ssid.mid(stripSsidPrefix.size());
    return serialPattern.match(serial).hasMatch() ? serial : QString();
}

void ProvisionPageState::_startLinking() {
    const QString serial = _autoSerial();
    if (serial.isEmpty()) {
        // The strip took the settings, so the attempt is kept before the wizard starts over.
        failAttempt(
            QStringLiteral("تعذّر قراءة الرقم التسلسلي من اسم شبكة المشترك — أعد المحاولة من البداية"));
        _reset();
        return;
    }
    m_linkTimer.stop();
    setPhase(ProvisionPhase::linking);
    setSecondsLeft(m_dependencies.timings.countdownSeconds);
    setLinkTimedOut(false);
    m_linkTimer.start();
    _pollLink(serial);
    const QPointer<ProvisionPageState> self(this);
    m_claimRoute->begin(context(), cardReporter(0), claimRouter(), [self] {
        return self && self->isShown() && self->phase() == ProvisionPhase::linking;
    });
}

void ProvisionPageState::countdownTick() {
    if (!m_shown)
        return;
    if (m_secondsLeft > 1) {
        setSecondsLeft(m_secondsLeft - 1);
        return;
    }
    m_linkTimer.stop();
    m_claimRoute->end();
    setSecondsLeft(0);
    setLinkTimedOut(true);
    recordOutcome(ProvisionOutcome::timedOut);
}

QCoro::Task<> ProvisionPageState::_pollLink(QString serial) {
    const QPointer<ProvisionPageState> self(this);
    const auto waiting = [self] {
        return self && self->isShown() && self->phase() == ProvisionPhase::linking;
    };
    const LinkWait wait = co_await waitUntilOnline(context(), cardReporter(0), serial, waiting);
    if (!self || !self->isShown())
        co_return;
    self->applyLinkWait(wait);
}

void ProvisionPageState::applyLinkWait(const LinkWait &wait) {
    if (wait.end == LinkWait::End::stopped)
        return;
    // Another run may have ended the linking already; it was recorded then.
    const bool wasLinking = m_phase == ProvisionPhase::linking;
    m_linkTimer.stop();
    m_claimRoute->end();
    if (wait.end == LinkWait::End::online) {
        setPhase(ProvisionPhase::done);
        if (wasLinking)
            recordOutcome(ProvisionOutcome::linked);
        return;
    }
    setPhase(ProvisionPhase::wizard);
    if (wasLinking)
        recordOutcome(ProvisionOutcome::failed, wait.failure);
    showMessage(wait.failure);
}

QCoro::Task<> ProvisionPageState::_verifyRouter() {
    const QString ssid = m_routerSsid.trimmed();
    if (ssid.isEmpty()) {
        showMessage(QStringLiteral("أدخل اسم شبكة الراوتر"));
        co_return;
    }
    const QString password = m_routerPassword;
    // WPA2 pass phrases have at least 8 characters; an empty one means an open network.
    if (password.size() >= 1 && password.size() <= 7) {
        showMessage(QStringLiteral("كلمة مرور ") + bidiLeftToRight(QStringLiteral("WPA2")) +
                    QStringLiteral(" لا تقل عن 8 أحرف — راجع البيانات"));
        co_return;
    }
    if (m_verifiedKey == recordedRouterKey(routerSsidInUse(), password))
        co_return;

    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    const std::shared_ptr<StepReporter> reporter = cardReporter(2);
    if (!co_await reviewRouterInput(self))
        co_return;
    // The review may have fixed the fields; from here on they are taken as they now stand.
    if (!self || !self->isShown() || self->routerOk())
        co_return;
    self->setVerifying(true);
    reporter->showActivity(QStringLiteral("البحث عن شبكة الراوتر بين الشبكات القريبة..."));
    std::optional<RouterVerification> verification;
    try {
        verification =
            co_await verifyRouterPair(context, reporter, self->routerSsid(), self->routerPassword());
    } catch (...) {
        reportUnexpectedFailure("verifying the router", std::current_exception());
    }
    if (!self || !self->isShown())
        co_return;
    if (!verification) {
        self->setVerifying(false);
        co_return;
    }
    self->applyRouterVerification(*verification);
    try {
        co_await returnToStripNetwork(context, reporter, self->stripSsid());
    } catch (...) {
        reportUnexpectedFailure("verifying the router", std::current_exception());
    }
    if (self && self->isShown())
        self->setVerifying(false);
}

void ProvisionPageState::applyRouterVerification(const RouterVerification &verification) {
    setVerifiedKey(recordedRouterKey(verification.ssid, verification.password), verification.proof);
    if (!verification.message.isEmpty())
        showMessage(verification.message, verification.messageIsError);
}
