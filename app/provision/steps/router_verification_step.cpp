#include "router_verification_step.h"

#include "common/bidi_isolate.h"
#include "common/provision_texts.h"
#include "provision/router_input_review.h"

namespace {

// Asks the technician whether to go on past a warning; the answer belongs to the record of the run.
QCoro::Task<std::optional<bool>> askToGoOn(std::shared_ptr<StepReporter> reporter, QString title,
                                           QString message) {
    const QString &goOn = ProvisionTexts::goOnAnyway;
    const QString &cancel = ProvisionTexts::cancel;
    const std::optional<bool> answer = co_await reporter->ask(title, message, goOn, cancel);
    const QString choice = !answer ? QStringLiteral("أُغلقت الرسالة دون اختيار") : *answer ? goOn : cancel;
    reporter->addToLog(title + QStringLiteral(" — اختيار الفني: ") + choice);
    co_return answer;
}

// The bands a router without 2.4 GHz uses, as its refusal names them.
QString higherBandsText(RouterBand band) {
    if (band == RouterBand::only6Ghz)
        return QStringLiteral("6 جيجا");
    if (band == RouterBand::only5And6Ghz)
        return QStringLiteral("5 و6 جيجا");
    return QStringLiteral("5 جيجا");
}

} // namespace

QCoro::Task<std::optional<RouterVerification>> verifyRouterPair(ProvisionContext context,
                                                                std::shared_ptr<StepReporter> reporter,
                                                                QString typedSsid, QString password) {
    // Continuing past the warning about an unseen network is a choice of the
    // technician's; only a join proves the pair after it.
    bool unseenAccepted = false;
    // What is in range decides which name is meant and whether the strip can join it.
    const NetworkScan scan = co_await context.wifi->visibleNetworks();
    if (!reporter->shown())
        co_return std::nullopt;
    reporter->showNetworks(scan);
    const QString ssid = ssidInUse(typedSsid, scan.networks);

    // The band reading trims the names it lists; a name with spaces around it is judged from the scan.
    const std::optional<VisibleNetwork> spacedName =
        ssid == ssid.trimmed() ? std::nullopt : networkNamed(scan.networks, ssid);
    // Awaited into a named value, not inside the switch's condition: GCC 12
    // may destroy temporaries of a co_await in a condition twice.
    RouterBand band = RouterBand::unknown;
    if (spacedName)
        band = routerBandOf(*spacedName);
    else
        band = co_await context.wifi->routerBand(ssid);
    switch (band) {
    case RouterBand::only5Ghz:
    case RouterBand::only6Ghz:
    case RouterBand::only5And6Ghz: {
        const QString bands = higherBandsText(band);
        reporter->logLine(QStringLiteral("الشبكة ") + bidiIsolated(ssid) + QStringLiteral(" تعمل على ") +
                          bands + QStringLiteral(" فقط — لم تُجرَّب، فالمشترك يدعم 2.4 جيجا فقط"));
        reporter->showMessage(QStringLiteral("الشبكة \"") + bidiIsolated(ssid) +
                              QStringLiteral("\" تعمل على ") + bands +
                              QStringLiteral(" فقط — المشترك يدعم 2.4 جيجا فقط. فعّل باند 2.4 في الراوتر أو "
                                             "اختر شبكة أخرى."));
        co_return std::nullopt;
    }
    case RouterBand::notFound: {
        if (!reporter->shown())
            co_return std::nullopt;
        const std::optional<bool> goOn = co_await askToGoOn(
            reporter, QStringLiteral("الشبكة غير مرصودة"),
            QStringLiteral("لم يتم رصد شبكة باسم \"") + bidiIsolated(ssid) +
                QStringLiteral(
                    "\" قريبة من هذا الكمبيوتر — تأكد أن الاسم مطابق لشبكة الراوتر تمامًا (حساس للأحرف)."));
        if (goOn != true)
            co_return std::nullopt;
        unseenAccepted = true;
        break;
    }
    case RouterBand::ok:
    case RouterBand::unknown:
        break;
    }
    const bool securityAllows = co_await routerSecurityAllows(reporter, ssid, scan.networks);
    if (!securityAllows)
        co_return std::nullopt;

    const std::optional<RouterVerifyResult> result =
        co_await context.wifi->verifyRouter(ssid, password, reporter->log(), reporter->joinProgress());
    if (!reporter->shown())
        co_return std::nullopt;

    RouterVerification verification;
    verification.ssid = ssid;
    verification.password = password;
    if (!result) {
        verification.proof = unseenAccepted ? RouterProof::continuedUnverified : RouterProof::untested;
    } else if (result->connected && result->internet) {
        verification.proof = RouterProof::verified;
        verification.message = ProvisionTexts::routerVerified;
    } else if (result->connected) {
        // Joined, but the strip will not reach the cloud from there: a warning, not a success.
        verification.proof = RouterProof::joinedWithoutInternet;
        verification.message = ProvisionTexts::routerWithoutInternet;
        verification.messageIsError = true;
    } else {
        const std::optional<bool> accept = co_await askToGoOn(
            reporter, QStringLiteral("تعذّر الاتصال بالراوتر"),
            QStringLiteral("فشل الاتصال الفعلي بشبكة \"") + bidiIsolated(ssid) +
                QStringLiteral(
                    "\" — غالبًا كلمة المرور غير صحيحة أو الشبكة بعيدة. راجع البيانات وأعد المحاولة."));
        if (accept != true)
            co_return std::nullopt;
        verification.proof = RouterProof::continuedUnverified;
    }
    co_return verification;
}

QCoro::Task<> returnToStripNetwork(ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                                   QString stripSsid) {
    const bool onStrip = co_await context.wifi->isConnectedToStrip();
    if (onStrip)
        co_return;
    const bool portOpen = co_await probeStripPort(context.stripProbe);
    if (portOpen)
        co_return;
    reporter->logLine(QStringLiteral("إعادة الاتصال بشبكة المشترك..."));
    bool joined = false;
    if (!stripSsid.isEmpty())
        joined = co_await context.wifi->connectToStrip(stripSsid, reporter->log(), reporter->joinProgress());
    if (joined)
        co_return;
    reporter->showMessage(QStringLiteral("تعذّر العودة لشبكة المشترك تلقائيًا — اتصل بها يدويًا ثم اضغط \"") +
                          ProvisionTexts::searchForStrip + QStringLiteral("\"."));
    co_await context.wifi->openWifiSettings();
}
