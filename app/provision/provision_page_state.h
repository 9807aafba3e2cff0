#pragma once

#include "cloud/api_client.h"
#include "common/log_callback.h"
#include "journal/stage_clock.h"
#include "provision/claim_route.h"
#include "provision/operation_log.h"
#include "provision/provision_phase.h"
#include "provision/provision_timings.h"
#include "provision/router_proof.h"
#include "provision/step_activity.h"
#include "provision/steps/provision_context.h"
#include "provision/steps/step_reporter.h"
#include "provision/visible_network_list.h"
#include "strip/provision_service.h"
#include "ui/choice_request.h"
#include "wifi/wifi_windows_service.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ApiClientHandle;
struct FoundStrip;
struct LinkWait;
struct RouterFieldAccess;
struct RouterVerification;
struct SentSettings;
struct StripConnection;

// What the provisioning screen works with: the signed-in cloud client, how to
// reach the strip and the Wi-Fi, its waits and its clock.
struct ProvisionDependencies {
    std::shared_ptr<ApiClient> api;
    WifiWindowsService::Options wifi;
    ProvisionKorinService::Options strip;
    ProvisionTimings timings;
    std::function<QTime()> clock = [] { return QTime::currentTime(); };
    // Date and time for the journal and the time each step took.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // The journal every provisioning is added to; empty: none is kept.
    QString journalPath;
    // The signed-in account, for the journal.
    QString accountEmail;

    // What a screen made by the views starts from; the demo build and the
    // end-to-end tests point it at the simulated world.
    static ProvisionDependencies &appDefaults();
};

// The state of the provisioning screen: the wizard's steps and busy flags, the
// operation log, the router fields and the linking countdown. The views only
// bind to it. Its actions start the steps (provision/steps/) and apply what
// they come to, all in the one shape of runCardAction(). A running step keeps
// the services and the client in its own frame, so disposing of the screen
// while a step waits is safe; the step's result is then dropped. What needs
// no screen lives in helpers of its own: the router review
// (router_input_review.h), the closing line (provision_record.h) and the
// support report file (support_report_saving.h).
class ProvisionPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ApiClientHandle *client READ client WRITE setClient)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
    Q_PROPERTY(bool verifying READ verifying NOTIFY verifyingChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(QStringList logs READ logs NOTIFY logsChanged)
    Q_PROPERTY(QString logText READ logText NOTIFY logsChanged)
    Q_PROPERTY(QStringList strips READ strips NOTIFY stripsChanged)
    Q_PROPERTY(QString selectedStrip READ selectedStripText NOTIFY selectedStripChanged)
    Q_PROPERTY(bool hasSelectedStrip READ hasSelectedStrip NOTIFY selectedStripChanged)
    Q_PROPERTY(QString routerSsid READ routerSsid WRITE setRouterSsid NOTIFY routerSsidChanged)
    Q_PROPERTY(
        QString routerPassword READ routerPassword WRITE setRouterPassword NOTIFY routerPasswordChanged)
    Q_PROPERTY(bool obscurePass READ obscurePass NOTIFY obscurePassChanged)
    Q_PROPERTY(bool routerOk READ routerOk NOTIFY routerOkChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    Q_PROPERTY(bool linkTimedOut READ linkTimedOut NOTIFY linkTimedOutChanged)
    Q_PROPERTY(QString currentSsid READ currentSsidText NOTIFY currentSsidChanged)
    Q_PROPERTY(bool hasCurrentSsid READ hasCurrentSsid NOTIFY currentSsidChanged)
    Q_PROPERTY(ChoiceRequest *warnDialog READ warnDialog CONSTANT)
    Q_PROPERTY(QString journalPath READ journalPath CONSTANT)
    Q_PROPERTY(bool savingReport READ savingReport NOTIFY savingReportChanged)
    Q_PROPERTY(VisibleNetworkList *networks READ networks CONSTANT)
    // Leaving the screen now would cut a linking short: back and closing the window ask first.
    Q_PROPERTY(bool leavingAsks READ leavingAsks NOTIFY leavingAsksChanged)
    // Whether the PC may join the customer's router for the claims when it has
    // no Internet of its own; on at the start, kept for the screen's life.
    Q_PROPERTY(bool claimThroughRouter READ claimThroughRouter WRITE setClaimThroughRouter NOTIFY
                   claimThroughRouterChanged)
    // When the screen was opened: the visit whose strips the history claims at once began then.
    Q_PROPERTY(QDateTime openedAt READ openedAt CONSTANT)
    // Through which network the claims of the linking phase go; empty while unknown.
    Q_PROPERTY(QString claimNetwork READ claimNetwork NOTIFY claimNetworkChanged)

public:
    explicit ProvisionPageState(QObject *parent = nullptr);
    explicit ProvisionPageState(ProvisionDependencies dependencies, QObject *parent = nullptr);
    ~ProvisionPageState() override;

    ApiClientHandle *client() const;
    void setClient(ApiClientHandle *client);

    ProvisionPhase phase() const { return m_phase; }
    // The phase's name, for logs and test records; the views read the
    // page model's typed phase.
    QString phaseText() const { return phaseName(m_phase); }
    int step() const { return m_step; }
    bool confirming() const { return m_confirming; }
    bool verifying() const { return m_verifying; }
    bool searching() const { return m_searching; }
    bool sending() const { return m_sending; }
    QStringList logs() const { return m_log.lines(); }
    QString logText() const { return m_log.lines().join(u'\n'); }
    QStringList strips() const;
    std::optional<StripNetwork> selectedStrip() const { return m_selectedStrip; }
    QString selectedStripText() const { return m_selectedStrip ? m_selectedStrip->ssid : QString(); }
    bool hasSelectedStrip() const { return m_selectedStrip.has_value(); }
    QString routerSsid() const { return m_routerSsid; }
    QString routerPassword() const { return m_routerPassword; }
    bool obscurePass() const { return m_obscurePass; }
    bool routerOk() const;
    // How the recorded pair was proved; none while no pair is recorded.
    std::optional<RouterProof> routerProof() const { return m_routerProof; }
    // What the action of step card `card` (1 to 4) is doing now; empty while it is not running.
    StepActivity stepActivity(int card) const;
    int secondsLeft() const { return m_secondsLeft; }
    bool linkTimedOut() const { return m_linkTimedOut; }
    std::optional<QString> currentSsid() const { return m_currentSsid; }
    QString currentSsidText() const { return m_currentSsid.value_or(QString()); }
    bool hasCurrentSsid() const { return m_currentSsid.has_value(); }
    QString stripSsid() const { return m_stripSsid; }
    std::optional<QString> verifiedKey() const { return m_verifiedKey; }
    ChoiceRequest *warnDialog() const { return m_warnDialog; }
    // The networks the PC saw at the last scan, for the router picker.
    VisibleNetworkList *networks() const { return m_networks; }
    // The router SSID as verification and linking use it: exactly as typed
    // when a network of that exact name was seen, else trimmed.
    QString routerSsidInUse() const;
    bool isShown() const { return m_shown; }
    bool linkTimerActive() const { return m_linkTimer.isActive(); }
    bool ssidTimerActive() const { return m_ssidTimer.isActive(); }
    QString journalPath() const { return m_dependencies.journalPath; }
    bool savingReport() const { return m_savingReport; }
    // Seconds per step of the provisioning on the screen; none before it started.
    std::optional<StageSeconds> stageSeconds() const;
    // The linking waits for the cloud to see the strip: the countdown runs.
    bool leavingAsks() const { return m_phase == ProvisionPhase::linking && !m_linkTimedOut; }
    QDateTime openedAt() const { return m_openedAt; }
    bool claimThroughRouter() const { return m_claimThroughRouter; }
    void setClaimThroughRouter(bool allowed);
    QString claimNetwork() const { return m_claimRoute->text(); }
    const ClaimRoute &claimRoute() const { return *m_claimRoute; }

    void setRouterSsid(const QString &text);
    void setRouterPassword(const QString &text);

    // The screen has been inserted: read the SSID now and every few seconds.
    Q_INVOKABLE void start();
    // The screen is gone: timers stop, and waiting actions change nothing more.
    Q_INVOKABLE void dispose();

    // Controls of the views.
    Q_INVOKABLE void confirmStrip() { _confirmStrip(); }
    Q_INVOKABLE void verifyRouter() { _verifyRouter(); }
    Q_INVOKABLE void search() { _search(); }
    Q_INVOKABLE void link() { _link(); }
    Q_INVOKABLE void retryLinking() { _startLinking(); }
    Q_INVOKABLE void reset() { _reset(); }
    Q_INVOKABLE void nextStripSameRouter() { _nextStrip(); }
    Q_INVOKABLE void saveSupportReport(const QString &path) { _saveSupportReport(path); }
    Q_INVOKABLE QString suggestedReportPath() const;
    Q_INVOKABLE void copyLogs() { _copyLogs(); }
    Q_INVOKABLE void openWifiSettings();
    Q_INVOKABLE void toggleObscurePass();
    Q_INVOKABLE void selectStrip(int index);
    Q_INVOKABLE void refreshNetworks() { _refreshNetworks(); }
    // Fills the SSID field with the exact name of a row of the network list.
    Q_INVOKABLE void chooseNetwork(int row);
    // Back or the window's close: leaveConfirmed() once leaving is fine, at
    // once or after the technician confirmed it; nothing when kept.
    Q_INVOKABLE void requestLeave() { _confirmLeave(); }

    // The operations themselves; tests await them.
    void _log(const QString &text);
    void showMessage(const QString &text, bool error = true);
    QCoro::Task<> _copyLogs();
    void _reset();
    // Back to step 1 for the next strip on the same router: the router fields
    // and their verification stay, the log goes on in a new section.
    void _nextStrip();
    QCoro::Task<> _saveSupportReport(QString path);
    QCoro::Task<> _refreshSsid();
    QCoro::Task<> _confirmStrip();
    QCoro::Task<> _search();
    QCoro::Task<> _verifyRouter();
    QCoro::Task<> _refreshNetworks();
    QCoro::Task<> _link();
    QString _autoSerial() const;
    // The hexadecimal serial at the end of a strip's SSID, or empty.
    static QString serialOf(const std::optional<StripNetwork> &strip);
    void _startLinking();
    QCoro::Task<> _pollLink(QString serial);
    QCoro::Task<> _confirmLeave();

    // The recorded form of a router pair: the SSID in use, NUL, password as typed.
    static QString recordedRouterKey(const QString &ssid, const QString &password);

signals:
    void phaseChanged();
    void stepChanged();
    void confirmingChanged();
    void verifyingChanged();
    void searchingChanged();
    void sendingChanged();
    void logsChanged();
    // A line was added: the view shows the newest line once the frame is drawn.
    void logLineAdded();
    void stripsChanged();
    void selectedStripChanged();
    void routerSsidChanged();
    void routerPasswordChanged();
    void obscurePassChanged();
    void routerOkChanged();
    void routerProofChanged();
    void stepActivitiesChanged();
    void secondsLeftChanged();
    void linkTimedOutChanged();
    void currentSsidChanged();
    // A floating message for the view: red for errors, green for success.
    void messageRequested(const QString &text, bool error);
    void savingReportChanged();
    // The support report asked for has ended: empty when written, else why not.
    void reportSaveFinished(const QString &failure);
    void leavingAsksChanged();
    void leaveConfirmed();
    void claimThroughRouterChanged();
    void claimNetworkChanged();

private:
    // The reporter of the steps that run for one step card.
    class CardReporter;

    // What a step started now works with, and how it reaches step card `card` (0: none).
    ProvisionContext context() const;
    std::shared_ptr<StepReporter> cardReporter(int card);
    // The router fields as the review before a verification reads and fixes them.
    RouterFieldAccess routerFields();

    // What tells one step card's action from the others.
    struct CardAction {
        int card;
        void (ProvisionPageState::*setBusy)(bool);
        // Shown in the card until the step reports what it does.
        QString firstActivity;
        // The action's name on standard error when it fails in a way no step expects.
        const char *name;
    };
    // What runs once an outcome is applied, before the card stops being busy.
    using SettleStep = std::function<QCoro::Task<>(ProvisionContext, std::shared_ptr<StepReporter>)>;
    // The one shape of the step cards' actions: the card is shown busy and the
    // step runs with the card's reporter; then, on a screen still shown, its
    // outcome (if it came to one) is applied and `settle` run, and the card is
    // no longer busy. A screen disposed of meanwhile is left as it was: it
    // changes nothing more. `step` is called as step(context, reporter) and
    // yields an Outcome or an optional one.
    template <typename Outcome, typename Step>
    QCoro::Task<> runCardAction(CardAction action, Step step,
                                void (ProvisionPageState::*apply)(const Outcome &), SettleStep settle);
    // The same with nothing to settle.
    template <typename Outcome, typename Step>
    QCoro::Task<> runCardAction(CardAction action, Step step,
                                void (ProvisionPageState::*apply)(const Outcome &));
    // What a step card's running action logs, and its join checks: shown in
    // the card while the screen is, logged while the screen exists.
    static LogCallback cardLog(QPointer<ProvisionPageState> page, int card);
    static JoinProgress cardJoinProgress(QPointer<ProvisionPageState> page, int card);
    void setPhase(ProvisionPhase phase);
    void setStep(int step);
    void setConfirming(bool busy);
    void setVerifying(bool busy);
    void setSearching(bool busy);
    void setSending(bool busy);
    // Marks a card's action as running or ended; either way the card's
    // running activity line is cleared.
    void setBusy(bool &flag, bool busy, int card, void (ProvisionPageState::*announce)());
    void setStrips(QList<StripNetwork> strips, std::optional<StripNetwork> selected);
    void setSecondsLeft(int seconds);
    void setLinkTimedOut(bool timedOut);
    void setCurrentSsid(const std::optional<QString> &ssid);
    void setVerifiedKey(const std::optional<QString> &key, std::optional<RouterProof> proof);
    void setStepActivity(int card, const StepActivity &activity);
    void setVisibleNetworks(NetworkScan scan);
    void countdownTick();
    void setSavingReport(bool busy);
    // Clears what belongs to one strip; the router fields are the caller's.
    void clearStripProgress();
    // The provisioning's clock: started by the first confirmation, then it
    // follows the step the wizard is in.
    ProvisionStage currentStage() const;
    void followStage();
    // A provisioning that reached the strip ended: the closing log line and the journal's entry.
    void recordOutcome(ProvisionOutcome outcome, const QString &failure = QString());
    // The attempt failed after reaching the strip: recorded, and the message shown.
    void failAttempt(const QString &message);
    // The router the claims may go through: the one the strip was given, when
    // it was proved with Internet and the technician allows it.
    std::optional<ClaimRoute::Router> claimRouter() const;

    // What a step came to, applied to a screen that is still shown.
    void applyStripConnection(const StripConnection &connection);
    void applyFoundStrip(const FoundStrip &found);
    void applyRouterVerification(const RouterVerification &verification);
    void applySentSettings(const SentSettings &sent);
    void applyLinkWait(const LinkWait &wait);

    ProvisionDependencies m_dependencies;
    QPointer<ApiClientHandle> m_client;
    std::shared_ptr<WifiWindowsService> m_wifi;
    std::shared_ptr<ProvisionKorinService> m_service;

    ProvisionPhase m_phase = ProvisionPhase::wizard;
    int m_step = 1;
    bool m_confirming = false;
    bool m_verifying = false;
    bool m_searching = false;
    bool m_sending = false;
    OperationLog m_log;
    StageClock m_stageClock;
    // The router SSID the strip was last given, and whether that pair was
    // the verified one, proved with Internet.
    QString m_sentRouterSsid;
    // The journal's id of the provisioning whose settings went out last: each
    // line it is written with until it ends carries it.
    QString m_journalId;
    bool m_sentRouterReachedInternet = false;
    bool m_claimThroughRouter = true;
    QDateTime m_openedAt;
    ClaimRoute *m_claimRoute = nullptr;
    bool m_savingReport = false;
    QString m_stripSsid;
    QList<StripNetwork> m_strips;
    std::optional<StripNetwork> m_selectedStrip;
    QString m_routerSsid;
    QString m_routerPassword;
    bool m_obscurePass = true;
    std::optional<QString> m_verifiedKey;
    std::optional<RouterProof> m_routerProof;
    std::array<StepActivity, 4> m_stepActivities;
    QTimer m_linkTimer;
    int m_secondsLeft = 60;
    bool m_linkTimedOut = false;
    std::optional<QString> m_currentSsid;
    QTimer m_ssidTimer;
    bool m_readingSsid = false;
    ChoiceRequest *m_warnDialog = nullptr;
    VisibleNetworkList *m_networks = nullptr;
    bool m_shown = false;
    bool m_disposed = false;
};
