#pragma once

#include <QString>

// Texts the technician reads in more than one role, each written once so that
// changing its words is one edit. A text with a single role stays where it is used.
namespace ProvisionTexts {

// The steps' names: the stepper's captions and the journal's stage names.
inline const QString stripStep = QStringLiteral("الاتصال بالمشترك");
inline const QString routerStep = QStringLiteral("بيانات الراوتر");
inline const QString searchStep = QStringLiteral("البحث");
// The last card's caption, and the journal's stage from the settings sent to the strip online.
inline const QString linkingStep = QStringLiteral("ربط الحساب");

// Step 3's card title and button, also the button a message asks to press.
inline const QString searchForStrip = QStringLiteral("بحث عن المشترك");
// Step 4's card title and button.
inline const QString linkStrip = QStringLiteral("ربط المشترك");

// A proved router pair: the message when it is proved, then its line in the card.
inline const QString routerVerified = QStringLiteral("تم التحقق — بيانات الروتر صحيحة");
inline const QString routerWithoutInternet =
    QStringLiteral("تم الاتصال بالراوتر لكن الشبكة بلا إنترنت — المشترك يحتاج إنترنت للسحابة");

// The two answers to a warning the technician may go past; the log quotes the one chosen.
inline const QString goOnAnyway = QStringLiteral("المتابعة على أي حال");
inline const QString cancel = QStringLiteral("إلغاء");

// An empty router name, refused before the router review and by it.
inline const QString enterRouterSsid = QStringLiteral("أدخل اسم شبكة الراوتر");

// The operation log's name: its panel's heading and its section of the support report.
inline const QString operationLog = QStringLiteral("سجل العملية");
// The journal's name: the history view's title and the hint of the button that opens it.
inline const QString journal = QStringLiteral("سجل عمليات الربط");

} // namespace ProvisionTexts
