/*
 * Turns the last Wi-Fi scan into rows that a QML view can show. setScan() replaces the rows as a
 * whole, and data() works out the texts and flags from a row's network each time a role is asked
 * for, so no derived text is stored. The helpers between them share one reading of bands and
 * security, which keeps a row's separate roles and its joined details in agreement. Loading is
 * tracked apart from the scan: setScan() does not end it, so the caller does that through
 * setLoading().
 */
#include "visible_network_list.h"

#include "common/bidi_isolate.h"
#include "provision/wifi_check_messages.h"

VisibleNetworkList::VisibleNetworkList(QObject *parent)
    : QAbstractListModel(parent) {}

int VisibleNetworkList::rowCount(const QModelIndex &parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> VisibleNetworkList::roleNames() const {
    return {
        {SsidRole, "ssid"},
        {NameRole, "name"},
        {BandsRole, "bands"},
        {SignalRole, "signal"},
        {SignalTextRole, "signalText"},
        {SecuredRole, "secured"},
        {SecurityTextRole, "securityText"},
        {DetailsRole, "details"},
        {UsableRole, "usable"},
    };
}

QString VisibleNetworkList::bandsText(const VisibleNetwork &network) {
    const QStringList bands = bandsOf(network);
    if (bands.isEmpty())
        return QString();
    const QString text = bands.join(QStringLiteral(" و")) + QStringLiteral(" جيجا");
    // Bands 2.4 and 5 give "2.4 و5 جيجا"; 5 alone gives "5 جيجا فقط", the suffix marking that 2.4
    // GHz is missing.
    return network.on24Ghz ? text : text + QStringLiteral(" فقط");
}

namespace {

QString securityText(const VisibleNetwork &network) {
    switch (routerSecurityOf(network)) {
    case RouterSecurity::open:
        return QStringLiteral("مفتوحة");
    case RouterSecurity::wpa3Only:
        return bidiLeftToRight(QStringLiteral("WPA3")) + QStringLiteral(" فقط");
    case RouterSecurity::enterpriseOnly:
        return QStringLiteral("802.1X");
    case RouterSecurity::usable:
    case RouterSecurity::unknown:
        break;
    }
    // Unknown security reads as protected too, in line with SecuredRole, which is false for open
    // networks alone.
    return QStringLiteral("محمية");
}

// A space at either end of a name does not show; the row says it is there.
QString spacesNote(const QString &ssid) {
    // front() and back() need a non-empty string, so this must not be called for a nameless
    // network.
    const bool atStart = ssid.front().isSpace();
    const bool atEnd = ssid.back().isSpace();
    if (atStart && atEnd)
        return QStringLiteral("الاسم يبدأ وينتهي بمسافة");
    if (atStart)
        return QStringLiteral("الاسم يبدأ بمسافة");
    return atEnd ? QStringLiteral("الاسم ينتهي بمسافة") : QString();
}

QString detailsText(const VisibleNetwork &network) {
    QStringList parts{VisibleNetworkList::bandsText(network), securityText(network),
                      spacesNote(network.ssid)};
    // Empty parts go first, or join() would leave stray separators.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

// Whether the strip could join it: a 2.4 GHz access point (or no band read)
// and a security it speaks.
bool usableByStrip(const VisibleNetwork &network) {
    const RouterSecurity security = routerSecurityOf(network);
    // With only on5Ghz set the band is known and the network unusable; with no flag set it gets
    // the benefit of the doubt.
    const bool bandKnown = network.on24Ghz || network.on5Ghz || network.on6Ghz;
    return (network.on24Ghz || !bandKnown) && security != RouterSecurity::wpa3Only &&
           security != RouterSecurity::enterpriseOnly;
}

} // namespace

QVariant VisibleNetworkList::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const VisibleNetwork &network = m_rows.at(index.row());
    switch (role) {
    case SsidRole:
        return network.ssid;
    case NameRole:
        return bidiIsolated(network.ssid);
    case BandsRole:
        return bandsText(network);
    case SignalRole:
        return network.signal;
    case SignalTextRole:
        // A negative signal gets no percentage, while SignalRole still hands out the raw number.
        return network.signal < 0 ? QString() : QString::number(network.signal) + u'%';
    case SecuredRole:
        return routerSecurityOf(network) != RouterSecurity::open;
    case SecurityTextRole:
        return securityText(network);
    case DetailsRole:
        return detailsText(network);
    case UsableRole:
        return usableByStrip(network);
    default:
        return {};
    }
}

QString VisibleNetworkList::emptyText() const {
    if (!m_loaded || !m_rows.isEmpty())
        return QString();
    // A failed check comes first, since "no networks nearby" would be a wrong reason then.
    if (m_scan.check != WifiCheck::ok)
        return wifiCheckMessage(m_scan.check);
    return QStringLiteral(
        "لا توجد شبكات قريبة يراها الكمبيوتر — اضغط تحديث، أو اكتب اسم الشبكة إن كانت مخفية.");
}

QString VisibleNetworkList::ssidAt(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).ssid : QString();
}

void VisibleNetworkList::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void VisibleNetworkList::setScan(NetworkScan scan) {
    beginResetModel();
    // Must precede the move below, which empties the scan this reads.
    m_rows = pickableNetworks(scan.networks);
    m_scan = std::move(scan);
    m_loaded = true;
    endResetModel();
    // Sent after the reset, so handlers read the new count and emptyText.
    emit scanChanged();
}
