/*
 * Hands the router's SSID and password to the provision service, disconnects the Wi-Fi, and
 * translates the service's result into a SentSettings with the technician's message.
 */
#include "settings_sending_step.h"

namespace {

SentSettings refusal(const QString &message, bool attemptFailed) {
    return {false, message, attemptFailed};
}

} // namespace

QCoro::Task<SentSettings> sendSettings(ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                                       QString ssid, QString password) {
    const KorinProvisionResult result = co_await context.service->provision(ssid, password, reporter->log());
    // Runs before the result is looked at, so a refused or failed sending leaves the network just
    // as a successful one does.
    co_await context.wifi->disconnect();
    switch (result) {
    case KorinProvisionResult::success:
        co_return SentSettings{true, QString(), false};
    case KorinProvisionResult::unreachable:
        // The strip was never reached, so attemptFailed stays false, unlike in the two refusals
        // below.
        co_return refusal(QStringLiteral("تعذّر الوصول إلى المشترك — تأكد أنك متصل بشبكته وحاول مجددًا"),
                          false);
    case KorinProvisionResult::rejected:
        co_return refusal(QStringLiteral("رفض المشترك البيانات المرسلة — تحقق من اسم الشبكة وكلمة المرور"),
                          true);
    case KorinProvisionResult::error:
        // Leaves the switch to share the general refusal below, which also covers a value no case
        // names.
        break;
    }
    co_return refusal(QStringLiteral("حدث خطأ غير متوقع أثناء الإرسال"), true);
}
