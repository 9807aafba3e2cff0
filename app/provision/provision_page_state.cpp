/*
 * Drives the provisioning of one strip after another through the wizard, linking and done phases.
 * A card's action sets its busy flag, awaits a step with a context and a reporter, and hands the
 * outcome to an apply method, which changes the state through setters that signal real changes.
 * Once the strip accepts the settings, a countdown, the polling for the link and the claim route
 * run side by side, and the attempt's outcome goes to the journal. A coroutine can outlive the
 * screen, so after an await it checks a weak pointer before touching it again.
 */
#include "provision_page_state.h"

#include "build_settings.h"
#include "cloud/api_client_handle.h"
#include "common/bidi_isolate.h"
#include "common/provision_texts.h"
#include "journal/provision_journal.h"
#include "provision/provision_record.h"
#include "provision/router_input_review.h"
#include "provision/steps/link_waiting_step.h"
#include "provision/steps/router_verification_step.h"
#include "provision/steps/settings_sending_step.h"
#include "provision/steps/strip_connection_step.h"
#include "provision/steps/strip_search_step.h"
#include "provision/steps/unexpected_failure.h"
#include "provision/support_report_saving.h"
#include "support/save_path_suggestion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUuid>
#include <QtDebug>

ProvisionDependencies &ProvisionDependencies::appDefaults() {
    // Built at the first call and then shared. A page copies it when constructed, so a later
    // change through the reference reaches new pages but not existing ones.
    static ProvisionDependencies defaults;
    return defaults;
}

ProvisionPageState::ProvisionPageState(QObject *parent)
    : ProvisionPageState(ProvisionDependencies::appDefaults(), parent) {}

// The parameter is moved from at once, so the services and the countdown read m_dependencies
// instead. That member must stay declared before them in the class, since members are initialised
// in declaration order.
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
    // currentStage() is derived from the phase, the step and routerOk(), so a change of any of the
    // three must reach the stage clock.
    for (const auto stageSignal : {&ProvisionPageState::phaseChanged, &ProvisionPageState::stepChanged,
                                   &ProvisionPageState::routerOkChanged})
        connect(this, stageSignal, this, &ProvisionPageState::followStage);
    for (const auto linkingSignal :
         {&ProvisionPageState::phaseChanged, &ProvisionPageState::linkTimedOutChanged})
        connect(this, linkingSignal, this, &ProvisionPageState::leavingAsksChanged);
}

ProvisionPageState::~ProvisionPageState() {
    // dispose() returns at once when it has already run, so closing the screen first and
    // destroying it later records the outcome once.
    dispose();
}

ApiClientHandle *ProvisionPageState::client() const {
    return m_client;
}

void ProvisionPageState::setClient(ApiClientHandle *client) {
    // A null client clears both the API and the account. context() copies the API when it is
    // called, so a step already running keeps the one it was started with.
    m_client = client;
    m_dependencies.api = client ? client->client() : nullptr;
    m_dependencies.accountEmail = client ? client->accountEmail() : QString();
}

void ProvisionPageState::start() {
    // Works once: a second call, or one after dispose(), does nothing. The first reading is made
    // directly because the timer fires only after a full interval.
    if (m_shown || m_disposed)
        return;
    m_shown = true;
    _refreshSsid();
    m_ssidTimer.start();
}

void ProvisionPageState::dispose() {
    if (m_disposed)
        return;
    // The flags change before anything else. With m_shown false, _log() and showMessage() do
    // nothing, so the outcome recorded while closing reaches the journal without signalling views
    // that are going away.
    m_disposed = true;
    m_shown = false;
    // Closed during the linking: the strip holds the settings and the journal says how it was left.
    if (m_phase == ProvisionPhase::linking && !m_linkTimedOut)
        recordOutcome(ProvisionOutcome::closed);
    // The text fields are released with the views; then the timers, countdown first.
    m_linkTimer.stop();
    m_ssidTimer.stop();
    // A question still open is answered "none", so its action can end.
    m_warnDialog->dismiss();
    // A join under way must not leave the router profile, with its pass
    // phrase, behind: the program may end before the join's own clean-up,
    // and finishes this one first.
    m_wifi->cleanUpJoins();
    // Ended here as well as in the linking's own endings, because the screen can close while the
    // claim route is still under way.
    m_claimRoute->end();
}

void ProvisionPageState::setClaimThroughRouter(bool allowed) {
    if (allowed == m_claimThroughRouter)
        return;
    m_claimThroughRouter = allowed;
    emit claimThroughRouterChanged();
}

// Gives the router only while the fields still stand for what was sent. Editing the name or the
// password after linking was pressed makes routerOk() false, and the claim route then gets none.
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
    // The null character keeps the two parts apart. Without it, the name "ab" with password "c"
    // and the name "a" with password "bc" would give the same key.
    return ssid + QChar(u'\0') + password;
}

QString ProvisionPageState::routerSsidInUse() const {
    // The typed name is resolved against the last scan, so the result can change without an edit.
    // Use this, not m_routerSsid, wherever a name is compared with the recorded pair.
    return ssidInUse(m_routerSsid, m_networks->scanned());
}

bool ProvisionPageState::routerOk() const {
    // Derived at each call and never stored: an edit makes it false, and typing the recorded pair
    // again makes it true without another check.
    return m_verifiedKey && *m_verifiedKey == recordedRouterKey(routerSsidInUse(), m_routerPassword);
}

void ProvisionPageState::setRouterSsid(const QString &text) {
    if (text == m_routerSsid)
        return;
    // Read before the field changes, because routerOk() follows the field; afterwards the old
    // answer could no longer be had and a change would go unannounced.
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
    // A proof is not kept without a key. Both members are stored before the first signal, so a
    // listener reads a key and a proof that belong together.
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
    // Cards count from 1. The linking uses reporters for card 0, whose activities are dropped here
    // while their log lines are still kept.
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
    // An index outside the list is ignored and the selection stays as it was, for instance when
    // the list was emptied by a new search.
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

// Shared by the four busy setters. The card's activity is cleared both when the action starts and
// when it ends, so a line from the last run does not show up in the next one.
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
    // Both comparisons come before the moves, and both members are stored before the first signal.
    // A listener of stripsChanged thus never sees the new list with the old selection.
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
    // Lines that arrive before start() or after dispose() are dropped, not kept for later.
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
    // The key goes first: routerOk() is then false already, so emptying the two fields does not
    // announce routerOkChanged again.
    setVerifiedKey(std::nullopt, std::nullopt);
    setRouterSsid(QString());
    setRouterPassword(QString());
    if (!m_log.isEmpty()) {
        m_log.clear();
        emit logsChanged();
    }
}

// Shared by _reset() and _nextStrip(). It leaves the router fields, their recorded pair and the
// log alone; clearing those is up to _reset().
void ProvisionPageState::clearStripProgress() {
    m_linkTimer.stop();
    m_claimRoute->end();
    // Leaving the linking phase also makes the waiting check of a _pollLink() still under way
    // false.
    setPhase(ProvisionPhase::wizard);
    setStep(1);
    m_stripSsid.clear();
    setStrips({}, std::nullopt);
    setSecondsLeft(m_dependencies.timings.countdownSeconds);
    setLinkTimedOut(false);
    // From here on followStage() does nothing until the next _confirmStrip() starts the clock
    // again.
    m_stageClock.clear();
}

QCoro::Task<> ProvisionPageState::_refreshSsid() {
    // A reading still under way (a slow netsh) is not joined by another one.
    if (m_readingSsid)
        co_return;
    const QPointer<ProvisionPageState> self(this);
    // The context shares ownership of the Wi-Fi service, so the service outlives the await even if
    // the screen is destroyed meanwhile.
    const ProvisionContext context = this->context();
    m_readingSsid = true;
    const std::optional<QString> ssid = co_await context.wifi->currentSsid();
    if (self)
        self->m_readingSsid = false;
    if (self && self->isShown())
        self->setCurrentSsid(ssid);
}

template <typename Outcome, typename Step>
QCoro::Task<> ProvisionPageState::runCardAction(CardAction action, Step step,
                                                void (ProvisionPageState::*apply)(const Outcome &),
                                                SettleStep settle) {
    // The order matters: busy, first activity, step, apply, settle, not busy. The arguments are
    // taken by value and live in the coroutine, so they stay valid over the awaits.
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    const std::shared_ptr<StepReporter> reporter = cardReporter(action.card);
    (this->*action.setBusy)(true);
    // Must follow the busy setter, which clears the card's activity and would wipe this line.
    reporter->showActivity(action.firstActivity);
    // Stays empty when the step throws. The apply method is then skipped, but the flow still
    // reaches the end and clears the busy flag; an escaping exception would leave the card busy.
    std::optional<Outcome> outcome;
    try {
        outcome = co_await step(context, reporter);
    } catch (...) {
        reportUnexpectedFailure(action.name, std::current_exception());
    }
    // Returns without clearing the busy flag: the screen is gone or closed, and its members must
    // not be touched.
    if (!self || !self->isShown())
        co_return;
    if (outcome) {
        (self->*apply)(*outcome);
        if (settle) {
            try {
                // Runs after the outcome was applied and while the card is still busy. If it
                // throws, the applied outcome stays.
                co_await settle(context, reporter);
            } catch (...) {
                reportUnexpectedFailure(action.name, std::current_exception());
            }
            if (!self || !self->isShown())
                co_return;
        }
    }
    (self->*action.setBusy)(false);
}

template <typename Outcome, typename Step>
QCoro::Task<> ProvisionPageState::runCardAction(CardAction action, Step step,
                                                void (ProvisionPageState::*apply)(const Outcome &)) {
    // An empty SettleStep tests false, so the settling part is skipped. This overload is no
    // coroutine itself; it hands on the other one's task.
    return runCardAction(std::move(action), std::move(step), apply, SettleStep());
}

// The actions name their steps before awaiting them: GCC 12 destroys a lambda
// handed to a coroutine as a temporary of the co_await expression twice (here
// its captured strings were freed under the screen's own).

QCoro::Task<> ProvisionPageState::_confirmStrip() {
    // The first confirmation starts the provisioning's clock.
    m_stageClock.enter(currentStage(), m_dependencies.now());
    const CardAction confirming{1, &ProvisionPageState::setConfirming,
                                QStringLiteral("فحص الواي فاي في هذا الكمبيوتر..."),
                                "confirming the strip network"};
    // Outcome is deduced from the apply method's parameter, so the step must yield that very type,
    // here a StripConnection.
    co_await runCardAction(confirming, connectToStrip, &ProvisionPageState::applyStripConnection);
}

void ProvisionPageState::applyStripConnection(const StripConnection &connection) {
    m_stripSsid = connection.ssid;
    _log(connection.logLine);
    // Goes to step 2 from a later step too, when the strip is confirmed again. The recorded router
    // pair and the selected strip are left as they are.
    setStep(2);
    showMessage(connection.message, false);
}

QCoro::Task<> ProvisionPageState::_search() {
    // The old result goes before the search starts. If the search finds nothing or fails, no strip
    // is selected, and _link() returns at once.
    setStrips(QList<StripNetwork>(), std::nullopt);
    const QString confirmedSsid = m_stripSsid;
    const CardAction searching{3, &ProvisionPageState::setSearching,
                               QStringLiteral("التأكد من الاتصال بشبكة المشترك..."),
                               "searching for the strip"};
    const auto search = [confirmedSsid](ProvisionContext context, std::shared_ptr<StepReporter> reporter) {
        return searchForStrip(std::move(context), std::move(reporter), confirmedSsid);
    };
    co_await runCardAction(searching, search, &ProvisionPageState::applyFoundStrip);
}

void ProvisionPageState::applyFoundStrip(const FoundStrip &found) {
    // The strip found is also selected, so linking can follow without a choice in the list.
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
    m_sentRouterSsid = ssid;
    // Fixed at the moment of sending, because the fields can be edited during the linking.
    // claimRouter() later checks both this and the name sent.
    m_sentRouterReachedInternet = routerOk() && m_routerProof == RouterProof::verified;
    // One id per attempt: the unconfirmed entry and the one that later closes it share it. Linking
    // again creates a new id.
    m_journalId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const CardAction sending{4, &ProvisionPageState::setSending,
                             QStringLiteral("إرسال الإعدادات إلى المشترك..."),
                             "sending the settings to the strip"};
    const auto send = [ssid, password](ProvisionContext context, std::shared_ptr<StepReporter> reporter) {
        return sendSettings(std::move(context), std::move(reporter), ssid, password);
    };
    co_await runCardAction(sending, send, &ProvisionPageState::applySentSettings);
}

void ProvisionPageState::applySentSettings(const SentSettings &sent) {
    // Three results: accepted settings are recorded and start the linking, a failed attempt is
    // recorded and shown, and anything else is shown without a journal entry.
    if (sent.accepted) {
        // The strip holds the customer's Wi-Fi now: the journal has it before the linking can be cut short.
        recordOutcome(ProvisionOutcome::unconfirmed);
        _startLinking();
    } else if (sent.attemptFailed)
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
    // No strip gives an empty name and so an empty serial. _startLinking() takes an empty serial
    // as a failed attempt.
    const QString ssid = strip ? strip->ssid : QString();
    if (!ssid.startsWith(stripSsidPrefix))
        return {};
    const QString serial = ssid.mid(stripSsidPrefix.size());
    // The whole rest of the name must be 6 to 12 hexadecimal digits: "A1B2C3" is accepted, while
    // "A1B2C" is too short and "A1B2G3" has a letter outside A to F.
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
    // Stopped while the count and the time-out flag are set anew, so a retry starts with a full
    // first interval.
    m_linkTimer.stop();
    setPhase(ProvisionPhase::linking);
    // A retry stays in the linking phase: the clock held at the time-out goes on.
    followStage();
    setSecondsLeft(m_dependencies.timings.countdownSeconds);
    setLinkTimedOut(false);
    m_linkTimer.start();
    // Not awaited: a QCoro task starts at once and goes on by itself. The serial is passed by
    // value because this function returns long before the polling ends.
    _pollLink(serial);
    const QPointer<ProvisionPageState> self(this);
    // The router is read once, at this point; edits made later do not reach a claim route already
    // begun. The callback holds the screen weakly and turns false once the linking phase is left.
    m_claimRoute->begin(context(), cardReporter(0), claimRouter(), [self] {
        return self && self->isShown() && self->phase() == ProvisionPhase::linking;
    });
}

QCoro::Task<> ProvisionPageState::_confirmLeave() {
    if (!leavingAsks()) {
        emit leaveConfirmed();
        co_return;
    }
    const QPointer<ProvisionPageState> self(this);
    // A dismissed question gives an empty answer, which does not equal true, so no leaveConfirmed
    // follows when dispose() closes the dialog.
    const std::optional<bool> answer = co_await m_warnDialog->ask(
        QStringLiteral("الربط لم يكتمل بعد"),
        QStringLiteral("المشترك أخذ بيانات الواي فاي والسيرفر لم يؤكد اتصاله بعد. إن أغلقت الآن فقد يبقى غير "
                       "مربوط بالحساب، وتُحفظ العملية في السجل على أنها لم تتأكد."),
        QStringLiteral("الإغلاق على أي حال"), QStringLiteral("انتظار الربط"));
    // The linking may have ended while the question was open: leaving is then fine as asked.
    if (self && answer == true)
        emit self->leaveConfirmed();
}

void ProvisionPageState::countdownTick() {
    if (!m_shown)
        return;
    // A count of 2 goes to 1, and the tick at 1 ends the countdown. Started with 60, it times out
    // at the 60th tick, not one later.
    if (m_secondsLeft > 1) {
        setSecondsLeft(m_secondsLeft - 1);
        return;
    }
    m_linkTimer.stop();
    m_claimRoute->end();
    setSecondsLeft(0);
    // The phase stays linking, so the polling goes on and a strip that comes online late still
    // leads to done. dispose() reads this flag so as not to record a timed-out linking as closed.
    setLinkTimedOut(true);
    recordOutcome(ProvisionOutcome::timedOut);
}

QCoro::Task<> ProvisionPageState::_pollLink(QString serial) {
    const QPointer<ProvisionPageState> self(this);
    // Asks for the phase and not for the countdown, which is why running out of time does not stop
    // the polling.
    const auto waiting = [self] {
        return self && self->isShown() && self->phase() == ProvisionPhase::linking;
    };
    const LinkWait wait = co_await waitUntilOnline(context(), cardReporter(0), serial, waiting);
    if (!self || !self->isShown())
        co_return;
    self->applyLinkWait(wait);
}

void ProvisionPageState::applyLinkWait(const LinkWait &wait) {
    // The wait was called off because the screen or the phase had changed; whoever changed it has
    // dealt with the timer and the state.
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
    // Back to the wizard with the step, the router fields and the selected strip untouched, so
    // linking can be tried again from card 4.
    setPhase(ProvisionPhase::wizard);
    if (wasLinking)
        recordOutcome(ProvisionOutcome::failed, wait.failure);
    showMessage(wait.failure);
}

QCoro::Task<> ProvisionPageState::_verifyRouter() {
    // Trimmed just for this check, so a name of spaces counts as empty. The password is taken as
    // typed, because spaces can belong to a pass phrase.
    const QString ssid = m_routerSsid.trimmed();
    if (ssid.isEmpty()) {
        showMessage(ProvisionTexts::enterRouterSsid);
        co_return;
    }
    const QString password = m_routerPassword;
    // WPA2 pass phrases have at least 8 characters; an empty one means an open network.
    if (password.size() >= 1 && password.size() <= 7) {
        showMessage(ProvisionTexts::passPhraseTooShort);
        co_return;
    }
    // The pair is already recorded, whatever its proof was, so there is nothing to check. Without
    // a recorded key the comparison is false.
    if (m_verifiedKey == recordedRouterKey(routerSsidInUse(), password))
        co_return;

    const QPointer<ProvisionPageState> self(this);
    if (!co_await reviewRouterInput(cardReporter(2), routerFields()))
        co_return;
    // The review may have fixed the fields; from here on they are taken as they now stand.
    if (!self || !self->isShown() || self->routerOk())
        co_return;
    const QString typedSsid = self->routerSsid();
    const QString typedPassword = self->routerPassword();
    // Called on a screen still shown, once the proof is recorded.
    const SettleStep backToStrip = [screen = self.data()](ProvisionContext context,
                                                          std::shared_ptr<StepReporter> reporter) {
        // The strip's name is read when this runs, not when the verification starts, so a strip
        // confirmed in the meantime counts.
        return returnToStripNetwork(std::move(context), std::move(reporter), screen->stripSsid());
    };
    const CardAction verifying{2, &ProvisionPageState::setVerifying,
                               QStringLiteral("البحث عن شبكة الراوتر بين الشبكات القريبة..."),
                               "verifying the router"};
    const auto verify = [typedSsid, typedPassword](ProvisionContext context,
                                                   std::shared_ptr<StepReporter> reporter) {
        return verifyRouterPair(std::move(context), std::move(reporter), typedSsid, typedPassword);
    };
    // The proof is applied before the return to the strip's network, so a failure on the way back
    // does not lose it. Card 2 stays busy until that return has ended.
    co_await self->runCardAction(verifying, verify, &ProvisionPageState::applyRouterVerification,
                                 backToStrip);
}

RouterFieldAccess ProvisionPageState::routerFields() {
    // Both functions hold the screen weakly: once it is gone, reading gives empty fields and
    // writing does nothing. Writing uses the setters, so views and routerOk() follow a corrected
    // field.
    const QPointer<ProvisionPageState> self(this);
    return {[self] {
                return self ? RouterFields{self->m_routerSsid, self->m_routerPassword,
                                           self->m_networks->scanned()}
                            : RouterFields{};
            },
            [self](const QString &ssid, const QString &password) {
                if (!self)
                    return;
                self->setRouterSsid(ssid);
                self->setRouterPassword(password);
            }};
}

void ProvisionPageState::applyRouterVerification(const RouterVerification &verification) {
    // The key holds the pair that was checked, not what the fields hold now. If they were edited
    // during the check, routerOk() stays false for the new text.
    setVerifiedKey(recordedRouterKey(verification.ssid, verification.password), verification.proof);
    if (!verification.message.isEmpty())
        showMessage(verification.message, verification.messageIsError);
}

QCoro::Task<> ProvisionPageState::_refreshNetworks() {
    // One scan at a time: a second request during a running scan is dropped, not queued.
    if (m_networks->loading())
        co_return;
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    m_networks->setLoading(true);
    const NetworkScan scan = co_await context.wifi->visibleNetworks();
    if (!self || !self->isShown())
        co_return;
    // The networks are stored before loading is cleared, so the list is complete by the time it
    // stops showing as loading.
    self->setVisibleNetworks(scan);
    self->m_networks->setLoading(false);
    // The list says why it is empty; the location message promises the page.
    if (scan.check == WifiCheck::needsLocationPermission)
        co_await context.wifi->openLocationSettings();
}

void ProvisionPageState::chooseNetwork(int row) {
    const QString ssid = m_networks->ssidAt(row);
    if (!ssid.isEmpty())
        setRouterSsid(ssid);
}

void ProvisionPageState::setVisibleNetworks(NetworkScan scan) {
    // Whether the fields hold the verified pair can depend on the names in range.
    const bool wasOk = routerOk();
    m_networks->setScan(std::move(scan));
    if (routerOk() != wasOk)
        emit routerOkChanged();
}

ProvisionStage ProvisionPageState::currentStage() const {
    // Done counts as linking too, so reaching it opens no further stage.
    if (m_phase != ProvisionPhase::wizard)
        return ProvisionStage::linking;
    if (m_step >= 4)
        return ProvisionStage::sending;
    if (m_step >= 2)
        return routerOk() ? ProvisionStage::search : ProvisionStage::router;
    return ProvisionStage::strip;
}

void ProvisionPageState::followStage() {
    // Before the first confirmation the clock is not running, and changes of the step or the
    // fields start no timing.
    if (m_stageClock.running())
        m_stageClock.enter(currentStage(), m_dependencies.now());
}

std::optional<StageSeconds> ProvisionPageState::stageSeconds() const {
    if (!m_stageClock.running())
        return std::nullopt;
    return m_stageClock.secondsUntil(m_dependencies.now());
}

void ProvisionPageState::recordOutcome(ProvisionOutcome outcome, const QString &failure) {
    const QDateTime now = m_dependencies.now();
    JournalEntry entry;
    entry.id = m_journalId;
    // Without a running clock the entry starts and ends at the same moment.
    entry.started = m_stageClock.running() ? m_stageClock.started() : now;
    entry.ended = now;
    entry.accountEmail = m_dependencies.accountEmail;
    entry.stripSsid = selectedStripText();
    entry.stripSerial = _autoSerial();
    // The name that was sent, not the one in the field, which can have been edited since.
    entry.routerSsid = m_sentRouterSsid;
    entry.outcome = outcome;
    entry.stageSeconds = m_stageClock.secondsUntil(now);
    entry.failure = failure;
    entry.appVersion = QString::fromUtf8(BuildSettings::applicationVersion);

    // Written first when the strip took the settings, the entry is only closed
    // here once the linking ends; the steps' times stop then, and a retry goes
    // on from them.
    if (outcome != ProvisionOutcome::unconfirmed)
        m_stageClock.hold(now);
    if (const QString line = closingLine(outcome, failure, secondsTaken(entry)); !line.isEmpty())
        _log(line);
    // Without a journal path the outcome has still been logged and the clock held; just the file
    // is left out.
    if (m_dependencies.journalPath.isEmpty())
        return;
    QString error;
    // A failed write does not stop the provisioning. While the screen closes, the warning is the
    // one trace left, since _log() and showMessage() do nothing then.
    if (!ProvisionJournal(m_dependencies.journalPath).append(entry, error)) {
        qWarning().noquote() << "journal:" << m_dependencies.journalPath << "not written:" << error;
        _log(QStringLiteral("تعذّر حفظ العملية في سجل العمليات: ") + bidiIsolated(error));
        showMessage(
            QStringLiteral("تعذّر حفظ العملية في سجل عمليات الربط على هذا الكمبيوتر — انسخ سجل العملية "
                           "واحتفظ به"));
    }
}

void ProvisionPageState::_nextStrip() {
    // The router pair and its proof survive, so confirming the next strip leads straight to the
    // search if the pair was recorded. The log goes on, divided by the line below.
    clearStripProgress();
    const QString router = m_routerSsid.trimmed();
    _log(QStringLiteral("———— مشترك جديد على نفس الراوتر ") + bidiIsolated(router) + QStringLiteral(" ————"));
}

QString ProvisionPageState::suggestedReportPath() const {
    return suggestedSavePath(QStringLiteral("ravlo-report"), QStringLiteral("txt"), m_dependencies.now());
}

void ProvisionPageState::setSavingReport(bool busy) {
    if (busy == m_savingReport)
        return;
    m_savingReport = busy;
    emit savingReportChanged();
}

QCoro::Task<> ProvisionPageState::_saveSupportReport(QString path) {
    path = path.trimmed();
    // reportSaveFinished carries the reason of a failure; an empty text means that the report was
    // written.
    if (path.isEmpty()) {
        emit reportSaveFinished(QStringLiteral("اكتب مسار الملف"));
        co_return;
    }
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    setSavingReport(true);

    // What the screen holds now; the Wi-Fi readings follow.
    SupportReportFacts facts;
    facts.made = m_dependencies.now();
    facts.appVersion = QString::fromUtf8(BuildSettings::applicationVersion);
    facts.build = buildDescription();
    facts.system = systemDescription();
    facts.log = logs();
    facts.stageSeconds = stageSeconds();
    facts.lastEntries = lastJournalEntries(m_dependencies.journalPath);
    facts.secrets = {m_routerPassword};
    if (m_dependencies.api)
        facts.secrets << m_dependencies.api->token().value_or(QString());

    facts = co_await withWifiReadings(context.wifi, std::move(facts));
    // Closing the screen during the readings gives up the report: no file is written after that.
    if (!self || !self->isShown())
        co_return;
    const std::optional<QString> failure = writeSupportReport(path, facts);
    self->setSavingReport(false);
    emit self->reportSaveFinished(failure.value_or(QString()));
    if (!failure)
        self->showMessage(QStringLiteral("تم حفظ تقرير الدعم — أرسله لنا مع وصف المشكلة"), false);
}

// How the steps reach the screen: through a reporter that holds the screen
// weakly, so a step that outlives it shows nothing more.
class ProvisionPageState::CardReporter : public StepReporter {
public:
    // The reporter does not own the screen. Steps share the reporter and can hold it longer than
    // the screen lives.
    CardReporter(ProvisionPageState *state, int card)
        : m_page(state)
        , m_card(card) {}

    bool shown() const override { return m_page && m_page->isShown(); }

    void logLine(const QString &line) override {
        if (shown())
            m_page->_log(line);
        // Unlike addToLog(), this also makes the line the card's current activity.
        showActivity(line);
    }

    void addToLog(const QString &line) override {
        if (shown())
            m_page->_log(line);
    }

    void showActivity(const QString &line) override {
        // A new line replaces the whole activity, so the check counts of an earlier join do not
        // stay beside it.
        if (shown())
            m_page->setStepActivity(m_card, StepActivity{line});
    }

    void showMessage(const QString &text, bool error) override {
        if (shown())
            m_page->showMessage(text, error);
    }

    // The returned function captures the weak page pointer and the card, not this reporter, and
    // can be called after the reporter is gone.
    LogCallback log() const override { return cardLog(m_page, m_card); }

    JoinProgress joinProgress() const override { return cardJoinProgress(m_page, m_card); }

    void showNetworks(NetworkScan scan) override {
        if (shown())
            m_page->setVisibleNetworks(std::move(scan));
    }

    QCoro::Task<std::optional<bool>> ask(QString title, QString message, QString confirmText,
                                         QString cancelText) override {
        if (!shown())
            co_return std::nullopt;
        // The dialog belongs to the screen; it answers none when the screen goes away.
        co_return co_await m_page->warnDialog()->ask(title, message, confirmText, cancelText);
    }

private:
    QPointer<ProvisionPageState> m_page;
    int m_card;
};

LogCallback ProvisionPageState::cardLog(QPointer<ProvisionPageState> page, int card) {
    return [page, card](const QString &line) {
        if (!page)
            return;
        // No isShown() test is needed before this call, because _log() makes it itself.
        page->_log(line);
        if (page->isShown())
            page->setStepActivity(card, StepActivity{line});
    };
}

JoinProgress ProvisionPageState::cardJoinProgress(QPointer<ProvisionPageState> page, int card) {
    return [page, card](int check, int checks) {
        if (!page || !page->isShown())
            return;
        // Starts from the current activity and changes the two counts, so the line shown for the
        // join stays in place.
        StepActivity activity = page->stepActivity(card);
        activity.check = check;
        activity.checks = checks;
        page->setStepActivity(card, activity);
    };
}

std::shared_ptr<StepReporter> ProvisionPageState::cardReporter(int card) {
    return std::make_shared<CardReporter>(this, card);
}

ProvisionContext ProvisionPageState::context() const {
    ProvisionContext context;
    context.wifi = m_wifi;
    context.service = m_service;
    context.api = m_dependencies.api;
    // Taken from the Wi-Fi service's own options, so the steps get the same probe as the service.
    context.stripProbe = m_wifi->options().stripProbe;
    context.timings = m_dependencies.timings;
    return context;
}
