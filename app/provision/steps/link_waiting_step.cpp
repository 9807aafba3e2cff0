#include "link_waiting_step.h"

#include "cloud/api_client.h"
#include "cloud/api_error_text.h"
#include "cloud/api_exception.h"
#include "cloud/transport_errors.h"
#include "common/precise_sleep.h"
#include "provision/steps/unexpected_failure.h"

#include <QJsonObject>

namespace {

// Right after leaving the strip network the PC is often on no network for
// some seconds, until Windows takes it back to its usual one: an expected
// moment, told as progress. A refused certificate is no such moment.
QString noAnswerLine(const NetworkError &error) {
    switch (error.kind) {
    case NetworkError::Kind::certificateIdentity:
    case NetworkError::Kind::certificateDate:
    case NetworkError::Kind::secureChannel:
        return apiErrorText(error);
    case NetworkError::Kind::hostNotFound:
    case NetworkError::Kind::refused:
    case NetworkError::Kind::timedOut:
    case NetworkError::Kind::other:
        break;
    }
    return QStringLiteral("الكمبيوتر بيرجع لشبكة فيها إنترنت — هنسأل السيرفر تاني بعد لحظات...");
}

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
            reporter->logLine(QStringLiteral("المشترك لسه بيتصل بالسيرفر..."));
        } catch (const NetworkError &error) {
            // Asked again after the pause.
            reporter->logLine(noAnswerLine(error));
        } catch (...) {
            reportUnexpectedFailure("asking the cloud about the strip", std::current_exception());
            co_return LinkWait{};
        }
        if (reply) {
            if (reply->value(QStringLiteral("online")) == QJsonValue(true))
                co_return LinkWait{LinkWait::End::online, QString()};
            reporter->logLine(QStringLiteral("المشترك مرتبط بحسابك، بانتظار اتصاله بالسيرفر..."));
        }
        co_await sleepPrecisely(context.timings.claimPause);
    }
    co_return LinkWait{};
}
