// Step 2: the router's SSID and password are proved by joining the router for
// a moment, then the PC returns to the strip network.
#include "provision/provision_action.h"
#include "provision/provision_page_state.h"
#include "provision/router_input_review.h"

QCoro::Task<> ProvisionPageState::_verifyRouter() {
    const QString ssid = m_routerSsid.trimmed();
    if (ssid.isEmpty()) {
        _snack(QStringLiteral("أدخل اسم شبكة الراوتر"));
        co_return;
    }
    const QString password = m_routerPassword;
    // WPA2 pass phrases have at least 8 characters; an empty one means an open network.
    if (password.size() >= 1 && password.size() <= 7) {
        _snack(QStringLiteral("كلمة مرور WPA2 لا تقل عن 8 أحرف — راجع البيانات"));
        co_return;
    }
    if (m_verifiedKey == recordedRouterKey(routerSsidInUse(), password))
        co_return;

    const ProvisionAction action(this);
    if (!co_await reviewRouterInput(action))
        co_return;
    // The review may have fixed the fields; from here on they are taken as they now stand.
    ProvisionPageState *state = action.shown();
    if (!state || state->routerOk())
        co_return;
    state->setVerifying(true);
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
        action.snack(
            QStringLiteral("الشبكة \"") + ssid +
            QStringLiteral("\" تعمل على 5 جيجا فقط — المشترك يدعم 2.4 جيجا فقط. فعّل باند 2.4 في الراوتر أو "
                           "اختر شبكة أخرى."));
        co_return;
    case RouterBand::notFound: {
        ProvisionPageState *state = action.shown();
        if (!state)
            co_return;
        const std::optional<bool> goOn = co_await state->_warnDialog(
            QStringLiteral("الشبكة غير مرصودة"),
            QStringLiteral("لم يتم رصد شبكة باسم \"") + ssid +
                QStringLiteral(
                    "\" قريبة من هذا الكمبيوتر — تأكد أن الاسم مطابق لشبكة الراوتر تمامًا (حساس للأحرف)."));
        if (goOn != true)
            co_return;
        break;
    }
    case RouterBand::ok:
    case RouterBand::unknown:
        break;
    }
    if (!co_await routerSecurityAllows(action, ssid, scan.networks))
        co_return;

    const std::optional<RouterVerifyResult> result =
        co_await action.wifi->verifyRouter(ssid, password, action.log());
    ProvisionPageState *state = action.shown();
    if (!state)
        co_return;

    if (!result) {
        state->setVerifiedKey(key);
    } else if (result->connected) {
        state->setVerifiedKey(key);
        state->_snack(
            result->internet
                ? QStringLiteral("تم التحقق — بيانات الروتر صحيحة")
                : QStringLiteral("تم الاتصال بالراوتر لكن الشبكة بلا إنترنت — المشترك يحتاج إنترنت للسحابة"),
            false);
    } else {
        const std::optional<bool> accept = co_await state->_warnDialog(
            QStringLiteral("تعذّر الاتصال بالراوتر"),
            QStringLiteral("فشل الاتصال الفعلي بشبكة \"") + ssid +
                QStringLiteral(
                    "\" — غالبًا كلمة المرور غير صحيحة أو الشبكة بعيدة. راجع البيانات وأعد المحاولة."));
        state = action.shown();
        if (accept != true || !state)
            co_return;
        state->setVerifiedKey(key);
    }
    co_await state->_rejoinStrip();
}

QCoro::Task<> ProvisionPageState::_rejoinStrip() {
    const ProvisionAction action(this);
    const QString stripSsid = m_stripSsid;
    if (co_await action.wifi->isConnectedToStrip())
        co_return;
    if (co_await probeStripPort(action.stripProbe))
        co_return;
    action.logLine(QStringLiteral("إعادة الاتصال بشبكة المشترك..."));
    if (!stripSsid.isEmpty() && co_await action.wifi->connectToStrip(stripSsid, action.log()))
        co_return;
    action.snack(
        QStringLiteral("تعذّر العودة لشبكة المشترك تلقائيًا — اتصل بها يدويًا ثم اضغط \"بحث عن المشترك\"."));
    co_await action.wifi->openWifiSettings();
}

QCoro::Task<std::optional<bool>> ProvisionPageState::_warnDialog(QString title, QString message) {
    // The dialog belongs to the screen; it answers "none" when the screen goes away.
    QPointer<ChoiceRequest> dialog = m_warnDialog;
    co_return co_await dialog->ask(title, message, QStringLiteral("المتابعة على أي حال"),
                                   QStringLiteral("إلغاء"));
}
