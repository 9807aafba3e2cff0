/*
 * Parses a netsh listing with the shared Wi-Fi parser and formats each network it returns as one
 * line, keeping the parser's order.
 */
#include "visible_networks_summary.h"

#include "wifi/visible_networks.h"

namespace {

QString summaryLine(const VisibleNetwork &network) {
    const QString name = network.ssid.isEmpty() ? QStringLiteral("(شبكة مخفية)") : network.ssid;
    QStringList bands;
    if (network.on24Ghz)
        bands << QStringLiteral("2.4 GHz");
    if (network.on5Ghz)
        bands << QStringLiteral("5 GHz");
    if (network.on6Ghz)
        bands << QStringLiteral("6 GHz");
    // A network with no band flag set still gets its line, with a question mark for the bands:
    // "Home — ?".
    return name + QStringLiteral(" — ") +
           (bands.isEmpty() ? QStringLiteral("?") : bands.join(QStringLiteral(", ")));
}

} // namespace

QStringList visibleNetworksSummary(const QString &networksOutput) {
    QStringList lines;
    for (const VisibleNetwork &network : visibleNetworksFrom(networksOutput))
        lines << summaryLine(network);
    return lines;
}
