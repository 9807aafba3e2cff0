#include "claim_answer_texts.h"

#include "cloud/api_error_text.h"
#include "cloud/transport_errors.h"

QString ClaimAnswerTexts::noAnswer(const NetworkError &error, const QString &noInternet) {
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
    return noInternet;
}
