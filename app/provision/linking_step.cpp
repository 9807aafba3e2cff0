// Step 4 and the linking phase: the settings go to the strip, then the strip
// is claimed for the account while the cloud is asked whether it is online.
#include "cloud/api_error_text.h"
#include "cloud/api_exception.h"
#include "cloud/transport_errors.h"
#include "common/precise_sleep.h"
#include "provision/provision_action.h"
#include "provision/provision_page_state.h"

#include <QJsonObject>
#include <QRegularExpression>

QCoro::Task<> ProvisionPageState::_link() {
    if (!m_selectedStrip)
        co_return;
    // The fields as they are now, not the verified pair: the link button does not wait for it.
    const QString ssid = routerSsidInUse();
    const QString password = m_routerPassword;
    const ProvisionAction action(this, 4);
    m_sentRouterSsid = ssid;
    setSending(true);
    action.showActivity(QStringLiteral("إرسال الإعدادات إلى المشترك..."));
    try {
        co_await linkSteps(action, ssid, password);
    } catch (...) {
        reportUnexpectedFailure("sending the settings to the strip", std::current_exception());
    }
    if (ProvisionPageState *state = action.shown())
        state->setSending(false);
}

QCoro::Task<> ProvisionPageState::linkSteps(ProvisionAction action, QString ssid, QString password) {
    const KorinProvisionResult result = co_await action.service->provision(ssid, password, action.log());
    // The PC leaves the strip network whatever happened; the strip now moves to the router.
    co_await action.wifi->disconnect();
    ProvisionPageState *state = action.shown();
    if (!state)
        co_return;
    switch (result) {
    case KorinProvisionResult::success:
        state->_startLinking();
        break;
    case KorinProvisionResult::unreachable:
        state->showMessage(QStringLiteral("تعذّر الوصول إلى المشترك — تأكد أنك متصل بشبكته وحاول مجددًا"));
        break;
    case KorinProvisionResult::rejected:
        state->failAttempt(QStringLiteral("رفض المشترك البيانات المرسلة — تحقق من اسم الشبكة وكلمة المرور"));
        break;
    case KorinProvisionResult::error:
        state->failAttempt(QStringLiteral("حدث خطأ غير متوقع أثناء الإرسال"));
        break;
    }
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
}

void ProvisionPageState::countdownTick() {
    if (!m_shown)
        return;
    if (m_secondsLeft > 1) {
        setSecondsLeft(m_secondsLeft - 1);
        return;
    }
    m_linkTimer.stop();
    setSecondsLeft(0);
    setLinkTimedOut(true);
    recordOutcome(ProvisionOutcome::timedOut);
}

QCoro::Task<> ProvisionPageState::_pollLink(QString serial) {
    const ProvisionAction action(this);
    for (int attempt = 1; attempt <= action.timings.claimAttempts; ++attempt) {
        ProvisionPageState *state = action.shown();
        if (!state || state->m_phase != ProvisionPhase::linking)
            co_return;
        std::optional<QJsonObject> reply;
        try {
            reply = co_await action.api->claimByMac(serial);
        } catch (const ApiException &error) {
            if (error.statusCode == 404) {
                action.logLine(QStringLiteral("المشترك لسه بيتصل بالسيرفر..."));
            } else {
                if (ProvisionPageState *shown = action.shown()) {
                    // Another run may have ended the linking already; it was recorded then.
                    const bool wasLinking = shown->m_phase == ProvisionPhase::linking;
                    shown->m_linkTimer.stop();
                    shown->setPhase(ProvisionPhase::wizard);
                    if (wasLinking)
                        shown->recordOutcome(ProvisionOutcome::failed, apiErrorText(error));
                    shown->showMessage(apiErrorText(error));
                }
                co_return;
            }
        } catch (const NetworkError &error) {
            // Right after leaving the strip network the PC is often on no
            // network for some seconds: asked again after the pause.
            action.logLine(QStringLiteral("الكمبيوتر لسه مش متصل بالإنترنت...") + platformTextAside(error));
        } catch (...) {
            // An answer the client cannot read: this run ends; the countdown leads to the retry view.
            reportUnexpectedFailure("asking the cloud about the strip", std::current_exception());
            co_return;
        }
        if (reply) {
            if (reply->value(QStringLiteral("online")) == QJsonValue(true)) {
                if (ProvisionPageState *shown = action.shown()) {
                    // Two runs can see the strip online at once; the first one records it.
                    const bool wasLinking = shown->m_phase == ProvisionPhase::linking;
                    shown->m_linkTimer.stop();
                    shown->setPhase(ProvisionPhase::done);
                    if (wasLinking)
                        shown->recordOutcome(ProvisionOutcome::linked);
                }
                co_return;
            }
            action.logLine(QStringLiteral("المشترك مرتبط بحسابك، بانتظار اتصاله بالسيرفر..."));
        }
        co_await sleepPrecisely(action.timings.claimPause);
    }
}
