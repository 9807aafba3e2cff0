#include "wifi_log_lines.h"

#include "common/bidi_text.h"

using BidiText::isolated;

namespace WifiLogLines {

QString addingStripProfile(const QString &ssid) {
    return QStringLiteral("إضافة ملف اتصال مؤقت لشبكة ") + isolated(ssid) + QStringLiteral("...");
}

QString stripProfileNotAdded(const QString &tail) {
    return QStringLiteral("تعذّر إضافة ملف الاتصال: ") + isolated(tail);
}

QString connectingToStrip(const QString &ssid) {
    return QStringLiteral("جارِ الاتصال بـ ") + isolated(ssid) + QStringLiteral("...");
}

QString connectCommandFailed(const QString &tail) {
    return QStringLiteral("فشل أمر الاتصال: ") + isolated(tail);
}

QString stripJoinTimedOut(const QString &ssid) {
    return QStringLiteral("انتهت المهلة قبل اكتمال الاتصال بـ ") + isolated(ssid);
}

QString stripConnectionError(const QString &errorText) {
    return QStringLiteral("خطأ أثناء الاتصال بالواي فاي: ") + isolated(errorText);
}

QString routerProfileNotAdded(const QString &tail) {
    return QStringLiteral("تعذّر إضافة ملف اتصال الراوتر: ") + isolated(tail);
}

QString tryingRouter(const QString &ssid) {
    return QStringLiteral("جارِ تجربة الاتصال بشبكة \"") + isolated(ssid) + QStringLiteral("\"...");
}

QString routerJoinedCheckingInternet(const QString &ssid) {
    return QStringLiteral("تم الاتصال بـ \"") + isolated(ssid) + QStringLiteral("\" — فحص الإنترنت...");
}

QString routerJoinTimedOut() {
    return QStringLiteral("انتهت مهلة الاتصال — غالبًا اسم الشبكة أو كلمة المرور غير صحيحة");
}

QString routerCheckError(const QString &errorText) {
    return QStringLiteral("خطأ أثناء التحقق من الراوتر: ") + isolated(errorText);
}

} // namespace WifiLogLines
