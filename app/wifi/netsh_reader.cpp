#include "netsh_reader.h"

#include "netsh_vocabulary.h"

#include <QStringList>

#include <algorithm>

namespace {

bool isDirectionMark(QChar character) {
    const char16_t code = character.unicode();
    return code == 0x200E || code == 0x200F || code == 0x061C || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

QString withoutDirectionMarks(const QString &text) {
    QString plain = text;
    plain.removeIf(isDirectionMark);
    return plain;
}

// As QString::trimmed, which takes every Unicode space (U+00A0, U+202F
// included) for white space; direction marks at the edges go as well.
QString trimmedText(const QString &text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start).isSpace() || isDirectionMark(text.at(start))))
        ++start;
    while (end > start && (text.at(end - 1).isSpace() || isDirectionMark(text.at(end - 1))))
        --end;
    return text.mid(start, end - start);
}

QString withoutSpaces(const QString &text) {
    QString compact = text;
    compact.removeIf([](QChar character) { return character.isSpace() || isDirectionMark(character); });
    return compact;
}

bool isAsciiDigits(const QString &text, qsizetype longest) {
    return !text.isEmpty() && text.size() <= longest &&
           std::all_of(text.begin(), text.end(),
                       [](QChar character) { return character.isDigit() && character < u'\x80'; });
}

bool isHexDigit(QChar character) {
    return (character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f') ||
           (character >= u'A' && character <= u'F');
}

// Hexadecimal groups of the given lengths separated by the separator.
bool hasGroups(const QString &text, QChar separator, std::initializer_list<int> lengths) {
    const QStringList groups = text.split(separator);
    if (groups.size() != qsizetype(lengths.size()))
        return false;
    qsizetype index = 0;
    for (const int length : lengths) {
        const QString &group = groups.at(index++);
        if (group.size() != length || !std::all_of(group.begin(), group.end(), isHexDigit))
            return false;
    }
    return true;
}

bool isMacAddress(const QString &value) {
    return hasGroups(value, u':', {2, 2, 2, 2, 2, 2}) || hasGroups(value, u'-', {2, 2, 2, 2, 2, 2});
}

bool isGuid(const QString &value) {
    return hasGroups(value, u'-', {8, 4, 4, 4, 12});
}

// "53%", "53 %".
std::optional<int> percentOf(const QString &value) {
    const QString compact = withoutSpaces(value);
    if (!compact.endsWith(u'%') || !isAsciiDigits(compact.chopped(1), 3))
        return std::nullopt;
    return compact.chopped(1).toInt();
}

enum class Band { ghz24, ghz5, ghz6, other };

// "2.4 GHz", "2,4 GHz" (a no-break space between), "5 GHz", "6 GHz".
std::optional<Band> bandOf(const QString &value) {
    const QString compact = withoutSpaces(value);
    for (const QString &unit : NetshVocabulary::gigahertzUnits()) {
        if (!compact.endsWith(unit, Qt::CaseInsensitive))
            continue;
        const QString number = compact.chopped(unit.size()).replace(u',', u'.');
        if (number == QLatin1String("2.4"))
            return Band::ghz24;
        if (number == QLatin1String("5"))
            return Band::ghz5;
        if (number == QLatin1String("6"))
            return Band::ghz6;
        return Band::other;
    }
    return std::nullopt;
}

std::optional<int> channelNumber(const QString &value) {
    if (!isAsciiDigits(value, 3))
        return std::nullopt;
    return value.toInt();
}

// One "label : value" line. Only the first colon separates the two: values
// such as SSIDs and MAC addresses hold colons of their own.
struct Field {
    qsizetype indent = 0;
    QString label;     // trimmed, inner white space made single spaces, no direction marks
    QString value;     // trimmed
    QString valueAsIs; // everything after the colon
};

std::optional<Field> fieldOf(QString line) {
    if (line.endsWith(u'\r'))
        line.chop(1);
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    Field field;
    // Direction marks take no room: only white space indents.
    for (qsizetype index = 0; index < colon && (line.at(index).isSpace() || isDirectionMark(line.at(index)));
         ++index) {
        if (line.at(index).isSpace())
            ++field.indent;
    }
    field.label = withoutDirectionMarks(line.left(colon)).simplified();
    field.valueAsIs = line.mid(colon + 1);
    field.value = trimmedText(field.valueAsIs);
    return field;
}

bool labelIn(const Field &field, const QStringList &lowerCaseLabels) {
    return lowerCaseLabels.contains(field.label.toLower());
}

const QStringList &channelLabels() {
    static const QStringList labels = NetshVocabulary::all(&NetshLanguage::channelLabels);
    return labels;
}

// "SSID 1", in any letter case and spacing; "BSSID 1" is not one.
bool isSsidHeader(const Field &field) {
    const QString label = withoutSpaces(field.label).toUpper();
    return label.startsWith(QLatin1String("SSID")) && (label.size() == 4 || isAsciiDigits(label.mid(4), 4));
}

// The name after "SSID n :", exactly as printed: netsh writes one space after
// the colon and nothing after the name. A hidden network prints no name;
// padding alone is no name either.
QString headerName(const Field &field) {
    QString name = field.valueAsIs;
    while (!name.isEmpty() && isDirectionMark(name.front()))
        name.remove(0, 1);
    if (!name.isEmpty() && name.front().isSpace())
        name.remove(0, 1);
    return trimmedText(name).isEmpty() ? QString() : name;
}

// The listing of one SSID block: what comes before its first access point
// (network type, authentication, encryption, in that order), then the access
// points, each a MAC address line and the lines indented under it.
class NetworksReader {
public:
    void read(const Field &field) {
        if (isSsidHeader(field)) {
            finishBlock();
            openNetwork(headerName(field));
            return;
        }
        if (m_network < 0)
            return;
        if (isMacAddress(field.value)) {
            finishAccessPoint();
            m_accessPoint = AccessPoint{};
            return;
        }
        if (m_accessPoint)
            readAccessPointField(field);
        else if (!readBareChannel(field))
            m_blockFields.append(field);
    }

    QList<VisibleNetwork> finish() {
        finishBlock();
        return m_networks;
    }

private:
    struct AccessPoint {
        qsizetype indent = -1; // of its own lines; deeper ones (its load figures) are not read
        std::optional<Band> band;
        std::optional<int> labelledChannel;
        std::optional<int> firstNumber;
    };

    VisibleNetwork &network() { return m_networks[m_network]; }

    void openNetwork(const QString &name) {
        const auto existing =
            std::find_if(m_networks.begin(), m_networks.end(),
                         [&](const VisibleNetwork &network) { return network.ssid == name; });
        if (existing != m_networks.end()) {
            m_network = existing - m_networks.begin();
            return;
        }
        VisibleNetwork network;
        network.ssid = name;
        m_networks.append(network);
        m_network = m_networks.size() - 1;
    }

    void readAccessPointField(const Field &field) {
        AccessPoint &point = *m_accessPoint;
        if (point.indent < 0)
            point.indent = field.indent;
        if (field.indent > point.indent)
            return;
        if (const std::optional<int> signal = percentOf(field.value)) {
            network().signal = std::max(network().signal, *signal);
            return;
        }
        if (const std::optional<Band> band = bandOf(field.value)) {
            point.band = band;
            return;
        }
        const std::optional<int> number = channelNumber(field.value);
        if (!number)
            return;
        if (labelIn(field, channelLabels()))
            point.labelledChannel = number;
        else if (!point.firstNumber)
            point.firstNumber = number;
    }

    // Some drivers print no access point lines: a channel line of the network
    // itself then stands for an access point on that channel.
    bool readBareChannel(const Field &field) {
        const std::optional<int> number = channelNumber(field.value);
        if (!number || !labelIn(field, channelLabels()))
            return false;
        m_accessPoint = AccessPoint{};
        m_accessPoint->labelledChannel = number;
        finishAccessPoint();
        return true;
    }

    void finishAccessPoint() {
        if (!m_accessPoint)
            return;
        const AccessPoint point = *std::exchange(m_accessPoint, std::nullopt);
        std::optional<Band> band = point.band;
        // The channel is the first number of the block where no label names it.
        const std::optional<int> channel = point.labelledChannel ? point.labelledChannel : point.firstNumber;
        if (!band && channel)
            band = *channel <= NetshVocabulary::highest24GhzChannel ? Band::ghz24 : Band::ghz5;
        if (band == Band::ghz24)
            network().on24Ghz = true;
        else if (band == Band::ghz5)
            network().on5Ghz = true;
        else if (band == Band::ghz6)
            network().on6Ghz = true;
    }

    // The authentication is the line of that label or, in a language whose
    // label is not known here, the block's second line.
    void finishBlock() {
        finishAccessPoint();
        if (m_network < 0)
            return;
        static const QStringList authenticationLabels =
            NetshVocabulary::all(&NetshLanguage::authenticationLabels);
        std::optional<QString> authentication;
        for (const Field &field : std::as_const(m_blockFields)) {
            if (labelIn(field, authenticationLabels))
                authentication = field.value;
        }
        if (!authentication && m_blockFields.size() >= 2)
            authentication = m_blockFields.at(1).value;
        if (authentication && !authentication->isEmpty() &&
            !network().authentications.contains(*authentication))
            network().authentications.append(*authentication);
        m_blockFields.clear();
    }

    QList<VisibleNetwork> m_networks;
    qsizetype m_network = -1;
    QList<Field> m_blockFields;
    std::optional<AccessPoint> m_accessPoint;
};

// One interface of "show interfaces": it begins with its name lines and its
// GUID; its SSID line is labelled "SSID" in every language; the profile line
// comes right after the signal line.
struct InterfaceReading {
    JoinedNetwork network;
    bool hasSsidLine = false;
    bool profileLabelled = false;
    bool afterSignal = false;
};

QList<InterfaceReading> interfacesFrom(const QString &output) {
    static const QStringList profileLabels = NetshVocabulary::all(&NetshLanguage::profileLabels);
    QList<InterfaceReading> interfaces;
    for (const QString &line : output.split(u'\n')) {
        const std::optional<Field> field = fieldOf(line);
        if (!field)
            continue;
        const bool ssidLine = field->label.compare(QLatin1String("SSID"), Qt::CaseInsensitive) == 0;
        if (isGuid(field->value) || interfaces.isEmpty() || (ssidLine && interfaces.last().hasSsidLine))
            interfaces.append(InterfaceReading{});
        InterfaceReading &current = interfaces.last();
        const bool afterSignal = std::exchange(current.afterSignal, false);
        if (ssidLine) {
            current.hasSsidLine = true;
            current.network.ssid = field->value;
        } else if (percentOf(field->value)) {
            current.afterSignal = true;
        } else if (labelIn(*field, profileLabels)) {
            current.network.profile = field->value;
            current.profileLabelled = true;
        } else if (afterSignal && !current.profileLabelled) {
            current.network.profile = field->value;
        }
    }
    return interfaces;
}

// Lower case, every white space a plain space, one kind of apostrophe.
QString comparable(const QString &text) {
    QString plain = withoutDirectionMarks(text).toLower();
    for (QChar &character : plain) {
        if (character.isSpace())
            character = u' ';
        else if (character == u'\u2019')
            character = u'\'';
    }
    return plain;
}

bool mentionsAny(const QString &text, QStringList NetshLanguage::*phrases) {
    const QString plain = comparable(text);
    for (const NetshLanguage &language : NetshVocabulary::languages()) {
        for (const QString &phrase : language.*phrases) {
            if (plain.contains(comparable(phrase)))
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<JoinedNetwork> joinedNetworkFrom(const QString &interfacesOutput) {
    for (const InterfaceReading &reading : interfacesFrom(interfacesOutput)) {
        if (!reading.network.ssid.isEmpty())
            return reading.network;
    }
    return std::nullopt;
}

QList<VisibleNetwork> visibleNetworksFrom(const QString &networksOutput) {
    NetworksReader reader;
    for (const QString &line : networksOutput.split(u'\n')) {
        if (const std::optional<Field> field = fieldOf(line))
            reader.read(*field);
    }
    return reader.finish();
}

bool saysNoWirelessInterface(const QString &text) {
    return mentionsAny(text, &NetshLanguage::noWirelessInterface);
}

bool saysLocationRefused(const QString &text) {
    return comparable(text).contains(NetshVocabulary::locationSettingsPage) ||
           mentionsAny(text, &NetshLanguage::locationRefusals);
}

bool saysAccessRefused(const QString &text) {
    return mentionsAny(text, &NetshLanguage::accessRefusals);
}
