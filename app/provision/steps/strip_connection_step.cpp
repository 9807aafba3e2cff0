/*
 * Gets the PC onto a strip's access point and describes how it got there. The Wi-Fi check comes
 * first, then the network the PC is already on, and only then a scan whose results are joined in
 * turn. The one reporter carries messages and log lines throughout, and each way out without a
 * connection has shown a message first.
 */
#include "strip_connection_step.h"

#include "common/bidi_isolate.h"
#include "provision/wifi_check_messages.h"

namespace {

StripConnection connectionTo(const QString &ssid, const QString &howReached) {
    return {ssid, howReached + bidiIsolated(ssid), QStringLiteral("تم تأكيد الاتصال بشبكة المشترك")};
}

} // namespace

QCoro::Task<std::optional<StripConnection>> connectToStrip(ProvisionContext context,
                                                           std::shared_ptr<StepReporter> reporter) {
    const WifiCheck check = co_await context.wifi->checkWifi();
    if (check != WifiCheck::ok) {
        reporter->showMessage(wifiCheckMessage(check));
        if (check == WifiCheck::needsLocationPermission)
            co_await context.wifi->openLocationSettings();
        co_return std::nullopt;
    }

    if (co_await context.onStripNetwork()) {
        // The port alone may have identified the strip, so a missing SSID becomes an empty name
        // rather than a failure.
        const QString ssid = (co_await context.wifi->currentSsid()).value_or(QString());
        co_return connectionTo(ssid, QStringLiteral("متصل بشبكة المشترك: "));
    }

    reporter->logLine(QStringLiteral("البحث عن شبكة المشترك للاتصال التلقائي..."));
    const QList<StripNetwork> found = co_await context.wifi->scanForStrips();
    if (found.isEmpty()) {
        reporter->showMessage(
            QStringLiteral("لم يتم العثور على شبكة المشترك. تأكد أنه في وضع الإقران ثم اتصل بشبكة ") +
            bidiLeftToRight(stripSsidPattern) +
            QStringLiteral(" يدويًا من إعدادات الواي فاي واضغط تأكيد مجددًا."));
        co_await context.wifi->openWifiSettings();
        co_return std::nullopt;
    }

    for (const StripNetwork &strip : found) {
        if (!co_await context.wifi->connectToStrip(strip.ssid, reporter->log(), reporter->joinProgress()))
            continue;
        // A join counts only once the strip's port answers. With strips A and B found, A joined
        // but silent on its port leads on to B.
        if (!co_await probeStripPort(context.stripProbe))
            continue;
        co_return connectionTo(strip.ssid, QStringLiteral("تم الاتصال بشبكة المشترك: "));
    }
    // The list is not empty here, so first() is valid; it names the first strip found, not the
    // last one tried.
    reporter->showMessage(QStringLiteral("تعذّر الاتصال تلقائيًا — اتصل يدويًا بشبكة ") +
                          bidiIsolated(found.first().ssid) +
                          QStringLiteral(" من إعدادات الواي فاي ثم اضغط تأكيد مجددًا."));
    co_await context.wifi->openWifiSettings();
    co_return std::nullopt;
}
