/*
 * Maps each outcome of reading the PC's Wi-Fi to one fixed Arabic sentence, or to an empty string
 * for ok.
 */
#include "wifi_check_messages.h"

#include "common/bidi_isolate.h"

QString wifiCheckMessage(WifiCheck check) {
    switch (check) {
    case WifiCheck::noAdapter:
        return QStringLiteral("لا يوجد محول واي فاي في هذا الكمبيوتر — استخدم لاب توب به واي فاي");
    case WifiCheck::needsLocationPermission:
        // The sentence opens with a Latin word, so that word is isolated to keep its place in
        // right-to-left text.
        return bidiLeftToRight(QStringLiteral("Windows")) +
               QStringLiteral(" يمنع قراءة شبكات الواي فاي قبل تفعيل \"خدمات الموقع\" — فعّلها من "
                              "النافذة التي ستفتح الآن ثم أعد المحاولة.");
    case WifiCheck::error:
        return QStringLiteral("تأكد أن الواي فاي مفعّل على هذا الكمبيوتر");
    case WifiCheck::ok:
        break;
    }
    return QString();
}
