// Runs the readings of netsh output over arbitrary text and checks what each
// reading promises: the current SSID and profile, the Wi-Fi check, the strip
// scan and the band check, which all come from the one reader.
//
// Input: the bytes netsh printed, decoded as the process runner decodes them.
// A zero byte, if any, ends the output; what follows is the SSID whose band is
// asked for. Without one, the band is asked for the first SSID the output
// names (as a netsh capture seeds it).
#include "fuzz_check.h"
#include "wifi/netsh_output_parsers.h"
#include "wifi/process_output_text.h"
#include "wifi/strip_constants.h"

#include <QRegularExpression>

namespace {

void checkJoinedSsid(const QString &output) {
    const std::optional<QString> ssid = joinedSsidFrom(output);
    const std::optional<JoinedNetwork> joined = joinedNetworkFrom(output);
    require(joined.has_value() == ssid.has_value() && (!joined || joined->ssid == *ssid),
            "the joined network and the current SSID are one reading");
    if (!ssid)
        return;
    require(!joined->profile.contains(u'\n') && output.contains(joined->profile),
            "the profile name is taken from one line of the output", joined->profile);
    require(!ssid->isEmpty() && *ssid == ssid->trimmed(), "the current SSID is trimmed and not empty", *ssid);
    require(!ssid->contains(u'\n'), "the current SSID stays within one line", *ssid);
    require(output.contains(*ssid), "the current SSID is taken from the output", *ssid);
}

WifiCheck checkOf(int exitCode, const QString &standardOutput, const QString &standardError) {
    return wifiCheckFrom(exitCode, standardOutput, standardError);
}

void checkWifiCheck(const QString &text) {
    const bool refusal = text.toLower().contains(QStringLiteral("location permission"));
    for (const int exitCode : {0, 1}) {
        const WifiCheck onOutput = checkOf(exitCode, text, QString());
        require(onOutput == checkOf(exitCode, QString(), text), "the Wi-Fi check reads both streams alike");
        if (refusal)
            require(onOutput == WifiCheck::needsLocationPermission, "a location refusal always wins");
        if (exitCode == 0)
            require(onOutput != WifiCheck::error, "exit code 0 is never an error");
        else
            require(onOutput == WifiCheck::error || onOutput == WifiCheck::needsLocationPermission,
                    "a failed run is an error or a refusal");
    }
}

void checkStripScan(const QString &output) {
    static const QRegularExpression stripSsid(QStringLiteral("\\AMERAK_TAP_[A-Za-z0-9_-]*\\z"));
    const QList<StripNetwork> strips = stripNetworksFrom(output);
    QStringList seen;
    for (const StripNetwork &strip : strips) {
        require(strip.ssid.startsWith(stripSsidPrefix) && stripSsid.match(strip.ssid).hasMatch(),
                "a strip SSID is the prefix and letters, digits, _ or -", strip.ssid);
        require(output.contains(strip.ssid), "a strip SSID is taken from the output", strip.ssid);
        require(!seen.contains(strip.ssid), "each strip is listed once", strip.ssid);
        seen.append(strip.ssid);
    }
}

void checkBand(const QString &output, const QString &ssid) {
    const RouterBand band = routerBandFrom(output, ssid);
    if (output.trimmed().isEmpty())
        require(band == RouterBand::unknown, "an empty listing gives an unknown band");
    else if (ssid.isEmpty() || !output.contains(ssid))
        require(band == RouterBand::notFound, "an SSID the listing does not hold is not found", ssid);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray input = fuzzBytes(data, size);
    const qsizetype end = input.indexOf('\0');
    const QString output = decodeProcessOutput(end < 0 ? input : input.left(end));

    checkJoinedSsid(output);
    checkWifiCheck(output);
    checkStripScan(output);
    const QString askedSsid =
        end < 0 ? joinedSsidFrom(output).value_or(QString()) : decodeProcessOutput(input.mid(end + 1));
    checkBand(output, askedSsid);
    return 0;
}
