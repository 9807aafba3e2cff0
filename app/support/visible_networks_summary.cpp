/*
 * Parses the netsh listing with the shared reader and turns each network into one line, keeping
 * the reader's order; a listing that yields no network gives an empty list.
 */
#include "visible_networks_summary.h"

#include "wifi/visible_networks.h"

namespace {

QString summaryLine(const VisibleNetwork &network) {
    const QString name = network.ssid.isEmpty() ? QStringLiteral("(شبكة مخفية)") : network.ssid;
    QStringList bands = bandsOf(network);
    for (QString &band : bands)
        band += QStringLiteral(" GHz");
    // A network with no known band still gets its line, as "Home — ?".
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
