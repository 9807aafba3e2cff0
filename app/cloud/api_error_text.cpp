#include "api_error_text.h"

#include "common/bidi_isolate.h"

#include "api_exception.h"
#include "transport_errors.h"

#include <QDebug>
#include <QList>
#include <QPair>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Detail texts of the cloud service and their messages. The first key found
// anywhere in the lower-cased text wins, so the order matters.
const QList<QPair<QString, QString>> &detailMessages() {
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
        // The validation report of a web framework about the e-mail field.
        {u"value is not a valid email address"_s,
         u"عنوان البريد الإلكتروني غير صحيح — اكتبه كاملًا مثل "_s + bidiIsolated(u"name@example.com"_s)},
    };
    return table;
}

const QString sessionExpired = u"انتهت الجلسة، سجّل الدخول مرة أخرى"_s;
const QString tooManyAttempts = u"محاولات كثيرة جدًا — حاول بعد قليل"_s;
const QString unexpected = u"حدث خطأ غير متوقع"_s;

std::optional<QString> tableMessage(const QString &lowered) {
    for (const auto &[key, message] : detailMessages()) {
        if (lowered.contains(key))
            return message;
    }
    return std::nullopt;
}

QString translated(const QString &source) {
    const QString lowered = source.toLower();
    if (const auto message = tableMessage(lowered))
        return *message;
    if (lowered.contains(u"http_401"))
        return sessionExpired;
    if (lowered.contains(u"http_429"))
        return tooManyAttempts;
    if (!source.isEmpty())
        return source;
    return unexpected;
}

// An answer of the service: its detail by the table, then its status (a
// typical web framework answers 401 "Not authenticated" and 429 "Too many
// requests" with details of its own). A list or an object that matches no
// key goes to the log only: it is English, and a validation report can hold
// what was typed.
QString answerText(const ApiException &answer) {
    const QString lowered = answer.message.toLower();
    if (const auto message = tableMessage(lowered))
        return *message;
    if (answer.statusCode == 401 || lowered.contains(u"http_401"))
        return sessionExpired;
    if (answer.statusCode == 429 || lowered.contains(u"http_429"))
        return tooManyAttempts;
    if (answer.structured) {
        qWarning().noquote() << "cloud: answer" << answer.statusCode
                             << "with an unknown detail:" << answer.message;
        return unexpected;
    }
    return translated(answer.message);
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
        return u"تعذّر إنشاء اتصال آمن بالسيرفر — حاول مجددًا بعد قليل"_s;
    case NetworkError::Kind::certificateIdentity:
        return u"تعذّر التحقق من هوية السيرفر — قد تكون الشبكة تعترض الاتصال، جرّب شبكة أخرى"_s;
    case NetworkError::Kind::certificateDate:
        return u"شهادة السيرفر لا تناسب تاريخ الكمبيوتر — تأكد من ضبط تاريخ الكمبيوتر ووقته وحاول مجددًا"_s;
    case NetworkError::Kind::other:
        break;
    }
    return u"انقطع الاتصال بالسيرفر — تأكد من اتصال الإنترنت وحاول مجددًا"_s;
}

// " (" + the failure's own text + ")", the parentheses inside the isolate
// with the Latin words, so a wrapped line keeps each on its side; empty when
// the failure has no text.
QString platformTextAside(const std::exception &failure) {
    const QString text = QString::fromUtf8(failure.what()).trimmed();
    if (text.isEmpty())
        return {};
    return u' ' + bidiIsolated(u'(' + text + u')');
}

} // namespace

QString apiErrorText(const std::exception &failure) {
    if (const auto *api = dynamic_cast<const ApiException *>(&failure))
        return answerText(*api);
    if (const auto *network = dynamic_cast<const NetworkError *>(&failure))
        return transportSentence(network->kind) + platformTextAside(failure);
    // Answers the client could not use: told in Arabic, the client's own
    // English words after them.
    if (dynamic_cast<const ResponseTooLargeError *>(&failure))
        return u"رد السيرفر أكبر من المعتاد — حاول مجددًا بعد قليل"_s + platformTextAside(failure);
    if (dynamic_cast<const ResponseDecodingError *>(&failure) ||
        dynamic_cast<const ResponseTypeError *>(&failure))
        return u"رد السيرفر غير مفهوم — حاول مجددًا بعد قليل"_s + platformTextAside(failure);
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
