/*
 * Turns the JSON description of a simulated world into settings and writes them over the
 * application's defaults. Reading stops at the first field that does not fit, so the caller gets
 * either complete settings or none, with the reason in the error text. The cloud, strip and probe
 * hosts must be on loopback, which keeps the demo's connections to them on this PC. Applying
 * changes shared defaults and the process environment, so it has to happen before the application
 * starts.
 */
#include "demo_world_settings.h"

#include "login/login_page_state.h"
#include "provision/provision_page_state.h"
#include "wifi/strip_constants.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Only the netsh simulator's own variables: a description cannot change how
// anything else in the process or its children behaves.
const QString simulatorVariablePrefix = QStringLiteral("RAVLO_WIFI_SIM_");

bool isLoopback(const QString &host) {
    return QHostAddress(host).isLoopback();
}

std::optional<TcpEndpoint> endpointAt(const QJsonObject &object, std::chrono::milliseconds timeLimit) {
    const QString host = object.value(QLatin1String("host")).toString();
    const int port = object.value(QLatin1String("port")).toInt();
    // A missing field reads as an empty host or port 0 and is refused here too. The range is
    // checked before the port is narrowed to 16 bits, where 65616 would silently become 80.
    if (!isLoopback(host) || port < 1 || port > 65535)
        return std::nullopt;
    return TcpEndpoint{host, quint16(port), timeLimit};
}

std::optional<DemoWorldSettings> settingsIn(const QJsonObject &description, QString &error) {
    DemoWorldSettings settings;
    settings.cloudBaseUrl =
        QUrl(description.value(QLatin1String("cloud")).toObject().value(QLatin1String("baseUrl")).toString());
    if (settings.cloudBaseUrl.scheme() != QLatin1String("http") ||
        !isLoopback(settings.cloudBaseUrl.host())) {
        error = QStringLiteral("cloud.baseUrl is not an http address on loopback");
        return std::nullopt;
    }

    // The description supplies only host and port; the time limits are those of the product's own
    // endpoints, 3 s for the Internet probe.
    const std::optional<TcpEndpoint> strip =
        endpointAt(description.value(QLatin1String("strip")).toObject(), stripSetupEndpoint().timeLimit);
    const std::optional<TcpEndpoint> internet = endpointAt(
        description.value(QLatin1String("internetProbe")).toObject(), defaultInternetProbe().timeLimit);
    if (!strip || !internet) {
        error = QStringLiteral("strip and internetProbe need a loopback host and a port");
        return std::nullopt;
    }
    settings.stripSetup = *strip;
    settings.internetProbe = *internet;

    const QJsonObject wifi = description.value(QLatin1String("wifi")).toObject();
    settings.netshProgram = wifi.value(QLatin1String("netshProgram")).toString();
    if (settings.netshProgram.isEmpty()) {
        error = QStringLiteral("wifi.netshProgram is missing");
        return std::nullopt;
    }
    const QJsonObject variables = wifi.value(QLatin1String("environment")).toObject();
    for (auto variable = variables.begin(); variable != variables.end(); ++variable) {
        // One other name, such as PATH, rejects the whole description. Nothing has been set by
        // then, as the pairs are only collected here and reach the process in apply.
        if (!variable.key().startsWith(simulatorVariablePrefix)) {
            error = QStringLiteral("wifi.environment may only set netsh simulator variables, not ") +
                    variable.key();
            return std::nullopt;
        }
        settings.environment.append({variable.key(), variable.value().toString()});
    }
    return settings;
}

} // namespace

std::optional<DemoWorldSettings> DemoWorldSettings::read(const QString &path, QString &error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A syntax error leaves an empty document, so this one test refuses both broken JSON and a
    // top-level array.
    if (!document.isObject()) {
        error = path + QStringLiteral(": not a world description (") + parseError.errorString() + u')';
        return std::nullopt;
    }
    std::optional<DemoWorldSettings> settings = settingsIn(document.object(), error);
    if (!settings)
        error = path + QStringLiteral(": ") + error;
    return settings;
}

void DemoWorldSettings::apply(const QString &settingsPageOpener) const {
    LoginPageState::appDefaults().baseUrl = cloudBaseUrl;

    ProvisionDependencies &provisioning = ProvisionDependencies::appDefaults();
    provisioning.wifi.netshProgram = netshProgram;
    // Started in place of cmd, so it receives the same arguments: /c, start, an empty item and the
    // settings page.
    provisioning.wifi.commandProgram = settingsPageOpener;
    provisioning.wifi.stripProbe = stripSetup;
    provisioning.wifi.internetProbe = internetProbe;
    // The same endpoint as the probe above, so the port check and the provisioning reach the same
    // simulated strip.
    provisioning.strip.stripAddress = stripSetup.host;
    provisioning.strip.stripPort = stripSetup.port;

    // netsh runs inherit these from the application.
    for (const auto &[name, value] : environment)
        qputenv(name.toLocal8Bit().constData(), QFile::encodeName(value));
}
