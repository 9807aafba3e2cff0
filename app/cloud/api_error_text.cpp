/*
 * Turns a caught failure into the line the user reads, chosen by the exception's type. The details
 * of an ApiException go through translated(), a NetworkError gets a sentence for its kind plus the
 * platform's words, and the text of other exceptions goes through translated() too. The overload
 * for an exception pointer rethrows to recover the type, then joins the same path.
 */
#include "api_error_text.h"

#include "common/bidi_isolate.h"

#include "api_exception.h"
#include "transport_errors.h"

#include <QList>
#include <QPair>

using namespace Qt::StringLiterals;

namespace {

// Detail texts of the cloud service and their messages. The first key found
// anywhere in the lower-cased text wins, so the order matters.
const QList<QPair<QString, QString>> &detailMessages() {
    // Keys must be written in lower case, because they are searched for in lowered text.
    static const QList<QPair<QString, QString>> table = {
        {u"incorrect email or password"_s, u"البريد الإلكتروني أو كلمة المرور غير صحيحة"_s},
        {u"email already registered"_s, u"هذا البريد مسجّل بالفعل — سجّل الدخول بدلًا منه"_s},
        {u"registration is disabled"_s, u"إنشاء الحسابات غير متاح حاليًا"_s},
        {u"password must be at least 8 characters"_s, u"كلمة المرور يجب ألا تقل عن 8 أحرف"_s},
        {u"password must contain a lowercase letter"_s, u"كلمة المرور تحتاج حرفًا صغيرًا (a-z)"_s},
        {u"password must contain an uppercase letter"_s, u"كلمة المرور تحتاج حرفًا كبيرًا (A-Z)"_s},
        {u"password must contain a digit"_s, u"كلمة المرور تحتاج رقمًا (0-9)"_s},
        {u"otp_required"_s, u"هذا الحساب يحتاج رمز تحقق ثنائي — سجّل الدخول من التطبيق أولًا"_s},
        {u"account_blocked"_s, u"هذا الحساب محظور"_s},
        {u"subscription_expired"_s, u"انتهى اشتراكك — جدّده للمتابعة"_s},
        {u"enter at least 6 characters"_s, u"أدخل 6 أحرف على الأقل من الرقم التسلسلي"_s},
        {u"enter more characters of the serial"_s, u"أدخل مزيدًا من أحرف الرقم التسلسلي"_s},
        {u"device already claimed"_s, u"هذا المشترك مرتبط بحساب آخر بالفعل"_s},
        {u"device not found — make sure it is powered on and connected"_s,
         u"لم يتم العثور على الجهاز بعد — انتظر قليلًا بعد التوصيل بالواي فاي وحاول مجددًا"_s},
        {u"upgrade_required"_s, u"باقتك الحالية لا تسمح بمزيد من المشتركات"_s},
    };
    return table;
}

QString translated(const QString &source) {
    const QString lowered = source.toLower();
    // Searching inside the text also finds a message nested in a flattened JSON value: "[{msg:
    // Password must contain a digit}]" matches the digit entry.
    for (const auto &[key, message] : detailMessages()) {
        if (lowered.contains(key))
            return message;
    }
    // Tested after the table, so a 401 that came with "Incorrect email or password" keeps that
    // message. The marker itself comes from ApiClient::_detail() when the body gave no detail.
    if (lowered.contains(u"http_401"))
        return u"انتهت الجلسة، سجّل الدخول مرة أخرى"_s;
    if (lowered.contains(u"http_429"))
        return u"محاولات كثيرة جدًا — حاول بعد قليل"_s;
    // Unknown text is returned with its original capitals, not in the lowered form used for
    // matching.
    if (!source.isEmpty())
        return source;
    return u"حدث خطأ غير متوقع"_s;
}

// What the user can do about a connection that gave no answer.
QString transportSentence(NetworkError::Kind kind) {
    switch (kind) {
    case NetworkError::Kind::hostNotFound:
        return u"تعذّر العثور على السيرفر — تأكد أن الكمبيوتر متصل بالإنترنت وحاول مجددًا"_s;
    case NetworkError::Kind::refused:
        return u"السيرفر لا يقبل الاتصال الآن — حاول مجددًا بعد قليل"_s;
    case NetworkError::Kind::timedOut:
        return u"لم يرد السيرفر في الوقت المحدد — تأكد من اتصال الإنترنت وحاول مجددًا"_s;
    case NetworkError::Kind::secureChannel:
        return u"تعذّر إنشاء اتصال آمن بالسيرفر — تأكد من ضبط تاريخ الكمبيوتر ووقته وحاول مجددًا"_s;
    // With no default label, a compiler that checks enum switches can report a kind added later
    // without a case.
    case NetworkError::Kind::other:
        break;
    }
    return u"انقطع الاتصال بالسيرفر — تأكد من اتصال الإنترنت وحاول مجددًا"_s;
}

} // namespace

QString platformTextAside(const std::exception &failure) {
    const QString text = QString::fromUtf8(failure.what()).trimmed();
    // Text of nothing but spaces is empty after trimming, which avoids a bare pair of parentheses.
    if (text.isEmpty())
        return {};
    // The platform's words are Latin: isolated, so they keep their own direction.
    return u" ("_s + bidiIsolated(text) + u')';
}

QString apiErrorText(const std::exception &failure) {
    if (const auto *api = dynamic_cast<const ApiException *>(&failure))
        return translated(api->message);
    // The platform's words bypass translated(), so a phrase in them cannot be mistaken for a
    // detail of the service.
    if (const auto *network = dynamic_cast<const NetworkError *>(&failure))
        return transportSentence(network->kind) + platformTextAside(failure);
    return translated(QString::fromUtf8(failure.what()));
}

QString apiErrorText(const std::exception_ptr &failure) {
    try {
        // Rethrowing a null pointer is undefined, so it is skipped; null and exceptions not
        // derived from std::exception both end in the general message below.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return apiErrorText(error);
    } catch (...) {
    }
    return translated(QString());
}
