#include "visible_networks_summary.h"

#include <QRegularExpression>

namespace {

constexpr int highest24GhzChannel = 14;

struct VisibleNetwork {
    QString name;
    QStringList bands;
    QStringList bandsByChannel;
};

QString summaryLine(const VisibleNetwork &network) {
    const QString name = network.name.isEmpty() ? QStringLiteral("(شبكة مخفية)") : network.name;
    const QStringList bands = network.bands.isEmpty() ? network.bandsByChannel : network.bands;
    return name + QStringLiteral(" — ") +
           (bands.isEmpty() ? QStringLiteral("?") : bands.join(QStringLiteral(", ")));
}

void addOnce(QStringList &list, const QString &value) {
    if (!list.contains(value))
        list.append(value);
}

} // namespace

QStringList visibleNetworksSummary(const QString &networksOutput) {
    static const QRegularExpression header(QStringLiteral("^SSID\\s*[0-9]+\\s*:(.*)$"));
    // "Channel", "Kanal", "Canal" and Arabic "قناة": the label is translated, the number is not.
    static const QRegularExpression channel(
        QStringLiteral("^(?:Channel|Kanal|Canal|قناة)\\s*:\\s*([0-9]+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression band(QStringLiteral("^Band\\s*:\\s*(.+)$"));

    QList<VisibleNetwork> networks;
    for (const QString &piece : networksOutput.split(u'\n')) {
        const QString line = piece.trimmed();
        if (const QRegularExpressionMatch match = header.match(line); match.hasMatch()) {
            networks.append(VisibleNetwork{match.captured(1).trimmed(), {}, {}});
            continue;
        }
        if (networks.isEmpty())
            continue;
        if (const QRegularExpressionMatch match = band.match(line); match.hasMatch()) {
            addOnce(networks.last().bands, match.captured(1).trimmed().replace(QChar(0xA0), u' '));
        } else if (const QRegularExpressionMatch match = channel.match(line); match.hasMatch()) {
            addOnce(networks.last().bandsByChannel, match.captured(1).toInt() <= highest24GhzChannel
                                                        ? QStringLiteral("2.4 GHz")
                                                        : QStringLiteral("5 GHz"));
        }
    }
    QStringList lines;
    for (const VisibleNetwork &network : networks)
        lines << summaryLine(network);
    return lines;
}
