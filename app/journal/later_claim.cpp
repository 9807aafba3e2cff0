#include "later_claim.h"

#include "cloud/api_client.h"
#include "cloud/api_error_text.h"
#include "cloud/api_exception.h"
#include "cloud/claim_answer_texts.h"
#include "cloud/transport_errors.h"

#include <QJsonObject>

QCoro::Task<LaterClaim> claimLater(std::shared_ptr<ApiClient> api, QString serial) {
    try {
        const QJsonObject reply = co_await api->claimByMac(serial);
        if (reply.value(QStringLiteral("online")) == QJsonValue(true))
            co_return LaterClaim{true, QString()};
        co_return LaterClaim{false, ClaimAnswerTexts::claimedNotOnline()};
    } catch (const ApiException &error) {
        co_return LaterClaim{false, error.statusCode == 404 ? ClaimAnswerTexts::notOnlineYet()
                                                            : apiErrorText(error)};
    } catch (const NetworkError &error) {
        co_return LaterClaim{false, ClaimAnswerTexts::noAnswer(error, ClaimAnswerTexts::noInternet())};
    } catch (const std::exception &error) {
        co_return LaterClaim{false, apiErrorText(error)};
    }
}
