/*
 * Turns the addresses, names and sign-in data of a running world into a nested JSON object and
 * into lines of text. Both forms take the netsh variables from environment(), so a variable added
 * there shows up in each. The fields are passed on as they stand, so they have to be filled in
 * first: a port still at 0 is given out as 0.
 */
#include "world_description.h"

#include "world_file.h"

#include <QJsonArray>
#include <QStringList>

namespace {

QJsonObject endpoint(const QString &host, quint16 port) {
    QJsonObject object;
    object.insert(QLatin1String("host"), host);
    object.insert(QLatin1String("port"), port);
    return object;
}

} // namespace

// Both values are text, as environment variables are, so the port becomes decimal digits here
// while endpoint() keeps ports as JSON numbers.
QList<QPair<QString, QString>> WorldDescription::environment() const {
    return {{QString::fromLatin1(WorldFile::stateVariable), wifiStatePath},
            {QString::fromLatin1(WorldFile::noticeVariable), QString::number(noticePort)}};
}

QJsonObject WorldDescription::toJson() const {
    QJsonObject cloud;
    cloud.insert(QLatin1String("baseUrl"), cloudBaseUrl.toString());

    // Starting from endpoint() puts host and port beside the serial in one object, not in a nested
    // one.
    QJsonObject strip = endpoint(stripSetupHost, stripSetupPort);
    strip.insert(QLatin1String("serial"), stripSerial);
    strip.insert(QLatin1String("ssid"), stripSsid);
    strip.insert(QLatin1String("ssids"), QJsonArray::fromStringList(stripSsids));

    QJsonObject variables;
    for (const auto &[name, value] : environment())
        variables.insert(name, value);
    QJsonObject wifi;
    wifi.insert(QLatin1String("netshProgram"), netshProgram);
    wifi.insert(QLatin1String("netshDirectory"), netshDirectory);
    wifi.insert(QLatin1String("statePath"), wifiStatePath);
    wifi.insert(QLatin1String("environment"), variables);

    QJsonObject account;
    account.insert(QLatin1String("email"), accountEmail);
    account.insert(QLatin1String("password"), accountPassword);

    QJsonObject router;
    router.insert(QLatin1String("ssid"), routerSsid);
    router.insert(QLatin1String("passphrase"), routerPassphrase);

    QJsonObject description;
    description.insert(QLatin1String("cloud"), cloud);
    description.insert(QLatin1String("strip"), strip);
    description.insert(QLatin1String("internetProbe"), endpoint(internetProbeHost, internetProbePort));
    description.insert(QLatin1String("wifi"), wifi);
    description.insert(QLatin1String("account"), account);
    description.insert(QLatin1String("router"), router);
    return description;
}

QString WorldDescription::text() const {
    QStringList lines{
        QStringLiteral("cloud service:       %1").arg(cloudBaseUrl.toString()),
        QStringLiteral(
            "strip setup service: %1:%2 (reachable while the PC is on the access point of a strip in "
            "pairing mode)")
            .arg(stripSetupHost)
            .arg(stripSetupPort),
        QStringLiteral("strips:              %1").arg(stripSsids.join(QStringLiteral(", "))),
        QStringLiteral("Internet probe:      %1:%2 (reachable while the PC is on a network with Internet)")
            .arg(internetProbeHost)
            .arg(internetProbePort),
        QStringLiteral("netsh simulator:     %1").arg(netshProgram),
    };
    // With an empty directory the line would read "PATH=:$PATH", and shells take the empty entry
    // for the current directory.
    if (!netshDirectory.isEmpty())
        lines.append(QStringLiteral("netsh on PATH:       PATH=%1:$PATH").arg(netshDirectory));
    for (const auto &[name, value] : environment())
        lines.append(QStringLiteral("environment:         %1=%2").arg(name, value));
    // Passing both values to one arg() call replaces them in a single pass, so a "%2" inside the
    // email stays as it is.
    lines.append(QStringLiteral("account to sign in:  %1 / %2").arg(accountEmail, accountPassword));
    lines.append(QStringLiteral("router to type:      %1 / %2").arg(routerSsid, routerPassphrase));
    return lines.join(u'\n');
}
