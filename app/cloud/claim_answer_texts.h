#pragma once

#include <QString>

class NetworkError;

// What the technician is told about one claim of a strip, the same in the
// linking phase and when a strip is claimed later from the history.
namespace ClaimAnswerTexts {

// The cloud does not know the strip yet (404): it is still on its way there.
inline QString notOnlineYet() {
    return QStringLiteral("المشترك لسه بيتصل بالسيرفر...");
}
// Bound to the account, but the cloud has not seen it online yet.
inline QString claimedNotOnline() {
    return QStringLiteral("المشترك مرتبط بحسابك، بانتظار اتصاله بالسيرفر...");
}
// No answer at all, later from the history: the PC has no Internet.
inline QString noInternet() {
    return QStringLiteral("الكمبيوتر لسه مش متصل بالإنترنت...");
}
// No answer at all: a refused certificate in its own words, any other
// failure as the moment's `noInternet` text.
QString noAnswer(const NetworkError &error, const QString &noInternet);

} // namespace ClaimAnswerTexts
