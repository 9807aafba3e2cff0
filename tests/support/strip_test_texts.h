/*
 * Holds the expected log texts as constants and turns a KorinProvisionResult into text for Qt
 * Test. QCOMPARE finds the toString() overload by the enum's type, so including this header is
 * enough to get names in its failure messages.
 */
#pragma once

#include "strip/korin_provision_result.h"

#include <QString>
#include <QtGlobal>

// The operation log lines of the strip setup exchange, as the user reads
// them, and a readable name for its result in failed comparisons.

namespace StripLogLines {

using namespace Qt::StringLiterals;

// Being inline, these constants can be included by several source files and still be one object
// each in the program.
inline const QString inputRefused = u"اسم الشبكة أو كلمة المرور تحتوي على رمز غير مدعوم (: أو سطر جديد)."_s;
inline const QString connecting = u"الاتصال بخدمة إعداد المشترك..."_s;
inline const QString noAnswerInTime = u"لم يرد المشترك في الوقت المحدد."_s;
inline const QString stripUnavailable = u"المشترك غير متاح. تأكد أنه في وضع الإقران."_s;
inline const QString sendingServer = u"إرسال إعدادات السيرفر..."_s;
inline const QString replyArrived = u"وصل رد من المشترك — جارِ التحقق..."_s;
inline const QString serverRefused = u"لم يقبل المشترك عنوان الخادم."_s;
inline const QString sendingWifi = u"إرسال بيانات الواي فاي..."_s;
inline const QString wifiRefused = u"لم يقبل المشترك بيانات الواي فاي."_s;
inline const QString settingsAccepted = u"تم قبول الإعداد — سيتصل المشترك بالسيرفر الآن."_s;
inline const QString connectionLost = u"انقطع الاتصال بالمشترك بشكل غير متوقع."_s;

} // namespace StripLogLines

// Qt Test releases the returned text with delete[], so each path returns a fresh qstrdup() copy
// and never a bare literal.
inline char *toString(KorinProvisionResult result) {
    switch (result) {
    case KorinProvisionResult::success:
        return qstrdup("success");
    case KorinProvisionResult::unreachable:
        return qstrdup("unreachable");
    case KorinProvisionResult::rejected:
        return qstrdup("rejected");
    case KorinProvisionResult::error:
        return qstrdup("error");
    }
    // Reached only by a value outside the cases above. Without a default label, the compiler can
    // warn when a new enumerator has no case.
    return qstrdup("<invalid>");
}
