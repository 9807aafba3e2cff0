#include "link_waiting_step.h"

#include "cloud/api_client.h"
#include "cloud/api_error_text.h"
#include "cloud/api_exception.h"
#include "cloud/claim_answer_texts.h"
#include "cloud/transport_errors.h"
#include "common/precise_sleep.h"
#include "provision/steps/unexpected_failure.h"

#include <QJsonObject>

namespace {

// Right after leaving the strip network the PC is often on no network for
// some seconds, until Windows takes it back to its usual one: an expected
// moment, told as progress.
const QString backToTheInternet =
    QStringLiteral("الكمبيوتر بيرجع لشبكة فيها إنترنت — هنسأل السيرفر تاني بعد لحظات...");

} // namespace

QCoro::Task<LinkWait> waitUntilOnline(ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                                      QString serial, std::function<bool()> waiting) {
    for (int attempt = 1; attempt <= context.timings.claimAttempts; ++attempt) {
        if (!waiting())
            co_return LinkWait{};
        std::optional<QJsonObject> reply;
        try {
            reply = co_await context.api->claimByMac(serial);
        } catch (const ApiException &error) {
            if (error.statusCode != 404)
                co_return LinkWait{LinkWait::End::refused, apiErrorText(error)};
            reporter->logLine(ClaimAnswerTexts::notOnlineYet());
        } catch (const NetworkError &error) {
            // Asked again after the pause.
            reporter->logLine(ClaimAnswerTexts::noAnswer(error, backToTheInternet));
        } catch (...) {
            reportUnexpectedFailure("asking the cloud about the strip", std::current_exception());
            co_return LinkWait{};
        }
        if (reply) {
            if (reply->value(QStringLiteral("online")) == QJsonValue(true))
                co_return LinkWait{LinkWait::End::online, QString()};
            reporter->logLine(ClaimAnswerTexts::claimedNotOnline());
        }
        co_await sleepPrecisely(context.timings.claimPause);
    }
    co_return LinkWait{};
}
