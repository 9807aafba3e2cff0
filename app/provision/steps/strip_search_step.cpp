/*
 * Confirms that the PC is on the strip network, rejoining the confirmed strip once if it is not,
 * and then settles the name under which the strip is reported.
 */
#include "strip_search_step.h"

#include "common/bidi_isolate.h"

QCoro::Task<std::optional<FoundStrip>>
searchForStrip(ProvisionContext context, std::shared_ptr<StepReporter> reporter, QString confirmedSsid) {
    if (!co_await context.onStripNetwork()) {
        // Usually the router check could not bring the PC back: join the strip
        // again, unless the screen is gone.
        bool reachable = false;
        if (reporter->shown() && !confirmedSsid.isEmpty()) {
            // The result of the join is not used: the port probe that follows decides whether the
            // strip is reachable.
            co_await context.wifi->connectToStrip(confirmedSsid, reporter->log(), reporter->joinProgress());
            reachable = co_await probeStripPort(context.stripProbe);
        }
        if (!reachable) {
            reporter->showMessage(
                QStringLiteral("الكمبيوتر ليس متصلًا بشبكة المشترك — أعد الاتصال بها من إعدادات الواي فاي "
                               "ثم حاول مجددًا."));
            co_await context.wifi->openWifiSettings();
            co_return std::nullopt;
        }
    }

    QString ssid = (co_await context.wifi->currentSsid()).value_or(confirmedSsid);
    // A name without the strip prefix, including an empty one, cannot name the strip, so the
    // wildcard pattern takes its place.
    if (!ssid.startsWith(stripSsidPrefix))
        ssid = stripSsidPattern;
    co_return FoundStrip{StripNetwork{ssid}, QStringLiteral("تم العثور على المشترك: ") + bidiIsolated(ssid)};
}
