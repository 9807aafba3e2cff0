#include "netsh_output_parsers.h"

#include <QRegularExpression>

namespace {

constexpr qint64 highest24GhzChannel = 14;

// The word for "channel" in the Arabic display language of Windows.
const QString arabicChannelWord = QStringLiteral("قناة");

bool containsAny(const QString &text, const QStringList &phrases) {
    for (const QString &phrase : phrases) {
        if (text.contains(phrase))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> joinedSsidFrom(const QString &interfacesOutput) {
    for (const QString &piece : interfacesOutput.split(u'\n')) {
        const QString line = piece.trimmed();
        if (!line.toUpper().startsWith(QStringLiteral("SSID")) || !line.contains(u':'))
            continue;
        // Only the first colon separates label and value: an SSID may hold colons.
        const QString value = line.mid(line.indexOf(u':') + 1).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

WifiCheck wifiCheckFrom(int exitCode, const QString &standardOutput, const QString &standardError) {
    const QString text = (standardOutput + u' ' + standardError).toLower();
    // Windows has printed this refusal with exit code 0 as well as 1.
    if (text.contains(QStringLiteral("location permission")))
        return WifiCheck::needsLocationPermission;
    if (exitCode == 0)
        return text.contains(QStringLiteral("no wireless interface")) ? WifiCheck::noAdapter : WifiCheck::ok;
    const QStringList refusals{QStringLiteral("requires elevation"), QStringLiteral("access is denied")};
    return containsAny(text, refusals) ? WifiCheck::needsLocationPermission : WifiCheck::error;
}

QList<StripNetwork> stripNetworksFrom(const QString &networksOutput) {
    static const QRegularExpression stripSsid(QStringLiteral("MERAK_TAP_[A-Za-z0-9_-]*"));
    QList<StripNetwork> strips;
    QStringList seen;
    for (const QRegularExpressionMatch &match : stripSsid.globalMatch(networksOutput)) {
        const QString ssid = match.captured(0);
        if (seen.contains(ssid))
            continue;
        seen.append(ssid);
        strips.append(StripNetwork{ssid});
    }
    return strips;
}

RouterBand routerBandFrom(const QString &networksOutput, const QString &ssid) {
    if (networksOutput.trimmed().isEmpty())
        return RouterBand::unknown;

    // A header with an empty name (a hidden network) does not match, so it
    // does not end the block of the header before it.
    static const QRegularExpression header(QStringLiteral("^SSID\\s*[0-9]*\\s*:\\s*(.+)$"));
    static const QRegularExpression trailingNumber(QStringLiteral("([0-9]+)\\s*$"));

    QList<qint64> channels;
    bool found = false;
    std::optional<QString> current;
    for (const QString &piece : networksOutput.split(u'\n')) {
        const QString line = piece.trimmed();
        const QRegularExpressionMatch headerMatch = header.match(line);
        if (headerMatch.hasMatch()) {
            current = headerMatch.captured(1).trimmed();
            if (*current == ssid)
                found = true;
            continue;
        }
        // "hannel" leaves out the first letter, so "Channel" and "channel" both count.
        if (current != ssid || !(line.contains(QStringLiteral("hannel")) || line.contains(arabicChannelWord)))
            continue;
        const QRegularExpressionMatch number = trailingNumber.match(line);
        if (!number.hasMatch())
            continue;
        bool readable = false;
        const qint64 channel = number.captured(1).toLongLong(&readable);
        if (!readable)
            return RouterBand::unknown;
        channels.append(channel);
    }

    if (!found)
        return RouterBand::notFound;
    if (channels.isEmpty())
        return RouterBand::unknown;
    for (const qint64 channel : channels) {
        if (channel <= highest24GhzChannel)
            return RouterBand::ok;
    }
    return RouterBand::only5Ghz;
}
