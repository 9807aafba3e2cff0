/*
 * Turns a netsh network listing into VisibleNetwork records and answers questions about them.
 * visibleNetworksFrom cuts the text into lines and feeds headers and label-value pairs to a
 * ListingReader, which gathers them by name. The other functions work on the finished records:
 * they filter and sort them, look one up by name, or reduce its authentications and bands to a
 * verdict. Nothing is kept between calls.
 */
#include "visible_networks.h"

#include "netsh_output_parsers.h"
#include "strip_constants.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Used only where no band is listed: channel 11 counts as 2.4 GHz, channel 36 as 5 GHz.
constexpr int highest24GhzChannel = 14;

// The label of the authentication line in the display languages met so far.
const QStringList authenticationLabels{
    QStringLiteral("authentication"),
    QStringLiteral("المصادقة"),
    QStringLiteral("authentifizierung"),
    QStringLiteral("authentification"),
};

// Parts of the word "channel" in the same languages ("Channel", "قناة", "Kanal", "Canal").
const QStringList channelWords{
    QStringLiteral("hannel"),
    QStringLiteral("قناة"),
    QStringLiteral("anal"),
};

// One access point being read: its band comes from a band line or, where the
// listing has none (Windows 10), from its channel.
struct AccessPointReading {
    std::optional<int> channel;
    // Set by any GHz value, even one that matches no known band; the channel is then ignored.
    bool banded = false;
};

// Collects the listing line by line. A header selects the network that later fields belong to, a
// BSSID field opens an access point within it, and finish must come last to settle the access
// point still open.
class ListingReader {
public:
    void header(const QString &name) {
        // Must run before m_current moves, or the open access point's band would go to the next
        // network.
        finishAccessPoint();
        const auto existing =
            std::find_if(m_networks.begin(), m_networks.end(),
                         [&](const VisibleNetwork &network) { return network.ssid == name; });
        if (existing != m_networks.end()) {
            m_current = existing - m_networks.begin();
        } else {
            VisibleNetwork network;
            network.ssid = name;
            m_networks.append(network);
            m_current = m_networks.size() - 1;
        }
    }

    void field(const QString &label, const QString &value);

    QList<VisibleNetwork> finish() {
        finishAccessPoint();
        return m_networks;
    }

private:
    VisibleNetwork *current() { return m_current < 0 ? nullptr : &m_networks[m_current]; }

    // The channel is judged only once the access point is complete, because a band line, which
    // takes precedence, may still follow it. The reset makes a second call harmless.
    void finishAccessPoint() {
        if (m_accessPoint && !m_accessPoint->banded && m_accessPoint->channel && current()) {
            if (*m_accessPoint->channel <= highest24GhzChannel)
                current()->on24Ghz = true;
            else
                current()->on5Ghz = true;
        }
        m_accessPoint.reset();
    }

    // Needs a current network and an open access point, both of which field checks first. "2,4"
    // becomes "2.4" before the comparison.
    void band(const QString &gigahertz) {
        const QString number = QString(gigahertz).replace(u',', u'.');
        if (number == QLatin1String("2.4"))
            current()->on24Ghz = true;
        else if (number == QLatin1String("5"))
            current()->on5Ghz = true;
        else if (number == QLatin1String("6"))
            current()->on6Ghz = true;
        m_accessPoint->banded = true;
    }

    QList<VisibleNetwork> m_networks;
    // An index rather than a pointer, since appending to the list may move its elements; -1 until
    // the first header.
    qsizetype m_current = -1;
    std::optional<AccessPointReading> m_accessPoint;
};

void ListingReader::field(const QString &label, const QString &value) {
    static const QRegularExpression accessPointLabel(QStringLiteral("^BSSID\\s*[0-9]*$"),
                                                     QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression percent(QStringLiteral("^([0-9]{1,3})\\s*%$"));
    static const QRegularExpression gigahertz(QStringLiteral("^([0-9]+(?:[.,][0-9]+)?)\\s*GHz$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,4}$"));
    if (!current())
        return;
    const QString lowerLabel = label.toLower();
    if (accessPointLabel.match(label).hasMatch()) {
        finishAccessPoint();
        m_accessPoint = AccessPointReading{};
        return;
    }
    // Handled before the access point check because authentication belongs to the network and may
    // be listed ahead of its first BSSID.
    if (authenticationLabels.contains(lowerLabel)) {
        if (!value.isEmpty() && !current()->authentications.contains(value))
            current()->authentications.append(value);
        return;
    }
    if (!m_accessPoint)
        return;
    if (const QRegularExpressionMatch signal = percent.match(value); signal.hasMatch()) {
        // Keeps the strongest value: 40 and then 75 leaves 75, and the initial -1 loses to any
        // reading.
        current()->signal = std::max(current()->signal, signal.captured(1).toInt());
        return;
    }
    if (const QRegularExpressionMatch band = gigahertz.match(value); band.hasMatch()) {
        this->band(band.captured(1));
        return;
    }
    const bool channelLine = std::any_of(channelWords.begin(), channelWords.end(),
                                         [&](const QString &word) { return lowerLabel.contains(word); });
    // "Channel Utilization: 109 (42 %)" is no channel: its value is not a plain number.
    if (channelLine && wholeNumber.match(value).hasMatch())
        m_accessPoint->channel = value.toInt();
}

// The name after "SSID n :", exactly as printed: netsh writes one space after
// the colon and nothing after the name.
std::optional<QString> headerName(const QString &line) {
    // A BSSID line cannot match, as only white space may precede "SSID". The label ends at the
    // first colon, so the name "a:b" stays whole.
    static const QRegularExpression header(QStringLiteral("^\\s*SSID\\s*[0-9]*\\s*:(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = header.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    QString name = match.captured(1);
    if (name.startsWith(u' '))
        name.remove(0, 1);
    // A hidden network prints no name at all; padding alone is no name either.
    if (name.trimmed().isEmpty())
        name.clear();
    return name;
}

enum class AuthenticationKind { personal, open, wpa3, enterprise, other };

// The order of the tests matters. "WPA3-Enterprise" has to be caught before the WPA3 test, and
// "WPA3-Personal" before the personal one, while "WPA2/WPA3-Personal" passes the WPA3 test by and
// ends as personal.
AuthenticationKind authenticationKind(const QString &value) {
    const QString text = value.toLower();
    if (text.contains(QLatin1String("enterprise")) || text.contains(QLatin1String("802.1x")))
        return AuthenticationKind::enterprise;
    // A network in WPA2/WPA3 transition mode still lets a WPA2 client in.
    if (text.contains(QLatin1String("wpa3")) && !text.contains(QLatin1String("wpa2")) &&
        !text.contains(QLatin1String("transition")))
        return AuthenticationKind::wpa3;
    if (text.contains(QLatin1String("personal")) || text.contains(QLatin1String("psk")))
        return AuthenticationKind::personal;
    if (text == QLatin1String("open"))
        return AuthenticationKind::open;
    return AuthenticationKind::other;
}

} // namespace

QList<VisibleNetwork> visibleNetworksFrom(const QString &networksOutput) {
    ListingReader reader;
    for (QString line : networksOutput.split(u'\n')) {
        // Only the carriage return goes: trimming the whole line would lose the trailing spaces of
        // a name.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (const std::optional<QString> name = headerName(line)) {
            reader.header(*name);
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        // Values may hold a no-break space ("2,4 GHz" in some languages).
        const QString value = line.mid(colon + 1).replace(QChar(0x00A0), u' ').trimmed();
        // Splitting at the first colon leaves "BSSID 1" as the label and the address with its own
        // colons as the value.
        reader.field(line.left(colon).trimmed(), value);
    }
    return reader.finish();
}

WifiCheck scanCheckFrom(int exitCode, const QString &standardOutput, const QString &standardError) {
    // "show networks" reports a missing adapter with a non-zero exit code.
    const QString text = (standardOutput + u' ' + standardError).toLower();
    // Tested here first because wifiCheckFrom looks for this phrase only when the exit code is 0
    // and would otherwise report an error.
    if (text.contains(QLatin1String("no wireless interface")))
        return WifiCheck::noAdapter;
    return wifiCheckFrom(exitCode, standardOutput, standardError);
}

QList<VisibleNetwork> pickableNetworks(const QList<VisibleNetwork> &networks) {
    QList<VisibleNetwork> pickable;
    std::copy_if(networks.begin(), networks.end(), std::back_inserter(pickable),
                 [](const VisibleNetwork &network) {
                     return !network.ssid.isEmpty() && !network.ssid.startsWith(stripSsidPrefix);
                 });
    // Networks without a signal reading hold -1 and so sort last.
    std::stable_sort(pickable.begin(), pickable.end(),
                     [](const VisibleNetwork &a, const VisibleNetwork &b) { return a.signal > b.signal; });
    return pickable;
}

std::optional<VisibleNetwork> networkNamed(const QList<VisibleNetwork> &networks, const QString &ssid) {
    // Hidden networks are stored under an empty name, which must not count as a match.
    if (ssid.isEmpty())
        return std::nullopt;
    for (const VisibleNetwork &network : networks) {
        if (network.ssid == ssid)
            return network;
    }
    return std::nullopt;
}

// With "Cafe " typed, the space stays if "Cafe " is in the list; otherwise the result is "Cafe".
QString ssidInUse(const QString &typed, const QList<VisibleNetwork> &networks) {
    return networkNamed(networks, typed) ? typed : typed.trimmed();
}

// The most usable way in decides: "Open" beside "WPA2-Personal" gives usable, and an unrecognised
// value beside WPA3 gives unknown.
RouterSecurity routerSecurityOf(const VisibleNetwork &network) {
    QList<AuthenticationKind> kinds;
    for (const QString &value : network.authentications)
        kinds.append(authenticationKind(value));
    const auto has = [&](AuthenticationKind kind) { return kinds.contains(kind); };
    if (has(AuthenticationKind::personal))
        return RouterSecurity::usable;
    if (has(AuthenticationKind::open))
        return RouterSecurity::open;
    if (kinds.isEmpty() || has(AuthenticationKind::other))
        return RouterSecurity::unknown;
    // Only enterprise and WPA3 kinds can be left at this point, so the absence of enterprise means
    // WPA3 alone.
    return has(AuthenticationKind::enterprise) ? RouterSecurity::enterpriseOnly : RouterSecurity::wpa3Only;
}

RouterBand routerBandOf(const VisibleNetwork &network) {
    // One 2.4 GHz access point is enough, whatever other bands share the name.
    if (network.on24Ghz)
        return RouterBand::ok;
    return network.on5Ghz || network.on6Ghz ? RouterBand::only5Ghz : RouterBand::unknown;
}
