/*
 * Builds the Arabic log lines from fixed fragments and the values passed in. Names and quoted
 * messages go through bidiIsolated(), because left-to-right text set bare in a right-to-left
 * sentence can move the dots and quotes beside it. The functions only return text; the caller
 * hands it to its log.
 */
#include "wifi_log_lines.h"

#include "common/bidi_isolate.h"

#include <QStringList>

namespace WifiLogLines {

QString addingStripProfile(const QString &ssid) {
    return QStringLiteral("إضافة ملف اتصال مؤقت لشبكة ") + bidiIsolated(ssid) + QStringLiteral("...");
}

QString stripProfileNotAdded(const QString &tail) {
    return QStringLiteral("تعذّر إضافة ملف الاتصال: ") + bidiIsolated(tail);
}

QString connectingToStrip(const QString &ssid) {
    return QStringLiteral("جارِ الاتصال بـ ") + bidiIsolated(ssid) + QStringLiteral("...");
}

// Used for strip and router joins alike, so the text names neither.
QString connectCommandFailed(const QString &tail) {
    return QStringLiteral("فشل أمر الاتصال: ") + bidiIsolated(tail);
}

QString stripJoinTimedOut(const QString &ssid) {
    return QStringLiteral("انتهت المهلة قبل اكتمال الاتصال بـ ") + bidiIsolated(ssid);
}

QString stripConnectionError(const QString &errorText) {
    return QStringLiteral("خطأ أثناء الاتصال بالواي فاي: ") + bidiIsolated(errorText);
}

QString routerProfileNotAdded(const QString &tail) {
    return QStringLiteral("تعذّر إضافة ملف اتصال الراوتر: ") + bidiIsolated(tail);
}

QString tryingRouter(const QString &ssid) {
    return QStringLiteral("جارِ تجربة الاتصال بشبكة \"") + bidiIsolated(ssid) + QStringLiteral("\"...");
}

QString routerJoinedCheckingInternet(const QString &ssid) {
    return QStringLiteral("تم الاتصال بـ \"") + bidiIsolated(ssid) + QStringLiteral("\" — فحص الإنترنت...");
}

// Worded as a likely cause, not a certain one: the caller knows only that its checks ran out
// before the join was seen.
QString routerJoinTimedOut() {
    return QStringLiteral("انتهت مهلة الاتصال — غالبًا اسم الشبكة أو كلمة المرور غير صحيحة");
}

QString internetCheckResult(bool reachable) {
    return reachable ? QStringLiteral("فحص الإنترنت عبر الراوتر: متاح")
                     : QStringLiteral("فحص الإنترنت عبر الراوتر: غير متاح — الشبكة بلا إنترنت");
}

QString routerCheckError(const QString &errorText) {
    return QStringLiteral("خطأ أثناء التحقق من الراوتر: ") + bidiIsolated(errorText);
}

// Expects at least one entry, since an empty list would give the heading with nothing after it.
// Two entries for network "A" and one with a document path give two parts: "A" once, then the
// document.
QString leftBehindRemoved(const QList<LeftBehind> &removed) {
    QStringList networks;
    bool documents = false;
    for (const LeftBehind &what : removed) {
        // The profile name wins over the network name, and an entry with neither adds no network
        // part.
        const QString network = what.profileName.isEmpty() ? what.network : what.profileName;
        if (!network.isEmpty() && !networks.contains(network))
            networks.append(network);
        // Only whether a document was removed is kept, so several still make one part and no path
        // reaches the log.
        documents = documents || !what.documentPath.isEmpty();
    }
    QStringList parts;
    for (const QString &network : std::as_const(networks))
        parts.append(QStringLiteral("ملف اتصال ") + bidiIsolated(network));
    if (documents)
        parts.append(QStringLiteral("ملف إعداد مؤقت"));
    return QStringLiteral("أُزيل ما تركه تشغيل سابق توقف فجأة: ") + parts.join(QStringLiteral("، ")) +
           QStringLiteral(".");
}

} // namespace WifiLogLines
