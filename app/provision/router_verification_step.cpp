// Step 2: the router's SSID and password are proved by joining the router for
// a moment, then the PC returns to the strip network.
#include "common/bidi_isolate.h"
#include "provision/provision_action.h"
#include "provision/provision_page_state.h"
#include "provision/router_input_review.h"

namespace {

const QString noInternetMessage =
    QStringLiteral("تم الاتصال بالراوتر لكن الشبكة بلا إنترنت — المشترك يحتاج إنترنت للسحابة");

} // namespace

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

    const ProvisionAction action(this, 2);
    if (!co_await reviewRouterInput(action))
        co_return;
    // The review may have fixed the fields; from here on they are taken as they now stand.
    ProvisionPageState *state = action.shown();
    if (!state || state->routerOk())
        co_return;
    state->setVerifying(true);
    action.showActivity(QStringLiteral("البحث عن شبكة الراوتر بين الشبكات القريبة..."));
    try {
        co_await verifyRouterSteps(action, state->routerSsid(), state->routerPassword());
    } catch (...) {
        reportUnexpectedFailure("verifying the router", std::current_exception());
    }
    if ((state = action.shown()))
        state->setVerifying(false);
}

QCoro::Task<> ProvisionPageState::verifyRouterSteps(ProvisionAction action, QString typedSsid,
                                                    QString password) {
    // Continuing past the warning about an unseen network is a choice of the
    // technician's; only a join proves the pair after it.
    bool unseenAccepted = false;
    // What is in range decides which name is meant and whether the strip can join it.
    const NetworkScan scan = co_await action.wifi->visibleNetworks();
    if (ProvisionPageState *shown = action.shown())
        shown->setVisibleNetworks(scan);
    else
        co_return;
    const QString ssid = ssidInUse(typedSsid, scan.networks);
    const QString key = recordedRouterKey(ssid, password);

    // The band reading trims the names it lists; a name with spaces around it is judged from the scan.
    const std::optional<VisibleNetwork> spacedName =
        ssid == ssid.trimmed() ? std::nullopt : networkNamed(scan.networks, ssid);
    switch (spacedName ? routerBandOf(*spacedName) : co_await action.wifi->routerBand(ssid)) {
    case RouterBand::only5Ghz:
        action.logLine(QStringLiteral("الشبكة ") + bidiIsolated(ssid) +
                       QStringLiteral(" تعمل على 5 جيجا فقط — لم تُجرَّب، فالمشترك يدعم 2.4 جيجا فقط"));
        action.showMessage(
            QStringLiteral("الشبكة \"") + bidiIsolated(ssid) +
            QStringLiteral("\" تعمل على 5 جيجا فقط — المشترك يدعم 2.4 جيجا فقط. فعّل باند 2.4 في الراوتر أو "
                           "اختر شبكة أخرى."));
        co_return;
    case RouterBand::notFound: {
        ProvisionPageState *state = action.shown();
        if (!state)
            co_return;
        const std::optional<bool> goOn = co_await state->_warnDialog(
            QStringLiteral("الشبكة غير مرصودة"),
            QStringLiteral("لم يتم رصد شبكة باسم \"") + bidiIsolated(ssid) +
                QStringLiteral(
                    "\" قريبة من هذا الكمبيوتر — تأكد أن الاسم مطابق لشبكة الراوتر تمامًا (حساس للأحرف)."));
        if (goOn != true)
            co_return;
        unseenAccepted = true;
        break;
    }
    case RouterBand::ok:
    case RouterBand::unknown:
        break;
    }
    if (!co_await routerSecurityAllows(action, ssid, scan.networks))
        co_return;

    const std::optional<RouterVerifyResult> result =
        co_await action.wifi->verifyRouter(ssid, password, action.log(), action.joinProgress());
    ProvisionPageState *state = action.shown();
    if (!state)
        co_return;

    if (!result) {
        state->setVerifiedKey(key, unseenAccepted ? RouterProof::continuedUnverified : RouterProof::untested);
    } else if (result->connected && result->internet) {
        state->setVerifiedKey(key, RouterProof::verified);
        state->showMessage(QStringLiteral("تم التحقق — بيانات الروتر صحيحة"), false);
    } else if (result->connected) {
        // Joined, but the strip will not reach the cloud from there: a warning, not a success.
        state->setVerifiedKey(key, RouterProof::joinedWithoutInternet);
        state->showMessage(noInternetMessage);
    } else {
        const std::optional<bool> accept = co_await state->_warnDialog(
            QStringLiteral("تعذّر الاتصال بالراوتر"),
            QStringLiteral("فشل الاتصال الفعلي بشبكة \"") + bidiIsolated(ssid) +
                QStringLiteral(
                    "\" — غالبًا كلمة المرور غير صحيحة أو الشبكة بعيدة. راجع البيانات وأعد المحاولة."));
        state = action.shown();
        if (accept != true || !state)
            co_return;
        state->setVerifiedKey(key, RouterProof::continuedUnverified);
    }
    co_await state->_rejoinStrip();
}

QCoro::Task<> ProvisionPageState::_rejoinStrip() {
    // Only the router check returns to the strip network: its card shows the way back.
    const ProvisionAction action(this, 2);
    const QString stripSsid = m_stripSsid;
    if (co_await action.wifi->isConnectedToStrip())
        co_return;
    if (co_await probeStripPort(action.stripProbe))
        co_return;
    action.logLine(QStringLiteral("إعادة الاتصال بشبكة المشترك..."));
    if (!stripSsid.isEmpty() &&
        co_await action.wifi->connectToStrip(stripSsid, action.log(), action.joinProgress()))
        co_return;
    action.showMessage(
        QStringLiteral("تعذّر العودة لشبكة المشترك تلقائيًا — اتصل بها يدويًا ثم اضغط \"بحث عن المشترك\"."));
    co_await action.wifi->openWifiSettings();
}

QCoro::Task<std::optional<bool>> ProvisionPageState::_warnDialog(QString title, QString message) {
    // The dialog belongs to the screen; it answers "none" when the screen goes away.
    QPointer<ChoiceRequest> dialog = m_warnDialog;
    const QPointer<ProvisionPageState> self(this);
    const QString goOn = QStringLiteral("المتابعة على أي حال");
    const QString cancel = QStringLiteral("إلغاء");
    const std::optional<bool> answer = co_await dialog->ask(title, message, goOn, cancel);
    // The technician's choice belongs to the record of the run.
    const QString choice = !answer ? QStringLiteral("أُغلقت الرسالة دون اختيار") : *answer ? goOn : cancel;
    if (self)
        self->_log(title + QStringLiteral(" — اختيار الفني: ") + choice);
    co_return answer;
}
